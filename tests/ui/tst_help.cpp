// The help window: where it opens beside the output window, and finding text in it.
#include "testform.h"
#include "ui/helpviewer.h"
#include "ui/placement.h"

#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>

class HelpTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void placement_data();
    void placement();
    void opensBesideTheOutputWindow();
    void find_data();
    void find();
    void findBar();
    void matchShownWithTextAround_data();
    void matchShownWithTextAround();
};

void HelpTest::placement_data()
{
    QTest::addColumn<QRect>("related");
    QTest::addColumn<QList<QRect>>("avoid");
    QTest::addColumn<QList<QRect>>("around");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("placed");
    const QRect calculator(108, 107, 245, 490);
    const QRect output(360, 107, 560, 490);
    const QList<QRect> none;
    QTest::newRow("room on the right: beside it there, tops level")
        << output << QList{calculator} << none << QRect(0, 0, 1920, 1080)
        << QRect(928, 107, 640, 560);
    QTest::newRow("less room on the right: made narrower to fit")
        << output << QList{calculator} << none << QRect(0, 0, 1500, 1080)
        << QRect(928, 107, 572, 560);
    QTest::newRow("room only on the left: beside it there")
        << QRect(900, 100, 300, 400) << none << none << QRect(0, 0, 1280, 1024)
        << QRect(252, 100, 640, 560);
    QTest::newRow("more room below than on the right: below, made lower to fit")
        << output << QList{calculator} << QList{output} << QRect(0, 0, 1280, 1024)
        << QRect(360, 605, 640, 419);
    QTest::newRow("a screen too low: moved up to fit")
        << QRect(360, 500, 560, 400) << none << none << QRect(0, 0, 1920, 800)
        << QRect(928, 240, 640, 560);
    QTest::newRow("a second screen to the right of the first")
        << QRect(2280, 107, 560, 490) << none << none << QRect(1920, 0, 1920, 1080)
        << QRect(2848, 107, 640, 560);
    // At scale factor 2 on a 1920 by 1080 screen.
    QTest::newRow("no room but over another window: over it, never over the calculator")
        << QRect(363, 79, 597, 461) << QList{QRect(108, 79, 247, 461)}
        << QList{QRect(363, 79, 597, 461)} << QRect(0, 0, 960, 540) << QRect(363, 0, 597, 540);
    QTest::newRow("beside the window it is to avoid, where its own window has no room")
        << QRect(363, 79, 597, 461) << QList{QRect(363, 79, 597, 461)} << none
        << QRect(0, 0, 960, 540) << QRect(0, 0, 355, 540);
}

void HelpTest::placement()
{
    QFETCH(QRect, related);
    QFETCH(QList<QRect>, avoid);
    QFETCH(QList<QRect>, around);
    QFETCH(QRect, screen);
    QFETCH(QRect, placed);
    const QRect got =
        besideWindows(QSize(640, 560), QSize(200, 150), related, avoid, around, screen);
    QCOMPARE(got, placed);
    QVERIFY(screen.contains(got));
    for (const QRect &kept : avoid)
        QVERIFY(!got.intersects(kept));
}

void HelpTest::opensBesideTheOutputWindow()
{
    TestForm form(QStringLiteral(FIXTURES "/help.html"));
    form.show();
    form.MostrarSaida();
    TJSaida *output = form.JSaida();
    QVERIFY(QTest::qWaitForWindowExposed(output));
    clickAll(form, QStringLiteral("BitBtn11"));
    HelpViewer *help = form.helpViewer();
    QVERIFY(form.failures.isEmpty());
    QVERIFY(help->isVisible());
    // Beside the output window, tops level, over neither it nor the calculator, wholly on the
    // screen.
    const QRect frame = help->frameGeometry();
    QVERIFY(output->screen()->availableGeometry().contains(frame));
    QVERIFY(!frame.intersects(output->frameGeometry()));
    QVERIFY(!frame.intersects(form.frameGeometry()));
    QCOMPARE(frame.top(), output->frameGeometry().top());
    QCOMPARE(help->size(), QSize(640, 560));
    // Moved by the user, it stays where it was put when shown again.
    help->move(help->pos() + QPoint(-5, 3));
    const QPoint moved = help->pos();
    help->close();
    clickAll(form, QStringLiteral("BitBtn11"));
    QCOMPARE(help->pos(), moved);
}

