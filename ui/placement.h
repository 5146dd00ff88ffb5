// Where the program's windows open: wholly on the screen that holds the calculator, and back
// from the task bar when they are asked for again. Qt only; knows nothing of the calculator.
#pragma once

#include <QList>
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

// Where a window of frame size goes beside related on screen, wholly on it: to related's right,
// below it, to its left or above it, or beside one of avoid or around, aligned with the window it
// is beside; on the side where it covers none of avoid and as little of related and around as may
// be, first at its full size, then made smaller to fit the room there, down to minimum. Only when
// no side has room for minimum does it cover avoid, as little as may be.
QRect besideWindows(QSize size, QSize minimum, const QRect &related, const QList<QRect> &avoid,
                    const QList<QRect> &around, const QRect &screen);

// Places window (a top-level window) so that its frame is beside related's on the screen that
// holds related, as besideWindows places it, never over avoid (the calculator, the window that
// opened it) while there is room, and over as little of around (the other windows shown) as may
// be; wanted is its client size, smallest the least it may be made (its minimum size when
// empty). A window of avoid or around not shown is left out.
void placeBeside(QWidget &window, QSize wanted, const QWidget &related,
                 const QList<const QWidget *> &avoid, const QList<const QWidget *> &around,
                 QSize smallest = {});

// Gives window (shown) the client size wanted: in place where its grown frame is on the screen
// and covers no more of avoid and around than it did; otherwise placed again, as placeBeside
// places it beside related.
void growBeside(QWidget &window, QSize wanted, const QWidget &related,
                const QList<const QWidget *> &avoid, const QList<const QWidget *> &around);

// Shows window, restored if it was minimized, and raised; given the focus when activate.
void showRestored(QWidget &window, bool activate = true);
