// What the windows do for the person using them: a word in the status bar when a key does
// nothing, a question before a clear loses unsaved work, every window wholly on the screen
// (run at scale factors 1 and 2), a minimized window brought back, and a name for every
// control.
#include "calc/face.h"
#include "calc/shell.h"
#include "testform.h"
#include "ui/aboutbox.h"
#include "ui/contourwindow.h"
#include "ui/helpviewer.h"
#include "ui/icons.h"
#include "ui/rowwindow.h"
#include "ui/scorewindow.h"
#include "ui/setwindow.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

class CareTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void refusedKeySays_data();
    void refusedKeySays();
    void aWorkingKeyTakesTheWordAway();
    void clockClickAndPasteAfterAResult();
    void clearAsks_data();
    void clearAsks();
    void minimizedOutputComesBack_data();
    void minimizedOutputComesBack();
    void windowsOnTheScreen_data();
    void windowsOnTheScreen();
    void rowWindowResizes();
    void keysOfDisabledCommandsSayWhy();
    void faceShowsItsOwnPictures();
    void aScoreClickLeavesTheScoreInView();
    void emptyAnswersReadNone();
    void everyControlHasAName();
    void screenReadersHearTheText();
    void questionsNameTheirButtons();
    void screenshot();
};

namespace {

// The real questions of the window, not the test's answers.
class AskingForm : public TestForm {
public:
    QMessageBox::StandardButton realSaveChanges() { return TForm1::askSaveChanges(); }
    bool realRestore() { return TForm1::askRestore(); }
    bool realReplaceWithEmpty() { return TForm1::askReplaceWithEmpty(QStringLiteral("t.txt")); }
};

// The captions of the buttons of the question shown while ask runs, without their
// mnemonics; the question is then closed unanswered.
QStringList buttonsOfQuestion(const std::function<void()> &ask)
{
    QStringList captions;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton *b : box->buttons())
            captions << b->text().remove(u'&').remove(u'_');
        box->reject();
    });
    ask();
    captions.sort();
    return captions;
}

} // namespace

namespace {

QString status(TForm1 &form)
{
    return form.refusalShown();
}

// Every window the calculator opens, opened; the Set window compares with a long set.
QList<QWidget *> openEverything(TestForm &form)
{
    clickKeys(form, QStringLiteral("0 4 7"));
    form.MostrarSaida();
    form.showSetWindow();
    form.setWindow()->setCompareText(QStringLiteral("0 1 2 3 4 5 6 8 9"));
    form.showRowWindow();
    form.showContourWindow();
    form.contourWindow()->setSequenceText(QStringLiteral("C4 G4 E4 D4 A4 A4 D4"));
    form.helpViewer()->showContents(QStringLiteral(FIXTURES "/help.html"), nullptr);
    menuAction(form, "Crditos1")->trigger();
    return {&form,
            form.JSaida(),
            form.setWindow(),
            form.rowWindow(),
            form.contourWindow(),
            form.helpViewer(),
            form.AboutBox1()};
}

} // namespace

void CareTest::refusedKeySays_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("said");
    QTest::newRow("a number after a result") << "0 4 7 PF"
                                             << "5"
                                             << "A result is shown: press Esc to key a new set";
    QTest::newRow("TM on three notes") << "0 4 7"
                                       << "TM"
                                       << "TM needs twelve different pitch classes: 3 given";
    QTest::newRow("IS without symmetry") << "0 4 7"
                                         << "IS"
                                         << "0 4 7 has no inversional symmetry";
    QTest::newRow("an operation with no set") << ""
                                              << "PF"
                                              << "No set is keyed: press the number keys first";
    QTest::newRow("Enter on a set alone")
        << "0 4 7"
        << "Complete"
        << "Enter completes an operation: press an operation key first";
    QTest::newRow("the longest words: XY after an analysis")
        << "0 4 7 NF"
        << "XY"
        << "No transformed set to exchange: press Esc to key a new set";
    QTest::newRow("the longest words: erase after Enter")
        << "0 4 7 C Enter"
        << "Erase"
        << "A completed operation cannot be erased: press Esc to key a new set";
    QTest::newRow("the longest words: Enter twice")
        << "0 4 7 C Enter"
        << "Complete"
        << "Nothing to complete: press an operation key, or Esc for a new set";
    // The key that also opens the output window has done nothing either, the output being
    // open already.
    QTest::newRow("Enter twice with the key that opens the output window, already open")
        << "0 4 7 C Enter"
        << "Enter"
        << "Nothing to complete: press an operation key, or Esc for a new set";
    // It opens the output window: that is what it did.
    QTest::newRow("Enter on a set alone with the key that opens the output window") << "0 4 7"
                                                                                    << "Enter"
                                                                                    << "";
    QTest::newRow("the longest words: the aggregate's empty listing")
        << "0 1 2 3 4 5 6 7 8 9 10 11 Sn"
        << "Enter"
        << "0 1 2 3 4 5 6 7 8 9 10 11 has no supersets to list";
    QTest::newRow("a key that works says nothing") << "0 4 7"
                                                   << "PF"
                                                   << "";
}

