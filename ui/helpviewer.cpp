#include "helpviewer.h"

#include "icons.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>

HelpViewer::HelpViewer(QWidget *parent) : QMainWindow(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(tr("Morvane Help"));
    m_browser = new QTextBrowser(this);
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
    move(360, 107);
    resize(640, 560);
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
    show();
    raise();
    activateWindow();
    return true;
}
