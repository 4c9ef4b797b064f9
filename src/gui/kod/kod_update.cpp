// The release check of the main window: quietly each time the window is shown, and on request
// from the popup menu. Both wait for the server's answer; their failures reach the
// application-wide handler and end them where they happened.

#include <QCheckBox>
#include <QScopedValueRollback>

#include "core/settings/setting_keys.h"
#include "core/update/update_server.h"
#include "gui/guncelleform/guncelleform.h"
#include "gui/kod/kod.h"

namespace zorvant {
namespace {

// The wait for the answer still runs timers and takes the tray's activations over D-Bus, which
// can show the main window again and so start another check: one check at a time. A check asked
// for meanwhile is not run at all.
bool releaseCheckRunning = false;

}  // namespace

void TTntForm1::CheckForUpdateQuietly() {
    if (releaseCheckRunning) return;
    const QScopedValueRollback running(releaseCheckRunning, true);
    if (ServerHasNewerRelease()) {
        GnclFrm->gnclmi(true);
        GnclFrm->Show();
    }
}

void TTntForm1::SrmKontrol1Click() {
    if (releaseCheckRunning) return;
    const QScopedValueRollback running(releaseCheckRunning, true);
    // Set before the request, so it holds even when the request fails.
    GnclFrm->herzaman->setChecked(regkayit->read(setting::Guncelle));
    if (ServerHasNewerRelease()) GnclFrm->gnclmi(true);
    GnclFrm->Show();
}

}  // namespace zorvant
