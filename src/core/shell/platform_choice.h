#pragma once
// Which windowing platform the program asks Qt for. On a Wayland session Qt runs a program as a
// Wayland client when its Wayland platform is installed, and no Wayland client may place its own
// window or keep it above the others: the stored position and "always on top" would be lost.
// Where an X server is reachable as well (XWayland), the program runs on X11 instead.

#include <QByteArray>
#include <QStringList>
#include <functional>

namespace zorvant {

// What the choice depends on: the command line and the session's variables.
struct PlatformEnvironment {
    QStringList arguments;       // the program's name first
    QByteArray qpaPlatform;      // QT_QPA_PLATFORM
    QByteArray sessionType;      // XDG_SESSION_TYPE
    QByteArray waylandDisplay;   // WAYLAND_DISPLAY
    QByteArray display;          // DISPLAY
    QByteArray runtimeDir = {};  // XDG_RUNTIME_DIR, where a Wayland compositor's socket lies
};

// True when the program should run on X11 although Qt would take Wayland: on a Wayland session,
// when the user has chosen no platform (QT_QPA_PLATFORM, -platform) and `xServerReachable`
// confirms the X server that DISPLAY names. It is asked only when all else holds.
bool ShouldRunOnX11(const PlatformEnvironment& environment,
                    const std::function<bool()>& xServerReachable);

// The platforms Qt will try, in its order, the first that starts being taken: the one named on
// the command line, else those QT_QPA_PLATFORM lists (split at ";"), else Wayland and then X11
// ("wayland", "xcb") on a Wayland session, else X11. Qt ends the program with an abort when none
// starts, so the program looks first. Empty when QT_QPA_PLATFORM holds nothing but separators.
QStringList PlatformsQtTries(const PlatformEnvironment& environment);

// The X display the program would open: "-display NAME" on the command line, else DISPLAY.
QByteArray X11DisplayName(const PlatformEnvironment& environment);

// The socket of the Wayland compositor a Wayland client would reach: WAYLAND_DISPLAY when it is
// a path, else that name (wayland-0 by default) in the runtime folder; empty without a runtime
// folder.
QByteArray WaylandSocketPath(const PlatformEnvironment& environment);

// The name of the display the program runs on, given Qt's platform ("xcb", "wayland"); empty
// on a platform without one.
QByteArray DisplayNameOn(const QString& platform, const PlatformEnvironment& environment);

}  // namespace zorvant
