#pragma once
// Runs the program on X11 on a Wayland session that has an X server too, and says plainly when
// there is no display to run on; see core/shell/platform_choice.h for why.

#include <QString>
#include <optional>

#include "core/shell/platform_choice.h"

namespace zorvant {

// Call before the application is created: sets QT_QPA_PLATFORM for Qt when X11 is the choice.
void PreferX11OnWayland(int argc, char* argv[]);

// The command line and the session's variables now; read it before the application takes its
// options out of the command line.
PlatformEnvironment CurrentPlatformEnvironment(int argc, char* argv[]);

// Why the program cannot open any display of the platforms Qt will try (X11, Wayland), as a line
// for the user; none when one answers, or when Qt may take a platform the program cannot look
// at first. Call after PreferX11OnWayland.
std::optional<QString> DisplayProblem(const PlatformEnvironment& environment);

}  // namespace zorvant
