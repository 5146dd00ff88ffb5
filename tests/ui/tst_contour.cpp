// The Contour window: made on first use from the View menu, it reads a sequence as
// morvane-contour does and shows the engine's contour report under labels, compares it with a
// second sequence, says why a text was refused, and copies the report as text.
#include "calc/contourreport.h"
#include "testform.h"
#include "ui/contourwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>

class ContourTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void madeOnFirstUseFromTheViewMenu();
    void showsTheEnginesReport_data();
    void showsTheEnginesReport();
    void refusalsSayWhy_data();
    void refusalsSayWhy();
    void comMatrixOneRowALine();
    void copyPutsTheReportAsText();
    void screenshot();
};

namespace {

QString reportHtml(ContourWindow &window)
{
    return window.findChild<QLabel *>(QStringLiteral("ContourReport"))->text();
}

} // namespace

void ContourTest::madeOnFirstUseFromTheViewMenu()
{
    TestForm form;
    QVERIFY(!form.contourWindow());
    QAction *contour = menuAction(form, "ViewContour");
    QVERIFY(form.findChild<QMenu *>(QStringLiteral("ViewMenu"))->actions().contains(contour));
    QCOMPARE(contour->text(), QStringLiteral("&Contour"));
    contour->trigger();
    QVERIFY(form.contourWindow());
    QVERIFY(form.contourWindow()->isVisible());
    QCOMPARE(form.contourWindow()->windowTitle(), QStringLiteral("Contour"));
    // Typing in its field goes there, not to the calculator's keys.
    QLineEdit *field =
        form.contourWindow()->findChild<QLineEdit *>(QStringLiteral("ContourSequence"));
    QVERIFY(field);
    QTest::keyClicks(field, QStringLiteral("60 64"));
    QCOMPARE(field->text(), QStringLiteral("60 64"));
    QCOMPARE(form.calculator().currentSet().pitchClasses, std::vector<int>{});
}

void ContourTest::showsTheEnginesReport_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("shown"); // a label and its value, as the table shows them
    QTest::newRow("note names") << "C4 G4 E4 D4 A4 A4 D4" << QString()
                                << ">Depth (Morris 1993)</td><td><b>2</b>";
    QTest::newRow("MIDI numbers") << "60 64 62 67" << QString()
                                  << ">Contour (cseg)</td><td><b>0 2 1 3</b>";
    QTest::newRow("a contour, compared with pitch numbers")
        << "<0 3 1 2>"
        << "60 64 62 67"
        << ">CSIM (Marvin &amp; Laprade)</td><td><b>5/6</b>";
    QTest::newRow("compared with a contour of another length")
        << "<0 3 1 2>"
        << "60 64"
        << ">CSIM (Marvin &amp; Laprade)</td><td><b>n/a</b>";
}

void ContourTest::showsTheEnginesReport()
{
    QFETCH(QString, sequence);
    QFETCH(QString, with);
    QFETCH(QString, shown);
    ContourWindow window;
    window.setSequenceText(sequence);
    window.setCompareText(with);
    const PitchSequenceReading a = readPitchSequence(sequence.toStdString());
    const PitchSequenceReading b = readPitchSequence(with.toStdString());
    const Fields fields = ContourReportFields(a, with.isEmpty() ? nullptr : &b);
    QCOMPARE(window.contourText(), QString::fromStdString(ContourFieldsText(fields)));
    QCOMPARE(window.message(), QString());
    const QString html = reportHtml(window);
    QVERIFY2(html.contains(shown), qPrintable(html));
    // Every field under its label, none under its key.
    for (const Field &field : fields)
        QVERIFY2(html.contains(
                     QStringLiteral(">%1</td>")
                         .arg(QString::fromStdString(std::string(field.label)).toHtmlEscaped())),
                 field.key.data());
    QVERIFY(!html.contains(QLatin1String(">class_prime<")));
}

void ContourTest::refusalsSayWhy_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("reported"); // the first sequence's report is still shown
    const auto why = [](const char *text) {
        return QString::fromStdString(accountText(readPitchSequence(text)));
    };
    QTest::newRow("note names among numbers")
        << "60 C4" << QString() << QStringLiteral("Sequence: ") + why("60 C4") << false;
    QTest::newRow("note names without octaves")
        << "C E G" << QString() << QStringLiteral("Sequence: ") + why("C E G") << false;
    QTest::newRow("a second sequence that is a set")
        << "60 62"
        << "{0, 4, 7}" << QStringLiteral("Compare with: ") + why("{0, 4, 7}") << true;
}

void ContourTest::refusalsSayWhy()
{
    QFETCH(QString, sequence);
    QFETCH(QString, with);
    QFETCH(QString, message);
    QFETCH(bool, reported);
    ContourWindow window;
    window.setSequenceText(sequence);
    window.setCompareText(with);
    QCOMPARE(window.message(), message);
    QCOMPARE(window.fields().empty(), !reported);
    QCOMPARE(button(window, "ContourCopy")->isEnabled(), reported);
    if (reported)
        QVERIFY(!window.contourText().contains(QLatin1String("csim")));
    // Mended, the message goes.
    window.setSequenceText(QStringLiteral("60 62"));
    window.setCompareText({});
    QCOMPARE(window.message(), QString());
}

void ContourTest::comMatrixOneRowALine()
{
    ContourWindow window;
    window.setSequenceText(QStringLiteral("C4 E4 D4 G4"));
    // Four rows of four cells, each number in a column of its own.
    QString html = reportHtml(window);
    const QString com = html.mid(html.indexOf(QLatin1String("Comparison matrix (COM)")));
    const QString matrix = com.left(com.indexOf(QLatin1String("</table>")));
    QCOMPARE(matrix.count(QLatin1String("<tr>")), 4);
    QCOMPARE(matrix.count(QLatin1String("<td align=\"right\"")), 16);
    QVERIFY2(matrix.contains(QLatin1String(
                 "<b>-1</b></td><td align=\"right\" style=\"padding-right:8px\"><b>0</b>")),
             qPrintable(matrix));
}

void ContourTest::copyPutsTheReportAsText()
{
    ContourWindow window;
    QVERIFY(!button(window, "ContourCopy")->isEnabled());
    window.setSequenceText(QStringLiteral("C4 E4 D4 G4"));
    clickAll(window, QStringLiteral("ContourCopy"));
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QString::fromStdString(
                 ContourFieldsText(ContourReportFields(readPitchSequence("C4 E4 D4 G4")))));
}

// With MORVANE_SCREENSHOTS set to a folder, saves the window with a melody compared with
// another, to be looked at.
void ContourTest::screenshot()
{
    const QString folder = qEnvironmentVariable("MORVANE_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("MORVANE_SCREENSHOTS not set");
    TestForm form;
    form.show();
    form.showContourWindow();
    form.contourWindow()->setSequenceText(QStringLiteral("C4 G4 E4 D4 A4 A4 D4"));
    form.contourWindow()->setCompareText(QStringLiteral("60 67 64 62 69 65 62"));
    QTest::qWait(200);
    QVERIFY(form.contourWindow()->grab().save(folder + QStringLiteral("/contour.png")));
}

QTEST_MAIN(ContourTest)
#include "tst_contour.moc"
