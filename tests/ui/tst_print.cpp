// The printed transcript: the page layout in printer device units, and a real print to PDF
// read back as text.
#include "testform.h"
#include "ui/printlayout.h"
#include "ui/setwindow.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>

namespace {

QString lines(int count, const QString &prefix = QStringLiteral("line "))
{
    QString text;
    for (int i = 1; i <= count; ++i)
        text += prefix + QString::number(i) + QStringLiteral("\r\n");
    return text;
}

// "page:y:text" for every printed line.
QStringList flatten(const QList<PrintedPage> &pages)
{
    QStringList out;
    for (qsizetype p = 0; p < pages.size(); ++p)
        for (const PrintedLine &line : pages[p])
            out << QStringLiteral("%1:%2:%3").arg(p + 1).arg(line.y).arg(line.text);
    return out;
}

// Ten characters a line and a line step of ten on these pages.
constexpr int W = 1144 + 36 * 10;
constexpr int H = 1144 + 60 * 10;

} // namespace

class PrintTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void layout_data();
    void layout();
    void pageBreaks_data();
    void pageBreaks();
    void printsToPdf();
    void cancelledPrintPrintsNothing();
    void pagesAreNumbered();
    void emptyTranscriptPrintsNothing();
    void setPrintsBeforeTheTranscript();
    void setAlonePrintsWithoutATranscript();
    void longCardGoesOnToTheNextPage();
};

void PrintTest::layout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("printed");
    QTest::newRow("a short line is printed whole at the margins") << "abc\r\n"
                                                                  << W << QStringList{"1:572:abc"};
    QTest::newRow("a line of N - 1 characters stays whole") << "123456789\r\n"
                                                            << W << QStringList{"1:572:123456789"};
    QTest::newRow("a line of N characters is cut after N - 2")
        << "1234567890\r\n"
        << W << QStringList{"1:572:12345678", "1:582:90"};
    QTest::newRow("a long line goes in pieces of N - 2")
        << "abcdefghijklmnopqrstuvwxy" << W
        << QStringList{"1:572:abcdefgh", "1:582:ijklmnop", "1:592:qrstuvwxy"};
    QTest::newRow("empty lines take a line step")
        << "a\r\n\r\nb" << W << QStringList{"1:572:a", "1:582:", "1:592:b"};
    QTest::newRow("a last line without CR LF is printed")
        << "x\r\ny" << W << QStringList{"1:572:x", "1:582:y"};
    QTest::newRow("an empty transcript prints nothing") << "" << W << QStringList{};
    QTest::newRow("a page too narrow for three characters prints one a line")
        << "abcd\r\n"
        << 1144 + 36 * 2 << QStringList{"1:572:a", "1:582:b", "1:592:cd"};
    QTest::newRow("a page narrower than its margins still ends")
        << "abc" << 900 << QStringList{"1:572:a", "1:582:bc"};
}

void PrintTest::layout()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QStringList, printed);
    const QList<PrintedPage> pages = layoutPrint(text, width, H);
    QCOMPARE(flatten(pages), printed);
    QCOMPARE(pages.size(), qsizetype(1));
}

void PrintTest::pageBreaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("perPage");
    QTest::addColumn<QString>("firstOfLastPage");
    QTest::newRow("59 lines fill one page, with no blank page after")
        << lines(59) << QList<int>{59} << "1:572:line 1";
    QTest::newRow("the 60th line starts a new page at the top margin")
        << lines(60) << QList<int>{59, 1} << "2:572:line 60";
    QTest::newRow("the pieces of a long line stay together past line 59")
        << lines(58) + QStringLiteral("abcdefghijklmnopqrstuvwxy\r\nlast\r\n") << QList<int>{61, 1}
        << "2:572:last";
    QTest::newRow("three pages") << lines(130) << QList<int>{59, 59, 12} << "3:572:line 119";
}

