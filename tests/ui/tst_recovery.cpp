// Nothing of the user's work is lost: a program ended by a signal or killed keeps its unsaved
// transcript for the next start, which offers it; Save does not silently write over a file
// another program changed, nor change its permissions.
#include "testform.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextDocument>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#ifdef MORVANE_XVFB
#include <xcb/xcb.h>
#endif

namespace {

// The real program, as a user starts it, with its recovery folder in dataHome.
class Program {
public:
    Program(const QString &dataHome, const QString &keys, const QString &display = QString())
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"),
                           display.isEmpty() ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        environment.insert(QStringLiteral("MORVANE_TEST_KEYS"), keys);
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(MORVANE_PROGRAM), {});
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    // Waits until the keys have been pressed.
    bool ready()
    {
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(60'000))
                return false;
        return m_process.readLine() == "keys pressed\n";
    }
    void signal(int number) { ::kill(pid_t(m_process.processId()), number); }
    qint64 pid() const { return m_process.processId(); }
    // Waits for its recovery file in folder (written within Recovery::DelayMs; a loaded machine
    // may take longer, so the limit is generous).
    bool recoveryWritten(const QString &folder)
    {
        const QString pid = QStringLiteral("transcript-%1-").arg(m_process.processId());
        QDeadlineTimer deadline(Recovery::DelayMs + 60'000);
        while (!deadline.hasExpired()) {
            for (const QString &name : QDir(folder).entryList({QStringLiteral("*.recovery")}))
                if (name.startsWith(pid))
                    return true;
            QTest::qWait(50);
        }
        return false;
    }
    // Whether it ended by itself, as after Exit.
    bool endedCleanly()
    {
        return m_process.waitForFinished(60'000) &&
               m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
    }
    bool killed()
    {
        m_process.kill();
        return m_process.waitForFinished(60'000);
    }

private:
    QProcess m_process;
};

QString recoveryFolder(const QString &dataHome)
{
    return dataHome + QStringLiteral("/morvane/recovery");
}

QStringList recoveryFiles(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.recovery")}, QDir::Files);
}

// What the calculator writes for keys, named as morvane-keys names them.
QByteArray transcriptOf(const QString &keys)
{
    TestForm form;
    for (const QString &name : keys.split(u' ')) {
        const auto key = keyNamed(name.toStdString());
        if (!key)
            qFatal("no key %s", qPrintable(name));
        form.TeclaProc(key->code, key->layer);
    }
    return transcriptBytes(form);
}

// A program that kept unsaved work and has ended: its recovery file left behind.
void leaveRecovery(const QString &folder, const RecoveredTranscript &transcript)
{
    Recovery ended(folder, [&] { return std::optional(transcript); });
    QVERIFY(ended.update());
    ended.keepAtEnd();
}

#ifdef MORVANE_XVFB
// An X server of the test's own.
class XServer {
public:
    XServer()
    {
        // The server picks a free display and tells its number on standard output.
        m_server.start(QStringLiteral(MORVANE_XVFB),
                       {QStringLiteral("-displayfd"), QStringLiteral("1"),
                        QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QByteArray number;
        QDeadlineTimer deadline(30'000);
        while (!number.endsWith('\n') && !deadline.hasExpired() &&
               m_server.waitForReadyRead(int(deadline.remainingTime())))
            number += m_server.readAllStandardOutput();
        if (!number.endsWith('\n'))
            return;
        display = u':' + QString::fromLatin1(number.trimmed());
        m_connection = xcb_connect(display.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(m_connection)) {
            xcb_disconnect(m_connection);
            m_connection = nullptr;
        }
    }
    ~XServer()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
        m_server.terminate();
        m_server.waitForFinished();
    }
    bool isRunning() const { return m_connection; }

    // The top-level window of process pid whose title starts with title; 0 when none.
    xcb_window_t windowOf(qint64 pid, const QByteArray &title)
    {
        const xcb_atom_t pidAtom = atom("_NET_WM_PID");
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        xcb_query_tree_reply_t *tree =
            xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, root), nullptr);
        xcb_window_t found = 0;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; tree && i < xcb_query_tree_children_length(tree) && !found; ++i) {
            const QByteArray ownPid = property(children[i], pidAtom, XCB_ATOM_CARDINAL);
            const QByteArray name = property(children[i], XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
            if (ownPid.size() == 4 && *reinterpret_cast<const quint32 *>(ownPid.data()) == pid &&
                name.startsWith(title))
                found = children[i];
        }
        std::free(tree);
        return found;
    }
    void destroy(xcb_window_t window)
    {
        xcb_destroy_window(m_connection, window);
        std::free(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    QString display;

private:
    xcb_atom_t atom(const char *name)
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 1, uint16_t(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return atom;
    }
    QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, name, type, 0, 256), nullptr);
        QByteArray value;
        if (reply)
            value = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        std::free(reply);
        return value;
    }

    QProcess m_server;
    xcb_connection_t *m_connection = nullptr;
};
#endif

} // namespace

class RecoveryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_data = std::make_unique<QTemporaryDir>();
        QVERIFY(m_data->isValid());
    }
    void cleanup() { m_data.reset(); }