void CareTest::refusedKeySays()
{
    QFETCH(QString, keys);
    QFETCH(QString, key);
    QFETCH(QString, said);
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    clickKeys(form, keys);
    const QByteArray before = transcriptBytes(form);
    clickKeys(form, key);
    QCOMPARE(status(form), said);
    // All of it is seen on the narrow face.
    auto *line = form.findChild<QLabel *>(QStringLiteral("StatusLine"));
    QVERIFY2(line->heightForWidth(line->width()) <= line->height(),
             qPrintable(QStringLiteral("%1 px wide: %2 of %3 px high")
                            .arg(line->width())
                            .arg(line->heightForWidth(line->width()))
                            .arg(line->height())));
    // A line breaks between words, never inside a set.
    QVERIFY2(!line->text().contains(QRegularExpression(QStringLiteral("\\d \\d"))),
             qPrintable(line->text()));
    // The word goes to the status bar only: a refused key leaves the transcript as it was.
    // (The empty answers write their lines as ever.)
    const bool emptyAnswer = key == u"TM" || key == u"IS" || keys.endsWith(u"Sn");
    if (!said.isEmpty() && !emptyAnswer)
        QCOMPARE(transcriptBytes(form), before);
}

void CareTest::aWorkingKeyTakesTheWordAway()
{
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    clickKeys(form, QStringLiteral("0 4 7 PF 5"));
    QVERIFY(!status(form).isEmpty());
    menuAction(form, "Visor1")->trigger(); // Esc, as the message says
    QCOMPARE(status(form), QString());
    clickKeys(form, QStringLiteral("0 4 7 PF 5"));
    QVERIFY(!status(form).isEmpty());
    QTest::keyClick(&form, Qt::Key_Escape);
    QCOMPARE(status(form), QString());
    clickKeys(form, QStringLiteral("5"));
    QCOMPARE(status(form), QString());
    QCOMPARE(labelText(form, "Label1").trimmed(), QStringLiteral("5"));
    // Another's message is left alone.
    form.statusBar()->showMessage(QStringLiteral("from elsewhere"));
    clickKeys(form, QStringLiteral("7"));
    QCOMPARE(form.statusBar()->currentMessage(), QStringLiteral("from elsewhere"));
}

void CareTest::clockClickAndPasteAfterAResult()
{
    TestForm form;
    form.show();
    clickKeys(form, QStringLiteral("0 4 7 PF"));
    form.showSetWindow();
    SvgView *clock = form.setWindow()->clockView();
    QVERIFY(QTest::qWaitForWindowExposed(form.setWindow()));
    const QByteArray before = transcriptBytes(form);
    const ClockPoint zero = clockPosition(0);
    QTest::mouseClick(clock, Qt::LeftButton, {}, clock->widgetPoint({zero.x, zero.y}).toPoint());
    QCOMPARE(form.keys.size(), 5);
    QCOMPARE(status(form), QStringLiteral("A result is shown: press Esc to key a new set"));
    form.statusBar()->clearMessage();
    QGuiApplication::clipboard()->setText(QStringLiteral("2 9"));
    menuAction(form, "Paste")->trigger();
    QCOMPARE(status(form), QStringLiteral("A result is shown: press Esc to key a new set"));
    QCOMPARE(transcriptBytes(form), before);
}

