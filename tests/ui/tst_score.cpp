// The Score window: segments of a score file as a table, the segmentation and set-class
// choices, CSV export, and how a row reaches the Set window and the calculator.
#include "testform.h"
#include "ui/scorewindow.h"
#include "ui/setwindow.h"

#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>

namespace {

const QString ScoreFixtures = QStringLiteral(SCORE_FIXTURES);

QString fixture(const char *name)
{
    return ScoreFixtures + QLatin1Char('/') + QLatin1String(name);
}

class TestScoreWindow : public ScoreWindow {
public:
    QString scoreName;
    QString folderName;
    QString csvName;
    int scoreDialogs = 0;

protected:
    QString chooseScoreFile() override
    {
        ++scoreDialogs;
        return scoreName;
    }
    QString chooseScoreFolder() override { return folderName; }
    QString chooseCsvFile() override { return csvName; }
};

// The rows shown, each its cells joined by " | ".
QStringList rows(const ScoreWindow &window)
{
    QStringList out;
    const QAbstractItemModel *model = window.table()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        out << cells.join(QStringLiteral(" | "));
    }
    return out;
}

int rowCount(const ScoreWindow &window)
{
    return window.table()->model()->rowCount();
}

void selectRow(ScoreWindow &window, int row)
{
    QTableView *table = window.table();
    const QRect cell = table->visualRect(table->model()->index(row, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

class ScoreWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void segmentations_data();
    void segmentations();
    void openAsksForTheFile();
    void badFileKeepsTheScoreShown();
    void filterBySetClass();
    void exportWritesTheRowsShown();
    void exportFailureIsReported();
    void windowsShowTheirContour();
    void rowShowsTheSetAndKeysNothing();
    void keyThisSetClicksAsTheKeysWould();
    void beatText_data();
    void beatText();
    void columnsFitTheirTextInOneLine();
    void emptyWindowSaysWhatToDo();
    void chartCountsTheClassesAndFilters();
    void folderOpensAsOneTableAndChart();
    void screenshot();
};

void ScoreWindowTest::segmentations_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("by");
    QTest::addColumn<int>("window");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("attacks of a chord, a note and a note after a rest")
        << "chord.musicxml" << int(SegmentBy::Attack) << 3
        << QStringList{"0 | m. 1, beat 1 | 0 4 7 | 3-11 | Piano",
                       "1 | m. 1, beat 2 | 2 | 1-1 | Piano", "3 | m. 1, beat 4 | 6 | 1-1 | Piano"};
    QTest::newRow("a tied note sounds on in the sonority")
        << "tie.musicxml" << int(SegmentBy::Sonority) << 3
        << QStringList{"0 | m. 1, beat 1 | 2 | 1-1 | Oboe", "2 | m. 1, beat 3 | 0 | 1-1 | Oboe",
                       "4 | m. 2, beat 1 | 0 4 | 2-4 | Oboe", "6 | m. 2, beat 3 | 7 | 1-1 | Oboe"};
    QTest::newRow("measures") << "tie.musicxml" << int(SegmentBy::Measure) << 3
                              << QStringList{"0 | m. 1, beat 1 | 0 2 | 2-2 | Oboe",
                                             "4 | m. 2, beat 1 | 0 4 7 | 3-11 | Oboe"};
    QTest::newRow("every segment names the parts it holds")
        << "parts.musicxml" << int(SegmentBy::Attack) << 3
        << QStringList{"0 | m. 1, beat 1 | 0 4 | 2-4 | Violin + Cello",
                       "1 | m. 1, beat 2 | 7 | 1-1 | Violin",
                       "2 | m. 1, beat 3 | 11 | 1-1 | Violin"};
    QTest::newRow("windows name their part")
        << "parts.musicxml" << int(SegmentBy::Window) << 2
        << QStringList{"0 | m. 1, beat 1 | 4 7 | 2-3 | Violin",
                       "1 | m. 1, beat 2 | 7 11 | 2-4 | Violin"};
}

void ScoreWindowTest::segmentations()
{
    QFETCH(QString, file);
    QFETCH(int, by);
    QFETCH(int, window);
    QFETCH(QStringList, expected);
    TestScoreWindow score;
    QVERIFY(score.openFile(fixture(file.toLatin1().constData())));
    score.setSegmentation(SegmentBy(by), window);
    QCOMPARE(rows(score), expected);
    QVERIFY(score.message().isEmpty());
}

void ScoreWindowTest::openAsksForTheFile()
{
    TestScoreWindow score;
    score.openScore(); // cancelled
    QCOMPARE(score.scoreDialogs, 1);
    QCOMPARE(rowCount(score), 0);
    score.scoreName = fixture("real.mxl");
    button(score, "OpenScore")->click();
    QCOMPARE(score.scoreDialogs, 2);
    QVERIFY(rowCount(score) > 20);
    QVERIFY(score.windowTitle().contains(QStringLiteral("real.mxl")));
}

void ScoreWindowTest::badFileKeepsTheScoreShown()
{
    TestScoreWindow score;
    QVERIFY(score.openFile(fixture("chord.musicxml")));
    const QStringList before = rows(score);
    QVERIFY(!score.openFile(fixture("bomb.mxl")));
    QVERIFY2(score.message().contains(QStringLiteral("larger than 32 MiB")),
             qPrintable(score.message()));
    QCOMPARE(rows(score), before);
    QVERIFY(!score.openFile(fixture("notxml.musicxml")));
    QVERIFY(score.message().contains(QStringLiteral("not a MusicXML file")));
    QVERIFY(score.openFile(fixture("parts.musicxml")));
    QVERIFY(score.message().isEmpty());
    // A score read through a fault says so.
    QVERIFY(score.openFile(fixture("overfull.musicxml")));
    QVERIFY2(score.message().contains(QStringLiteral("measure 1 of part Violin I runs 1 quarter "
                                                     "notes past its 3/4 bar")),
             qPrintable(score.message()));
}

void ScoreWindowTest::filterBySetClass()
{
    TestScoreWindow score;
    QVERIFY(score.openFile(fixture("real.musicxml")));
    const int all = int(rows(score).size());
    auto *filter = score.findChild<QComboBox *>(QStringLiteral("ClassFilter"));
    QVERIFY(filter->findData(QStringLiteral("3-11")) > 0);
    // The choices are in Forte order, after "all".
    QVERIFY(filter->findData(QStringLiteral("1-1")) < filter->findData(QStringLiteral("3-11")));
    score.setClassFilter(QStringLiteral("3-11"));
    const QStringList shown = rows(score);
    QVERIFY(!shown.isEmpty());
    QVERIFY(int(shown.size()) < all);
    for (const QString &row : shown)
        QVERIFY2(row.contains(QStringLiteral(" | 3-11 | ")), qPrintable(row));
    // The filter stays through a change of segmentation, where the class still occurs.
    score.setSegmentation(SegmentBy::Sonority);
    QCOMPARE(filter->currentData().toString(), QStringLiteral("3-11"));
    score.setClassFilter(QString());
    QCOMPARE(int(rows(score).size()), rowCount(score));
}

void ScoreWindowTest::exportWritesTheRowsShown()
{
    QTemporaryDir dir;
    TestScoreWindow score;
    QVERIFY(score.openFile(fixture("parts.musicxml")));
    score.setSegmentation(SegmentBy::Window, 2);
    score.csvName = dir.filePath(QStringLiteral("segments.csv"));
    QVERIFY(score.exportCsv());
    // The rows as morvane-score --csv writes them, one field list for both.
    QCOMPARE(QString::fromUtf8(fileBytes(score.csvName)),
             QStringLiteral("time,measure,beat,time_signature,part,pitch_classes,normal_form,"
                            "prime_form,forte_name,tn_type\n0,1,1,4/4,Violin,4 7,4 7,0 3,2-3,2-3\n"
                            "1,1,2,4/4,Violin,7 11,7 11,0 4,2-4,2-4\n"));
    score.setSegmentation(SegmentBy::Attack);
    score.setClassFilter(QStringLiteral("1-1"));
    QCOMPARE(score.csvText(), QStringLiteral("time,measure,beat,time_signature,part,pitch_classes,"
                                             "normal_form,prime_form,forte_name,tn_type\n"
                                             "1,1,2,4/4,Violin,7,7,0,1-1,1-1\n"
                                             "2,1,3,4/4,Violin,11,11,0,1-1,1-1\n"));
}

// Windows show their cseg and Marvin & Laprade prime when asked, after the set class, which
// they should not push out of sight; the CSV has them before the pitch classes, as
// morvane-score --contour writes them. None for a window with a chord or for other segments.
void ScoreWindowTest::windowsShowTheirContour()
{
    TestScoreWindow score;
    QVERIFY(score.openFile(fixture("chord.musicxml")));
    score.setSegmentation(SegmentBy::Window, 2);
    score.setContour(true);
    QCOMPARE(rows(score), (QStringList{"0 | m. 1, beat 1 | 0 2 4 7 | 4-22 |  |  | Piano",
                                       "1 | m. 1, beat 2 | 2 6 | 2-4 | 0 1 | 0 1 | Piano"}));
    QCOMPARE(score.model()->headerData(4, Qt::Horizontal).toString(),
             QStringLiteral("Contour (cseg)"));
    QCOMPARE(score.csvText(),
             QStringLiteral("time,measure,beat,time_signature,part,cseg,contour_prime,"
                            "pitch_classes,normal_form,prime_form,forte_name,tn_type\n"
                            "0,1,1,4/4,Piano,,,0 2 4 7,0 2 4 7,0 2 4 7,4-22,4-22A\n"
                            "1,1,2,4/4,Piano,0 1,0 1,2 6,2 6,0 4,2-4,2-4\n"));
    // F5 G5 E5 C5, <2 3 1 0>, whose prime is its retrograde.
    QVERIFY(score.openFile(fixture("real.musicxml")));
    score.setSegmentation(SegmentBy::Window, 4);
    QVERIFY(rows(score).contains(QStringLiteral(
        "2 | m. 1, beat 3 | 0 4 5 7 | 4-14 | 2 3 1 0 | 0 1 3 2 | Grand Piano, Right hand")));
    // Attacks have no contour, whatever the box says.
    score.setSegmentation(SegmentBy::Attack);
    QVERIFY(!score.csvText().contains(QStringLiteral("cseg")));
    for (int column = 0; column < score.model()->columnCount(); ++column)
        QVERIFY(!score.model()->headerData(column, Qt::Horizontal).toString().contains(u"Contour"));
}

void ScoreWindowTest::exportFailureIsReported()
{
    TestScoreWindow score;
    QVERIFY(score.openFile(fixture("chord.musicxml")));
    score.csvName = QStringLiteral("/nonexistent-folder/segments.csv");
    QVERIFY(!score.exportCsv());
    QVERIFY(score.message().contains(QStringLiteral("Cannot write")));
    score.csvName.clear();
    QVERIFY(!score.exportCsv()); // cancelled
}

void ScoreWindowTest::rowShowsTheSetAndKeysNothing()
{
    TestForm form;
    QVERIFY(menuAction(form, "OpenScore"));
    form.showScoreWindow();
    QVERIFY(form.scoreWindow()->openFile(fixture("chord.musicxml")));
    clickKeys(form, QStringLiteral("2 9"));
    const QList<KeyPair> keysBefore = form.keys;
    const QByteArray transcriptBefore = transcriptBytes(form);
    selectRow(*form.scoreWindow(), 0);
    QVERIFY(form.setWindow());
    QCOMPARE(form.setWindow()->card().set, (std::vector<int>{0, 4, 7}));
    QCOMPARE(form.keys, keysBefore);
    QCOMPARE(transcriptBytes(form), transcriptBefore);
}

void ScoreWindowTest::keyThisSetClicksAsTheKeysWould()
{
    TestForm byWindow;
    byWindow.showScoreWindow();
    QVERIFY(byWindow.scoreWindow()->openFile(fixture("chord.musicxml")));
    clickKeys(byWindow, QStringLiteral("2 9 PF"));
    QVERIFY(!button(*byWindow.scoreWindow(), "KeySet")->isEnabled());
    selectRow(*byWindow.scoreWindow(), 0);
    clickAll(*byWindow.scoreWindow(), QStringLiteral("KeySet"));
    clickKeys(byWindow, QStringLiteral("PF"));

    TestForm byKeys;
    clickKeys(byKeys, QStringLiteral("2 9 PF"));
    clickAll(byKeys, QStringLiteral("BitBtn8")); // clear processor window
    clickKeys(byKeys, QStringLiteral("0 4 7 PF"));

    QCOMPARE(byWindow.keys, byKeys.keys);
    QCOMPARE(labelText(byWindow, "Label1"), labelText(byKeys, "Label1"));
    QCOMPARE(transcriptBytes(byWindow), transcriptBytes(byKeys));
}

void ScoreWindowTest::beatText_data()
{
    QTest::addColumn<QString>("measure");
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("den");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a whole beat") << "12" << 2 << 1 << QStringLiteral("m. 12, beat 2");
    QTest::newRow("a half") << "12" << 5 << 2 << QStringLiteral("m. 12, beat 2½");
    QTest::newRow("thirds of a dotted beat") << "3" << 4 << 3 << QStringLiteral("m. 3, beat 1⅓");
    QTest::newRow("three eighths") << "3" << 11 << 8 << QStringLiteral("m. 3, beat 1⅜");
    QTest::newRow("no vulgar fraction") << "0" << 37 << 16 << QStringLiteral("m. 0, beat 2 5/16");
    QTest::newRow("a pickup bar's number") << "0" << 4 << 1 << QStringLiteral("m. 0, beat 4");
}

void ScoreWindowTest::beatText()
{
    QFETCH(QString, measure);
    QFETCH(int, num);
    QFETCH(int, den);
    QFETCH(QString, expected);
    QCOMPARE(BarAndBeatText(measure, ScoreTime::make(num, den)), expected);
}

// Every cell shows its whole text on one line: no column narrower than its widest cell (the
// pitch classes of a twelve-note chord are not cut), every row one line high. Run again under
// the GTK theme, whose item margins doubled the rows.
void ScoreWindowTest::columnsFitTheirTextInOneLine()
{
    TestScoreWindow score;
    score.resize(900, 600);
    score.show();
    QVERIFY(QTest::qWaitForWindowExposed(&score));
    QVERIFY(score.openFile(fixture("meters.musicxml")));
    score.setSegmentation(SegmentBy::Window, 12);
    QTableView *table = score.table();
    const QAbstractItemModel *model = table->model();
    QVERIFY(model->rowCount() > 0);
    const QFontMetrics metrics = table->fontMetrics();
    for (int column = 0; column < model->columnCount(); ++column) {
        int widest = 0;
        for (int row = 0; row < model->rowCount(); ++row)
            widest = std::max(
                widest, metrics.horizontalAdvance(model->index(row, column).data().toString()));
        QVERIFY2(table->columnWidth(column) >= widest,
                 qPrintable(QStringLiteral("column %1: %2 px for %3 px of text")
                                .arg(column)
                                .arg(table->columnWidth(column))
                                .arg(widest)));
    }
    for (int row = 0; row < model->rowCount(); ++row)
        QVERIFY2(table->rowHeight(row) < 2 * metrics.height(),
                 qPrintable(QStringLiteral("row %1: %2 px for a %3 px line")
                                .arg(row)
                                .arg(table->rowHeight(row))
                                .arg(metrics.height())));
    // The bar and beat beside the exact time.
    QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Measure and beat"));
    QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("m. 0, beat 4"));
}