    void aSignalKeepsTheTranscriptForTheNextStart_data();
    void aSignalKeepsTheTranscriptForTheNextStart();
    void aKilledProgramsWorkIsKeptWithinTheDelay();
    void losingTheKeyboardWritesTheCopyAtOnce();
    void twoProgramsKeepTheirOwnAndEachIsOfferedOnce();
    void restoreGivesBackTheFileNameAndTheUnsavedState();
    void discardAndSaveRemoveTheFile();
    void nothingUnsavedLeavesNothing();
    void aCopyThatCannotBeWrittenIsReported();
    void aWindowDestroyedFromOutsideEndsTheProgram();
    void saveAsksWhenAnotherProgramChangedTheFile_data();
    void saveAsksWhenAnotherProgramChangedTheFile();
    void saveKeepsThePermissions_data();
    void saveKeepsThePermissions();

private:
    std::unique_ptr<QTemporaryDir> m_data;
};

void RecoveryTest::aSignalKeepsTheTranscriptForTheNextStart_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM, as kill and systemd send") << SIGTERM;
    QTest::newRow("SIGHUP, as a logout without a session manager") << SIGHUP;
    QTest::newRow("SIGINT, as Ctrl+C in a terminal") << SIGINT;
}

void RecoveryTest::aSignalKeepsTheTranscriptForTheNextStart()
{
    QFETCH(int, signalNumber);
    const QString keys = QStringLiteral("0 4 7 PF Enter 0 1 2 iV");
    {
        Program first(m_data->path(), keys);
        QVERIFY(first.ready());
        first.signal(signalNumber);
        QVERIFY2(first.endedCleanly(), "the program ends by itself, asking nothing");
    }
    QCOMPARE(recoveryFiles(recoveryFolder(m_data->path())).size(), 1);

    TestForm second;
    second.enableRecovery(recoveryFolder(m_data->path()));
    second.offerRecovery();
    QCOMPARE(second.restoreAsked, 1);
    QCOMPARE(transcriptBytes(second), transcriptOf(keys));
    QVERIFY(second.JSaida()->isModified());
    QVERIFY(second.JSaida()->isVisible());
    // Now the second program's own, and no longer offered.
    QCOMPARE(recoveryFiles(recoveryFolder(m_data->path())),
             QStringList{QFileInfo(second.recovery()->path()).fileName()});
    TestForm third;
    third.enableRecovery(recoveryFolder(m_data->path()));
    third.offerRecovery();
    QCOMPARE(third.restoreAsked, 0);
}

// A crash or kill -9 gives no warning: what the program wrote within the delay is what is kept.
void RecoveryTest::aKilledProgramsWorkIsKeptWithinTheDelay()
{
    const QString keys = QStringLiteral("0 4 7 PF Enter");
    const QString folder = recoveryFolder(m_data->path());
    Program first(m_data->path(), keys);
    QVERIFY(first.ready());
    QVERIFY(first.recoveryWritten(folder));
    QVERIFY(first.killed());

    TestForm second;
    second.enableRecovery(folder);
    second.offerRecovery();
    QCOMPARE(second.restoreAsked, 1);
    QCOMPARE(transcriptBytes(second), transcriptOf(keys));
}

