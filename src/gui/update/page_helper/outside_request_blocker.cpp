/*
 * Sorts each request the engine makes by its address into passed, redirected or blocked; the
 * scheme object is held by reference and must outlive the blocker.
 */
#include "gui/update/page_helper/outside_request_blocker.h"

#include "gui/update/page_helper/update_page_scheme.h"

namespace zorvant {

OutsideRequestBlocker::OutsideRequestBlocker(const UpdatePageScheme& scheme, QObject* parent)
    : QWebEngineUrlRequestInterceptor(parent), scheme_(scheme) {}

void OutsideRequestBlocker::interceptRequest(QWebEngineUrlRequestInfo& info) {
    const QUrl url = info.requestUrl();
    const QString scheme = url.scheme();
    // Tested first, so that addresses Served() has already rewritten are not judged as outside
    // ones.
    if (scheme == QLatin1StringView(UpdatePageScheme::kName) || scheme == u"data" ||
        scheme == u"blob") {
        return;
    }
    if (scheme_.onPageServer(url)) {
        info.redirect(UpdatePageScheme::Served(url));
    } else {
        info.block(true);
    }
}

}  // namespace zorvant
