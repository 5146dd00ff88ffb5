// The calculator window's face: its panels, display lines and key buttons, built from the face
// table and the key table.
#include "ui/form1.h"

#include "calc/face.h"
#include "calc/shell.h"
#include "ui/fonts.h"
#include "ui/form1text.h"
#include "ui/icons.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

using form1::keySequence;
using form1::translatedHint;

namespace {

QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), text.size());
}

// The hint, then how the keyboard presses the key, as the platform writes key sequences.
QString toolTipOf(const ButtonKey &key)
{
    const std::string keyboard = keyboardText(key);
    const QString native =
        keyboard.empty() ? QString() : keySequence(keyboard).toString(QKeySequence::NativeText);
    const QByteArray hint = translatedHint(key.hint).toUtf8();
    return QString::fromStdString(
        keyToolTip({hint.constData(), std::size_t(hint.size())}, native.toStdString()));
}

} // namespace

void TForm1::buildFace()
{
    auto *face = new QWidget(this);
    face->setObjectName(QStringLiteral("Face"));
    face->setFixedSize(FaceWidth, FaceHeight);
    setCentralWidget(face);
    makePanels(face);

    for (const FaceControl &control : FaceControls()) {
        if (control.kind == ControlKind::Label)
            makeDisplayLine(control);
        else if (const ButtonKey *key = buttonNamed(control.name))
            makeKeyButton(control, *key);
        else if (const ToolCommand *tool = toolNamed(control.name))
            makeToolButton(control, *tool);
    }
    setNineCommandsEnabled(false);
}

void TForm1::makePanels(QWidget *face)
{
    for (const FacePanel &place : FacePanels()) {
        auto *panel = new QFrame(face);
        panel->setObjectName(latin1(place.name));
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setGeometry(place.x, place.y, place.width, place.height);
        m_panels.push_back(panel);
    }
    m_strip = m_panels[StripPanel];
    m_strip->setFrameStyle(QFrame::NoFrame);
    m_strip->setAutoFillBackground(true);
    QPalette black = m_strip->palette();
    black.setColor(QPalette::Window, Qt::black);
    m_strip->setPalette(black);
}

void TForm1::makeDisplayLine(const FaceControl &control)
{
    auto *label = new QLabel(m_panels[control.panel]);
    label->setObjectName(latin1(control.name));
    label->setGeometry(control.x, control.y, control.width, control.height);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFont(fixedFont(13));
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(true);
    QPalette white = label->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(white);
    label->setAccessibleName(displayLineRole(m_displayLines.size()));
    m_displayLines.push_back(label);
}

QString TForm1::displayLineRole(std::size_t line) const
{
    return tr("Display line %1").arg(line + 1);
}

QPushButton *TForm1::makeButton(const FaceControl &control)
{
    auto *button = new QPushButton(m_panels[control.panel]);
    button->setObjectName(latin1(control.name));
    button->setGeometry(control.x, control.y, control.width, control.height);
    // The face is worked by clicks and by the window's own keys: a button with the focus takes
    // Space for a click of itself, and under GNOME's theme Return and Enter as well. The first
    // button of the face, Open, would have the focus at start.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    button->setDefault(false);
    if (control.picture)
        button->setIconSize(QSize(control.width - 8, control.height - 6).boundedTo({16, 16}));
    return button;
}

void TForm1::makeKeyButton(const FaceControl &control, const ButtonKey &key)
{
    QPushButton *button = makeButton(control);
    button->setText(latin1(key.caption));
    button->setToolTip(toolTipOf(key));
    if (control.picture) {
        button->setIcon(buttonIcon(control.picture));
        button->setAccessibleName(translatedHint(key.hint).trimmed());
    }
    connect(button, &QPushButton::clicked, this, [this, &key] { pressKey(key); });
    if (!key.shortcut.empty()) {
        auto *shortcut = new QShortcut(keySequence(std::string(key.shortcut)), this);
        connect(shortcut, &QShortcut::activated, this, [this, &key] { pressKey(key); });
    }
}
