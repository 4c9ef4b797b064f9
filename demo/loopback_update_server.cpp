// Linked only into zorvant_update_demo: points the program at an update server on this machine,
// the sample folder demo/update-server served by `make update-demo` (and by the X11 tests).

#include "core/update/update_server.h"

namespace {

const bool kPointedAtLoopback =
    (zorvant::SetUpdateServerAddress(QStringLiteral(ZORVANT_DEMO_UPDATE_SERVER)), true);

}  // namespace
