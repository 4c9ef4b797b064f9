#pragma once
// The bounds of the update window's page, whatever the server sends and whatever its scripts do:
// the page itself, everything it pulls in, and the process that shows it with the web engine.

#include <QtGlobal>
#include <chrono>

#include "core/update/http_client.h"

namespace zorvant {

// The page's HTML: a longer one is not shown. Its time is RequestTimeLimit().
inline constexpr qint64 kPageSizeLimit = 2 * 1024 * 1024;

// Everything the page pulls in beyond its HTML (pictures, styles, scripts, frames), all of it
// together; a page that asks for more is beyond its bounds as a whole. Each one is bounded in
// time by RequestTimeLimit().
inline constexpr int kPageResourceCountLimit = 64;
inline constexpr qint64 kPageResourceSizeLimit = 8 * 1024 * 1024;
// Resources asked for later than this after the page was handed to its view are not fetched.
inline std::chrono::milliseconds PageResourceTimeLimit() {
    return 2 * RequestTimeLimit();
}

// A link on the page that the user follows opens in the web browser when its address, encoded,
// is no longer than this (page_link.h).
inline constexpr qsizetype kPageLinkSizeLimit = 2048;

// The helper process that shows the page with the web engine, with every process below it: it
// must have the page loaded this long after it was handed the page, and the anonymous memory
// they hold resident (AnonymousResidentBytes, core/shell/process_tree.h) stays below the
// bound. Past either it is ended. A page shown takes about 80 MiB of it; the engine's
// libraries, shared with the program and among its processes, come on top (about 150 MiB of
// the processes' proportional share). The memory of the processes is read every
// kPageHelperWatchInterval, new processes are looked for every kPageHelperListInterval: the
// bound holds up to what they can take within that time.
inline std::chrono::milliseconds PageShowTimeLimit() {
    return 3 * RequestTimeLimit();
}
inline constexpr qint64 kPageHelperMemoryLimit = 160 * 1024 * 1024;
inline constexpr std::chrono::milliseconds kPageHelperWatchInterval{25};
inline constexpr std::chrono::milliseconds kPageHelperListInterval{100};

}  // namespace zorvant
