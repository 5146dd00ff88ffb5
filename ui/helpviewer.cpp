#include "ui/helpviewer.h"

#include "ui/icons.h"
#include "ui/placement.h"
#include "ui/spoken.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

HelpViewer::HelpViewer(QWidget *parent) : QMainWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(tr("Morvane Help"));
    m_browser = new QTextBrowser(this);
    m_browser->setAccessibleName(tr("Help text"));
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    m_browser->setOpenExternalLinks(true);
    setCentralWidget(m_browser);

    QToolBar *bar = addToolBar(tr("Navigation"));
    bar->setObjectName(QStringLiteral("HelpNavigation"));
    bar->setMovable(false);
    m_back = bar->addAction(buttonIcon("back", "go-previous"), tr("&Back"));
    m_back->setShortcut(QKeySequence::Back);
    m_back->setEnabled(false);
    m_forward = bar->addAction(buttonIcon("forward", "go-next"), tr("&Forward"));
    m_forward->setShortcut(QKeySequence::Forward);
    m_forward->setEnabled(false);
    m_contents = bar->addAction(buttonIcon("contents", "go-home"), tr("&Contents"));
    connect(m_back, &QAction::triggered, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QAction::triggered, m_browser, &QTextBrowser::forward);
    connect(m_contents, &QAction::triggered, m_browser, &QTextBrowser::home);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QAction::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? tr("Morvane Help") : title);
    });
    buildFindBar();
    move(360, 107);
    resize(640, 560);
}

void HelpViewer::buildFindBar()
{
    m_findBar = new QToolBar(tr("Find"), this);
    m_findBar->setObjectName(QStringLiteral("HelpFind"));
    m_findBar->setMovable(false);
    addToolBar(Qt::BottomToolBarArea, m_findBar);
    m_findField = new QLineEdit(m_findBar);
    m_findField->setAccessibleName(tr("Find"));
    m_findField->setObjectName(QStringLiteral("HelpFindText"));
    m_findField->setPlaceholderText(tr("Find in the manual"));
    m_findField->setClearButtonEnabled(true);
    nameClearButton(*m_findField, tr("Clear the text to find"));
    m_findBar->addWidget(m_findField);
    QAction *previous = m_findBar->addAction(tr("&Previous"));
    previous->setShortcut(QKeySequence::FindPrevious);
    QAction *next = m_findBar->addAction(tr("&Next"));
    next->setShortcut(QKeySequence::FindNext);
    auto *notFound = new QLabel(tr("Not found"), m_findBar);
    notFound->setObjectName(QStringLiteral("HelpNotFound"));
    notFound->setContentsMargins(6, 0, 6, 0);
    m_notFound = m_findBar->addWidget(notFound);
    m_notFound->setVisible(false);
    QAction *close = m_findBar->addAction(tr("Close"));
    close->setShortcut(Qt::Key_Escape);
    close->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    m_findBar->hide();

    m_find = new QAction(tr("&Find..."), this);
    m_find->setShortcut(QKeySequence::Find);
    addAction(m_find);
    connect(m_find, &QAction::triggered, this, [this] {
        m_findBar->show();
        m_findField->setFocus(Qt::ShortcutFocusReason);
        m_findField->selectAll();
    });
    connect(close, &QAction::triggered, this, [this] {
        m_findBar->hide();
        m_browser->setFocus();
    });
    connect(next, &QAction::triggered, this, [this] { findFromField(false); });
    connect(previous, &QAction::triggered, this, [this] { findFromField(true); });
    connect(m_findField, &QLineEdit::returnPressed, this, [this] { findFromField(false); });
    // As the text is typed, the selection grows from where the last match began.
    connect(m_findField, &QLineEdit::textEdited, this, [this] {
        QTextCursor cursor = m_browser->textCursor();
        cursor.setPosition(cursor.selectionStart());
        m_browser->setTextCursor(cursor);
        findFromField(false);
    });
}

void HelpViewer::findFromField(bool backward)
{
    const bool found = find(m_findField->text(), backward);
    m_notFound->setVisible(!found && !m_findField->text().isEmpty());
}

bool HelpViewer::find(const QString &text, bool backward)
{
    if (text.isEmpty())
        return false;
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    bool found = m_browser->find(text, flags);
    if (!found) {
        // Once more from the other end of the page; the selection stays if that fails too.
        const QTextCursor before = m_browser->textCursor();
        QTextCursor from(m_browser->document());
        from.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
        m_browser->setTextCursor(from);
        found = m_browser->find(text, flags);
        if (!found)
            m_browser->setTextCursor(before);
    }
    if (found)
        showMatch();
    return found;
}

// find() only scrolls the match just into view, at an edge; a third of the way down shows it
// with the text around it.
void HelpViewer::showMatch()
{
    const QRect match = m_browser->cursorRect();
    const int height = m_browser->viewport()->height();
    if (match.top() >= height / 6 && match.bottom() <= height * 5 / 6)
        return;
    QScrollBar *bar = m_browser->verticalScrollBar();
    bar->setValue(bar->value() + match.center().y() - height / 3);
}

bool HelpViewer::showContents(const QString &path, QString *reason)
{
    const QFileInfo info(path);
    QFile file(path);
    if (info.isDir()) {
        *reason = tr("it is a folder");
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return false;
    }
    file.close();
    const QUrl contents = QUrl::fromLocalFile(info.absoluteFilePath());
    if (m_browser->source() == contents)
        m_browser->home();
    else {
        m_browser->setSource(contents);
        m_browser->clearHistory();
    }
    if (!m_placed && m_place)
        m_place(*this);
    m_placed = true;
    show();
    raise();
    activateWindow();
    return true;
}