void CareTest::clearAsks_data()
{
    QTest::addColumn<QString>("command"); // the menu item
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<bool>("saved"); // the file holds the transcript after
    const int save = QMessageBox::Save, discard = QMessageBox::Discard,
              cancel = QMessageBox::Cancel;
    for (const char *command : {"Saida1", "Tudo1"}) {
        const QString c = QString::fromLatin1(command);
        QTest::addRow("%s, all saved: clears at once", command)
            << c << false << cancel << false << true << true;
        QTest::addRow("%s, unsaved, Cancel: nothing lost", command)
            << c << true << cancel << true << false << false;
        QTest::addRow("%s, unsaved, Discard: cleared unsaved", command)
            << c << true << discard << true << true << false;
        QTest::addRow("%s, unsaved, Save: saved, then cleared", command)
            << c << true << save << true << true << true;
    }
}

void CareTest::clearAsks()
{
    QFETCH(QString, command);
    QFETCH(bool, unsaved);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(bool, cleared);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("t.txt"));
    TestForm form;
    form.saveName = file;
    form.MostrarSaida();
    clickKeys(form, QStringLiteral("0 4 7 PF"));
    menuAction(form, "Salvarcomo1")->trigger();
    if (unsaved)
        clickKeys(form, QStringLiteral("NF"));
    const QByteArray transcript = transcriptBytes(form);
    const QString title = form.JSaida()->windowTitle();
    form.saveChanges = QMessageBox::StandardButton(answer);
    menuAction(form, command.toLatin1().constData())->trigger();
    QCOMPARE(form.saveChangesAsked, asked ? 1 : 0);
    QCOMPARE(transcriptBytes(form), cleared ? QByteArray() : transcript);
    QCOMPARE(fileBytes(file).startsWith(transcript), saved);
    QCOMPARE(form.JSaida()->windowTitle(), title);
    QVERIFY(title.contains(file));
    // Clear all clears the processor window only when the transcript goes too.
    if (command == u"Tudo1")
        QCOMPARE(labelText(form, "Label1").isEmpty(), cleared);
}

void CareTest::minimizedOutputComesBack_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("View, Output window") << "view";
    QTest::newRow("a key that opens output") << "SC";
    QTest::newRow("Enter with its picture") << "Enter";
}

void CareTest::minimizedOutputComesBack()
{
    QFETCH(QString, how);
    TestForm form;
    form.show();
    clickKeys(form, QStringLiteral("0 4 7 C"));
    form.MostrarSaida();
    TJSaida *output = form.JSaida();
    QVERIFY(QTest::qWaitForWindowExposed(output));
    output->showMinimized();
    QTRY_VERIFY(output->isMinimized());
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    if (how == u"view")
        menuAction(form, "ViewOutput")->trigger();
    else
        clickKeys(form, how);
    QVERIFY(!output->isMinimized());
    QVERIFY(output->isVisible());
    if (how == u"view") {
        // Asked for, it takes the focus.
        QTRY_COMPARE(QApplication::activeWindow(), output);
    } else {
        // Opened by a key, it leaves the keyboard to the calculator: the next typed number is
        // a key, not text in the transcript. The window system's events of the showing, an
        // activation among them, are all taken in before the look.
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::activeWindow(), &form);
    }
}

void CareTest::windowsOnTheScreen_data()
{
    // Where the calculator stands, as a share of the room its screen leaves it.
    QTest::addColumn<double>("across");
    QTest::addColumn<double>("down");
    QTest::newRow("where it opens") << -1.0 << -1.0;
    QTest::newRow("at the top left") << 0.0 << 0.0;
    QTest::newRow("at the bottom right") << 1.0 << 1.0;
    QTest::newRow("at the bottom left") << 0.0 << 1.0;
}

