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

// The wait for the answer still runs timers and takes the tray's activations over D-Bus, which
// can show the main window again and so start another check: one check at a time.

void TTntForm1::CheckForUpdateQuietly() {
    if (releaseCheckRunning_ || GnclFrm == nullptr) return;
    const QScopedValueRollback running(releaseCheckRunning_, true);
    const ReleaseCheck check = CheckRelease();
    if (check.newer) {
        GnclFrm->gnclmi(check);
        GnclFrm->Show(SrmKontrol1->text());
    }
}

void TTntForm1::SrmKontrol1Click() {
    if (releaseCheckRunning_ || GnclFrm == nullptr) return;
    const QScopedValueRollback running(releaseCheckRunning_, true);
    // Set before the request, so it holds even when the request fails.
    GnclFrm->herzaman->setChecked(regkayit->read(setting::Guncelle));
    const ReleaseCheck check = CheckRelease();
    if (check.newer) GnclFrm->gnclmi(check);
    GnclFrm->Show(SrmKontrol1->text());
}

}  // namespace zorvant
