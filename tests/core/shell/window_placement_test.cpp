#include "core/shell/window_placement.h"

#include <gtest/gtest.h>

#include <limits>

namespace zorvant {
namespace {

constexpr QSize kWindow{421, 183};

// A window any part of which lies on a screen stays exactly where it was stored; one that lies
// on none moves onto the nearest screen, as little as it takes.
TEST(WindowPlacement, OnAScreenItStaysOffEveryScreenItMovesOntoTheNearest) {
    // Two screens side by side, the right one lower down.
    const QList<QRect> screens{{0, 0, 1280, 800}, {1280, 200, 1920, 1050}};
    const struct {
        QPoint stored;
        QPoint placed;
    } table[] = {
        {{100, 80}, {100, 80}},       {{-300, 120}, {-300, 120}},  // partly off the left edge
        {{-420, -182}, {-420, -182}},                              // one pixel left on the screen
        {{1100, 700}, {1100, 700}},                                // across both screens
        {{2900, 1100}, {2900, 1100}},                              // on the second screen only
        {{1280, 100}, {1280, 100}},    // its lower rows over the second screen
        {{-421, 100}, {0, 100}},       // just off the left edge: moved in, height kept
        {{-5000, -5000}, {0, 0}},      // far up and left: the first screen's corner
        {{100, 65535}, {1280, 1067}},  // Ust=$FFFF under the second screen
        {{100, 900}, {100, 617}},      // below the first, nearer to it than to the second
        {{5000, 300}, {2779, 300}},    // right of the second
        {{1000, -400}, {859, 0}},      // above the first
        {{1300, 0}, {1300, 200}},      // in the corner between them: the second is nearer
    };
    for (const auto& row : table) {
        EXPECT_EQ(PlaceOnScreens(row.stored, kWindow, screens), row.placed)
            << row.stored.x() << "," << row.stored.y();
    }
}

// Any 32-bit position may be stored (a hand-edited file): the rule holds at the extremes too.
TEST(WindowPlacement, TheNearestScreenRuleHoldsForExtremePositions) {
    const QList<QRect> screens{{0, 0, 1280, 800}, {1280, 200, 1920, 1050}};
    constexpr int kLowest = std::numeric_limits<int>::min();
    constexpr int kHighest = std::numeric_limits<int>::max();
    const struct {
        QPoint stored;
        QPoint placed;
    } table[] = {
        {{kLowest, kLowest}, {0, 0}},
        {{kLowest, 100}, {0, 100}},
        {{100, kLowest}, {100, 0}},
        {{kLowest, 1000}, {0, 617}},  // level with both screens' rows: the first is nearer
        {{kHighest, kHighest}, {2779, 1067}},
        {{kHighest, 300}, {2779, 300}},
        {{300, kHighest}, {1280, 1067}},  // below the first, but the second reaches lower
        {{kLowest, kHighest}, {0, 617}},
        {{kHighest, kLowest}, {2779, 200}},  // the second is further up, but so much nearer across
        {{kHighest - 420, 100}, {2779, 200}},  // its last column the last of the range
    };
    for (const auto& row : table) {
        EXPECT_EQ(PlaceOnScreens(row.stored, kWindow, screens), row.placed)
            << row.stored.x() << "," << row.stored.y();
    }
}

TEST(WindowPlacement, AScreenSmallerThanTheWindowTakesItsTopLeftCorner) {
    EXPECT_EQ(PlaceOnScreens({900, 900}, kWindow, {{0, 0, 320, 120}}), QPoint(0, 0));
}

TEST(WindowPlacement, WithoutScreensTheStoredPositionStands) {
    EXPECT_EQ(PlaceOnScreens({5000, 5000}, kWindow, {}), QPoint(5000, 5000));
    EXPECT_EQ(PlaceOnScreens({5000, 5000}, kWindow, {QRect()}), QPoint(5000, 5000));
}

}  // namespace
}  // namespace zorvant
