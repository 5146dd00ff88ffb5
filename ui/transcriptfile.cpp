#include "transcriptfile.h"

#include "cp1252.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

QString tr(const char *text) { return QCoreApplication::translate("TranscriptFile", text); }

constexpr qint64 ChunkSize = 1 << 20;

// Lines longer than this are broken: the text box lays a paragraph out whole on every
// repaint, and a file of one endless line (no transcript has one) would freeze the window.
constexpr qsizetype MaxLineLength = 1 << 16;

} // namespace

FileResult readTranscriptFile(const QString &path, const std::function<void(QString)> &sink)
{
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return {false, info.isDir() ? tr("it is a folder") : tr("it is not a regular file")};
    if (info.size() > MaxTranscriptFileSize)
        return {false, tr("it is larger than %1 MiB, too large for a transcript")
                           .arg(MaxTranscriptFileSize >> 20)};

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {false, file.errorString()};

    std::string pending; // bytes of the line being read
    std::string piece;   // whole lines, each ending in '\n'
    bool afterCr = false;
    std::string buffer(std::size_t(ChunkSize), '\0');
    for (;;) {
        const qint64 got = file.read(buffer.data(), ChunkSize);
        if (got < 0)
            return {false, file.errorString()};
        if (got == 0)
            break;
        for (qint64 i = 0; i < got; ++i) {
            const char c = buffer[std::size_t(i)];
            if (c == '\n' && afterCr) {
                afterCr = false;
                continue;
            }
            afterCr = c == '\r';
            if (c == '\r' || c == '\n') {
                piece += pending;
                piece += '\n';
                pending.clear();
            } else {
                pending += c;
                if (pending.size() >= std::size_t(MaxLineLength)) {
                    piece += pending;
                    piece += '\n';
                    pending.clear();
                }
            }
        }
        if (!piece.empty()) {
            sink(cp1252::toQString(piece));
            piece.clear();
        }
    }
    if (!pending.empty())
        sink(cp1252::toQString(pending + '\n'));
    return {};
}

FileResult writeTranscriptFile(const QString &path, const std::string &bytes)
{
    // Unbuffered, and every write checked: on Qt 6.4 a buffered QSaveFile whose flush fails
    // (a full disk) still commits, replacing the old file with the part that fitted. A short
    // write is retried, so that a failure surfaces with the system's reason.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {false, file.errorString()};
    const char *data = bytes.data();
    qint64 left = qint64(bytes.size());
    while (left > 0) {
        const qint64 written = file.write(data, left);
        if (written <= 0) {
            const QString reason = file.errorString();
            file.cancelWriting();
            return {false, reason};
        }
        data += written;
        left -= written;
    }
    if (!file.commit())
        return {false, file.errorString()};
    return {};
}

QString withTranscriptExtension(const QString &name)
{
    if (name.size() >= 4 && name.at(name.size() - 4) == u'.')
        return name;
    return name + QStringLiteral(".txt");
}
