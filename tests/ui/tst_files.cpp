// Transcript files: byte-exact round trips, the ".txt" rule, saves that fail without harming
// the old file, characters the code page cannot hold, and files that are no transcripts.
#include "testform.h"
#include "ui/transcriptfile.h"

#include <QDir>
#include <QFileDialog>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <QTextBlock>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray everyByteButNulCrLf()
{
    QByteArray bytes;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            bytes += char(b);
    return bytes;
}

// Clicks 0 4 7 PF and shows the output window, so that Save and Open have a transcript.
void keyAnAnalysis(TestForm &form)
{
    form.show();
    clickKeys(form, QStringLiteral("0 4 7 PF Enter"));
}

// Holds files written by this process to limit bytes, as a full disk would.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int);
};

QString limitText()
{
    return QStringLiteral("%1 MiB").arg(MaxTranscriptFileSize >> 20);
}

// Runs quit inside the event loop, as a user's command runs; returns whether it ended the
// program (the application was asked to quit and the window closed).
bool ends(TestForm &form, const std::function<void()> &quit)
{
    struct QuitSpy : QObject {
        bool asked = false;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            asked |= watched == QCoreApplication::instance() && event->type() == QEvent::Quit;
            return false;
        }
    } spy;
    QCoreApplication::instance()->installEventFilter(&spy);
    bool ended = false;
    QTimer::singleShot(0, &form, [&] {
        quit();
        ended = spy.asked && !form.isVisible();
        QCoreApplication::exit(0);
    });
    QTimer::singleShot(20000, [] { QCoreApplication::exit(1); }); // never needed
    const int code = QCoreApplication::exec();
    QCoreApplication::instance()->removeEventFilter(&spy);
    return code == 0 && ended;
}

} // namespace

class FilesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void lineEnds_data();
    void lineEnds();
    void openAppends_data();
    void openAppends();
    void savedAndOpenedGivesOneEmptyLineMore();
    void saveWithoutNameAsksOnce();
    void clearingKeepsTheFileName();
    void saveAfterClearAsks_data();
    void saveAfterClearAsks();
    void transcriptExtension_data();
    void transcriptExtension();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void unencodable_data();
    void unencodable();
    void notATranscript_data();
    void notATranscript();
    void unreadable_data();
    void unreadable();
    void dialogs();
    void quitQuestion_data();
    void quitQuestion();
    void openLeavesTheTranscript_data();
    void openLeavesTheTranscript();
    void endlessStreamStopsAtTheLimit();
    void longLines_data();
    void longLines();
    void utf8File_data();
    void utf8File();
};

void FilesTest::roundTrip_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("every byte but NUL, CR and LF on one line") << everyByteButNulCrLf() + "\r\n";
    QTest::newRow("every byte but NUL, CR and LF, one a line") << [] {
        QByteArray lines;
        for (char c : everyByteButNulCrLf())
            lines += QByteArray(1, c) + "\r\n";
        return lines;
    }();
    QTest::newRow("a matrix with its em-dash rule")
        << QByteArray("  IM\r\n     |  0  4  7\r\n  \x97\x97\x97|\x97\x97\x97\r\n");
    QTest::newRow("no-break spaces stay no-break spaces") << QByteArray("a\xA0\xA0"
                                                                        "b \xA0\r\n");
    QTest::newRow("the five undefined bytes") << QByteArray("\x81\x8D\x8F\x90\x9D\r\n");
    QTest::newRow("empty lines and trailing blanks") << QByteArray("\r\n\r\nx  \r\n\r\n");
    QTest::newRow("a tab and a form feed") << QByteArray("a\tb\x0c"
                                                         "c\r\n");
}

// Open then Save, and Open then Save as, give the file back plus the line end Save adds.
void FilesTest::roundTrip()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("original.txt"));
    const QString copy = dir.filePath(QStringLiteral("copy.txt"));
    writeBytes(original, content);

    TestForm form;
    form.openName = original;
    menuAction(form, "Abrir1")->trigger();
    QVERIFY(form.failures.isEmpty());
    QCOMPARE(transcriptBytes(form), content);

    form.saveName = copy;
    menuAction(form, "Salvarcomo1")->trigger();
    QCOMPARE(fileBytes(copy), content + "\r\n");
    QCOMPARE(form.currentFileName(), copy);

    menuAction(form, "Salvar1")->trigger();
    QCOMPARE(form.saveDialogs, 1);
    QCOMPARE(fileBytes(copy), content + "\r\n");
    QVERIFY(form.failures.isEmpty());
    QVERIFY(form.unencodableAsked.isEmpty());
}

