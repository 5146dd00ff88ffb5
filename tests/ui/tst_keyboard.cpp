// The keyboard: typed characters and shortcuts press the keys exactly as clicks do, paste keys
// in pitch classes, and the transcript keeps its own typing.
#include "testform.h"
#include "windowmanager.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QKeySequence>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QShortcut>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTimer>

namespace {

// What a form has been asked and shows after some keys.
struct Outcome {
    QList<KeyPair> keys;
    QStringList display;
    QByteArray transcript;
    bool outputShown;
};

Outcome outcome(TestForm &form)
{
    return {form.keys,
            {labelText(form, "Label1"), labelText(form, "Label2"), labelText(form, "Label3")},
            transcriptBytes(form),
            form.JSaida()->isVisible()};
}

bool activate(QWidget &window)
{
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Where a key press goes: the focused control, as it would from the keyboard.
QWidget *keyTarget(QWidget &form)
{
    QWidget *focus = QApplication::focusWidget();
    return focus && focus->window() == &form ? focus : &form;
}

// Typed as text ("F", "f", "-"), or a key sequence ("Return", "Alt+Shift+F").
void typeKey(QWidget &form, const QString &typed)
{
    if (typed.size() == 1)
        QTest::keyClick(keyTarget(form), typed.front().toLatin1());
    else
        QTest::keySequence(keyTarget(form), QKeySequence(typed));
}

const char *const Before = "0 4 7 ";

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pressesItsKey_data();
    void pressesItsKey();
    void escapeClearsTheProcessorWindow();
    void shortcutsCollideWithNothing();
    void transcriptKeepsItsTyping();
    void paste_data();
    void paste();
    void pasteScreenshot();
    void copyTakesTheResult();
    void standardShortcuts_data();
    void standardShortcuts();
    void blanksAfterAClickPressNothing_data();
    void blanksAfterAClickPressNothing();
    void returnCompletesUnderTheGtkTheme();
    void keysThatOpenOutputLeaveTheKeyboard();
    void lettersAfterAMenuPressKeys_data();
    void lettersAfterAMenuPressKeys();
};

void KeyboardTest::pressesItsKey_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caption");
    const auto row = [](const char *typed, const char *caption) {
        QTest::addRow("%s presses %s", typed, caption)
            << QString::fromLatin1(typed) << QString::fromLatin1(caption);
    };
    for (const char *digit : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"})
        row(digit, digit);
    const std::pair<const char *, const char *> letters[] = {
        {"A", "10"}, {"B", "11"}, {"C", "C"},  {"M", "M7"}, {"R", "R"},  {"I", "Ix"},
        {"T", "Ti"}, {"V", "iV"}, {"F", "PF"}, {"J", "Oi"}, {"S", "TS"}, {"D", "TM"},
        {"Z", "IX"}, {"K", "sb"}, {"N", "sn"}, {"L", "dn"}, {"Y", "XY"}};
    for (const auto &[letter, caption] : letters) {
        row(letter, caption);
        row(QByteArray(letter).toLower().constData(), caption);
    }
    row("-", "-");
    row("Return", "Enter");
    row("Enter", "Enter");
    row("Backspace", "Erase");
    const std::pair<const char *, const char *> second[] = {
        {"Alt+Shift+C", "RE"},     {"Alt+Shift+M", "M5"}, {"Alt+Shift+R", "Rp"},
        {"Alt+Shift+I", "In"},     {"Alt+Shift+T", "Tn"}, {"Alt+Shift+V", "IV"},
        {"Alt+Shift+F", "NF"},     {"Alt+Shift+J", "iC"}, {"Alt+Shift+D", "SC"},
        {"Alt+Shift+S", "IS"},     {"Alt+Shift+Z", "IM"}, {"Alt+Shift+K", "Sb"},
        {"Alt+Shift+N", "Sn"},     {"Alt+Shift+L", "db"}, {"Alt+Shift+Home", "Left"},
        {"Alt+Shift+End", "Right"}};
    for (const auto &[shortcut, caption] : second)
        row(shortcut, caption);
}

// The same keys, transcript, display and output window as clicking the key, after a set that
// gives every key something to work on.
void KeyboardTest::pressesItsKey()
{
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    const QString before = QString::fromLatin1(Before) + "0 1 2 3 4 5 6 7 8 9 10 11 0 1 ";

    TestForm clicked;
    QVERIFY(activate(clicked));
    clickKeys(clicked, before + caption);
    const Outcome expected = outcome(clicked);
    clicked.close();

    TestForm keyboard;
    QVERIFY(activate(keyboard));
    clickKeys(keyboard, before);
    typeKey(keyboard, typed);
    const Outcome got = outcome(keyboard);

    QCOMPARE(got.keys, expected.keys);
    QCOMPARE(got.display, expected.display);
    QCOMPARE(got.transcript, expected.transcript);
    QCOMPARE(got.outputShown, expected.outputShown);
}

void KeyboardTest::escapeClearsTheProcessorWindow()
{
    TestForm form;
    QVERIFY(activate(form));
    for (const char *typed : {"0", "4", "7", "F"})
        typeKey(form, QLatin1String(typed));
    QCOMPARE(labelText(form, "Label3"), QStringLiteral(" 0 3 7 (3-11)"));
    typeKey(form, QStringLiteral("Escape"));
    QCOMPARE(labelText(form, "Label1"), QString());
    QCOMPARE(labelText(form, "Label3"), QString());
    QCOMPARE(form.keys.size(), qsizetype(4));
    QCOMPARE(form.calculator().state(), KeyState::WaitsForSet);
}

// No layer-1 shortcut is a typed character, another key's, or one of the platform's standard
// shortcuts, and each is made once. The menu commands' own keys, which answer while their items
// are disabled, are the menu's.
void KeyboardTest::shortcutsCollideWithNothing()
{
    TestForm form;
    QList<QKeySequence> standard;
    for (int key = QKeySequence::HelpContents; key <= QKeySequence::Cancel; ++key)
        standard += QKeySequence::keyBindings(QKeySequence::StandardKey(key));
    QList<QKeySequence> seen;
    for (const QShortcut *shortcut : form.findChildren<QShortcut *>()) {
        if (shortcut->objectName().endsWith(QStringLiteral("WhileOutputClosed")))
            continue;
        const QKeySequence sequence = shortcut->key();
        const QString text = sequence.toString();
        QVERIFY2(!seen.contains(sequence), qPrintable(text));
        QVERIFY2(!standard.contains(sequence), qPrintable(text));
        QVERIFY2(sequence[0].keyboardModifiers() & Qt::AltModifier, qPrintable(text));
        seen.append(sequence);
    }
    QCOMPARE(seen.size(), qsizetype(16));
}

void KeyboardTest::transcriptKeepsItsTyping()
{
    TestForm form;
    QVERIFY(activate(form));
    clickKeys(form, QStringLiteral("0 4 7 SC"));
    const qsizetype pressed = form.keys.size();
    TJSaida *output = form.JSaida();
    output->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), output);
    output->Memo1->setFocus();
    output->Memo1->moveCursor(QTextCursor::End);
    QTest::keyClicks(keyTarget(*output), QStringLiteral("047 fc"));
    QTest::keyClick(keyTarget(*output), Qt::Key_Backspace);
    QTest::keyClick(keyTarget(*output), Qt::Key_Return);
    QTest::keySequence(keyTarget(*output), QKeySequence(QStringLiteral("Alt+Shift+F")));
    QCOMPARE(form.keys.size(), pressed);
    QVERIFY2(output->Memo1->toPlainText().contains(QStringLiteral("\n047 f\n")),
             qPrintable(output->Memo1->toPlainText().right(20)));
}

