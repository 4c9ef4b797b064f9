#include "gui/shell/platform_choice.h"

#include <xcb/xcb.h>

#include <QString>
#include <QStringList>

#include "core/shell/platform_choice.h"

namespace zorvant {

void PreferX11OnWayland(int argc, char* argv[]) {
    PlatformEnvironment environment{{},
                                    qgetenv("QT_QPA_PLATFORM"),
                                    qgetenv("XDG_SESSION_TYPE"),
                                    qgetenv("WAYLAND_DISPLAY"),
                                    qgetenv("DISPLAY")};
    for (int i = 0; i < argc; ++i) environment.arguments.append(QString::fromLocal8Bit(argv[i]));
    const auto xServerReachable = [] {
        xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
        const bool reachable = xcb_connection_has_error(connection) == 0;
        xcb_disconnect(connection);
        return reachable;
    };
    if (ShouldRunOnX11(environment, xServerReachable)) qputenv("QT_QPA_PLATFORM", "xcb");
}

}  // namespace zorvant
