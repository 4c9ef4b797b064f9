/*
 * Decides which followed links may leave for the browser, refusing overlong ones before parsing.
 */
#include "core/update/page_link.h"

#include "core/update/page_bounds.h"

namespace zorvant {

std::optional<QUrl> OpenablePageLink(QByteArrayView encoded) {
    if (encoded.size() > kPageLinkSizeLimit) return std::nullopt;
    const QUrl url = QUrl::fromEncoded(encoded.toByteArray(), QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != u"http" && scheme != u"https")) return std::nullopt;
    if (url.host().isEmpty() || !url.userInfo().isEmpty()) return std::nullopt;
    return url;
}

}  // namespace zorvant