void CareTest::windowsOnTheScreen()
{
    QFETCH(double, across);
    QFETCH(double, down);
    TestForm form;
    const QRect screen = form.screen()->availableGeometry();
    if (across >= 0) {
        const QSize room = screen.size() - form.frameGeometry().size();
        form.move(screen.topLeft() + QPoint(int(room.width() * across), int(room.height() * down)));
    }
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    qInfo("screen %dx%d at scale factor %s", screen.width(), screen.height(),
          qgetenv("QT_SCALE_FACTOR").isEmpty() ? "1" : qgetenv("QT_SCALE_FACTOR").constData());
    const QList<QWidget *> windows = openEverything(form);
    // The Set window leaves the output in view, and the help window the output it explains,
    // where the screen has room for both beside the calculator.
    if (screen.width() >= 1900) {
        QVERIFY2(!form.setWindow()->frameGeometry().intersects(form.JSaida()->frameGeometry()),
                 qPrintable(QStringLiteral("Set window at %1,%2 %3x%4, output at %5,%6 %7x%8")
                                .arg(form.setWindow()->frameGeometry().x())
                                .arg(form.setWindow()->frameGeometry().y())
                                .arg(form.setWindow()->frameGeometry().width())
                                .arg(form.setWindow()->frameGeometry().height())
                                .arg(form.JSaida()->frameGeometry().x())
                                .arg(form.JSaida()->frameGeometry().y())
                                .arg(form.JSaida()->frameGeometry().width())
                                .arg(form.JSaida()->frameGeometry().height())));
        QVERIFY(!form.helpViewer()->frameGeometry().intersects(form.JSaida()->frameGeometry()));
    }
    // And still when the windows fill up: a twelve-tone row gives the Row window its matrix.
    for (const bool rowKeyed : {false, true}) {
        if (rowKeyed) {
            menuAction(form, "Visor1")->trigger();
            clickKeys(form, QStringLiteral("0 11 3 4 8 2 10 6 7 1 5 9"));
            QCoreApplication::sendPostedEvents();
        }
        const QRect calculator = form.frameGeometry();
        for (QWidget *window : windows) {
            QVERIFY(window->isVisible());
            // Beside the calculator, never over its keys (the about box is a passing note,
            // centred on the screen).
            if (window != &form && window != form.AboutBox1())
                QVERIFY2(!window->frameGeometry().intersects(calculator),
                         qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 over the calculator at "
                                                   "%6,%7 %8x%9")
                                        .arg(window->objectName())
                                        .arg(window->frameGeometry().x())
                                        .arg(window->frameGeometry().y())
                                        .arg(window->frameGeometry().width())
                                        .arg(window->frameGeometry().height())
                                        .arg(calculator.x())
                                        .arg(calculator.y())
                                        .arg(calculator.width())
                                        .arg(calculator.height())));
            QVERIFY2(screen.contains(window->frameGeometry()),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5%6")
                                    .arg(window->objectName())
                                    .arg(window->frameGeometry().x())
                                    .arg(window->frameGeometry().y())
                                    .arg(window->frameGeometry().width())
                                    .arg(window->frameGeometry().height())
                                    .arg(rowKeyed ? QStringLiteral(" with a row") : QString())));
        }
    }
}

// A row chosen in the Score window shows its set in the Set window beside the Score window:
// never over its rows or "Key this set", even where the user had put the Set window over it.
void CareTest::aScoreClickLeavesTheScoreInView()
{
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.showScoreWindow();
    ScoreWindow *score = form.scoreWindow();
    QVERIFY(QTest::qWaitForWindowExposed(score));
    QVERIFY(!score->frameGeometry().intersects(form.frameGeometry()));
    const auto keyButton = [score] {
        auto *key = score->findChild<QWidget *>(QStringLiteral("KeySet"));
        return QRect(key->mapToGlobal(QPoint(0, 0)), key->size());
    };
    for (const bool overTheScore : {false, true}) {
        if (overTheScore)
            form.setWindow()->move(score->pos());
        Q_EMIT score->setChosen({0, 4, 7});
        SetWindow *set = form.setWindow();
        QVERIFY(set->isVisible());
        QCOMPARE(set->card().prime_form, (std::vector<int>{0, 3, 7}));
        QVERIFY(!set->frameGeometry().intersects(score->frameGeometry()));
        QVERIFY(!set->frameGeometry().intersects(keyButton()));
        QVERIFY(!set->frameGeometry().intersects(form.frameGeometry()));
    }
}

// Ctrl+S while the output window is closed: the command is disabled, and the status line says
// what it needs instead of nothing happening.
void CareTest::keysOfDisabledCommandsSayWhy()
{
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(!menuAction(form, "Salvar1")->isEnabled());
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(status(form), QStringLiteral("Save needs the output window: View > Output window "
                                          "shows it"));
    QCOMPARE(form.saveDialogs, 0);
    form.MostrarSaida();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(form.saveDialogs, 1);
}

