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
    QStringList arguments;      // the program's name first
    QByteArray qpaPlatform;     // QT_QPA_PLATFORM
    QByteArray sessionType;     // XDG_SESSION_TYPE
    QByteArray waylandDisplay;  // WAYLAND_DISPLAY
    QByteArray display;         // DISPLAY
};

// True when the program should run on X11 although Qt would take Wayland: on a Wayland session,
// when the user has chosen no platform (QT_QPA_PLATFORM, -platform) and `xServerReachable`
// confirms the X server that DISPLAY names. It is asked only when all else holds.
bool ShouldRunOnX11(const PlatformEnvironment& environment,
                    const std::function<bool()>& xServerReachable);

// True when Qt will surely run the program on X11: the platform named on the command line or in
// QT_QPA_PLATFORM is X11 alone, or none is named outside a Wayland session (X11 is Qt's default
// there). Qt ends the program with an abort when it cannot open that display, so the program
// looks first.
bool WillRunOnX11(const PlatformEnvironment& environment);

// The X display the program would open: "-display NAME" on the command line, else DISPLAY.
QByteArray X11DisplayName(const PlatformEnvironment& environment);

// The name of the display the program runs on, given Qt's platform ("xcb", "wayland"); empty
// on a platform without one.
QByteArray DisplayNameOn(const QString& platform, const PlatformEnvironment& environment);

}  // namespace zorvant