// Another program takes the keyboard: the change waiting for the delay is written at once, so a
// kill right after (xkill) loses nothing; with nothing waiting, nothing is written.
void RecoveryTest::losingTheKeyboardWritesTheCopyAtOnce()
{
    const QString folder = recoveryFolder(m_data->path());
    TestForm form;
    form.enableRecovery(folder);
    form.show();
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    QVERIFY(recoveryFiles(folder).isEmpty());
    clickKeys(form, QStringLiteral("0 4 7 PF Enter"));
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
    QCOMPARE(recoveryFiles(folder).size(), 1);
    LeftRecovery copy(QDir(folder).filePath(recoveryFiles(folder).constFirst()), nullptr);
    const auto kept = copy.read();
    QVERIFY(kept);
    QCOMPARE(kept->text.toLatin1(),
             transcriptOf(QStringLiteral("0 4 7 PF Enter")).replace("\r\n", "\n"));
}

void RecoveryTest::twoProgramsKeepTheirOwnAndEachIsOfferedOnce()
{
    const QString folder = recoveryFolder(m_data->path());
    const QStringList keys{QStringLiteral("0 4 7 PF Enter"), QStringLiteral("0 1 6 iV")};
    {
        Program one(m_data->path(), keys[0]);
        Program two(m_data->path(), keys[1]);
        QVERIFY(one.ready());
        QVERIFY(two.ready());
        one.signal(SIGTERM);
        two.signal(SIGTERM);
        QVERIFY(one.endedCleanly());
        QVERIFY(two.endedCleanly());
    }
    QCOMPARE(recoveryFiles(folder).size(), 2);

    // Both offered, both discarded.
    TestForm second;
    second.enableRecovery(folder);
    second.restoreAnswer = false;
    second.offerRecovery();
    QCOMPARE(second.restoreAsked, 2);
    QVERIFY(transcriptBytes(second).isEmpty());
    QVERIFY(recoveryFiles(folder).isEmpty());

    {
        Program one(m_data->path(), keys[0]);
        Program two(m_data->path(), keys[1]);
        QVERIFY(one.ready());
        QVERIFY(two.ready());
        QVERIFY(one.recoveryWritten(folder));
        QVERIFY(two.recoveryWritten(folder));
        // While they run, their files are theirs: nothing is offered.
        TestForm meanwhile;
        meanwhile.enableRecovery(folder);
        meanwhile.offerRecovery();
        QCOMPARE(meanwhile.restoreAsked, 0);
        one.signal(SIGTERM);
        two.signal(SIGTERM);
        QVERIFY(one.endedCleanly());
        QVERIFY(two.endedCleanly());
    }
    // Two programs starting together: each takes one.
    TestForm a, b;
    a.enableRecovery(folder);
    b.enableRecovery(folder);
    a.offerRecovery();
    b.offerRecovery();
    QCOMPARE(a.restoreAsked, 1);
    QCOMPARE(b.restoreAsked, 1);
    QVERIFY(transcriptBytes(a) != transcriptBytes(b));
    const QByteArrayList restored{transcriptBytes(a), transcriptBytes(b)};
    QVERIFY(restored.contains(transcriptOf(keys[0])));
    QVERIFY(restored.contains(transcriptOf(keys[1])));
}

void RecoveryTest::restoreGivesBackTheFileNameAndTheUnsavedState()
{
    const QString folder = recoveryFolder(m_data->path());
    const QString saved = m_data->filePath(QStringLiteral("analysis.txt"));
    writeBytes(saved, "Original:  0 4 7\r\n\r\n");
    const QString text =
        QStringLiteral("Original:  0 4 7\n  PF:  0 3 7 (3-11)\nmy note \u00e9\u00a0\n");
    leaveRecovery(folder, {text, saved, fileStamp(saved)});

    TestForm form;
    form.enableRecovery(folder);
    form.offerRecovery();
    QCOMPARE(form.restoreAsked, 1);
    QCOMPARE(form.currentFileName(), saved);
    QCOMPARE(form.JSaida()->windowTitle(), QStringLiteral("Saida [%1]").arg(saved));
    QCOMPARE(form.JSaida()->shownText(), QString(text).replace(u'\n', QStringLiteral("\r\n")));
    QVERIFY(form.JSaida()->isModified());
    // Save writes to that file without a dialog, and the work is safe: the file goes.
    QVERIFY(menuAction(form, "Salvar1")->isEnabled());
    menuAction(form, "Salvar1")->trigger();
    QCOMPARE(form.saveDialogs, 0);
    QCOMPARE(form.overwriteAsked, QStringList());
    QCOMPARE(fileBytes(saved),
             QByteArray("Original:  0 4 7\r\n  PF:  0 3 7 (3-11)\r\nmy note \xe9\xa0\r\n\r\n"));
    QVERIFY(recoveryFiles(folder).isEmpty());
}

