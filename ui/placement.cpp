#include "ui/placement.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

// The frame's decoration around the client area.
QMargins decoration(const QWidget &window)
{
    const QRect client = window.geometry();
    const QRect frame = window.frameGeometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
            frame.right() - client.right(), frame.bottom() - client.bottom()};
}

constexpr int Gap = 8;

qint64 area(const QRect &r)
{
    return r.isEmpty() ? 0 : qint64(r.width()) * r.height();
}

qint64 covered(const QRect &placed, const QList<QRect> &windows)
{
    qint64 total = 0;
    for (const QRect &w : windows)
        total += area(placed.intersected(w));
    return total;
}

// The window on each side of beside: the room there, as much of size as fits in it, and the
// window aligned with beside's top or left edge, as far as the room allows. Sides without room
// for minimum give nothing.
QList<QRect> sidesOf(const QRect &beside, QSize size, QSize minimum, const QRect &screen)
{
    const QRect rooms[] = {
        QRect(QPoint(beside.right() + 1 + Gap, screen.top()), screen.bottomRight()),
        QRect(QPoint(screen.left(), beside.bottom() + 1 + Gap), screen.bottomRight()),
        QRect(screen.topLeft(), QPoint(beside.left() - 1 - Gap, screen.bottom())),
        QRect(screen.topLeft(), QPoint(screen.right(), beside.top() - 1 - Gap)),
    };
    QList<QRect> sides;
    for (const QRect &room : rooms) {
        if (room.width() < minimum.width() || room.height() < minimum.height())
            continue;
        const QSize fitted = size.boundedTo(room.size());
        // Right or left: level with beside's top; below or above: with its left edge.
        const bool across = room.height() == screen.height();
        QPoint at = across ? QPoint(room.left() == screen.left() ? room.right() + 1 - fitted.width()
                                                                 : room.left(),
                                    beside.top())
                           : QPoint(beside.left(), room.top() == screen.top()
                                                       ? room.bottom() + 1 - fitted.height()
                                                       : room.top());
        sides.append(keptWithin(QRect(at, fitted), room));
    }
    return sides;
}

} // namespace

QRect besideWindows(QSize size, QSize minimum, const QRect &related, const QList<QRect> &avoid,
                    const QList<QRect> &around, const QRect &screen)
{
    size = size.boundedTo(screen.size());
    minimum = minimum.boundedTo(size);
    QList<QRect> candidates = sidesOf(related, size, minimum, screen);
    for (const QList<QRect> *others : {&avoid, &around})
        for (const QRect &other : *others)
            candidates += sidesOf(other, size, minimum, screen);
    // Nowhere beside: where it was asked, kept on the screen.
    candidates.append(keptWithin(QRect(related.topRight() + QPoint(Gap, 0), size), screen));
    // The window it is beside stays in view as the others do.
    QList<QRect> others = around;
    others.prepend(related);
    QRect best;
    auto bestScore = std::make_tuple(std::numeric_limits<qint64>::max(), qint64(0), qint64(0));
    for (const QRect &candidate : candidates) {
        // First over none of avoid, then over the least of around, then the largest.
        const auto score = std::make_tuple(covered(candidate, avoid), covered(candidate, others),
                                           -area(candidate));
        if (score < bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

// The frames of the windows shown, but window's own.
QList<QRect> shownFrames(const QWidget &window, const QList<const QWidget *> &windows)
{
    QList<QRect> frames;
    for (const QWidget *w : windows)
        if (w && w != &window && w->isVisible() && !w->isMinimized())
            frames.append(w->frameGeometry());
    return frames;
}

void placeBeside(QWidget &window, QSize wanted, const QWidget &related,
                 const QList<const QWidget *> &avoid, const QList<const QWidget *> &around,
                 QSize smallest)
{
    const QScreen *screen = related.screen();
    if (!screen)
        screen = window.screen();
    const QMargins frame = window.isVisible() ? decoration(window) : decoration(related);
    const auto shown = [&window](const QList<const QWidget *> &windows) {
        return shownFrames(window, windows);
    };
    const QSize minimum = window.minimumSizeHint()
                              .expandedTo(window.minimumSize())
                              .expandedTo(smallest)
                              .grownBy(frame);
    const QRect placed =
        screen ? besideWindows(wanted.grownBy(frame), minimum, related.frameGeometry(),
                               shown(avoid), shown(around), screen->availableGeometry())
               : QRect(related.frameGeometry().topRight() + QPoint(Gap, 0), wanted.grownBy(frame));
    window.resize(placed.size().shrunkBy(frame).expandedTo(window.minimumSize()));
    window.move(placed.topLeft());
}

void growBeside(QWidget &window, QSize wanted, const QWidget &related,
                const QList<const QWidget *> &avoid, const QList<const QWidget *> &around)
{
    const QRect now = window.frameGeometry();
    const QRect grown(now.topLeft(), wanted.grownBy(decoration(window)));
    const QList<QRect> others = shownFrames(window, avoid + around);
    const QScreen *screen = window.screen();
    if ((!screen || screen->availableGeometry().contains(grown)) &&
        covered(grown, others) <= covered(now, others)) {
        window.resize(wanted);
        return;
    }
    placeBeside(window, wanted, related, avoid, around);
}

QRect keptWithin(const QRect &frame, const QRect &screen)
{
    const QSize size = frame.size().boundedTo(screen.size());
    const int left = std::clamp(frame.left(), screen.left(), screen.right() + 1 - size.width());
    const int top = std::clamp(frame.top(), screen.top(), screen.bottom() + 1 - size.height());
    return {QPoint(left, top), size};
}

void placeOnScreenOf(QWidget &window, QPoint topLeft, QSize wanted, const QWidget &anchor)
{
    const QScreen *screen = anchor.screen();
    if (!screen)
        screen = window.screen();
    const QMargins frame = window.isVisible() ? decoration(window) : decoration(anchor);
    QRect placed(topLeft, wanted.grownBy(frame));
    if (screen)
        placed = keptWithin(placed, screen->availableGeometry());
    window.resize(placed.size().shrunkBy(frame).expandedTo(window.minimumSize()));
    window.move(placed.topLeft());
}

void showRestored(QWidget &window, bool activate)
{
    // Without this a window manager gives a newly mapped window the focus, and the keys typed
    // next go to it instead of the window that asked for it to be shown.
    window.setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    if (window.isMinimized())
        window.showNormal();
    else
        window.show();
    window.raise();
    if (activate)
        window.activateWindow();
}
