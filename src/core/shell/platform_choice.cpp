/*
 * Works out which Qt platform and display apply, using only the arguments and environment values
 * passed in. A platform option on the command line outranks qpaPlatform, which outranks the
 * session type. DisplayNameOn then maps one platform name to the display that platform would
 * connect to.
 */
#include "core/shell/platform_choice.h"

#include <optional>

namespace zorvant {
namespace {

// The value of Qt's option "-NAME VALUE", also written with two hyphens; none when the option
// is not given.
std::optional<QString> QtOption(const QStringList& arguments, const QString& name) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == u'-' + name || arguments[i] == QStringLiteral("--") + name) {
            // An option given last, with no value after it, yields an empty string rather than
            // nullopt, so callers still treat it as given.
            return arguments.value(i + 1);
        }
    }
    return std::nullopt;
}

bool WaylandSession(const PlatformEnvironment& environment) {
    return environment.sessionType.toLower() == "wayland" || !environment.waylandDisplay.isEmpty();
}

QByteArray WaylandDisplayName(const PlatformEnvironment& environment) {
    return environment.waylandDisplay.isEmpty() ? QByteArray("wayland-0")
                                                : environment.waylandDisplay;
}

}  // namespace

bool ShouldRunOnX11(const PlatformEnvironment& environment,
                    const std::function<bool()>& xServerReachable) {
    if (!environment.qpaPlatform.isEmpty() ||
        QtOption(environment.arguments, QStringLiteral("platform"))) {
        return false;  // the user's choice stands
    }
    // The order matters: the server is probed only in a Wayland session that also has an X display
    // name.
    return WaylandSession(environment) && !environment.display.isEmpty() && xServerReachable();
}

QStringList PlatformsQtTries(const PlatformEnvironment& environment) {
    if (const std::optional<QString> named =
            QtOption(environment.arguments, QStringLiteral("platform"))) {
        return {*named};
    }
    if (!environment.qpaPlatform.isEmpty()) {
        // Empty parts are dropped, so "wayland;;xcb" gives two names and ";" alone gives an empty
        // list.
        return QString::fromLocal8Bit(environment.qpaPlatform).split(u';', Qt::SkipEmptyParts);
    }
    if (WaylandSession(environment)) return {QStringLiteral("wayland"), QStringLiteral("xcb")};
    return {QStringLiteral("xcb")};
}

QByteArray X11DisplayName(const PlatformEnvironment& environment) {
    if (const std::optional<QString> named =
            QtOption(environment.arguments, QStringLiteral("display"))) {
        return named->toLocal8Bit();
    }
    return environment.display;
}

QByteArray WaylandSocketPath(const PlatformEnvironment& environment) {
    const QByteArray name = WaylandDisplayName(environment);
    // An absolute name is already the socket's path; otherwise "wayland-0" under /run/user/1000
    // becomes /run/user/1000/wayland-0, and without a runtime folder the result is empty.
    if (name.startsWith('/')) return name;
    if (environment.runtimeDir.isEmpty()) return {};
    return environment.runtimeDir + '/' + name;
}

QByteArray DisplayNameOn(const QString& platform, const PlatformEnvironment& environment) {
    if (platform == QLatin1String("xcb")) return X11DisplayName(environment);
    if (platform == QLatin1String("wayland")) return WaylandDisplayName(environment);
    // Names must match exactly, so a variant such as "wayland-egl" gets an empty display name.
    return {};
}

}  // namespace zorvant