// The tool buttons draw the face's own pictures under every platform theme (GNOME's icons
// look disabled beside them), and a disabled one is drawn otherwise than an enabled one. Runs
// again as ui.tst_care_gtk.
void CareTest::faceShowsItsOwnPictures()
{
    TestForm form;
    form.show();
    int tools = 0;
    for (const FaceControl &control : FaceControls()) {
        if (!toolNamed(control.name) || !control.picture)
            continue;
        ++tools;
        QAbstractButton *b = button(form, std::string(control.name).c_str());
        const QImage drawn = b->icon().pixmap(QSize(16, 16)).toImage();
        QCOMPARE(drawn, buttonIcon(control.picture).pixmap(QSize(16, 16)).toImage());
        QVERIFY(drawn != b->icon().pixmap(QSize(16, 16), QIcon::Disabled).toImage());
    }
    QVERIFY(tools >= 8);
}

void CareTest::rowWindowResizes()
{
    TestForm form;
    form.showRowWindow();
    RowWindow *row = form.rowWindow();
    QVERIFY(row->minimumSize() != row->maximumSize());
    const QSize before = row->size();
    row->resize(before + QSize(80, 60));
    QCOMPARE(row->size(), before + QSize(80, 60));
}

void CareTest::emptyAnswersReadNone()
{
    SetWindow window;
    window.showSet({});
    const QString card = window.findChild<QLabel *>(QStringLiteral("Card"))->text();
    QVERIFY(!card.contains(QStringLiteral("<b></b>")));
    QVERIFY(card.contains(QStringLiteral("<b>none</b>")));
}

// Every control a screen reader lands on has a name, without stray blanks: the picture
// buttons their hint, the display lines "Display line 1" to 3.
void CareTest::everyControlHasAName()
{
    TestForm form;
    form.show();
    const QList<QWidget *> windows = openEverything(form);
    QStringList nameless;
    int checked = 0;
    for (QWidget *window : windows) {
        QList<QWidget *> widgets = window->findChildren<QWidget *>();
        widgets.prepend(window);
        for (QWidget *widget : widgets) {
            // Qt's own parts (a tool bar's extension) and hidden ones; a line edit's clear button
            // is hidden while the field is empty, and named all the same.
            if (widget->objectName().startsWith(u"qt_") ||
                (!widget->isVisibleTo(window) && !widget->inherits("QLineEditIconButton")))
                continue;
            const bool control = qobject_cast<QAbstractButton *>(widget) ||
                                 qobject_cast<QLineEdit *>(widget) ||
                                 (qobject_cast<QAbstractScrollArea *>(widget) &&
                                  !qobject_cast<QScrollArea *>(widget)) ||
                                 qobject_cast<SvgView *>(widget) ||
                                 (qobject_cast<QLabel *>(widget) &&
                                  !qobject_cast<QLabel *>(widget)->pixmap().isNull()) ||
                                 (window == &form && qobject_cast<QLabel *>(widget) &&
                                  widget->objectName().startsWith(u"Label"));
            if (!control)
                continue;
            ++checked;
            QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
            const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
            if (name.isEmpty() || name != name.trimmed())
                nameless << QStringLiteral("%1 %2 \"%3\"")
                                .arg(QLatin1String(widget->metaObject()->className()),
                                     widget->objectName(), name);
        }
    }
    QVERIFY(checked > 60);
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(u'\n')));
    QAccessibleInterface *line =
        QAccessible::queryAccessibleInterface(form.findChild<QLabel *>(QStringLiteral("Label2")));
    QCOMPARE(line->text(QAccessible::Name), QStringLiteral("Display line 2"));
    const auto *clear = form.setWindow()
                            ->findChild<QLineEdit *>(QStringLiteral("CompareWith"))
                            ->findChild<QAbstractButton *>();
    QVERIFY(clear);
    QCOMPARE(QAccessible::queryAccessibleInterface(const_cast<QAbstractButton *>(clear))
                 ->text(QAccessible::Name),
             QStringLiteral("Clear the set to compare with"));
    QAccessibleInterface *erase = QAccessible::queryAccessibleInterface(button(form, "BitBtn6"));
    QCOMPARE(erase->text(QAccessible::Name), QStringLiteral("erase last entry"));
}

