// The calculator window's menus and tool buttons: the shell's commands, each with the window's
// routine for it, and the clear commands.
#include "ui/form1.h"

#include "calc/face.h"
#include "calc/shell.h"
#include "ui/form1text.h"
#include "ui/icons.h"
#include "ui/jsaida.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

#include <functional>
#include <optional>

using form1::keySequence;
using form1::translatedHint;

namespace {

// Keys go to the calculator whenever no menu is open. Qt leaves the focus on the menu bar after
// a menu opened from the keyboard closes (Alt+F and Esc, or Save as chosen there, its dialog
// closing back to the bar), and the bar, so entered or with Alt alone, opens a menu for a
// letter typed without Alt: F would open File instead of pressing PF. So the bar gives the
// focus back to the window once its menus have closed, and a character typed while the bar has
// it presses the calculator's key; Return and the arrows still work the bar.
class MenuBarKeys : public QObject {
public:
    MenuBarKeys(QMenuBar *bar, QWidget *window, std::function<void(const ButtonKey &)> press)
        : QObject(window), m_bar(bar), m_window(window), m_press(std::move(press))
    {
        bar->installEventFilter(this);
        for (QAction *action : bar->actions())
            if (QMenu *menu = action->menu())
                // After the menu's action has run, and after the next menu has opened when the
                // arrow keys move on to it.
                connect(menu, &QMenu::aboutToHide, this,
                        [this] { QTimer::singleShot(0, this, &MenuBarKeys::giveBack); });
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || QApplication::activePopupWidget())
            return false;
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        const ButtonKey *key = form1::keyTypedBy(*keyEvent);
        if (!key || keyEvent->text().size() != 1 || !keyEvent->text().front().isPrint())
            return false;
        giveBack();
        m_press(*key);
        return true;
    }

private:
    // The window's focus, held by the bar with no menu open, back to the window, so that the
    // bar leaves its keyboard mode; a window not active gets it back when it is.
    void giveBack()
    {
        if (!QApplication::activePopupWidget() && m_window->focusWidget() == m_bar)
            m_window->setFocus(Qt::OtherFocusReason);
    }

    QMenuBar *m_bar;
    QWidget *m_window;
    std::function<void(const ButtonKey &)> m_press;
};

// The window's routine for each command of the shell.
using Handler = void (TForm1::*)();

Handler handlerOf(ShellCommand command)
{
    switch (command) {
    // clang-format off
    case ShellCommand::Open: return &TForm1::Abrir1Click;
    case ShellCommand::Save: return &TForm1::Salvar1Click;
    case ShellCommand::SaveAs: return &TForm1::Salvarcomo1Click;
    case ShellCommand::Print: return &TForm1::Imprimir1Click;
    case ShellCommand::Exit: return &TForm1::Fim2Click;
    case ShellCommand::ClearProcessor: return &TForm1::Visor1Click;
    case ShellCommand::ClearOutput: return &TForm1::Saida1Click;
    case ShellCommand::ClearAll: return &TForm1::Tudo1Click;
    case ShellCommand::SetWindow: return &TForm1::showSetWindow;
    case ShellCommand::Help: return &TForm1::Indice1Click;
        // clang-format on
    }
    return nullptr;
}

// The platform's own keys for a command, where it has them.
std::optional<QKeySequence::StandardKey> standardKeyOf(ShellCommand command)
{
    switch (command) {
    case ShellCommand::Open:
        return QKeySequence::Open;
    case ShellCommand::Save:
        return QKeySequence::Save;
    case ShellCommand::SaveAs:
        return QKeySequence::SaveAs;
    case ShellCommand::Print:
        return QKeySequence::Print;
    case ShellCommand::Exit:
        return QKeySequence::Quit;
    case ShellCommand::Help:
        return QKeySequence::HelpContents;
    default:
        return std::nullopt;
    }
}

} // namespace

void TForm1::makeToolButton(const FaceControl &control, const ToolCommand &tool)
{
    QPushButton *button = makeButton(control);
    const QString shortcut =
        keySequence(std::string(tool.shortcut)).toString(QKeySequence::NativeText);
    const QByteArray hint = translatedHint(tool.hint).toUtf8();
    ToolCommand shown = tool;
    shown.hint = {hint.constData(), std::size_t(hint.size())};
    button->setToolTip(QString::fromStdString(toolToolTip(shown, shortcut.toStdString())));
    // The face's own pictures on every desktop: a theme's (GNOME's) can look disabled beside
    // the others.
    button->setIcon(buttonIcon(control.picture));
    button->setAccessibleName(translatedHint(tool.hint).trimmed());
    connect(button, &QPushButton::clicked, this, handlerOf(tool.command));
    if (tool.followsOutput)
        m_outputTools.push_back(button);
}

QAction *TForm1::menuItem(QMenu *menu, const char *objectName, const QString &text,
                          void (TForm1::*handler)(), bool followsOutput,
                          const QList<QKeySequence> &shortcuts)
{
    QAction *action = menu->addAction(text);
    action->setObjectName(QLatin1String(objectName));
    action->setShortcuts(shortcuts);
    // The file and help commands answer from every window of the program.
    action->setShortcutContext(Qt::ApplicationShortcut);
    connect(action, &QAction::triggered, this, handler);
    if (followsOutput) {
        m_outputActions.push_back(action);
        // While the item is disabled its keys would do nothing without a word.
        for (const QKeySequence &keys : shortcuts) {
            auto *hidden = new QShortcut(keys, this);
            hidden->setObjectName(QLatin1String(objectName) + QLatin1String("WhileOutputClosed"));
            hidden->setContext(Qt::ApplicationShortcut);
            connect(hidden, &QShortcut::activated, this, [this, text] {
                showStatus(tr("%1 needs the output window: View > Output window shows it")
                               .arg(QString(text).remove(u'&')));
            });
            m_outputClosedKeys.push_back(hidden);
        }
    }
    return action;
}

