#pragma once
// The update window's view of its page. Where the window can hold a window of another process
// (X11), the page helper shows the page with the web engine, in a process of its own
// (embedded_page_view.h); elsewhere, and where the engine is not installed, the page is shown as
// rich text (rich_text_page_view.h). The window fetches the page itself, within its bounds, and
// hands it over whole; the view fetches what the page pulls in, within the page's budget.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace zorvant {

// A view is itself a widget (widget() returns it) and lives as long as its parent, or until the
// window releases it.
class PageView {
public:
    // What keeps the server's page from being shown: the window shows a notice in its place.
    enum class Trouble {
        TooLarge,  // it pulls in more than its budget
        NotShown,  // the web engine's process ended, or was ended past its bounds
    };
    // Called from the event loop, at most once for each page handed over.
    using TroubleReport = std::function<void(Trouble)>;
    // The user followed a link of the server's page to an address to open in the web browser
    // (OpenablePageLink, core/update/page_link.h); the page stays.
    using LinkReport = std::function<void(const QUrl&)>;

    virtual ~PageView() = default;
    virtual QWidget* widget() = 0;
    // Shows a page of the program's own (while the server's loads, or in its place); whatever
    // was under way for the server's page ends.
    virtual void showHtml(const QString& html) = 0;
    // Shows the server's page as fetched, in the character set its own meta tag or byte-order
    // mark names (UTF-8 without one); its relative addresses (pictures) lead from address, and
    // nothing is fetched from another server. What the view showed stays until the page can be
    // shown.
    virtual void showPage(const QByteArray& html, const QUrl& address) = 0;
};

}  // namespace zorvant
