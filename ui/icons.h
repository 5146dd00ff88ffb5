// Pictures of the buttons and the program: the desktop theme's where it has one, the
// program's own otherwise.
#pragma once

#include <QIcon>

// The icon of resource name under :/morvane/icons/ (without ".svg"), preferring the theme's
// themeName when given.
QIcon buttonIcon(const char *name, const char *themeName = nullptr);

// The program's icon.
QIcon applicationIcon();