void FilesTest::lineEnds_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QByteArray>("transcript");
    QTest::newRow("LF ends a line") << QByteArray("a\nb\n") << QByteArray("a\r\nb\r\n");
    QTest::newRow("CR ends a line") << QByteArray("a\rb\r") << QByteArray("a\r\nb\r\n");
    QTest::newRow("mixed line ends")
        << QByteArray("a\r\nb\nc\rd") << QByteArray("a\r\nb\r\nc\r\nd\r\n");
    QTest::newRow("CR then CR LF is an empty line between")
        << QByteArray("a\r\r\nb") << QByteArray("a\r\n\r\nb\r\n");
    QTest::newRow("a last line without an end is a line") << QByteArray("x") << QByteArray("x\r\n");
    QTest::newRow("an empty file adds nothing") << QByteArray() << QByteArray();
    QTest::newRow("a NUL is read as a replacement character")
        << QByteArray("ab\0cd\r\n", 7) << QByteArray("ab?cd\r\n");
}

void FilesTest::lineEnds()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, transcript);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ends.txt"));
    TestForm form;
    openFileOf(form, file, content);
    QVERIFY(form.failures.isEmpty());
    QCOMPARE(transcriptBytes(form), transcript);
}

void FilesTest::openAppends_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("before");
    const QByteArray keyed = "Original:  0 4 7\r\n  PF:  0 3 7 (3-11)\r\n";
    QTest::newRow("after the calculator's lines") << QString() << keyed;
    QTest::newRow("on a line of its own after typed text")
        << QStringLiteral("typed") << keyed + "typed\r\n";
    QTest::newRow("right after a typed line break, with no empty line")
        << QStringLiteral("typed") + QChar::LineSeparator << keyed + "typed\r\n";
}

void FilesTest::openAppends()
{
    QFETCH(QString, typed);
    QFETCH(QByteArray, before);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("more.txt"));
    writeBytes(file, "from the file\r\n");
    TestForm form;
    keyAnAnalysis(form);
    form.JSaida()->Memo1->moveCursor(QTextCursor::Start);
    if (!typed.isEmpty()) {
        form.JSaida()->Memo1->moveCursor(QTextCursor::End);
        // A line separator is typed as Shift+Return.
        const bool lineBreak = typed.endsWith(QChar::LineSeparator);
        QTest::keyClicks(form.JSaida()->Memo1, lineBreak ? typed.chopped(1) : typed);
        if (lineBreak)
            QTest::keyClick(form.JSaida()->Memo1, Qt::Key_Return, Qt::ShiftModifier);
    }
    form.openName = file;
    menuAction(form, "Abrir1")->trigger();
    QCOMPARE(transcriptBytes(form), before + "from the file\r\n");
    QCOMPARE(form.JSaida()->windowTitle(), QStringLiteral("Saida [%1]").arg(file));
    QCOMPARE(form.currentFileName(), file);
    // The processor window is cleared, and the next result starts with an "Original: " line.
    QCOMPARE(labelText(form, "Label1"), QString());
    QVERIFY(form.calculator().originalPending());
    QVERIFY(form.JSaida()->isVisible());
    clickKeys(form, QStringLiteral("1 PF"));
    QVERIFY(transcriptBytes(form).contains("from the file\r\n\r\nOriginal:  1\r\n"));
}

void FilesTest::savedAndOpenedGivesOneEmptyLineMore()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.txt"));
    TestForm form;
    keyAnAnalysis(form);
    const QByteArray transcript = transcriptBytes(form);
    form.saveName = file;
    menuAction(form, "Salvar1")->trigger();
    TestForm other;
    other.openName = file;
    menuAction(other, "Abrir1")->trigger();
    QCOMPARE(transcriptBytes(other), transcript + "\r\n");
}

void FilesTest::saveWithoutNameAsksOnce()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("once"));
    TestForm form;
    keyAnAnalysis(form);
    form.saveName = file;
    menuAction(form, "Salvar1")->trigger();
    QCOMPARE(form.saveDialogs, 1);
    QCOMPARE(form.currentFileName(), file + ".txt");
    clickKeys(form, QStringLiteral("iV"));
    clickAll(form, QStringLiteral("BitBtn3"));
    QCOMPARE(form.saveDialogs, 1);
    QCOMPARE(fileBytes(file + ".txt"), transcriptBytes(form) + "\r\n");
    QVERIFY(!QFile::exists(file));
}

