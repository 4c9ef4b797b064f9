#include "gui/shell/platform_choice.h"

#include <xcb/xcb.h>

#include <QStringList>

namespace zorvant {
namespace {

bool XServerAnswers(const QByteArray& display) {
    xcb_connection_t* connection =
        xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

}  // namespace

PlatformEnvironment CurrentPlatformEnvironment(int argc, char* argv[]) {
    PlatformEnvironment environment{{},
                                    qgetenv("QT_QPA_PLATFORM"),
                                    qgetenv("XDG_SESSION_TYPE"),
                                    qgetenv("WAYLAND_DISPLAY"),
                                    qgetenv("DISPLAY")};
    for (int i = 0; i < argc; ++i) environment.arguments.append(QString::fromLocal8Bit(argv[i]));
    return environment;
}

void PreferX11OnWayland(int argc, char* argv[]) {
    const auto xServerReachable = [] { return XServerAnswers({}); };
    if (ShouldRunOnX11(CurrentPlatformEnvironment(argc, argv), xServerReachable)) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

std::optional<QString> DisplayProblem(const PlatformEnvironment& environment) {
    if (!WillRunOnX11(environment)) return std::nullopt;
    const QByteArray display = X11DisplayName(environment);
    if (display.isEmpty()) {
        return QStringLiteral(
            "cannot open the display (DISPLAY is not set); run it inside a desktop session");
    }
    if (XServerAnswers(display)) return std::nullopt;
    return QStringLiteral("cannot open the display \"%1\"; run it inside a desktop session")
        .arg(QString::fromLocal8Bit(display));
}

}  // namespace zorvant