void ScoreWindowTest::emptyWindowSaysWhatToDo()
{
    TestScoreWindow score;
    QVERIFY2(score.message().contains(QStringLiteral("Open a score")), qPrintable(score.message()));
    QVERIFY(!button(score, "ExportCsv")->isEnabled());
    QVERIFY(score.openFile(fixture("chord.musicxml")));
    QVERIFY(score.message().isEmpty());
}

void ScoreWindowTest::chartCountsTheClassesAndFilters()
{
    TestScoreWindow score;
    score.resize(900, 600);
    score.show();
    QVERIFY(QTest::qWaitForWindowExposed(&score));
    QVERIFY(score.openFile(fixture("real.musicxml")));
    SetClassChart *chart = score.chart();
    // A bar a class, in Forte order, each its count; the counts add up to the segments.
    std::uint64_t total = 0;
    QStringList names;
    for (const auto &row : chart->rows()) {
        total += row.count;
        names << QString::fromStdString(row.forteName);
    }
    QCOMPARE(int(total), rowCount(score));
    QCOMPARE(names.first(), QStringLiteral("1-1"));
    QVERIFY(names.indexOf(QStringLiteral("3-11")) > 0);
    // A click on the 3-11 bar shows its segments only; again, all of them.
    const int bar = int(names.indexOf(QStringLiteral("3-11")));
    QTest::mouseClick(chart, Qt::LeftButton, {}, chart->barRect(bar).center());
    QCOMPARE(int(rowCount(score)), int(chart->rows()[std::size_t(bar)].count));
    for (const QString &row : rows(score))
        QVERIFY2(row.contains(QStringLiteral(" | 3-11 | ")), qPrintable(row));
    auto *filter = score.findChild<QComboBox *>(QStringLiteral("ClassFilter"));
    QCOMPARE(filter->currentData().toString(), QStringLiteral("3-11"));
    QTest::mouseClick(chart, Qt::LeftButton, {}, chart->barRect(bar).center());
    QCOMPARE(int(rowCount(score)), int(total));
}