void FilesTest::clearingKeepsTheFileName()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kept.txt"));
    TestForm form;
    keyAnAnalysis(form);
    form.saveName = file;
    menuAction(form, "Salvarcomo1")->trigger();
    menuAction(form, "Saida1")->trigger();
    // Cleared, the window still names the file Save writes to.
    QCOMPARE(form.JSaida()->windowTitle(), QStringLiteral("Saida [%1]").arg(file));
    clickKeys(form, QStringLiteral("iV"));
    clickAll(form, QStringLiteral("BitBtn3"));
    QCOMPARE(form.saveDialogs, 1);
    QCOMPARE(fileBytes(file), QByteArray("  iV: 001110\r\n\r\n"));
    QCOMPARE(form.JSaida()->windowTitle(), QStringLiteral("Saida [%1]").arg(file));
}

void FilesTest::saveAfterClearAsks_data()
{
    QTest::addColumn<QString>("clear"); // the menu item of the clear
    QTest::addColumn<QString>("keys");  // keyed after it
    QTest::addColumn<bool>("replace");  // the answer
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("emptied"); // the file holds the empty transcript after
    QTest::newRow("Clear All, Replace: the file is emptied") << "Tudo1"
                                                             << "" << true << true << true;
    QTest::newRow("Clear All, Cancel: the file keeps its lines") << "Tudo1"
                                                                 << "" << false << true << false;
    QTest::newRow("Clear Output, Cancel: the file keeps its lines") << "Saida1"
                                                                    << "" << false << true << false;
    QTest::newRow("lines keyed after the clear are saved without a question")
        << "Tudo1"
        << "0 4 7 iV" << false << false << false;
}

void FilesTest::saveAfterClearAsks()
{
    QFETCH(QString, clear);
    QFETCH(QString, keys);
    QFETCH(bool, replace);
    QFETCH(bool, asked);
    QFETCH(bool, emptied);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kept.txt"));
    TestForm form;
    keyAnAnalysis(form);
    form.saveName = file;
    menuAction(form, "Salvarcomo1")->trigger();
    const QByteArray saved = fileBytes(file);
    QVERIFY(saved.size() > 2);
    menuAction(form, clear.toLatin1().constData())->trigger();
    clickKeys(form, keys);
    form.replaceWithEmpty = replace;
    menuAction(form, "Salvar1")->trigger();
    QCOMPARE(form.replaceWithEmptyAsked, asked ? QStringList{file} : QStringList{});
    QCOMPARE(form.saveDialogs, 1);
    if (emptied)
        QCOMPARE(fileBytes(file), QByteArray("\r\n"));
    else if (keys.isEmpty())
        QCOMPARE(fileBytes(file), saved);
    else
        QVERIFY(fileBytes(file).contains("iV: 001110"));
    QVERIFY(form.failures.isEmpty());
}

void FilesTest::transcriptExtension_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("notes becomes notes.txt") << "notes"
                                             << "notes.txt";
    QTest::newRow("notes.html becomes notes.html.txt") << "notes.html"
                                                       << "notes.html.txt";
    QTest::newRow("notes.doc stays") << "notes.doc"
                                     << "notes.doc";
    QTest::newRow("notes.txt stays") << "notes.txt"
                                     << "notes.txt";
    QTest::newRow("a two-letter extension gets .txt") << "notes.md"
                                                      << "notes.md.txt";
    QTest::newRow("a dot in the folder does not count") << "v1.0/notes"
                                                        << "v1.0/notes.txt";
    QTest::newRow("a name of four characters with a dot first stays") << ".abc"
                                                                      << ".abc";
}

void FilesTest::transcriptExtension()
{
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("v1.0")));
    TestForm form;
    keyAnAnalysis(form);
    form.saveName = dir.filePath(chosen);
    menuAction(form, "Salvarcomo1")->trigger();
    QCOMPARE(form.currentFileName(), dir.filePath(written));
    QCOMPARE(fileBytes(dir.filePath(written)), transcriptBytes(form) + "\r\n");
    QCOMPARE(withTranscriptExtension(chosen), written);
}

