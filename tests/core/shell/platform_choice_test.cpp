/*
 * Checks how the platform is settled from the command line, QT_QPA_PLATFORM, the session type and
 * the two display names. The first test hands ShouldRunOnX11 a callback in place of a real
 * connection attempt, so no X server is needed. The second feeds such environments to
 * WillRunOnX11, X11DisplayName and DisplayNameOn. Both walk tables of independent rows, and a
 * failure prints the row's label.
 */
#include "core/shell/platform_choice.h"

#include <gtest/gtest.h>

namespace zorvant {
namespace {

TEST(PlatformChoice, AWaylandSessionWithAnXServerRunsOnX11UnlessTheUserChose) {
    const QStringList plain{"zorvant"};
    const struct {
        const char* why;
        // The initialisers go by position: arguments, QT_QPA_PLATFORM, session type,
        // WAYLAND_DISPLAY, X display. The last four all take string literals, so swapped values
        // would still compile.
        PlatformEnvironment environment;
        // What the callback answers; it has no effect in rows where asked is false.
        bool reachable;
        bool x11;
        bool asked;  // whether the X server had to be tried
    } table[] = {
        {"Wayland session with XWayland",
         {plain, "", "wayland", "wayland-0", ":0"},
         true,
         true,
         true},
        {"session type in capitals", {plain, "", "Wayland", "", ":0"}, true, true, true},
        {"only WAYLAND_DISPLAY tells", {plain, "", "", "wayland-0", ":1"}, true, true, true},
        {"the X server does not answer",
         {plain, "", "wayland", "wayland-0", ":0"},
         false,
         false,
         true},
        {"no X server named", {plain, "", "wayland", "wayland-0", ""}, true, false, false},
        {"an X11 session", {plain, "", "x11", "", ":0"}, true, false, false},
        {"a text console", {plain, "", "tty", "", ""}, true, false, false},
        {"QT_QPA_PLATFORM chosen",
         {plain, "wayland", "wayland", "wayland-0", ":0"},
         true,
         false,
         false},
        {"-platform chosen",
         {{"zorvant", "-platform", "wayland"}, "", "wayland", "wayland-0", ":0"},
         true,
         false,
         false},
        {"--platform chosen",
         {{"zorvant", "--platform", "offscreen"}, "", "wayland", "wayland-0", ":0"},
         true,
         false,
         false},
    };
    for (const auto& row : table) {
        // Reset for each row, so an earlier call cannot count for a later one.
        bool asked = false;
        const bool x11 = ShouldRunOnX11(row.environment, [&] {
            asked = true;
            return row.reachable;
        });
        EXPECT_EQ(x11, row.x11) << row.why;
        // The result alone cannot tell a refused connection from one never tried: both give false,
        // but only the first sets asked.
        EXPECT_EQ(asked, row.asked) << row.why;
    }
}

// Where Qt will surely take X11 the program first checks that the display answers; where it
// may take another platform, that platform's own checks stand.
TEST(PlatformChoice, WhenQtWillRunOnX11AndWhichDisplayItOpens) {
    const QStringList plain{"zorvant"};
    const struct {
        const char* why;
        PlatformEnvironment environment;
        // A platform argument outranks QT_QPA_PLATFORM: "-platform xcb" gives true although the
        // variable says wayland.
        bool x11;
        const char* display;
    } table[] = {
        {"nothing chosen, no Wayland session", {plain, "", "", "", ":0"}, true, ":0"},
        {"no display at all", {plain, "", "tty", "", ""}, true, ""},
        {"an X11 session", {plain, "", "x11", "", ":1"}, true, ":1"},
        {"QT_QPA_PLATFORM=xcb on Wayland", {plain, "xcb", "wayland", "wayland-0", ""}, true, ""},
        {"a Wayland session", {plain, "", "wayland", "wayland-0", ":0"}, false, ":0"},
        {"QT_QPA_PLATFORM=offscreen", {plain, "offscreen", "", "", ""}, false, ""},
        {"a list of platforms", {plain, "xcb;wayland", "", "", ":0"}, false, ":0"},
        {"-platform xcb", {{"zorvant", "-platform", "xcb"}, "wayland", "", "", ":0"}, true, ":0"},
        {"--platform vnc", {{"zorvant", "--platform", "vnc"}, "xcb", "", "", ":0"}, false, ":0"},
        {"-display", {{"zorvant", "-display", ":7"}, "", "", "", ":0"}, true, ":7"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(WillRunOnX11(row.environment), row.x11) << row.why;
        EXPECT_EQ(X11DisplayName(row.environment), row.display) << row.why;
        // Asked about xcb by name, the display is the same even in rows where Qt will not run on
        // X11.
        EXPECT_EQ(DisplayNameOn("xcb", row.environment), row.display) << row.why;
    }
    const PlatformEnvironment wayland{{"zorvant"}, "", "wayland", "wayland-1", ":0"};
    EXPECT_EQ(DisplayNameOn("wayland", wayland), "wayland-1");
    // With WAYLAND_DISPLAY empty, the name falls back to wayland-0.
    EXPECT_EQ(DisplayNameOn("wayland", {{"zorvant"}, "", "wayland", "", ""}), "wayland-0");
    // Offscreen has no display, so the names set in the environment are ignored.
    EXPECT_EQ(DisplayNameOn("offscreen", wayland), "");
}

}  // namespace
}  // namespace zorvant
