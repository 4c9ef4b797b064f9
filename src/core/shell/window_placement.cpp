#include "core/shell/window_placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace zorvant {
namespace {

// The placement is worked out in 64 bits: a window stored near the end of the 32-bit range
// reaches beyond it, and the distances between far corners do not fit 32 bits either.

// A range of pixels [first, last].
struct Span {
    std::int64_t first;
    std::int64_t last;
};

Span SpanOf(int start, int length) {
    return {start, std::int64_t(start) + length - 1};
}

// Gap between two ranges; 0 when they overlap.
std::int64_t Gap(Span a, Span b) {
    if (a.last < b.first) return b.first - a.last;
    if (b.last < a.first) return a.first - b.last;
    return 0;
}

// The start of a range of `length` inside `area`: moved in as little as it takes, the area's
// start winning when the length does not fit.
int Inside(Span range, std::int64_t length, Span area) {
    return int(std::max(area.first, std::min(range.first, area.last + 1 - length)));
}

}  // namespace

QPoint PlaceOnScreens(QPoint stored, QSize size, const QList<QRect>& availableAreas) {
    const Span columns = SpanOf(stored.x(), size.width());
    const Span rows = SpanOf(stored.y(), size.height());
    const QRect* nearest = nullptr;
    // Squared distances of up to twice (2^32)^2 exceed 64 bits: compared as doubles, whose error
    // there stays far below a pixel.
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (const QRect& area : availableAreas) {
        if (area.isEmpty()) continue;
        const double dx = double(Gap(columns, SpanOf(area.x(), area.width())));
        const double dy = double(Gap(rows, SpanOf(area.y(), area.height())));
        if (dx == 0 && dy == 0) return stored;  // on this screen
        const double distance = dx * dx + dy * dy;
        if (distance < nearestDistance) {
            nearestDistance = distance;
            nearest = &area;
        }
    }
    if (nearest == nullptr) return stored;
    return {Inside(columns, size.width(), SpanOf(nearest->x(), nearest->width())),
            Inside(rows, size.height(), SpanOf(nearest->y(), nearest->height()))};
}

}  // namespace zorvant
