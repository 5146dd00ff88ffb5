#include "ui/recovery.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

constexpr quint32 Magic = 0x4d525631; // "MRV1"
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_4;
const QString Suffix = QStringLiteral(".recovery");

QString lockPath(const QString &path)
{
    return path + QStringLiteral(".lock");
}

std::unique_ptr<QLockFile> lockFor(const QString &path)
{
    auto lock = std::make_unique<QLockFile>(lockPath(path));
    // A lock is stale only when its process has ended, never by age: a program may run for
    // days.
    lock->setStaleLockTime(0);
    return lock;
}

} // namespace

FileStamp fileStamp(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    return {info.size(), info.lastModified().toMSecsSinceEpoch()};
}

LeftRecovery::LeftRecovery(const QString &path, std::unique_ptr<QLockFile> lock)
    : m_path(path), m_lock(std::move(lock))
{
}

LeftRecovery::~LeftRecovery() = default;

std::optional<RecoveredTranscript> LeftRecovery::read() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream in(&file);
    quint32 magic = 0;
    RecoveredTranscript recovered;
    in.setVersion(StreamVersion);
    in >> magic >> recovered.fileName >> recovered.stamp.size >> recovered.stamp.modifiedMs >>
        recovered.text;
    if (magic != Magic || in.status() != QDataStream::Ok)
        return std::nullopt;
    return recovered;
}

void LeftRecovery::remove()
{
    QFile::remove(m_path);
    if (m_lock)
        m_lock->unlock();
    m_lock.reset();
}

Recovery::Recovery(const QString &folder,
                   std::function<std::optional<RecoveredTranscript>()> unsaved, QObject *parent)
    : QObject(parent), m_folder(folder), m_unsaved(std::move(unsaved))
{
    m_folder.mkpath(QStringLiteral("."));
    // The start time as well as the process: a later program may get the same number.
    m_path = m_folder.filePath(QStringLiteral("transcript-%1-%2")
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(QDateTime::currentMSecsSinceEpoch()) +
                               Suffix);
    m_lock = lockFor(m_path);
    m_lock->tryLock(0);
    m_timer.setSingleShot(true);
    m_timer.setInterval(DelayMs);
    connect(&m_timer, &QTimer::timeout, this, [this] { update(); });
}

Recovery::~Recovery()
{
    if (!m_keep)
        QFile::remove(m_path);
}

std::vector<LeftRecovery> Recovery::leftBehind()
{
    std::vector<LeftRecovery> left;
    const QFileInfoList files =
        m_folder.entryInfoList({QStringLiteral("*") + Suffix}, QDir::Files, QDir::Time);
    for (const QFileInfo &file : files) {
        const QString path = file.absoluteFilePath();
        if (path == QFileInfo(m_path).absoluteFilePath())
            continue;
        auto lock = lockFor(path);
        // Taken only when its program has ended; a running one holds it.
        if (lock->tryLock(0))
            left.emplace_back(path, std::move(lock));
    }
    return left;
}

void Recovery::changed()
{
    // Not restarted by later changes, so that steady typing is saved too.
    if (!m_timer.isActive())
        m_timer.start();
}

void Recovery::flush()
{
    if (m_timer.isActive())
        update();
}

bool Recovery::update(QString *reason)
{
    m_timer.stop();
    const std::optional<RecoveredTranscript> unsaved = m_unsaved();
    if (!unsaved) {
        QFile::remove(m_path);
        return true;
    }
    QSaveFile file(m_path);
    // The user's own work: for the user's eyes only.
    bool written = file.open(QIODevice::WriteOnly) &&
                   file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (written) {
        QDataStream out(&file);
        out.setVersion(StreamVersion);
        out << Magic << unsaved->fileName << unsaved->stamp.size << unsaved->stamp.modifiedMs
            << unsaved->text;
        written = out.status() == QDataStream::Ok && file.commit();
    }
    if (!written) {
        const QString why = file.errorString();
        if (reason)
            *reason = why;
        Q_EMIT failed(why);
    }
    return written;
}