void PrintTest::pageBreaks()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, perPage);
    QFETCH(QString, firstOfLastPage);
    const QList<PrintedPage> pages = layoutPrint(text, W, H);
    QList<int> counts;
    for (const PrintedPage &page : pages)
        counts << int(page.size());
    QCOMPARE(counts, perPage);
    const PrintedLine first = pages.last().first();
    QCOMPARE(QStringLiteral("%1:%2:%3").arg(pages.size()).arg(first.y).arg(first.text),
             firstOfLastPage);
    QCOMPARE(pages.first().last().y, 572 + 10 * (perPage.first() - 1));
}

void PrintTest::printsToPdf()
{
    const QString pdftotext = qEnvironmentVariable("PDFTOTEXT");
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("transcript.pdf"));
    TestForm form;
    form.show();
    clickKeys(form, QStringLiteral("0 4 7 IM Enter"));
    QString longLine;
    for (int i = 0; i < 20; ++i)
        longLine += QString::number(i % 10) + QStringLiteral("123456789");
    QCOMPARE(longLine.size(), qsizetype(200));
    form.JSaida()->Memo1->moveCursor(QTextCursor::End);
    form.JSaida()->Memo1->textCursor().insertText(longLine + QStringLiteral("\nend"));

    int width = 0;
    form.printerSetup = [&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        width = printer.width();
        return true;
    };
    menuAction(form, "Imprimir1")->trigger();
    QVERIFY(form.failures.isEmpty());
    QVERIFY(QFile::exists(pdf));

    QProcess process;
    process.start(pdftotext, {QStringLiteral("-layout"), QStringLiteral("-enc"),
                              QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    // -layout keeps one printed line a line; its blanks are approximate, so compare words.
    QStringList printed;
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n'))
        if (!line.simplified().isEmpty())
            printed << line.simplified();

    const int n = (width - 1144) / 36;
    QVERIFY(n > 2 && n < 200);
    QStringList pieces;
    for (QString rest = longLine; !rest.isEmpty();) {
        if (rest.size() < n) {
            pieces << rest;
            break;
        }
        pieces << rest.left(n - 2);
        rest = rest.mid(n - 2);
    }
    QVERIFY(pieces.size() >= 2);
    const qsizetype at = printed.indexOf(pieces.first());
    QVERIFY2(at >= 0, qPrintable(printed.join(u'\n')));
    QCOMPARE(printed.mid(at, pieces.size()), pieces);
    QCOMPARE(printed.value(at + pieces.size()), QStringLiteral("end"));
    QCOMPARE(printed.value(0), QStringLiteral("Original: 0 4 7"));
    // The matrix rule prints as em dashes.
    QVERIFY(printed.join(u'\n').contains(QStringLiteral("\u2014\u2014\u2014")));
}

void PrintTest::cancelledPrintPrintsNothing()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("never.pdf"));
    TestForm form;
    form.printerSetup = [&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return false;
    };
    clickKeys(form, QStringLiteral("0 PF Enter"));
    clickAll(form, QStringLiteral("BitBtn4"));
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(form.failures.isEmpty());
    QVERIFY(form.notices.isEmpty());
}

