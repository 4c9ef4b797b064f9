// The release check of the main window: quietly each time the window is shown, and on request
// from the popup menu. Both wait for the server's answer; their failures reach the
// application-wide handler and end them where they happened.

#include <QCheckBox>

#include "core/settings/setting_keys.h"
#include "core/update/update_server.h"
#include "gui/guncelleform/guncelleform.h"
#include "gui/kod/kod.h"

namespace zorvant {

void TTntForm1::CheckForUpdateQuietly() {
    if (ServerHasNewerRelease()) {
        GnclFrm->gnclmi(true);
        GnclFrm->Show();
    }
}

void TTntForm1::SrmKontrol1Click() {
    // Set before the request, so it holds even when the request fails.
    GnclFrm->herzaman->setChecked(regkayit->read(setting::Guncelle));
    if (ServerHasNewerRelease()) GnclFrm->gnclmi(true);
    GnclFrm->Show();
}

}  // namespace zorvant