void FilesTest::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a full disk") << "full" << QString::fromLocal8Bit(std::strerror(EFBIG));
    QTest::newRow("a folder in the path is a plain file") << "plain" << QString();
    QTest::newRow("the name is a folder") << "folder" << QString();
}

void FilesTest::failedSaveKeepsTheOldFile()
{
    QFETCH(QString, how);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    TestForm form;
    keyAnAnalysis(form);

    // The file that must survive, and the name the save aims at.
    QString keep = dir.filePath(QStringLiteral("old.txt"));
    QString target = keep;
    if (how == u"full") {
        form.saveName = keep;
        menuAction(form, "Salvarcomo1")->trigger(); // now the old file holds the short transcript
        clickAll(form, QStringLiteral("BitBtn8"));
        // hundreds of lines more
        clickKeys(form, QStringLiteral("0 1 2 3 4 5 6 7 8 9 10 11 sn Complete"));
    } else if (how == u"plain") {
        writeBytes(keep, "a plain file\r\n");
        target = keep + "/notes.txt";
    } else {
        keep = dir.filePath(QStringLiteral("folder.txt"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.txt")));
        target = keep;
    }
    const QByteArray oldBytes = fileBytes(keep);
    const QStringList filesBefore = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
    const QString titleBefore = form.JSaida()->windowTitle();
    const QString nameBefore = form.currentFileName();

    if (how == u"full") {
        QVERIFY(form.JSaida()->text().size() > 8192);
        FileSizeLimit limit(4096);
        menuAction(form, "Salvar1")->trigger();
    } else {
        form.saveName = target;
        menuAction(form, "Salvarcomo1")->trigger();
    }

    QCOMPARE(form.failures.size(), qsizetype(1));
    QVERIFY2(form.failures[0].contains(target), qPrintable(form.failures[0]));
    if (!reason.isEmpty())
        QVERIFY2(form.failures[0].contains(reason), qPrintable(form.failures[0]));
    QCOMPARE(fileBytes(keep), oldBytes);
    QCOMPARE(QFileInfo(keep).isDir(), how == u"folder");
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden), filesBefore);
    QCOMPARE(form.JSaida()->windowTitle(), titleBefore);
    QCOMPARE(form.currentFileName(), nameBefore);
}

void FilesTest::unencodable_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("saveAnyway");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QByteArray>("written"); // of the typed line; empty: file untouched
    QTest::newRow("a euro sign needs no question")
        << QStringLiteral("5 \u20AC") << false << QString() << QByteArray("5 \x80");
    QTest::newRow("an a with macron asks, and cancel writes nothing")
        << QStringLiteral("\u0101 \u0101") << false << QStringLiteral("\u0101") << QByteArray();
    QTest::newRow("saving all the same writes ?")
        << QStringLiteral("\u0101b") << true << QStringLiteral("\u0101") << QByteArray("?b");
    QTest::newRow("a character beyond 16 bits is one ?")
        << QStringLiteral("\U0001D11E clef") << true << QStringLiteral("\U0001D11E")
        << QByteArray("? clef");
}

void FilesTest::unencodable()
{
    QFETCH(QString, typed);
    QFETCH(bool, saveAnyway);
    QFETCH(QString, asked);
    QFETCH(QByteArray, written);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("typed.txt"));
    writeBytes(file, "old\r\n");
    TestForm form;
    form.show();
    clickKeys(form, QStringLiteral("Enter"));
    form.JSaida()->Memo1->textCursor().insertText(typed);
    form.saveName = file;
    form.saveUnencodable = saveAnyway;
    menuAction(form, "Salvarcomo1")->trigger();
    QCOMPARE(form.unencodableAsked, asked.isEmpty() ? QStringList{} : QStringList{asked});
    if (written.isEmpty()) {
        QCOMPARE(fileBytes(file), QByteArray("old\r\n"));
        QCOMPARE(form.JSaida()->windowTitle(), QStringLiteral("Output"));
        QCOMPARE(form.currentFileName(), QString());
    } else {
        QCOMPARE(fileBytes(file), written + "\r\n");
        QCOMPARE(form.currentFileName(), file);
    }
    QVERIFY(form.failures.isEmpty());
}