void ScoreWindowTest::folderOpensAsOneTableAndChart()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("nested")));
    QVERIFY(QFile::copy(fixture("chord.musicxml"), dir.filePath(QStringLiteral("a.musicxml"))));
    QVERIFY(
        QFile::copy(fixture("parts.musicxml"), dir.filePath(QStringLiteral("nested/b.musicxml"))));
    QVERIFY(QFile::copy(fixture("notxml.musicxml"), dir.filePath(QStringLiteral("c.musicxml"))));
    TestScoreWindow score;
    score.folderName = dir.path();
    button(score, "OpenScoreFolder")->click();
    // Both scores' segments, the file first, in path order; the unreadable file named.
    const QStringList shown = rows(score);
    QCOMPARE(shown.size(), 6);
    QVERIFY2(
        shown.first().startsWith(QStringLiteral("a.musicxml | 0 | m. 1, beat 1 | 0 4 7 | 3-11")),
        qPrintable(shown.first()));
    QVERIFY2(shown.last().startsWith(QStringLiteral("nested/b.musicxml | 2 |")),
             qPrintable(shown.last()));
    QVERIFY2(score.message().contains(QStringLiteral("c.musicxml: not a MusicXML file")),
             qPrintable(score.message()));
    std::uint64_t total = 0;
    for (const auto &row : score.chart()->rows())
        total += row.count;
    QCOMPARE(int(total), 6);
    score.setClassFilter(QStringLiteral("1-1"));
    QCOMPARE(rowCount(score), 4);
    QVERIFY(score.csvText().startsWith(QStringLiteral("file,time,measure,beat,")));
    // A folder with no score keeps what was shown.
    QTemporaryDir empty;
    QVERIFY(!score.openFolderPath(empty.path()));
    QCOMPARE(rowCount(score), 4);
}

// With MORVANE_SCREENSHOTS set to a folder, saves the window with the contours of a piano
// piece's windows of four attacks, to be looked at.
void ScoreWindowTest::screenshot()
{
    const QString folder = qEnvironmentVariable("MORVANE_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("MORVANE_SCREENSHOTS not set");
    TestScoreWindow score;
    score.show();
    QVERIFY(QTest::qWaitForWindowExposed(&score));
    QVERIFY(score.openFile(fixture("real.musicxml")));
    score.setSegmentation(SegmentBy::Window, 4);
    score.setContour(true);
    QVERIFY(score.grab().save(folder + QStringLiteral("/score-contour.png")));
}

QTEST_MAIN(ScoreWindowTest)
#include "tst_score.moc"
