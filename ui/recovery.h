// The recovery file: while the transcript has unsaved changes, a copy of it and of the file
// name it belongs to, so that a program killed or logged out of loses nothing. Each program
// keeps its own file, named by its process and held by a lock; a file whose lock is free was
// left behind, and the next program to find it offers it, once.
#pragma once

#include <QDir>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

// What Save knows of its file: the size and time it had when opened or last saved.
struct FileStamp {
    qint64 size = -1;
    qint64 modifiedMs = -1;
    bool isValid() const { return size >= 0; }
    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

// The file's stamp now; an invalid one when there is no such file.
FileStamp fileStamp(const QString &path);

struct RecoveredTranscript {
    QString text;     // as shown, lines ended by "\n"
    QString fileName; // the file Save writes to; empty when none
    FileStamp stamp;  // of that file, as last opened or saved
};

// A recovery file left behind by a program that has ended, held locked until taken or kept.
class LeftRecovery {
public:
    LeftRecovery(const QString &path, std::unique_ptr<QLockFile> lock);
    ~LeftRecovery();
    LeftRecovery(LeftRecovery &&) = default;
    // nullopt when the file cannot be read or is no recovery file.
    std::optional<RecoveredTranscript> read() const;
    // Removes the file and its lock.
    void remove();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

class Recovery : public QObject {
    Q_OBJECT
public:
    // At most this long after a change, the file is written: what a kill without warning can
    // lose. Changes are gathered for that long so that steady typing writes a few times a
    // minute, not at every key.
    static constexpr int DelayMs = 2'000;

    // folder: where the recovery files live (created if missing). unsaved tells whether the
    // transcript has changes to keep, and what it holds.
    Recovery(const QString &folder, std::function<std::optional<RecoveredTranscript>()> unsaved,
             QObject *parent = nullptr);
    ~Recovery() override;

    // The recovery files of programs that have ended, newest first, each now locked by this
    // program so that no other offers it too.
    std::vector<LeftRecovery> leftBehind();

    // The transcript has changed: the file is brought up to date within DelayMs.
    void changed();
    // Writes a change still waiting for the delay now (the program loses the keyboard, and may
    // be killed unseen); nothing when none waits.
    void flush();
    // Brings the file up to date now: written while there are unsaved changes, removed when
    // there are none. Returns false, with the reason, when it cannot be written.
    bool update(QString *reason = nullptr);
    // This program's file, whether it exists or not.
    QString path() const { return m_path; }
    QString folder() const { return m_folder.path(); }
    // Keeps the file at destruction (the program is ending by a signal); otherwise a program
    // that ends removes it.
    void keepAtEnd() { m_keep = true; }

Q_SIGNALS:
    // The file could not be written; reason is the system's.
    void failed(const QString &reason);

private:
    QDir m_folder;
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    std::function<std::optional<RecoveredTranscript>()> m_unsaved;
    QTimer m_timer;
    bool m_keep = false;
};