void RecoveryTest::discardAndSaveRemoveTheFile()
{
    const QString folder = recoveryFolder(m_data->path());
    leaveRecovery(folder, {QStringLiteral("Original:  0 4 7\n"), QString(), {}});
    TestForm form;
    form.enableRecovery(folder);
    form.restoreAnswer = false;
    form.offerRecovery();
    QCOMPARE(form.restoreAsked, 1);
    QVERIFY(form.JSaida()->isEmpty());
    QVERIFY(!form.JSaida()->isModified());
    QVERIFY(recoveryFiles(folder).isEmpty());

    // Its own file: written when brought up to date with changes, gone once saved.
    form.show();
    clickKeys(form, QStringLiteral("0 4 7 PF Enter"));
    QVERIFY(form.recovery()->update());
    QCOMPARE(recoveryFiles(folder).size(), 1);
    QCOMPARE(QFileInfo(form.recovery()->path()).permissions() & 0x0ff, QFileDevice::Permissions());
    form.saveName = m_data->filePath(QStringLiteral("kept.txt"));
    menuAction(form, "Salvar1")->trigger();
    QVERIFY(recoveryFiles(folder).isEmpty());
    // The quit question's Discard too.
    clickKeys(form, QStringLiteral("0 1 6 iV"));
    QVERIFY(form.recovery()->update());
    QCOMPARE(recoveryFiles(folder).size(), 1);
    form.saveChanges = QMessageBox::Discard;
    form.close();
    QVERIFY(recoveryFiles(folder).isEmpty());
}