void KeyboardTest::paste_data()
{
    QTest::addColumn<QString>("keyed"); // keys clicked before the paste
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("message");
    QTest::newRow("numbers between blanks") << ""
                                            << "0 4 7"
                                            << "0 4 7"
                                            << "Paste: read as pitch classes: 0 4 7 → 0 4 7";
    QTest::newRow("a set in braces") << ""
                                     << "{0,4,7}"
                                     << "0 4 7"
                                     << "Paste: read as pitch classes: 0 4 7 → 0 4 7";
    QTest::newRow("a copied prime form with its class name")
        << ""
        << "0 3 7 (3-11)"
        << "0 3 7"
        << "Paste: read as set and Forte name: 0 3 7 (3-11) → 0 3 7";
    QTest::newRow("two-digit numbers") << ""
                                       << "10 11 0"
                                       << "10 11 0"
                                       << "Paste: read as pitch classes: 10 11 0 → 10 11 0";
    QTest::newRow("pitch numbers") << ""
                                   << "60 64 67"
                                   << "0 4 7"
                                   << "Paste: read as pitch numbers mod 12: 60 64 67 → 0 4 7";
    QTest::newRow("one pitch class per character")
        << ""
        << "04te"
        << "0 4 10 11"
        << "Paste: read as one pitch class per character: 04te → 0 4 10 11";
    QTest::newRow("note names") << ""
                                << "C E G"
                                << "0 4 7"
                                << "Paste: read as note names: C E G → 0 4 7";
    QTest::newRow("a Forte name") << ""
                                  << "3-11B"
                                  << "0 4 7"
                                  << "Paste: read as Forte name: 3-11B → 0 4 7";
    QTest::newRow("a chord symbol") << ""
                                    << "C7"
                                    << "0 4 7 10"
                                    << "Paste: read as chord symbol: C7 (C E G B♭) → 0 4 7 10";
    QTest::newRow("the empty set's name keys nothing") << ""
                                                       << "0-1"
                                                       << ""
                                                       << "Paste: read as Forte name: 0-1 → {}";
    QTest::newRow("two readings are refused naming both")
        << ""
        << "47"
        << ""
        << "Paste: \"47\": the pitch classes 4 7, or the pitch number 47 (pitch class 11)? write "
           "4 7, or 11";
    QTest::newRow("two sets are refused naming both")
        << ""
        << "{0,1,4} {0,3,7}"
        << ""
        << "Paste: two sets: 0 1 4 and 0 3 7; give one, or use --sets, one a line";
    QTest::newRow("a control byte is shown escaped")
        << ""
        << QStringLiteral("0 4\x1b"
                          "7")
        << ""
        << "Paste: cannot read \"4\\x1b7\": \\x1b is a control character";
    QTest::newRow("an operation after the set is refused")
        << ""
        << "0 4 7 PF"
        << ""
        << "Paste: cannot read \"PF\"; accepted: ";
    QTest::newRow("a sign is refused")
        << ""
        << "-1"
        << ""
        << "Paste: \"-1\": pitch classes are 0 to 11, written without a sign";
    QTest::newRow("a long word is refused in a message that names it")
        << ""
        << "0 4 qqqqqqqqqqqqqqqqqqqq"
        << ""
        << "Paste: cannot read \"qqqqqqqqqqqqqqqq…\"";
    QTest::newRow("a text without pitch classes is refused")
        << ""
        << "()"
        << ""
        << "Paste: no pitch classes in the text";
    QTest::newRow("a paste while keying adds to the set and says so")
        << "0 4"
        << "D F A"
        << "0 4 2 5 9"
        << "Paste: added D F A (note names) to 0 4 → 0 4 2 5 9";
    QTest::newRow("a refusal while keying leaves the set and lists what is accepted")
        << "0 4"
        << "hello"
        << "0 4"
        << "Paste: cannot read \"hello\"; accepted: ";
}

