#pragma once
// Runs the program on X11 on a Wayland session that has an X server too; see
// core/shell/platform_choice.h for why.

namespace zorvant {

// Call before the application is created: sets QT_QPA_PLATFORM for Qt when X11 is the choice.
void PreferX11OnWayland(int argc, char* argv[]);

}  // namespace zorvant
