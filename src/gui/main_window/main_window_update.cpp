// The release check of the main window: quietly each time the window is shown, and on request
// from the popup menu. Both wait for the server's answer; their failures reach the
// application-wide handler and end them where they happened.

#include <QScopedValueRollback>

#include "core/update/update_server.h"
#include "gui/main_window/main_window.h"
#include "gui/update/update_window.h"

namespace zorvant {

// The wait for the answer still runs timers and takes the tray's activations over D-Bus, which
// can show the main window again and so start another check: one check at a time.

void MainWindow::checkForUpdateQuietly() {
    if (releaseCheckRunning_ || updateWindow_ == nullptr) return;
    const QScopedValueRollback running(releaseCheckRunning_, true);
    const ReleaseCheck check = CheckRelease();
    if (check.newer) {
        updateWindow_->offerRelease(check);
        updateWindow_->showTitled(menuCaption(PropertyId::ReleaseCheckItem));
    }
}

void MainWindow::checkForUpdate() {
    if (releaseCheckRunning_ || updateWindow_ == nullptr) return;
    const QScopedValueRollback running(releaseCheckRunning_, true);
    // Before the request, so it holds even when the request fails.
    updateWindow_->followStoredCheckAtStart();
    const ReleaseCheck check = CheckRelease();
    if (check.newer) updateWindow_->offerRelease(check);
    updateWindow_->showTitled(menuCaption(PropertyId::ReleaseCheckItem));
}

}  // namespace zorvant
