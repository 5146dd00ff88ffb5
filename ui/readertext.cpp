#include "ui/readertext.h"

#include "calc/shell.h"

#include <QCoreApplication>

namespace {

QString translated(const ReaderMessage &message)
{
    return QString::fromStdString(
        fillIn(readerText(message.pattern).toStdString(), message.arguments));
}

} // namespace

QString readerText(std::string_view text)
{
    const QByteArray source(text.data(), qsizetype(text.size()));
    return QCoreApplication::translate("SetReader", source.constData());
}

QString readerAccount(const std::vector<ReaderMessage> &account)
{
    QStringList parts;
    for (const ReaderMessage &message : account)
        parts << translated(message);
    return parts.join(QStringLiteral("; "));
}

QString readerAccount(const SetReading &reading)
{
    return readerAccount(reading.account);
}

QString readerAccount(const PitchSequenceReading &reading)
{
    return translated(reading.account);
}