void FilesTest::notATranscript_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qsizetype>("lines"); // at least
    QByteArray binary(1 << 18, '\0');
    QRandomGenerator generator(1998);
    generator.fillRange(reinterpret_cast<quint32 *>(binary.data()), binary.size() / 4);
    QTest::newRow("binary bytes") << binary << qsizetype(100);
    QTest::newRow("NUL bytes only") << QByteArray(4096, '\0') << qsizetype(1);
    QByteArray big(MaxTranscriptFileSize, '\0');
    generator.fillRange(reinterpret_cast<quint32 *>(big.data()), big.size() / 4);
    QTest::newRow("a file of the largest size taken") << big << qsizetype(100000);
    QTest::newRow("one line of 2 MB") << QByteArray(2 << 20, 'x') << qsizetype(1);
}

// A readable file is appended as text, however little it looks like a transcript.
void FilesTest::notATranscript()
{
    QFETCH(QByteArray, content);
    QFETCH(qsizetype, lines);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("odd.bin"));
    writeBytes(file, content);
    content.clear();
    TestForm form;
    form.show();
    form.openName = file;
    menuAction(form, "Abrir1")->trigger();
    QVERIFY(form.failures.isEmpty());
    QVERIFY(form.JSaida()->isVisible());
    QVERIFY(form.JSaida()->Memo1->document()->blockCount() >= lines);
    QCOMPARE(form.currentFileName(), file);
    QVERIFY(std::is_sorted(form.openSteps.begin(), form.openSteps.end()));
    QCOMPARE(form.openSteps.last(), 1000);
    QCoreApplication::processEvents(); // paints the window with the text
    QVERIFY(form.JSaida()->text().size() >= std::size_t(QFileInfo(file).size()) / 2);
}

void FilesTest::unreadable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a missing file") << "missing" << QString::fromLocal8Bit(std::strerror(ENOENT));
    QTest::newRow("a folder") << "folder"
                              << "folder";
    QTest::newRow("a pipe, which would block") << "pipe"
                                               << "regular";
    QTest::newRow("a read error") << "ioerror" << QString::fromLocal8Bit(std::strerror(EIO));
    QTest::newRow("a file one byte over the limit") << "huge" << limitText();
}

// An unreadable file gives a message naming it and changes neither the title, the processor
// window, the file name nor the transcript.
void FilesTest::unreadable()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("x.txt"));
    if (kind == u"folder") {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("x.txt")));
    } else if (kind == u"pipe") {
        QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (kind == u"ioerror") {
        file = QStringLiteral("/proc/self/mem"); // reading its first page fails
    } else if (kind == u"huge") {
        QFile sparse(file);
        QVERIFY(sparse.open(QIODevice::WriteOnly));
        QVERIFY(sparse.resize(MaxTranscriptFileSize + 1));
    }
    TestForm form;
    form.show();
    clickKeys(form, QStringLiteral("0 4 7 PF"));
    const QByteArray before = transcriptBytes(form);
    form.openName = file;
    clickAll(form, QStringLiteral("BitBtn1"));
    QCOMPARE(form.failures.size(), qsizetype(1));
    QVERIFY2(form.failures[0].contains(file), qPrintable(form.failures[0]));
    QVERIFY2(form.failures[0].contains(reason), qPrintable(form.failures[0]));
    QCOMPARE(transcriptBytes(form), before);
    QCOMPARE(form.JSaida()->windowTitle(), QStringLiteral("Output"));
    QCOMPARE(form.currentFileName(), QString());
    QCOMPARE(labelText(form, "Label1"), QStringLiteral(" 0 4 7"));
    QVERIFY(!form.JSaida()->isVisible());
}

void FilesTest::dialogs()
{
    TestForm form;
    const auto open = form.makeOpenDialog();
    QCOMPARE(open->objectName(), QStringLiteral("OpenDialog1"));
    QCOMPARE(open->nameFilters(), QStringList{QStringLiteral("Arquivos MRV (*.txt)")});
    QCOMPARE(open->defaultSuffix(), QString());
    QCOMPARE(open->acceptMode(), QFileDialog::AcceptOpen);
    const auto save = form.makeSaveDialog();
    QCOMPARE(save->objectName(), QStringLiteral("SaveDialog1"));
    QCOMPARE(save->nameFilters(), QStringList{QStringLiteral("Arquivos MRV (*.txt)")});
    QCOMPARE(save->defaultSuffix(), QString());
    QCOMPARE(save->acceptMode(), QFileDialog::AcceptSave);
    // GTK's dialog shows only the title it is given.
    QCOMPARE(open->windowTitle(), QStringLiteral("Open a transcript"));
    QCOMPARE(save->windowTitle(), QStringLiteral("Save the transcript"));

    // A cancelled dialog touches nothing.
    keyAnAnalysis(form);
    menuAction(form, "Salvarcomo1")->trigger();
    menuAction(form, "Abrir1")->trigger();
    QCOMPARE(form.saveDialogs, 1);
    QCOMPARE(form.openDialogs, 1);
    QCOMPARE(form.JSaida()->windowTitle(), QStringLiteral("Output"));
    QCOMPARE(form.currentFileName(), QString());
    QVERIFY(form.failures.isEmpty());
}

