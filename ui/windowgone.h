// Notices that a window's X11 window was destroyed from outside the program (XDestroyWindow
// by another client), which Qt does not report: the widget would stay, unseen, and the
// program run on with no window.
#pragma once

#include <QAbstractNativeEventFilter>

#include <functional>

class QWidget;

class WindowGoneFilter : public QAbstractNativeEventFilter {
public:
    // gone runs once window's native window has been destroyed by someone else. Installs
    // itself on the application where the platform is X11; elsewhere it does nothing.
    WindowGoneFilter(QWidget *window, std::function<void()> gone);
    ~WindowGoneFilter() override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    quint32 m_window = 0;
    std::function<void()> m_gone;
};