namespace {

QString spoken(QWidget *widget, QAccessible::Text text = QAccessible::Name)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible ? accessible->text(text) : QString();
}

} // namespace

// A screen reader hears what the display lines, the status line and the Set window's card show,
// not only what they are.
void CareTest::screenReadersHearTheText()
{
    TestForm form;
    form.show();
    auto *line1 = form.findChild<QLabel *>(QStringLiteral("Label1"));
    auto *statusLine = form.findChild<QLabel *>(QStringLiteral("StatusLine"));
    QCOMPARE(spoken(line1), QStringLiteral("Display line 1"));
    clickKeys(form, QStringLiteral("0 4 7"));
    QCOMPARE(spoken(line1), QStringLiteral("Display line 1: 0 4 7"));
    clickKeys(form, QStringLiteral("PF 5"));
    QCOMPARE(spoken(statusLine),
             QStringLiteral("Status: A result is shown: press Esc to key a new set"));
    menuAction(form, "Visor1")->trigger();
    QCOMPARE(spoken(statusLine), QStringLiteral("Status"));
    QCOMPARE(spoken(line1), QStringLiteral("Display line 1"));

    clickKeys(form, QStringLiteral("0 1 4 6"));
    form.showSetWindow();
    QWidget *card = form.setWindow()->findChild<QLabel *>(QStringLiteral("Card"));
    QCOMPARE(spoken(card), QStringLiteral("Identity card of 4-Z15"));
    const QStringList values = spoken(card, QAccessible::Description).split(u'\n');
    QVERIFY2(values.contains(QStringLiteral("Prime form (Forte): 0 1 4 6")),
             qPrintable(values.join(u'|')));
    QVERIFY2(values.contains(QStringLiteral("Z-partner: 4-Z29")), qPrintable(values.join(u'|')));
    form.setWindow()->setCompareText(QStringLiteral("0 1 3 7"));
    const QString relations =
        spoken(form.setWindow()->findChild<QLabel *>(QStringLiteral("Relations")),
               QAccessible::Description);
    QVERIFY2(relations.contains(QStringLiteral("Compared with: 0 1 3 7")), qPrintable(relations));
}

// With MORVANE_SCREENSHOTS set to a folder, saves the calculator's window as the screen shows
// it after a refused key, to be looked at (under xvfb-run with the xcb platform, the real
// window).
// A platform theme names a Discard button "Close without Saving", which is wrong for a clear
// and for a recovery. Runs again as ui.tst_care_gtk under GNOME's platform theme.
void CareTest::questionsNameTheirButtons()
{
    AskingForm form;
    const QString discard =
        QCoreApplication::translate("Shell", shelltext::DiscardButton).remove(u'&');
    const QString restore =
        QCoreApplication::translate("Shell", shelltext::RestoreButton).remove(u'&');
    QVERIFY(buttonsOfQuestion([&] { form.realSaveChanges(); }).contains(discard));
    QCOMPARE(buttonsOfQuestion([&] { form.realRestore(); }), (QStringList{discard, restore}));
    const QString replace =
        QCoreApplication::translate("Shell", shelltext::ReplaceButton).remove(u'&');
    QCOMPARE(buttonsOfQuestion([&] { form.realReplaceWithEmpty(); }),
             (QStringList{QStringLiteral("Cancel"), replace}));
}

void CareTest::screenshot()
{
    const QString folder = qEnvironmentVariable("MORVANE_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("MORVANE_SCREENSHOTS not set");
    TestForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A number after a result, and the longest message.
    for (const char *keys : {"0 4 7 PF 5", "Complete 0 4 7 NF XY"}) {
        menuAction(form, "Visor1")->trigger();
        clickKeys(form, QLatin1String(keys));
        QTest::qWait(300);
        const QPixmap shot = form.screen()->grabWindow(form.winId());
        QVERIFY(shot.save(folder + QStringLiteral("/refused-key-%1.png")
                                       .arg(QString::fromLatin1(keys).split(u' ').last())));
    }
}

QTEST_MAIN(CareTest)
#include "tst_care.moc"
