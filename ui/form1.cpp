// The calculator window: its making, the one path of every key press, the display and status
// lines, the keyboard, Copy and Paste. Its other jobs have files of their own: the face
// (form1face.cpp), the menus and tool bar (form1menus.cpp), the transcript file (form1file.cpp)
// and the other windows (form1windows.cpp).
#include "ui/form1.h"

#include "calc/refusal.h"
#include "calc/setreader.h"
#include "calc/shell.h"
#include "ui/cp1252.h"
#include "ui/fonts.h"
#include "ui/form1text.h"
#include "ui/icons.h"
#include "ui/jsaida.h"
#include "ui/placement.h"
#include "ui/readertext.h"
#include "ui/rowwindow.h"
#include "ui/setwindow.h"
#include "ui/spoken.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QProgressDialog>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QWindow>

#include <algorithm>

using form1::shellText;

namespace {

// Opens one batch of transcript edits for the length of a scope.
class TranscriptBatch {
public:
    explicit TranscriptBatch(TJSaida &window) : m_window(window) { m_window.beginBatch(); }
    ~TranscriptBatch() { m_window.endBatch(); }
    TranscriptBatch(const TranscriptBatch &) = delete;
    TranscriptBatch &operator=(const TranscriptBatch &) = delete;

private:
    TJSaida &m_window;
};

// A window of the calculator's hidden while it had the keyboard (the output window, the Set
// window, help, About) gives the keyboard back to the calculator: Qt then leaves no window focused,
// and a window manager may give the focus to none (Openbox does so after the output window). A
// window hidden while another program has the keyboard leaves it there; dialogs hand the focus
// back to their parent themselves.
class KeyboardBack : public QObject {
public:
    explicit KeyboardBack(QWidget *calculator) : QObject(calculator), m_calculator(calculator) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Hide || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        const Qt::WindowType type = window->windowType();
        const bool ours = window->isWindow() && window->parentWidget() == m_calculator &&
                          (type == Qt::Window || (type == Qt::Dialog && !window->isModal()));
        if (ours && window->windowHandle() &&
            QGuiApplication::focusWindow() == window->windowHandle())
            // Once the hiding is done (asked during it, the activation is lost under X), and
            // unless another window has taken the focus meanwhile.
            QTimer::singleShot(0, m_calculator, [this] {
                if (!QGuiApplication::focusWindow() && m_calculator->isVisible() &&
                    !m_calculator->isMinimized())
                    m_calculator->activateWindow();
            });
        return false;
    }

private:
    QWidget *m_calculator;
};

} // namespace

const ButtonKey *form1::keyTypedBy(const QKeyEvent &event)
{
    const QString typed = event.text();
    char32_t character = typed.size() == 1 ? typed.front().unicode() : 0;
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        character = U'\r';
    else if (event.key() == Qt::Key_Backspace)
        character = U'\b';
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return nullptr;
    return buttonTyped(character);
}

TForm1::TForm1(const QString &helpFile, QWidget *parent) : QMainWindow(parent), m_helpFile(helpFile)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("Morvane"));
    setWindowIcon(applicationIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFont(generalFont(11));

    m_jsaida = new TJSaida(this);
    connect(m_jsaida, &TJSaida::closed, this, &TForm1::FecharSaida);
    qApp->installEventFilter(new KeyboardBack(this));
    m_calculator = std::make_unique<Calculator>(*m_jsaida);
#ifndef QT_NO_SESSIONMANAGER
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, &TForm1::commitSession);
#endif

    buildMenu();
    buildFace();
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setSizeGripEnabled(false);
    // The word on a key that did nothing: two lines, since the face is narrow; a temporary
    // message of the status bar covers it while shown.
    m_statusLine = new QLabel(statusBar());
    m_statusLine->setObjectName(QStringLiteral("StatusLine"));
    m_statusLine->setAccessibleName(tr("Status"));
    m_statusLine->setTextFormat(Qt::PlainText);
    m_statusLine->setWordWrap(true);
    m_statusLine->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_statusLine->setFixedHeight(2 * m_statusLine->fontMetrics().lineSpacing() + 2);
    statusBar()->addWidget(m_statusLine, 1);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_fixedSize = sizeHint();
    resize(m_fixedSize);
    move(108, 107);
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    // Its size is final only now, its frame known once it is on the screen.
    if (const QScreen *where = screen())
        move(keptWithin(frameGeometry(), where->availableGeometry()).topLeft());
}

TForm1::~TForm1() = default;

void TForm1::pressKey(const ButtonKey &key)
{
    TeclaProc(key.key.code, key.key.layer);
    // The keyboard stays with the calculator: the next typed key is a key, not transcript text.
    const bool opens = key.opensOutput && (!m_jsaida->isVisible() || m_jsaida->isMinimized());
    if (opens)
        showOutput(false);
    // The completing key that opens the output window shows the output even when there is
    // nothing to complete: that is what it did, so it is not told as a key doing nothing. With
    // the output already shown it did nothing, and says why.
    if (opens && key.key == EnterKey && m_refusal.changedNothing)
        showRefusal({});
}

void TForm1::TeclaProc(std::uint8_t KeyCode, std::uint8_t KeyLayer)
{
    const KeyWatch watch(*m_calculator);
    {
        TranscriptBatch batch(*m_jsaida);
        m_calculator->TeclaProc(KeyCode, KeyLayer);
    }
    showDisplay();
    showRefusal(watch.refusal(*m_calculator, {KeyCode, KeyLayer}));
}

