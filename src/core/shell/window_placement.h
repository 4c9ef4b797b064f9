#pragma once
// Where the main window opens. It has no taskbar button and no title bar: a window stored wholly
// off the screens (another monitor layout, a hand-edited position) could never be reached again.

#include <QList>
#include <QPoint>
#include <QRect>

namespace zorvant {

// The position for a window stored at `stored` (its size included), given the available area of
// each screen. A window that touches any screen's area stays exactly where it was stored, edges
// beyond the screen included; one that touches none is moved onto the nearest screen, as little
// as it takes to lie wholly inside it (its top-left corner inside when it is the larger). With no
// screens the stored position stands.
QPoint PlaceOnScreens(const QRect& stored, const QList<QRect>& availableAreas);

}  // namespace zorvant
