// Where the program's windows open: wholly on the screen that holds the calculator, and back
// from the task bar when they are asked for again. Qt only; knows nothing of the calculator.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

// frame moved into screen, and made smaller where it is larger than screen.
QRect keptWithin(const QRect &frame, const QRect &screen);

// Gives window (a top-level window) the client size wanted and puts its frame's top left
// corner at topLeft, then moves and shrinks it so that its whole frame lies in the available
// area of the screen that holds anchor. Before window is first shown its frame is taken to be
// as wide as anchor's.
void placeOnScreenOf(QWidget &window, QPoint topLeft, QSize wanted, const QWidget &anchor);

// Shows window, restored if it was minimized, and raised; given the focus when activate.
void showRestored(QWidget &window, bool activate = true);
