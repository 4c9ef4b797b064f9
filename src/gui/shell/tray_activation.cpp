/*
 * Asks the session bus anew at every call, so the answer can change during a run.
 */
#include "gui/shell/tray_activation.h"

#include "gui/shell/tray_host_watch.h"

namespace zorvant {

QSystemTrayIcon::ActivationReason TrayToggleActivation() {
    return StatusNotifierHostRegistered() ? QSystemTrayIcon::Trigger : QSystemTrayIcon::DoubleClick;
}

}  // namespace zorvant