void FilesTest::quitQuestion_data()
{
    QTest::addColumn<QString>("before"); // what is done first, blank-separated
    QTest::addColumn<int>("answer");     // to "Save the transcript?"
    QTest::addColumn<bool>("byClosing"); // the window's close button, else Exit
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("endsProgram");
    QTest::addColumn<QByteArray>("saved"); // what the named file holds after
    const int save = QMessageBox::Save, discard = QMessageBox::Discard,
              cancel = QMessageBox::Cancel;
    const QByteArray keyed = "Original:  0 4 7\r\n  PF:  0 3 7 (3-11)\r\n";
    QTest::newRow("nothing written: ends at once")
        << "" << cancel << false << false << true << QByteArray("old\r\n");
    QTest::newRow("number keys write nothing: ends at once")
        << "numbers" << cancel << true << false << true << QByteArray("old\r\n");
    QTest::newRow("saved: ends at once")
        << "analysis saveAs" << cancel << false << false << true << keyed + "\r\n";
    QTest::newRow("opened and untouched: ends at once")
        << "open" << cancel << true << false << true << QByteArray("old\r\n");
    QTest::newRow("cleared after a change: ends at once")
        << "analysis clear" << cancel << false << false << true << QByteArray("old\r\n");
    QTest::newRow("changed, Discard: ends unsaved")
        << "analysis" << discard << false << true << true << QByteArray("old\r\n");
    QTest::newRow("changed, Cancel: stays")
        << "analysis" << cancel << false << true << false << QByteArray("old\r\n");
    QTest::newRow("changed, Cancel on closing: the window stays")
        << "analysis" << cancel << true << true << false << QByteArray("old\r\n");
    QTest::newRow("changed, Save without a name: Save as, then ends")
        << "analysis" << save << false << true << true << keyed + "\r\n";
    QTest::newRow("changed after opening, Save: saved to the opened file, then ends")
        << "open analysis" << save << true << true << true << "old\r\n\r\n" + keyed + "\r\n";
    QTest::newRow("typed by the user, Save: saved, then ends")
        << "open type" << save << false << true << true << QByteArray("old\r\nmine\r\n");
    QTest::newRow("changed after a save: asks again")
        << "analysis saveAs numbers analysis" << cancel << false << true << false << keyed + "\r\n";
    QTest::newRow("changed, Save fails: stays, nothing lost")
        << "analysis failingName" << save << false << true << false << QByteArray("old\r\n");
    QTest::newRow("changed, Save as cancelled: stays")
        << "analysis noName" << save << true << true << false << QByteArray("old\r\n");
}

void FilesTest::quitQuestion()
{
    QFETCH(QString, before);
    QFETCH(int, answer);
    QFETCH(bool, byClosing);
    QFETCH(bool, asked);
    QFETCH(bool, endsProgram);
    QFETCH(QByteArray, saved);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.txt"));
    writeBytes(file, "old\r\n");
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.openName = file;
    form.saveName = file;
    for (const QString &step : before.split(u' ', Qt::SkipEmptyParts)) {
        if (step == u"numbers") {
            clickKeys(form, QStringLiteral("0 4 7"));
        } else if (step == u"analysis") {
            clickAll(form, QStringLiteral("BitBtn8"));
            clickKeys(form, QStringLiteral("0 4 7 PF Enter"));
        } else if (step == u"saveAs") {
            menuAction(form, "Salvarcomo1")->trigger();
        } else if (step == u"open") {
            menuAction(form, "Abrir1")->trigger();
        } else if (step == u"clear") {
            menuAction(form, "Saida1")->trigger();
        } else if (step == u"type") {
            QTest::keyClicks(form.JSaida()->Memo1, QStringLiteral("mine"));
        } else if (step == u"failingName") {
            form.saveName = dir.filePath(QStringLiteral("no/such/folder.txt"));
        } else if (step == u"noName") {
            form.saveName.clear();
        }
    }
    form.saveChanges = QMessageBox::StandardButton(answer);
    form.saveChangesAsked = 0; // what a clear asked on the way is not the quit's question
    const QByteArray transcript = transcriptBytes(form);
    const bool ended = ends(form, [&] {
        if (byClosing)
            form.close();
        else
            menuAction(form, "Fim2")->trigger();
    });
    QCOMPARE(form.saveChangesAsked, asked ? 1 : 0);
    QCOMPARE(ended, endsProgram);
    QCOMPARE(fileBytes(file), saved);
    QCOMPARE(transcriptBytes(form), transcript);
    if (!endsProgram)
        QVERIFY(form.isVisible());
    QCOMPARE(form.failures.size(), qsizetype(before.contains(u"failingName") ? 1 : 0));
}

