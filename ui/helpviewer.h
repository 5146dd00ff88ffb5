// The help window: the HTML manual in a browser with back, forward and contents, and a find
// bar (Ctrl+F).
#pragma once

#include <QMainWindow>
#include <QTextDocument>

#include <functional>

class QAction;
class QLineEdit;
class QTextBrowser;
class QToolBar;

class HelpViewer : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget *parent = nullptr);

    // Shows the window on the contents page (the top) of the HTML file at path. Returns
    // false with the reason, leaving the window as it was, when the file cannot be read.
    bool showContents(const QString &path, QString *reason);

    // Places the window the first time it is shown.
    void setPlacement(std::function<void(QWidget &)> place) { m_place = std::move(place); }

    // Selects the next (or previous) place holding text, going round the page; returns
    // whether there is one. The find bar's buttons and keys do this.
    bool find(const QString &text, bool backward = false);

    QTextBrowser *browser() const { return m_browser; }
    QAction *backAction() const { return m_back; }
    QAction *forwardAction() const { return m_forward; }
    QAction *contentsAction() const { return m_contents; }
    QAction *findAction() const { return m_find; }
    QToolBar *findBar() const { return m_findBar; }
    QLineEdit *findField() const { return m_findField; }
    QAction *notFoundLabel() const { return m_notFound; }

private:
    void buildFindBar();
    void findFromField(bool backward);
    void showMatch();

    QTextBrowser *m_browser = nullptr;
    QAction *m_back = nullptr;
    QAction *m_forward = nullptr;
    QAction *m_contents = nullptr;
    QAction *m_find = nullptr;
    QToolBar *m_findBar = nullptr;
    QLineEdit *m_findField = nullptr;
    QAction *m_notFound = nullptr; // the "Not found" label in the find bar
    std::function<void(QWidget &)> m_place;
    bool m_placed = false;
};
