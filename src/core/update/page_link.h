#pragma once
// A link on the update window's page that the user follows: it opens in the user's web browser,
// never in the window, and only when it is a plain web address.

#include <QByteArrayView>
#include <QUrl>
#include <optional>

namespace zorvant {

// The address to open for a link given encoded: an absolute http or https address with a host,
// without a user name or password (which could pass one site off as another), within
// kPageLinkSizeLimit (page_bounds.h). Anything else is no link to open.
std::optional<QUrl> OpenablePageLink(QByteArrayView encoded);

}  // namespace zorvant