void TForm1::buildMenu()
{
    // The menus belong on the window, never in a desktop's global menu bar; saying so before the
    // bar exists also spares the session-bus query for such a global menu at start-up.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    bar->setNativeMenuBar(false);

    // The platform's keys for a command; where it has none (a desktop without a theme has no
    // Save as or Quit key), the shell's.
    const auto standard = [](ShellCommand command) {
        QList<QKeySequence> keys;
        if (const auto key = standardKeyOf(command))
            keys = QKeySequence::keyBindings(*key);
        if (keys.isEmpty() && !toolCommand(command).shortcut.empty())
            keys.append(keySequence(std::string(toolCommand(command).shortcut)));
        return keys;
    };
    const auto followsOutput = [](ShellCommand command) {
        return toolCommand(command).followsOutput;
    };
    using C = ShellCommand;
    QMenu *file = bar->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("Arquivo1"));
    menuItem(file, "Abrir1", tr("&Open"), handlerOf(C::Open), followsOutput(C::Open),
             standard(C::Open));
    menuItem(file, "OpenScore", tr("Open s&core…"), &TForm1::openScore);
    menuItem(file, "Salvar1", tr("&Save"), handlerOf(C::Save), followsOutput(C::Save),
             standard(C::Save));
    menuItem(file, "Salvarcomo1", tr("S&ave as"), handlerOf(C::SaveAs), followsOutput(C::SaveAs),
             standard(C::SaveAs));
    file->addSeparator();
    menuItem(file, "Imprimir1", tr("&Print"), handlerOf(C::Print), followsOutput(C::Print),
             standard(C::Print));
    // Beside the transcript's own Print, whatever the output window shows.
    menuItem(file, "PrintSet", tr("Print se&t and transcript…"), &TForm1::printSetAndTranscript);
    file->addSeparator()->setObjectName(QStringLiteral("N1"));
    menuItem(file, "Fim2", tr("E&xit"), handlerOf(C::Exit), followsOutput(C::Exit),
             standard(C::Exit));

    QMenu *clear = bar->addMenu(tr("&Clear"));
    clear->setObjectName(QStringLiteral("Limpar1"));
    menuItem(clear, "Visor1", tr("&Processor window"), handlerOf(C::ClearProcessor),
             followsOutput(C::ClearProcessor), standard(C::ClearProcessor))
        ->setShortcutContext(Qt::WindowShortcut);
    menuItem(clear, "Saida1", tr("&Output window"), handlerOf(C::ClearOutput),
             followsOutput(C::ClearOutput), standard(C::ClearOutput));
    menuItem(clear, "Tudo1", tr("&All"), handlerOf(C::ClearAll), followsOutput(C::ClearAll),
             standard(C::ClearAll));

    QMenu *view = bar->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("ViewMenu"));
    // Brings the output window back after it was closed, as the keys that write to it do.
    menuItem(view, "ViewOutput", tr("&Output window"), &TForm1::MostrarSaida);
    menuItem(view, "ViewSet", tr("&Set"), &TForm1::showSetWindow);
    menuItem(view, "ViewRow", tr("&Row"), &TForm1::showRowWindow);
    menuItem(view, "ViewContour", tr("&Contour"), &TForm1::showContourWindow);

    QMenu *help = bar->addMenu(tr("&Help"));
    help->setObjectName(QStringLiteral("Ajuda1"));
    menuItem(help, "Indice1", tr("&Contents"), handlerOf(C::Help), followsOutput(C::Help),
             standard(C::Help));
    help->addSeparator()->setObjectName(QStringLiteral("N2"));
    menuItem(help, "Crditos1", tr("&About"), &TForm1::Crditos1Click);

    // Copy and Paste work on the calculator window only: in the output window they are the
    // text box's own.
    addWindowCommand("Copy", QKeySequence::Copy, &TForm1::copyDisplay);
    addWindowCommand("Paste", QKeySequence::Paste, &TForm1::pasteSet);
    new MenuBarKeys(bar, this, [this](const ButtonKey &key) { pressKey(key); });
}

void TForm1::addWindowCommand(const char *objectName, QKeySequence::StandardKey shortcut,
                              void (TForm1::*handler)())
{
    auto *action = new QAction(this);
    action->setObjectName(QLatin1String(objectName));
    action->setShortcuts(shortcut);
    connect(action, &QAction::triggered, this, handler);
    addAction(action);
}

void TForm1::setNineCommandsEnabled(bool enabled)
{
    for (QAction *action : m_outputActions)
        action->setEnabled(enabled);
    for (QAbstractButton *button : m_outputTools)
        button->setEnabled(enabled);
    for (QShortcut *keys : m_outputClosedKeys)
        keys->setEnabled(!enabled);
}

void TForm1::LimparSaida()
{
    clearCommand(ClearCommand::ClearOutput);
}

void TForm1::clearCommand(ClearCommand command)
{
    if (clearsTranscript(command) && !mayEnd())
        return;
    runClearCommand(command, *m_calculator, *m_jsaida);
    if (command != ClearCommand::ClearOutput)
        showStatus({});
    if (command != ClearCommand::ClearOutput)
        showDisplay();
    if (command != ClearCommand::ClearProcessor)
        showFileTitle();
}

void TForm1::Visor1Click()
{
    LimparVisor();
}

void TForm1::Saida1Click()
{
    LimparSaida();
}

void TForm1::Tudo1Click()
{
    clearCommand(ClearCommand::ClearAll);
}
