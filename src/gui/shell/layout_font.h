#pragma once
// The fonts the window layouts name ("Arial Unicode MS", "Tahoma"), which a Linux desktop seldom
// has: the named family first, then free families of like metrics.

#include <QFont>
#include <QString>

namespace zorvant {

QFont LayoutFont(const QString& family, int pixelSize, bool bold = false);

}  // namespace zorvant
