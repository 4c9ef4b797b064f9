#include "core/update/page_link.h"

#include <gtest/gtest.h>

#include "core/update/page_bounds.h"
#include "support/qt_printers.h"

namespace zorvant {
namespace {

TEST(PageLink, OnlyPlainWebAddressesOpen) {
    const struct {
        QByteArray link;
        bool opens;
    } cases[] = {
        {"http://127.0.0.1:47631/programlar/notlar.html", true},
        {"https://example.org/s%C3%BCr%C3%BCm?a=1#yeni", true},
        {"HTTP://Example.ORG/", true},
        // Not for the browser, or not a whole address.
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.org/", false},
        {"zorvant-page://127.0.0.1/programlar/notlar.html", false},
        {"data:text/html,<p>x", false},
        {"notlar.html", false},
        {"//example.org/", false},
        {"http:///path", false},
        {"", false},
        // A user name makes a trusted-looking start of one site's address for another.
        {"http://example.org@evil.example/", false},
        {"http://user:pw@example.org/", false},
        // Broken encodings and raw blanks or controls are refused, not repaired.
        {"http://example.org/a b", false},
        {"http://example.org/%zz", false},
        {"http://exa mple.org/", false},
        {QByteArray("http://example.org/\n--x"), false},
    };
    for (const auto& c : cases) {
        const std::optional<QUrl> link = OpenablePageLink(c.link);
        EXPECT_EQ(link.has_value(), c.opens) << c.link.toStdString();
        if (link) {
            EXPECT_EQ(link->toEncoded(), QUrl::fromEncoded(c.link).toEncoded());
        }
    }
}

TEST(PageLink, TheLengthIsBoundedExactly) {
    const QByteArray start = "http://example.org/";
    const QByteArray longest = start + QByteArray(kPageLinkSizeLimit - start.size(), 'a');
    EXPECT_TRUE(OpenablePageLink(longest));
    EXPECT_FALSE(OpenablePageLink(longest + 'a'));
}

}  // namespace
}  // namespace zorvant
