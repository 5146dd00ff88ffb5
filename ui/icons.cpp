#include "icons.h"

#include <QFile>

QIcon buttonIcon(const char *name, const char *themeName)
{
    const QIcon own(QStringLiteral(":/morvane/icons/%1.svg").arg(QLatin1String(name)));
    return themeName ? QIcon::fromTheme(QLatin1String(themeName), own) : own;
}

QIcon applicationIcon()
{
    const QString own = QStringLiteral(":/morvane/org.morvane.morvane.svg");
    return QIcon::fromTheme(QStringLiteral("org.morvane.morvane"),
                            QFile::exists(own) ? QIcon(own) : buttonIcon("calculator"));
}