// The pages of a real print by the menu item command, as text, each page a list of its printed
// lines; on pages of pageSize where one is given.
QList<QStringList> printedPages(TestForm &form, const QString &pdf,
                                const char *command = "Imprimir1",
                                std::optional<QPageSize> pageSize = std::nullopt)
{
    form.printerSetup = [&](QPrinter &printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        if (pageSize)
            printer.setPageSize(*pageSize);
        return true;
    };
    menuAction(form, command)->trigger();
    QProcess process;
    process.start(qEnvironmentVariable("PDFTOTEXT"),
                  {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf,
                   QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    QList<QStringList> pages;
    for (const QString &page : QString::fromUtf8(process.readAllStandardOutput()).split(u'\f')) {
        QStringList printed;
        for (const QString &line : page.split(u'\n'))
            if (!line.simplified().isEmpty())
                printed << line.simplified();
        if (!printed.isEmpty())
            pages << printed;
    }
    return pages;
}

// Whether page (from 1) of pdf, as pdftoppm draws it, shows the clock's members' dots.
bool dotsDrawn(const QString &pdf, int page)
{
    const QString pdftoppm =
        QFileInfo(qEnvironmentVariable("PDFTOTEXT")).dir().filePath(QStringLiteral("pdftoppm"));
    QProcess process;
    process.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                             QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                             QString::number(page), QStringLiteral("-singlefile"), pdf,
                             pdf + QStringLiteral(".page")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return false;
    const QImage image(pdf + QStringLiteral(".page.png"));
    const QColor member(0x1f, 0x4e, 0x79);
    int seen = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            seen += image.pixelColor(x, y) == member;
    return seen > 20;
}

void PrintTest::pagesAreNumbered()
{
    if (qEnvironmentVariableIsEmpty("PDFTOTEXT"))
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    TestForm form;
    form.show();
    clickAll(form, QStringLiteral("BitBtn2"));
    form.JSaida()->Memo1->textCursor().insertText(lines(130, QStringLiteral("x")).remove(u'\r'));
    const QList<QStringList> pages = printedPages(form, dir.filePath(QStringLiteral("p.pdf")));
    QVERIFY(form.failures.isEmpty());
    QCOMPARE(pages.size(), qsizetype(3));
    for (qsizetype p = 0; p < pages.size(); ++p) {
        // The lines as laid out, then the page number below them.
        const QStringList expected = [&] {
            QStringList page;
            for (int i = int(p) * 59 + 1; i <= std::min(130, int(p + 1) * 59); ++i)
                page << QStringLiteral("x%1").arg(i);
            return page << QString::number(p + 1);
        }();
        QCOMPARE(pages[p], expected);
    }
}

void PrintTest::emptyTranscriptPrintsNothing()
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("never.pdf"));
    TestForm form;
    int asked = 0;
    form.printerSetup = [&](QPrinter &printer) {
        ++asked;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    clickAll(form, QStringLiteral("BitBtn2 BitBtn4"));
    QCOMPARE(asked, 0);
    QVERIFY(!QFile::exists(pdf));
    QVERIFY(form.failures.isEmpty());
    QCOMPARE(form.notices.size(), qsizetype(1));
    QVERIFY2(form.notices[0].contains(QStringLiteral("empty")), qPrintable(form.notices[0]));
}

QTEST_MAIN(PrintTest)
#include "tst_print.moc"

// The set printed first, with what a student hands in: the heading, the clock's numbers, the
// card's and the relations' labels and values; then the transcript's pages exactly as Print
// prints them, numbered on.
void PrintTest::setPrintsBeforeTheTranscript()
{
    if (qEnvironmentVariableIsEmpty("PDFTOTEXT"))
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    TestForm form;
    form.show();
    clickKeys(form, QStringLiteral("0 1 4 6 PF Enter"));
    form.showSetWindow();
    form.setWindow()->setCompareText(QStringLiteral("0 1 3 7"));
    const QList<QStringList> transcript =
        printedPages(form, dir.filePath(QStringLiteral("transcript.pdf")));
    QVERIFY(!transcript.isEmpty());
    const QList<QStringList> pages =
        printedPages(form, dir.filePath(QStringLiteral("set.pdf")), "PrintSet");
    QVERIFY(form.failures.isEmpty());
    QVERIFY2(pages.size() > transcript.size(), qPrintable(pages.value(0).join(u'\n')));
    const qsizetype setPages = pages.size() - transcript.size();
    QStringList set;
    for (qsizetype p = 0; p < setPages; ++p) {
        QCOMPARE(pages[p].last(), QString::number(p + 1));
        set += pages[p].mid(0, pages[p].size() - 1);
    }
    const QString text = set.join(u'\n');
    QCOMPARE(set.value(0), QStringLiteral("Set 4-Z15: 0 1 4 6"));
    // Forte 1973, The Structure of Atonal Music, Appendix 1: 4-Z15 and 4-Z29 share the
    // interval vector 111111.
    for (const char *shown :
         {"Identity card", "Forte name 4-Z15", "Interval vector 1 1 1 1 1 1", "Z-partner 4-Z29",
          "Complement 8-Z15", "Relations", "Compared with 0 1 3 7", "Z-related yes"})
        QVERIFY2(set.contains(QLatin1String(shown)), qPrintable(shown + (u'\n' + text)));
    // The clock is drawn: its members' dots, in their colour, on the first page only.
    QCOMPARE(dotsDrawn(dir.filePath(QStringLiteral("set.pdf")), 1), true);
    QCOMPARE(dotsDrawn(dir.filePath(QStringLiteral("transcript.pdf")), 1), false);
    for (qsizetype p = 0; p < transcript.size(); ++p) {
        QStringList expected = transcript[p];
        expected.last() = QString::number(setPages + p + 1);
        QCOMPARE(pages[setPages + p], expected);
    }
}

// With an empty transcript, and a Set window never opened, the set alone is printed: the set
// being keyed.
void PrintTest::setAlonePrintsWithoutATranscript()
{
    if (qEnvironmentVariableIsEmpty("PDFTOTEXT"))
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    TestForm form;
    clickKeys(form, QStringLiteral("0 4 7"));
    QVERIFY(form.JSaida()->isEmpty());
    const QList<QStringList> pages =
        printedPages(form, dir.filePath(QStringLiteral("set.pdf")), "PrintSet");
    QVERIFY(form.failures.isEmpty());
    QVERIFY(form.notices.isEmpty());
    QCOMPARE(pages.size(), qsizetype(1));
    QCOMPARE(pages[0].first(), QStringLiteral("Set 3-11: 0 4 7"));
    QVERIFY(pages[0].contains(QStringLiteral("Common names major triad")));
    QVERIFY(!pages[0].contains(QStringLiteral("Relations")));
    QCOMPARE(pages[0].last(), QStringLiteral("1"));
    // The Set window is made when it is first shown, and placed beside the calculator then.
    QVERIFY(!form.setWindow());
}

// A card with its relations on small pages goes on over several: its lines are those of one
// page as wide and tall enough for all, none lost or doubled where a page ends, and the pages
// are numbered in order.
void PrintTest::longCardGoesOnToTheNextPage()
{
    if (qEnvironmentVariableIsEmpty("PDFTOTEXT"))
        QSKIP("pdftotext (poppler-utils) is not installed");
    QTemporaryDir dir;
    TestForm form;
    clickKeys(form, QStringLiteral("0 2 3 5 7"));
    form.showSetWindow();
    form.setWindow()->setCompareText(QStringLiteral("0 2 3 4 5 8"));
    const QList<QStringList> pages = printedPages(form, dir.filePath(QStringLiteral("a6.pdf")),
                                                  "PrintSet", QPageSize(QPageSize::A6));
    const QList<QStringList> tall =
        printedPages(form, dir.filePath(QStringLiteral("tall.pdf")), "PrintSet",
                     QPageSize(QSizeF(105, 1000), QPageSize::Millimeter));
    QVERIFY(form.failures.isEmpty());
    QVERIFY2(pages.size() >= 3, qPrintable(pages.value(0).join(u'\n')));
    QCOMPARE(tall.size(), qsizetype(1));
    QStringList lines;
    for (qsizetype p = 0; p < pages.size(); ++p) {
        QCOMPARE(pages[p].last(), QString::number(p + 1));
        lines += pages[p].mid(0, pages[p].size() - 1);
    }
    // Word by word: pdftotext may join or wrap a two-line label differently.
    const auto words = [](const QStringList &lines) {
        return lines.join(u' ').split(u' ', Qt::SkipEmptyParts);
    };
    QCOMPARE(words(lines), words(tall[0].mid(0, tall[0].size() - 1)));
    QVERIFY(lines.contains(QStringLiteral("REL (Lewin) 0.593")));
}
