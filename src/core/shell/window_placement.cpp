#include "core/shell/window_placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zorvant {
namespace {

// Gap between two ranges [a0, a1] and [b0, b1] of pixels; 0 when they overlap.
std::int64_t Gap(int a0, int a1, int b0, int b1) {
    if (a1 < b0) return std::int64_t(b0) - a1;
    if (b1 < a0) return std::int64_t(a0) - b1;
    return 0;
}

// Squared distance between the nearest pixels of two rectangles.
std::int64_t SquaredDistance(const QRect& a, const QRect& b) {
    const std::int64_t dx = Gap(a.left(), a.right(), b.left(), b.right());
    const std::int64_t dy = Gap(a.top(), a.bottom(), b.top(), b.bottom());
    return dx * dx + dy * dy;
}

// The start of a length inside a range: moved in as little as it takes, the range's start
// winning when the length does not fit.
int Inside(int start, int length, int rangeStart, int rangeLength) {
    return std::max(rangeStart, std::min(start, rangeStart + rangeLength - length));
}

}  // namespace

QPoint PlaceOnScreens(const QRect& stored, const QList<QRect>& availableAreas) {
    const QRect* nearest = nullptr;
    std::int64_t nearestDistance = std::numeric_limits<std::int64_t>::max();
    for (const QRect& area : availableAreas) {
        if (area.isEmpty()) continue;
        if (area.intersects(stored)) return stored.topLeft();
        const std::int64_t distance = SquaredDistance(stored, area);
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &area;
        }
    }
    if (nearest == nullptr) return stored.topLeft();
    return {Inside(stored.x(), stored.width(), nearest->x(), nearest->width()),
            Inside(stored.y(), stored.height(), nearest->y(), nearest->height())};
}

}  // namespace zorvant
