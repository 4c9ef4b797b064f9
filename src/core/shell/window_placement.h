#pragma once
// Where the main window opens. It has no taskbar button and no title bar: a window stored wholly
// off the screens (another monitor layout, a hand-edited position) could never be reached again.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace zorvant {

// The position for a window of `size` stored at `stored`, given the available area of each
// screen. A window that touches any screen's area stays exactly where it was stored, edges
// beyond the screen included; one that touches none is moved onto the nearest screen, as little
// as it takes to lie wholly inside it (its top-left corner inside when it is the larger). With no
// screens the stored position stands. Any 32-bit position is taken: the window's far edges may
// lie beyond the 32-bit range.
QPoint PlaceOnScreens(QPoint stored, QSize size, const QList<QRect>& availableAreas);

}  // namespace zorvant
