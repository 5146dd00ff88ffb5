// The help window: the HTML manual in a browser with back, forward and contents.
#pragma once

#include <QMainWindow>

class QAction;
class QTextBrowser;

class HelpViewer : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget *parent = nullptr);

    // Shows the window on the contents page (the top) of the HTML file at path. Returns
    // false with the reason, leaving the window as it was, when the file cannot be read.
    bool showContents(const QString &path, QString *reason);

    QTextBrowser *browser() const { return m_browser; }
    QAction *backAction() const { return m_back; }
    QAction *forwardAction() const { return m_forward; }
    QAction *contentsAction() const { return m_contents; }

private:
    QTextBrowser *m_browser = nullptr;
    QAction *m_back = nullptr;
    QAction *m_forward = nullptr;
    QAction *m_contents = nullptr;
};
