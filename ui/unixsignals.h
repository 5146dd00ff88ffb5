// The Unix signals that end a program (SIGTERM, SIGHUP, SIGINT) delivered as a Qt signal in
// the event loop: the handler only writes the number to a socket pair, the rest runs later.
#pragma once

#include <QObject>

class QSocketNotifier;

class EndingSignals : public QObject {
    Q_OBJECT
public:
    // One a program; installs the handlers.
    explicit EndingSignals(QObject *parent = nullptr);
    ~EndingSignals() override;

Q_SIGNALS:
    void received(int signalNumber);

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
};