void FilesTest::openLeavesTheTranscript_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("typed");  // by the user at the end first
    QTest::addColumn<QString>("reason"); // empty: no message
    QTest::newRow("a file that grows past the limit while read")
        << "grows" << QString() << limitText();
    QTest::newRow("an open cancelled while reading") << "cancelReading" << QString() << QString();
    QTest::newRow("an open cancelled while the lines go in")
        << "cancelAdding" << QString() << QString();
    QTest::newRow("cancelled after a line the user typed, its end taken out again")
        << "cancelAdding"
        << "mine" << QString();
    QTest::newRow("the progress dialog's Cancel cancels it")
        << "cancelDialog" << QString() << QString();
}

// A refused or cancelled open keeps the transcript, the title and the file name as they were.
void FilesTest::openLeavesTheTranscript()
{
    QFETCH(QString, how);
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("grows.txt"));
    const QByteArray line = "  [012] (3-1):     [012] [123] [234]\r\n";
    writeBytes(file, line.repeated((3 << 20) / line.size()));
    TestForm form;
    keyAnAnalysis(form);
    if (!typed.isEmpty())
        QTest::keyClicks(form.JSaida()->Memo1, typed);
    const QByteArray before = transcriptBytes(form);
    const bool modifiedBefore = form.JSaida()->isModified();
    QFile writer(file);
    QVERIFY(writer.open(QIODevice::Append));
    const QByteArray more = line.repeated((4 << 20) / line.size()); // more than a read takes
    form.onOpenProgress = [&](int permille) {
        if (how == u"cancelReading")
            return permille >= 200;
        if (how == u"cancelAdding")
            return permille <= 200;
        if (how == u"cancelDialog") {
            if (auto *dialog = form.findChild<QProgressDialog *>())
                dialog->cancel();
            return true;
        }
        if (writer.size() > MaxTranscriptFileSize + (8 << 20))
            return true; // an open that ignored the limit would now end, and fail the test
        return writer.write(more) == more.size() && writer.flush();
    };
    form.realProgressDialog = how == u"cancelDialog";
    form.openName = file;
    menuAction(form, "Abrir1")->trigger();
    QVERIFY(!form.openSteps.isEmpty());
    QVERIFY(!form.findChild<QProgressDialog *>()); // gone with the open
    if (how == u"grows")
        QVERIFY(QFileInfo(file).size() > MaxTranscriptFileSize);
    if (how == u"cancelDialog")
        QCOMPARE(form.openSteps.size(), qsizetype(2));
    else if (how == u"cancelAdding")
        QVERIFY(form.openSteps.last() > 200);
    else
        QVERIFY(form.openSteps.last() <= 200); // never reached the text box
    QCOMPARE(form.failures.size(), qsizetype(reason.isEmpty() ? 0 : 1));
    if (!reason.isEmpty())
        QVERIFY2(form.failures[0].contains(file) && form.failures[0].contains(reason),
                 qPrintable(form.failures[0]));
    QCOMPARE(transcriptBytes(form), before);
    QCOMPARE(form.JSaida()->windowTitle(), QStringLiteral("Output"));
    QCOMPARE(form.currentFileName(), QString());
    QCOMPARE(form.JSaida()->isModified(), modifiedBefore);
}

