#pragma once
// Icons drawn when they are first looked at rather than when they are made: the menu's pictures
// wait for the menu's first opening, and the program icon draws only the sizes asked for.

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <functional>

namespace zorvant {

// The icon `make` returns, made at its first use and kept from then on. `sizes` holds blank
// pixmaps of the made icon's sizes: it answers what size the icon is without making it (a menu
// lays out its rows long before it is first opened).
QIcon MadeOnFirstUse(std::function<QIcon()> make, QIcon sizes);

// An icon offered at `sizes` (square), each drawn by `draw` when asked for and not kept: a large
// size is needed only now and then (the window manager takes the window's icons once).
QIcon DrawnAtEachUse(QList<int> sizes, std::function<QPixmap(int size)> draw);

}  // namespace zorvant
