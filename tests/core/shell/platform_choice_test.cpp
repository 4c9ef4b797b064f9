/*
 * Checks the choice between X11 and Wayland and the display or socket that goes with it, using
 * tables of made-up environments. Each row fills a PlatformEnvironment by hand, so the cases set
 * no environment variables and open no display. The first test passes a callback in place of the
 * real attempt to reach the X server and records whether it was called. The other two compare
 * platform lists, display names and socket paths with the expected values.
 */
#include "core/shell/platform_choice.h"

#include <gtest/gtest.h>

namespace zorvant {
namespace {

TEST(PlatformChoice, AWaylandSessionWithAnXServerRunsOnX11UnlessTheUserChose) {
    const QStringList plain{"zorvant"};
    const struct {
        const char* why;
        // Filled by position: command line, QT_QPA_PLATFORM, session type, WAYLAND_DISPLAY,
        // DISPLAY. A sixth value, the runtime folder, is left out here, so reordering the members
        // would silently change what the rows mean.
        PlatformEnvironment environment;
        // What the callback answers if called. Rows that expect no call say true, so their x11 of
        // false cannot come from a failed attempt.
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
        // Reset for each row, or one call would count for all later rows.
        bool asked = false;
        const bool x11 = ShouldRunOnX11(row.environment, [&] {
            asked = true;
            return row.reachable;
        });
        EXPECT_EQ(x11, row.x11) << row.why;
        EXPECT_EQ(asked, row.asked) << row.why;
    }
}

// Which platforms Qt tries: where it may take X11 the program first checks that the display
// answers, and where it may take Wayland that the compositor's socket does.
TEST(PlatformChoice, WhichPlatformsQtTriesAndWhichDisplayItOpens) {
    const QStringList plain{"zorvant"};
    const QStringList x11{"xcb"};
    const QStringList waylandThenX11{"wayland", "xcb"};
    const struct {
        const char* why;
        PlatformEnvironment environment;
        // Compared in order: "xcb;wayland" must give xcb first, the reverse of waylandThenX11. The
        // command line wins over the variable: "--platform vnc" with QT_QPA_PLATFORM=xcb gives
        // only vnc.
        QStringList platforms;
        const char* display;
    } table[] = {
        {"nothing chosen, no Wayland session", {plain, "", "", "", ":0"}, x11, ":0"},
        {"no display at all", {plain, "", "tty", "", ""}, x11, ""},
        {"an X11 session", {plain, "", "x11", "", ":1"}, x11, ":1"},
        {"QT_QPA_PLATFORM=xcb on Wayland", {plain, "xcb", "wayland", "wayland-0", ""}, x11, ""},
        {"a Wayland session", {plain, "", "wayland", "wayland-0", ":0"}, waylandThenX11, ":0"},
        {"a Wayland socket alone", {plain, "", "", "wayland-1", ""}, waylandThenX11, ""},
        {"QT_QPA_PLATFORM=offscreen", {plain, "offscreen", "", "", ""}, {"offscreen"}, ""},
        {"a list of platforms", {plain, "xcb;wayland", "", "", ":0"}, {"xcb", "wayland"}, ":0"},
        {"a list of none", {plain, ";;", "", "", ":0"}, {}, ":0"},
        {"-platform xcb", {{"zorvant", "-platform", "xcb"}, "wayland", "", "", ":0"}, x11, ":0"},
        {"--platform vnc", {{"zorvant", "--platform", "vnc"}, "xcb", "", "", ":0"}, {"vnc"}, ":0"},
        {"-display", {{"zorvant", "-display", ":7"}, "", "", "", ":0"}, x11, ":7"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(PlatformsQtTries(row.environment), row.platforms) << row.why;
        EXPECT_EQ(X11DisplayName(row.environment), row.display) << row.why;
        // Asked for xcb in every row, even where xcb is not among the platforms, so it must agree
        // with X11DisplayName throughout.
        EXPECT_EQ(DisplayNameOn("xcb", row.environment), row.display) << row.why;
    }
    // Names both a Wayland and an X11 display, so the answers below depend on the platform asked
    // for; offscreen gets neither.
    const PlatformEnvironment wayland{{"zorvant"}, "", "wayland", "wayland-1", ":0"};
    EXPECT_EQ(DisplayNameOn("wayland", wayland), "wayland-1");
    EXPECT_EQ(DisplayNameOn("wayland", {{"zorvant"}, "", "wayland", "", ""}), "wayland-0");
    EXPECT_EQ(DisplayNameOn("offscreen", wayland), "");
}

// A Wayland client finds its compositor's socket in the runtime folder, or where a path says.
TEST(PlatformChoice, TheWaylandSocketLiesInTheRuntimeFolderUnlessAPathIsGiven) {
    const QStringList plain{"zorvant"};
    const struct {
        const char* why;
        PlatformEnvironment environment;
        // A bare name is joined to the runtime folder, and wayland-0 stands in when none is given.
        // An absolute path ignores the folder; a name without a folder gives an empty result.
        const char* socket;
    } table[] = {
        {"a name", {plain, "", "wayland", "wayland-1", "", "/run/user/7"}, "/run/user/7/wayland-1"},
        {"no name", {plain, "", "wayland", "", "", "/run/user/7"}, "/run/user/7/wayland-0"},
        {"a path", {plain, "", "", "/tmp/compositor", "", "/run/user/7"}, "/tmp/compositor"},
        {"no runtime folder", {plain, "", "wayland", "wayland-1", "", ""}, ""},
    };
    for (const auto& row : table) {
        EXPECT_EQ(WaylandSocketPath(row.environment), row.socket) << row.why;
    }
}

}  // namespace
}  // namespace zorvant