void RecoveryTest::nothingUnsavedLeavesNothing()
{
    {
        Program first(m_data->path(), QStringLiteral("0 4 7"));
        QVERIFY(first.ready());
        first.signal(SIGTERM);
        QVERIFY(first.endedCleanly());
    }
    QVERIFY(recoveryFiles(recoveryFolder(m_data->path())).isEmpty());
    QVERIFY(QDir(recoveryFolder(m_data->path())).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void RecoveryTest::aCopyThatCannotBeWrittenIsReported()
{
    // A file where the folder should be.
    const QString blocked = m_data->filePath(QStringLiteral("blocked"));
    writeBytes(blocked, "not a folder");
    TestForm form;
    form.enableRecovery(blocked);
    form.show();
    clickKeys(form, QStringLiteral("0 4 7 PF Enter"));
    QVERIFY(!form.recovery()->update());
    const QString status = form.findChild<QStatusBar *>()->currentMessage();
    QVERIFY2(status.startsWith(QStringLiteral("Cannot keep a recovery copy of the transcript in ")),
             qPrintable(status));
    QVERIFY(form.failures.isEmpty());
}

// XDestroyWindow by another client: the program ends as after Exit, keeping its work.
void RecoveryTest::aWindowDestroyedFromOutsideEndsTheProgram()
{
#ifdef MORVANE_XVFB
    XServer server;
    if (!server.isRunning())
        QSKIP("Xvfb did not start");
    const QString keys = QStringLiteral("0 4 7 PF Enter");
    Program program(m_data->path(), keys, server.display);
    QVERIFY(program.ready());
    xcb_window_t window = 0;
    QTRY_VERIFY_WITH_TIMEOUT((window = server.windowOf(program.pid(), "Morvane")) != 0, 30'000);
    server.destroy(window);
    QVERIFY2(program.endedCleanly(), "the program ends by itself, asking nothing");

    TestForm second;
    second.enableRecovery(recoveryFolder(m_data->path()));
    second.offerRecovery();
    QCOMPARE(second.restoreAsked, 1);
    QCOMPARE(transcriptBytes(second), transcriptOf(keys));
#else
    QSKIP("needs Xvfb and libxcb");
#endif
}

void RecoveryTest::saveAsksWhenAnotherProgramChangedTheFile_data()
{
    QTest::addColumn<QByteArray>("otherProgramWrites"); // empty: nothing
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("written");
    QTest::newRow("unchanged: no question") << QByteArray() << false << false << true;
    QTest::newRow("changed, overwrite") << QByteArray("theirs\r\n") << true << true << true;
    QTest::newRow("changed, keep theirs") << QByteArray("theirs\r\n") << false << true << false;
}

void RecoveryTest::saveAsksWhenAnotherProgramChangedTheFile()
{
    QFETCH(QByteArray, otherProgramWrites);
    QFETCH(bool, overwrite);
    QFETCH(bool, asked);
    QFETCH(bool, written);
    const QString name = m_data->filePath(QStringLiteral("shared.txt"));
    TestForm form;
    form.show();
    clickKeys(form, QStringLiteral("0 4 7 PF Enter"));
    form.saveName = name;
    menuAction(form, "Salvar1")->trigger();
    const QByteArray first = fileBytes(name);
    QVERIFY(!first.isEmpty());
    if (!otherProgramWrites.isEmpty())
        writeBytes(name, otherProgramWrites);
    clickKeys(form, QStringLiteral("iV"));
    form.overwriteChanged = overwrite;
    menuAction(form, "Salvar1")->trigger();
    QCOMPARE(form.overwriteAsked, asked ? QStringList{name} : QStringList());
    QCOMPARE(form.JSaida()->isModified(), !written);
    if (written)
        QCOMPARE(fileBytes(name), transcriptBytes(form) + "\r\n");
    else
        QCOMPARE(fileBytes(name), otherProgramWrites);
    // Once written, the file is this window's again: the next Save asks nothing.
    if (written) {
        clickKeys(form, QStringLiteral("1"));
        menuAction(form, "Salvar1")->trigger();
        QCOMPARE(form.overwriteAsked.size(), asked ? 1 : 0);
    }
    // A file opened is compared as well.
    TestForm opener;
    opener.openName = name;
    menuAction(opener, "Abrir1")->trigger();
    clickKeys(opener, QStringLiteral("0 Enter"));
    const QDateTime opened = QFileInfo(name).lastModified();
    writeBytes(name, "changed after the open\r\n");
    {
        // Another time, whatever the file system's resolution and however fast this runs.
        QFile changed(name);
        QVERIFY(changed.open(QIODevice::ReadWrite));
        QVERIFY(changed.setFileTime(opened.addSecs(60), QFileDevice::FileModificationTime));
    }
    menuAction(opener, "Salvar1")->trigger();
    QCOMPARE(opener.overwriteAsked, QStringList{name});
}

void RecoveryTest::saveKeepsThePermissions_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("owner only") << 0600;
    QTest::newRow("group can read") << 0640;
    if (::geteuid() == 0)
        QTest::newRow("read-only, saved by root") << 0444;
}

void RecoveryTest::saveKeepsThePermissions()
{
    QFETCH(int, mode);
    const QString name = m_data->filePath(QStringLiteral("modes.txt"));
    writeBytes(name, "old\r\n");
    QCOMPARE(::chmod(QFile::encodeName(name).constData(), mode_t(mode)), 0);
    TestForm form;
    form.show();
    clickKeys(form, QStringLiteral("0 4 7 PF Enter"));
    form.saveName = name;
    menuAction(form, "Salvarcomo1")->trigger();
    QCOMPARE(form.failures, QStringList());
    QCOMPARE(fileBytes(name), transcriptBytes(form) + "\r\n");
    struct stat after {};
    QCOMPARE(::stat(QFile::encodeName(name).constData(), &after), 0);
    QCOMPARE(int(after.st_mode & 07777), mode);
}

QTEST_MAIN(RecoveryTest)
#include "tst_recovery.moc"