// Pasting keys in the number keys as clicking them would, so the transcript's bytes are those
// of the clicks; a refused text presses nothing. The status bar says how the text was read, or
// why it was refused.
void KeyboardTest::paste()
{
    QFETCH(QString, keyed);
    QFETCH(QString, clipboard);
    QFETCH(QString, keys);
    QFETCH(QString, message);
    TestForm clicked;
    clickKeys(clicked, keys);

    TestForm form;
    QVERIFY(activate(form));
    clickKeys(form, keyed);
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keySequence(keyTarget(form), QKeySequence::Paste);
    QCOMPARE(form.keys, clicked.keys);
    QCOMPARE(labelText(form, "Label1"), labelText(clicked, "Label1"));
    QCOMPARE(transcriptBytes(form), transcriptBytes(clicked));
    auto *line = form.findChild<QLabel *>(QStringLiteral("StatusLine"));
    const QString shown = form.refusalShown();
    // The whole message in the tool tip; what the line shows begins it, cut at a word where it
    // is long, and is seen whole on the narrow face, wrapped.
    QVERIFY2(line->toolTip().startsWith(message), qPrintable(line->toolTip()));
    // Where the line is narrow, the accepted forms are named by a few examples.
    const QString begun = (shown.endsWith(u'…') ? shown.chopped(1) : shown)
                              .section(QStringLiteral("; accepted: "), 0, 0);
    QVERIFY2(line->toolTip().startsWith(begun), qPrintable(shown));
    QVERIFY2(begun.startsWith(message.section(u';', 0, 0)) ||
                 message.section(u';', 0, 0).startsWith(begun),
             qPrintable(shown));
    // A refusal that lists what is accepted shows some of it on the line itself.
    if (message.contains(QStringLiteral("; accepted: ")))
        QVERIFY2(shown.contains(QStringLiteral("; accepted: 0 4 7")), qPrintable(shown));
    QVERIFY2(line->isVisible() && line->heightForWidth(line->width()) <= line->height(),
             qPrintable(QStringLiteral("%1 px wide: %2 of %3 px high: %4")
                            .arg(line->width())
                            .arg(line->heightForWidth(line->width()))
                            .arg(line->height())
                            .arg(shown)));
    // Until the next key.
    menuAction(form, "Visor1")->trigger();
    QCOMPARE(form.refusalShown(), QString());
}

