// morvane: the calculator window.
#include "form1.h"
#include "startup.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("morvane"));
    QApplication::setApplicationDisplayName(QStringLiteral("MRV98"));
    QApplication::setApplicationVersion(QStringLiteral(MORVANE_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.morvane.morvane"));

    const StartupOptions options =
        parseStartup(QApplication::arguments(), qEnvironmentVariable("MORVANE_HELP_FILE"),
                     QApplication::applicationDirPath());
    if (!options.error.isEmpty()) {
        std::fprintf(stderr, "morvane: %s\n", qPrintable(options.error));
        return 2;
    }

    // Creates the output window and the about box, both hidden.
    TForm1 Form1(options.helpFile);
    installFirstPaintProbe(&Form1);
    Form1.show();
    return QApplication::exec();
}