void HelpTest::find_data()
{
    QTest::addColumn<QStringList>("searches"); // text, "<" before it searches backward
    QTest::addColumn<QList<int>>("found");     // where each selection starts; -1: not found
    // The page's text: "Alpha one.\nBeta two, alpha three.\nGamma four, ALPHA five."
    QTest::newRow("the first place, whatever the case") << QStringList{"alpha"} << QList<int>{0};
    QTest::newRow("the next places in turn, then round to the first")
        << QStringList{"alpha", "alpha", "alpha", "alpha"} << QList<int>{0, 21, 46, 0};
    QTest::newRow("backward from the first goes round to the last")
        << QStringList{"alpha", "<alpha", "<alpha"} << QList<int>{0, 46, 21};
    QTest::newRow("text that is not there keeps the last place")
        << QStringList{"beta", "delta"} << QList<int>{11, -1};
    QTest::newRow("empty text finds nothing") << QStringList{""} << QList<int>{-1};
}

void HelpTest::find()
{
    QFETCH(QStringList, searches);
    QFETCH(QList<int>, found);
    HelpViewer help;
    QString reason;
    QVERIFY(help.showContents(QStringLiteral(FIXTURES "/find.html"), &reason));
    for (qsizetype i = 0; i < searches.size(); ++i) {
        const bool backward = searches[i].startsWith(u'<');
        const QString text = backward ? searches[i].mid(1) : searches[i];
        const QTextCursor before = help.browser()->textCursor();
        const bool ok = help.find(text, backward);
        const QTextCursor after = help.browser()->textCursor();
        QCOMPARE(ok, found[i] >= 0);
        if (ok) {
            QCOMPARE(after.selectionStart(), found[i]);
            QCOMPARE(after.selectedText().toLower(), text.toLower());
        } else {
            QCOMPARE(after.selectionStart(), before.selectionStart());
            QCOMPARE(after.selectionEnd(), before.selectionEnd());
        }
    }
}

// Ctrl+F opens the bar with the focus in it; typing finds, Enter goes on, Escape closes it.
void HelpTest::findBar()
{
    HelpViewer help;
    QString reason;
    QVERIFY(help.showContents(QStringLiteral(FIXTURES "/find.html"), &reason));
    QVERIFY(QTest::qWaitForWindowActive(&help));
    QVERIFY(!help.findBar()->isVisible());
    QTest::keySequence(&help, QKeySequence::Find);
    QVERIFY(help.findBar()->isVisible());
    QVERIFY(help.findField()->hasFocus());
    QTest::keyClicks(help.findField(), QStringLiteral("alp"));
    QCOMPARE(help.browser()->textCursor().selectionStart(), 0);
    QTest::keyClicks(help.findField(), QStringLiteral("ha"));
    QCOMPARE(help.browser()->textCursor().selectedText(), QStringLiteral("Alpha"));
    QTest::keyClick(help.findField(), Qt::Key_Return);
    QCOMPARE(help.browser()->textCursor().selectionStart(), 21);
    QVERIFY(!help.notFoundLabel()->isVisible());
    QTest::keyClicks(help.findField(), QStringLiteral("x"));
    QVERIFY(help.notFoundLabel()->isVisible());
    QCOMPARE(help.browser()->textCursor().selectionStart(), 21);
    QTest::keyClick(help.findField(), Qt::Key_Escape);
    QVERIFY(!help.findBar()->isVisible());
}

void HelpTest::matchShownWithTextAround_data()
{
    QTest::addColumn<int>("at"); // the paragraph holding the word, of 300
    QTest::newRow("far down the page") << 250;
    QTest::newRow("just below the first screen") << 40;
    QTest::newRow("near the end") << 299;
}

void HelpTest::matchShownWithTextAround()
{
    QFETCH(int, at);
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("long.html"));
    QString html = QStringLiteral("<html><body>");
    for (int i = 0; i < 300; ++i)
        html += QStringLiteral("<p>%1 %2</p>").arg(i).arg(i == at ? u"needle" : u"hay");
    writeBytes(page, (html + QStringLiteral("</body></html>")).toUtf8());
    HelpViewer help;
    QString reason;
    QVERIFY(help.showContents(page, &reason));
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    QVERIFY(help.find(QStringLiteral("needle")));
    const QRect match = help.browser()->cursorRect();
    const int height = help.browser()->viewport()->height();
    QVERIFY2(match.top() >= 0 && match.bottom() < height, qPrintable(QString::number(match.top())));
    // Lines after it are in view too, unless the page ends first.
    const QScrollBar *bar = help.browser()->verticalScrollBar();
    QVERIFY(match.bottom() < height * 5 / 6 || bar->value() == bar->maximum());
}

QTEST_MAIN(HelpTest)
#include "tst_help.moc"
