#include "ui/readertext.h"

#include "calc/shell.h"

#include <QCoreApplication>

namespace {

QString translated(const ReaderMessage &message)
{
    const QByteArray pattern(message.pattern.data(), qsizetype(message.pattern.size()));
    const QString text = QCoreApplication::translate("SetReader", pattern.constData());
    return QString::fromStdString(fillIn(text.toStdString(), message.arguments));
}

} // namespace

QString readerAccount(const SetReading &reading)
{
    QStringList parts;
    for (const ReaderMessage &message : reading.account)
        parts << translated(message);
    return parts.join(QStringLiteral("; "));
}

QString readerAccount(const PitchSequenceReading &reading)
{
    return translated(reading.account);
}