// A stream that never ends (a pipe fed by a writer) is read only up to the limit.
void FilesTest::endlessStreamStopsAtTheLimit()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("endless"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const auto oldPipeHandler = std::signal(SIGPIPE, SIG_IGN);
    std::atomic<qint64> written = 0;
    std::thread feeder([&] {
        const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY);
        const std::string line(80, 'x');
        const std::string chunk = [&] {
            std::string c;
            while (c.size() < (1 << 16))
                c += line + "\r\n";
            return c;
        }();
        // Ends in time to fail the test, should the reader not stop.
        const qint64 enough = MaxTranscriptFileSize + (16 << 20);
        ssize_t n = 0;
        while (fd >= 0 && written < enough && (n = ::write(fd, chunk.data(), chunk.size())) > 0)
            written += n;
        if (fd >= 0)
            ::close(fd);
    });
    TranscriptLines lines;
    FileResult result;
    {
        QFile stream(fifo);
        QVERIFY(stream.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        result = readTranscript(stream, 0, lines);
    } // closing the reading end stops the feeder
    feeder.join();
    std::signal(SIGPIPE, oldPipeHandler);
    QVERIFY(!result.ok);
    QVERIFY(!result.cancelled);
    QVERIFY2(result.reason.contains(limitText()), qPrintable(result.reason));
    QVERIFY(lines.text.isEmpty());
    // Read no further than needed to know: the pipe holds at most 64 KiB more.
    QVERIFY(written < MaxTranscriptFileSize + (16 << 20));
    QVERIFY(written >= MaxTranscriptFileSize);
}

void FilesTest::longLines_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QList<int>>("lengths"); // of the lines opened
    QTest::addColumn<int>("broken");         // lines the message counts; 0: no message
    const int max = int(MaxTranscriptLineLength);
    QTest::newRow("a line of the longest length stays whole") << QByteArray(max, 'a') + "\r\nb\r\n"
                                                              << QList<int>{max, 1} << 0;
    QTest::newRow("one character more breaks it, and says so") << QByteArray(max + 1, 'a') + "\r\n"
                                                               << QList<int>{max, 1} << 1;
    QTest::newRow("a line of several pieces counts once")
        << QByteArray(3 * max + 5, 'a') << QList<int>{max, max, max, 5} << 1;
    QTest::newRow("two long lines are two")
        << QByteArray(max + 2, 'a') + "\nshort\n" + QByteArray(max + 3, 'b') + "\n"
        << QList<int>{max, 2, 5, max, 3} << 2;
}

void FilesTest::longLines()
{
    QFETCH(QByteArray, content);
    QFETCH(QList<int>, lengths);
    QFETCH(int, broken);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("long.txt"));
    TestForm form;
    openFileOf(form, file, content);
    QVERIFY(form.failures.isEmpty());
    QList<int> opened;
    const QTextDocument *document = form.JSaida()->Memo1->document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
        if (block.next().isValid()) // the last block is the empty one after the final line
            opened << block.length() - 1;
    QCOMPARE(opened, lengths);
    if (broken == 0) {
        QVERIFY(form.notices.isEmpty());
        return;
    }
    QCOMPARE(form.notices.size(), qsizetype(1));
    const QString count =
        broken == 1 ? QStringLiteral("1 line was") : QStringLiteral("%1 lines were").arg(broken);
    QVERIFY2(form.notices[0].contains(count) && form.notices[0].contains(file) &&
                 form.notices[0].contains(QString::number(MaxTranscriptLineLength)),
             qPrintable(form.notices[0]));
}

// A UTF-8 file opens byte for byte as Windows-1252, as ever, and is said to look like UTF-8.
void FilesTest::utf8File_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("noticed");
    QTest::newRow("UTF-8 letters") << QByteArray("caf\xC3\xA9 na\xC3\xAFve\r\n") << true;
    QTest::newRow("Windows-1252 letters") << QByteArray("caf\xE9\r\n") << false;
    QTest::newRow("ASCII only") << QByteArray("0 4 7\r\n") << false;
}

void FilesTest::utf8File()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, noticed);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("letters.txt"));
    TestForm form;
    openFileOf(form, file, content);
    QVERIFY(form.failures.isEmpty());
    QCOMPARE(form.JSaida()->shownText().toLatin1().left(4), content.left(4));
    QCOMPARE(form.notices.size(), qsizetype(noticed ? 1 : 0));
    if (noticed)
        QVERIFY2(form.notices[0].contains(file) &&
                     form.notices[0].contains(QStringLiteral("UTF-8")),
                 qPrintable(form.notices[0]));
}

QTEST_MAIN(FilesTest)
#include "tst_files.moc"