QString TForm1::refusalShown() const
{
    return brokenSets(m_statusLine->text());
}

void TForm1::showRefusal(const Refusal &refusal)
{
    m_refusal = refusal;
    if (refusal.empty()) {
        showStatus({});
        return;
    }
    QString text = QCoreApplication::translate(
        "Refusal",
        QByteArray(refusal.message.data(), qsizetype(refusal.message.size())).constData());
    // By number: a message may name its second argument only.
    for (std::size_t i = refusal.arguments.size(); i-- > 0;)
        text.replace(u'%' + QString::number(i + 1), cp1252::toQString(refusal.arguments[i]));
    showStatus(text);
}

void TForm1::showStatus(const QString &text, const QString &whole)
{
    showSpoken(*m_statusLine, tr("Status"), unbrokenSets(text));
    m_statusLine->setToolTip(whole.isEmpty() ? text : whole);
}

void TForm1::showDisplay()
{
    const auto &lines = m_calculator->displayLines();
    for (std::size_t i = 0; i < m_displayLines.size() && i < lines.size(); ++i)
        showSpoken(*m_displayLines[i], displayLineRole(i), cp1252::toQString(lines[i]));
    if (m_setWindow)
        m_setWindow->follow(*m_calculator);
    if (m_rowWindow)
        m_rowWindow->follow(*m_calculator);
}

// Exactly as the number key's button does.
void TForm1::clickNumberKey(int pc)
{
    pressKey(pitchClassButton(pc));
}

// A filled dot takes its pitch class out of the set being keyed, as the erase key back to it and
// the number keys of the rest would; an empty one adds it, as its number key does. Outside
// keying (a result shown) the number key says why it does nothing.
void TForm1::clockClicked(int pc)
{
    const std::vector<int> keyed = m_calculator->currentSet().pitchClasses;
    const auto first = std::find(keyed.begin(), keyed.end(), pc);
    if (m_calculator->state() != KeyState::KeyingSet || first == keyed.end()) {
        clickNumberKey(pc);
        return;
    }
    const ButtonKey &erase = *buttonTyped(U'\b');
    for (auto n = keyed.end() - first; n > 0; --n)
        pressKey(erase);
    for (auto rest = first + 1; rest != keyed.end(); ++rest)
        if (*rest != pc)
            clickNumberKey(*rest);
}

void TForm1::LimparVisor()
{
    clearCommand(ClearCommand::ClearProcessor);
}

void TForm1::FormResize()
{
    if (m_fixedSize.isValid() && size() != m_fixedSize)
        resize(m_fixedSize);
}

void TForm1::keyPressEvent(QKeyEvent *event)
{
    const ButtonKey *key = form1::keyTypedBy(*event);
    if (!key) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    event->accept();
    pressKey(*key);
}

void TForm1::copyDisplay()
{
    QGuiApplication::clipboard()->setText(cp1252::toQString(copiedText(*m_calculator)));
}

namespace {

QString numbersText(const std::vector<int> &pcs)
{
    QStringList numbers;
    for (const int pc : pcs)
        numbers << QString::number(pc);
    return numbers.join(u' ');
}

} // namespace

void TForm1::pasteSet()
{
    const SetReading read = readSet(QGuiApplication::clipboard()->text().toStdString());
    // While a set is being keyed the pasted pitch classes are added to it, as their number keys
    // would add them; the status line says so.
    const bool keying = m_calculator->state() == KeyState::KeyingSet;
    const std::vector<int> before =
        keying ? m_calculator->currentSet().pitchClasses : std::vector<int>{};
    for (int pitchClass : read.pitchClasses)
        pressKey(pitchClassButton(pitchClass));
    // The staff writes the notes as they were pasted; a refused text keys nothing and keeps them.
    if (!read.refused) {
        m_pastedNotes = read.notes;
        if (m_setWindow)
            m_setWindow->setWrittenNotes(m_pastedNotes);
    }
    // Unless a key it pressed was refused (then why says more), the status line tells how the
    // text was read.
    if (!read.pitchClasses.empty() && !m_statusLine->text().isEmpty())
        return;
    QString whole = shellText(shelltext::Pasted).arg(readerAccount(read));
    if (!before.empty() && !read.pitchClasses.empty())
        whole = shellText(shelltext::PastedAdded)
                    .arg(QString::fromStdString(read.asRead), readerText(read.rule),
                         numbersText(before), numbersText(m_calculator->currentSet().pitchClasses));
    const auto fits = [this](const QString &text) {
        m_statusLine->setText(unbrokenSets(text));
        return m_statusLine->heightForWidth(m_statusLine->width()) <= m_statusLine->height();
    };
    // On the narrow face a refusal names the accepted forms by a few examples; the tool tip
    // holds the whole list.
    QString shown = whole;
    if (!fits(shown))
        shown = shellText(shelltext::Pasted).arg(readerAccount(briefAccount(read)));
    // A long account is cut at a word where the line ends; the tool tip holds it whole.
    for (qsizetype cut; !fits(shown) && (cut = shown.lastIndexOf(u' ', shown.size() - 2)) > 0;)
        shown = shown.left(cut) + QStringLiteral("…");
    showStatus(shown, whole);
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (!mayEnd()) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}
