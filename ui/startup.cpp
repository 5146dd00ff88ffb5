#include "startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>

#include <cstdio>

QString defaultHelpFile(const QString &applicationDirPath)
{
    return QDir::cleanPath(applicationDirPath + QStringLiteral("/../share/morvane/Mrv98.html"));
}

StartupOptions parseStartup(const QStringList &arguments, const QString &environmentHelpFile,
                            const QString &applicationDirPath)
{
    StartupOptions options;
    QString fromArguments;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == u"--help-file") {
            if (i + 1 >= arguments.size()) {
                options.error = QCoreApplication::translate("Startup", "--help-file needs a path");
                return options;
            }
            fromArguments = arguments[++i];
        } else if (argument.startsWith(u"--help-file=")) {
            fromArguments = argument.mid(12);
        } else {
            options.error =
                QCoreApplication::translate("Startup", "unknown argument '%1'; usage: morvane "
                                                       "[--help-file PATH]")
                    .arg(argument);
            return options;
        }
    }
    if (!fromArguments.isEmpty())
        options.helpFile = QDir::current().absoluteFilePath(fromArguments);
    else if (!environmentHelpFile.isEmpty())
        options.helpFile = QDir::current().absoluteFilePath(environmentHelpFile);
    else
        options.helpFile = defaultHelpFile(applicationDirPath);
    return options;
}

namespace {

// VmHWM of this process: a parent's counters would include the parent's own memory.
long peakResidentKib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

class FirstPaintProbe : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // After the paint event has been handled, so the window is really painted.
            QTimer::singleShot(0, [] {
                std::printf("painted peak-resident-kib=%ld\n", peakResidentKib());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_seen = false;
};

} // namespace

void installFirstPaintProbe(QWidget *window)
{
    if (qEnvironmentVariableIsEmpty("MORVANE_REPORT_FIRST_PAINT"))
        return;
    window->installEventFilter(new FirstPaintProbe(window));
}