// With MORVANE_SCREENSHOTS set to a folder, saves the calculator after a paste that was read
// and after one that was refused, to be looked at.
void KeyboardTest::pasteScreenshot()
{
    const QString folder = qEnvironmentVariable("MORVANE_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("MORVANE_SCREENSHOTS not set");
    for (const auto &[file, text] :
         {std::pair{"paste-read.png", "C E G"}, std::pair{"paste-refused.png", "0 4 7 PF"}}) {
        TestForm form;
        QVERIFY(activate(form));
        QGuiApplication::clipboard()->setText(QLatin1String(text));
        QTest::keySequence(keyTarget(form), QKeySequence::Paste);
        QTest::qWait(100);
        QVERIFY(form.grab().save(folder + u'/' + QLatin1String(file)));
    }
}

void KeyboardTest::copyTakesTheResult()
{
    TestForm form;
    QVERIFY(activate(form));
    clickKeys(form, QStringLiteral("0 4 7"));
    QTest::keySequence(keyTarget(form), QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0 4 7"));
    clickKeys(form, QStringLiteral("PF"));
    QTest::keySequence(keyTarget(form), QKeySequence::Copy);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0 3 7 (3-11)"));
}

void KeyboardTest::standardShortcuts_data()
{
    QTest::addColumn<int>("standard");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("otherwise"); // the key where the platform has none
    QTest::addColumn<bool>("press");
    QTest::newRow("Open") << int(QKeySequence::Open) << "Abrir1"
                          << "" << true;
    QTest::newRow("Save") << int(QKeySequence::Save) << "Salvar1"
                          << "" << true;
    QTest::newRow("Save as") << int(QKeySequence::SaveAs) << "Salvarcomo1"
                             << "Ctrl+Shift+S" << true;
    QTest::newRow("Print") << int(QKeySequence::Print) << "Imprimir1"
                           << "" << true;
    QTest::newRow("Help contents") << int(QKeySequence::HelpContents) << "Indice1"
                                   << "" << true;
    QTest::newRow("Copy") << int(QKeySequence::Copy) << "Copy"
                          << "" << true;
    QTest::newRow("Paste") << int(QKeySequence::Paste) << "Paste"
                           << "" << true;
    // Pressed, it would end the test program.
    QTest::newRow("Quit") << int(QKeySequence::Quit) << "Fim2"
                          << "Ctrl+Q" << false;
}

// Each command answers the platform's standard keys for it, from the calculator window.
void KeyboardTest::standardShortcuts()
{
    QFETCH(int, standard);
    QFETCH(QString, item);
    QFETCH(QString, otherwise);
    QFETCH(bool, press);
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::StandardKey(standard));
    if (keys.isEmpty())
        keys.append(QKeySequence(otherwise));
    QVERIFY(!keys.first().isEmpty());
    TestForm form(QStringLiteral(FIXTURES "/help.html"));
    QVERIFY(activate(form));
    clickKeys(form, QStringLiteral("0 4 7 SC"));
    QVERIFY(activate(form));
    QAction *action = menuAction(form, item.toLatin1().constData());
    QCOMPARE(action->shortcuts(), keys);
    if (!press)
        return;
    QSignalSpy triggered(action, &QAction::triggered);
    QTest::keySequence(keyTarget(form), keys.first());
    QCOMPARE(triggered.size(), 1);
}

void KeyboardTest::blanksAfterAClickPressNothing_data()
{
    QTest::addColumn<QString>("clicked"); // a key, or a tool button's object name
    QTest::addColumn<int>("blank");
    QTest::newRow("Space after a number key") << "4" << int(Qt::Key_Space);
    QTest::newRow("Return after a number key") << "4" << int(Qt::Key_Return);
    QTest::newRow("Enter after an operation key") << "C" << int(Qt::Key_Enter);
    QTest::newRow("Space after the clear button") << "BitBtn8" << int(Qt::Key_Space);
}

// A click leaves no key with the focus: a typed blank presses nothing, and Return is the
// completing key, never the key last clicked.
void KeyboardTest::blanksAfterAClickPressNothing()
{
    QFETCH(QString, clicked);
    QFETCH(int, blank);
    TestForm form;
    QVERIFY(activate(form));
    clickKeys(form, QStringLiteral("0"));
    if (clicked.startsWith(u'B'))
        clickAll(form, clicked);
    else
        clickKeys(form, clicked);
    QVERIFY(!QApplication::focusWidget() ||
            !qobject_cast<QAbstractButton *>(QApplication::focusWidget()));
    const QList<KeyPair> before = form.keys;
    QTest::keyClick(keyTarget(form), Qt::Key(blank));
    const QList<KeyPair> pressed = form.keys.mid(before.size());
    if (blank == Qt::Key_Space)
        QCOMPARE(pressed, QList<KeyPair>());
    else
        QCOMPARE(pressed, QList<KeyPair>{EnterKey});
    QCOMPARE(form.openDialogs, 0);

    // Typed between numbers, blanks add nothing: " 7 " after a click of 4 is 4 7.
    TestForm typed;
    QVERIFY(activate(typed));
    clickKeys(typed, QStringLiteral("4"));
    QTest::keyClicks(keyTarget(typed), QStringLiteral(" 7 "));
    QCOMPARE(labelText(typed, "Label1"), QStringLiteral(" 4 7"));
}

// Under GNOME's platform theme Return and Space press the focused button, and the first
// button of the face is Open. Run with QT_QPA_PLATFORMTHEME=gtk3 on X with a window manager.
void KeyboardTest::returnCompletesUnderTheGtkTheme()
{
    const QString plugin = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                           QStringLiteral("/platformthemes/libqgtk3.so");
    if (!QFile::exists(plugin))
        QSKIP("the GTK platform theme (Debian qt6-gtk-platformtheme) is not installed");
    if (qEnvironmentVariable("QT_QPA_PLATFORMTHEME") != QLatin1String("gtk3") ||
        QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("runs as ui.tst_keyboard_gtk: QT_QPA_PLATFORMTHEME=gtk3 on xcb");
    TestForm form;
    QVERIFY(activate(form));
    for (const char *typed : {"0", "4", "7"})
        typeKey(form, QLatin1String(typed));
    QTest::keyClick(keyTarget(form), Qt::Key_Return);
    QCOMPARE(form.openDialogs, 0);
    QCOMPARE(form.keys.constLast(), EnterKey);
    QVERIFY(form.JSaida()->isVisible());
    QCOMPARE(form.keys.size(), qsizetype(4));

    QVERIFY(activate(form));
    QTest::keyClicks(keyTarget(form), QStringLiteral("1 5"));
    QCOMPARE(form.openDialogs, 0);
    QVERIFY2(labelText(form, "Label1").endsWith(QStringLiteral(" 1 5")),
             qPrintable(labelText(form, "Label1")));
    QTest::keyClick(keyTarget(form), Qt::Key_Enter);
    QCOMPARE(form.openDialogs, 0);
    QCOMPARE(form.keys.constLast(), EnterKey);
}

// A window manager gives a newly shown window the focus unless told not to: the key after
// Return must still reach the calculator, while View > Output window does take the focus.
// Runs as ui.tst_keyboard_gtk, on X under a window manager.
void KeyboardTest::keysThatOpenOutputLeaveTheKeyboard()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("runs as ui.tst_keyboard_gtk: on xcb under a window manager");
    TestForm form;
    QVERIFY(activate(form));
    QTest::keyClicks(keyTarget(form), QStringLiteral("047"));
    QTest::keyClick(keyTarget(form), Qt::Key_Return);
    QVERIFY(QTest::qWaitForWindowExposed(form.JSaida()));
    // Once the window manager has handed out the focus, as it would on a screen.
    QVERIFY2(windowManagerCaughtUp(), "no window manager answers");
    QCOMPARE(QApplication::activeWindow(), &form);
    QTest::keyClick(keyTarget(form), 'f');
    const ButtonKey &pf = keyCaptioned(QStringLiteral("PF"));
    QCOMPARE(form.keys.constLast(), (KeyPair{pf.key.code, pf.key.layer}));

    menuAction(form, "ViewOutput")->trigger();
    QVERIFY(QTest::qWaitForWindowActive(form.JSaida()));
}

void KeyboardTest::lettersAfterAMenuPressKeys_data()
{
    QTest::addColumn<QString>("steps");
    QTest::newRow("File opened from the keyboard and closed with Escape") << "Alt+F Escape";
    QTest::newRow("File opened and closed with Escape twice") << "Alt+F Escape Escape";
    QTest::newRow("a menu left for the next one and closed") << "Alt+F Right Escape";
    QTest::newRow("Save as chosen from the keyboard") << "Alt+F A";
    QTest::newRow("Save as chosen from the keyboard, its dialog closed from it")
        << "Alt+F A dialog";
    QTest::newRow("the menu bar entered with Alt alone") << "Alt";
    QTest::newRow("the menu bar entered with Alt alone and left") << "Alt Escape";
    QTest::newRow("the output window shown from View and closed") << "Alt+V O close:JSaida";
    QTest::newRow("the Set window shown from View and closed") << "Alt+V S close:SetWindow";
}

// After a menu, a dialog or a window closes, the keys go to the calculator again: a letter is
// its key, and opens no menu unless Alt is held (F is PF, never File). Runs on the offscreen
// platform, and as ui.tst_keyboard_gtk under GNOME's theme on X with a window manager.
void KeyboardTest::lettersAfterAMenuPressKeys()
{
    QFETCH(QString, steps);
    TestForm form;
    form.saveName = QDir::temp().filePath(
        QStringLiteral("morvane-letters-%1.mrv").arg(QCoreApplication::applicationPid()));
    QVERIFY(activate(form));
    // A transcript to save, the output window shown and the calculator active again.
    typeKey(form, QStringLiteral("0"));
    QTest::keyClick(keyTarget(form), Qt::Key_Return);
    QVERIFY(activate(form));
    const auto settled = [&] {
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QVERIFY(windowManagerCaughtUp());
        QCoreApplication::processEvents();
    };
    // Where a key goes: an open menu, a modal dialog, or the focused control.
    const auto target = [&]() -> QWidget * {
        if (QWidget *popup = QApplication::activePopupWidget())
            return popup;
        if (QWidget *modal = QApplication::activeModalWidget())
            return modal;
        if (QWidget *focus = QApplication::focusWidget())
            return focus;
        return QApplication::activeWindow() ? QApplication::activeWindow() : &form;
    };
    bool dialog = false;
    form.onSaveDialog = [&] {
        if (!dialog)
            return;
        // A real modal dialog, answered from the keyboard once it is up.
        QDialog asked(&form);
        asked.setWindowTitle(QStringLiteral("Save as"));
        auto *name = new QLineEdit(&asked);
        name->setFocus();
        QTimer::singleShot(0, &asked, [&] {
            QVERIFY(QTest::qWaitForWindowActive(&asked));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        connect(name, &QLineEdit::returnPressed, &asked, &QDialog::accept);
        asked.exec();
    };
    for (const QString &step : steps.split(u' ')) {
        if (step == QLatin1String("dialog")) {
            dialog = true;
            continue;
        }
        if (step.startsWith(QLatin1String("close:"))) {
            // The window the menu showed, given the focus as a click on it would, then closed.
            QWidget *window = nullptr;
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->objectName() == step.mid(6))
                    window = top;
            QVERIFY(window);
            QVERIFY(QTest::qWaitForWindowExposed(window));
            window->activateWindow();
            QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == window; }));
            window->close();
            QVERIFY(QTest::qWaitFor([&] { return !window->isVisible(); }));
            if (QGuiApplication::platformName() != QLatin1String("xcb"))
                form.activateWindow();
            QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }));
        } else if (step.size() == 1) {
            QTest::keyClick(target(), step.front().toLatin1());
        } else {
            QTest::keySequence(target(), QKeySequence(step));
        }
        settled();
    }
    for (const QString &step : steps.split(u' '))
        if (step == QLatin1String("A") && !dialog)
            QCOMPARE(form.saveDialogs, 1);
    QVERIFY(QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }));
    QVERIFY(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form; }));
    const qsizetype before = form.keys.size();
    for (const char typed : {'1', '2', '3', 'f'})
        QTest::keyClick(target(), typed);
    QVERIFY2(!QApplication::activePopupWidget(), "a letter opened a menu");
    const ButtonKey &pf = keyCaptioned(QStringLiteral("PF"));
    QCOMPARE(form.keys.mid(before), (QList<KeyPair>{keyCaptioned(QStringLiteral("1")).key,
                                                    keyCaptioned(QStringLiteral("2")).key,
                                                    keyCaptioned(QStringLiteral("3")).key,
                                                    {pf.key.code, pf.key.layer}}));
    QFile::remove(form.saveName);
}

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
