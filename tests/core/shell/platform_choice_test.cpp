#include "core/shell/platform_choice.h"

#include <gtest/gtest.h>

namespace zorvant {
namespace {

TEST(PlatformChoice, AWaylandSessionWithAnXServerRunsOnX11UnlessTheUserChose) {
    const QStringList plain{"zorvant"};
    const struct {
        const char* why;
        PlatformEnvironment environment;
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
        bool asked = false;
        const bool x11 = ShouldRunOnX11(row.environment, [&] {
            asked = true;
            return row.reachable;
        });
        EXPECT_EQ(x11, row.x11) << row.why;
        EXPECT_EQ(asked, row.asked) << row.why;
    }
}

}  // namespace
}  // namespace zorvant
