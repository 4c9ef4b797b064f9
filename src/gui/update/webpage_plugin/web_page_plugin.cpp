// The update window's full page view on QtWebEngine, built as a plugin of its own: the program
// loads it only when the window is first shown, so the engine costs nothing before.

#include <unistd.h>

#include <QCoreApplication>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "gui/update/page_view.h"

// The engine's own start-up: it shares an OpenGL context with the application. The engine runs
// it by itself when it is linked into the program; loaded later, as here, the plugin runs it.
// Exported by QtWebEngineCore, declared only in its private headers.
namespace QtWebEngineCore {
void initialize();
}

namespace zorvant {
namespace {

class WebPageView : public QWebEngineView, public PageView {
public:
    WebPageView(QWebEngineProfile* profile, QWidget* parent) : QWebEngineView(parent) {
        setPage(new QWebEnginePage(profile, this));
        QWebEngineSettings* settings = page()->settings();
        settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
        settings->setAttribute(QWebEngineSettings::AutoLoadImages, true);
        // Background sound and video start with the page, as in a browser of old.
        settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
        // The engine sets up its drawing at the first page it is given, and the window then
        // takes a new native window. An empty page now does that before the window is mapped;
        // the server's page comes later, once fetched.
        setHtml(QString());
    }

    QWidget* widget() override { return this; }
    // The engine reads the character set from the page's own meta tag. It takes the page as a
    // percent-encoded data address, which Chromium refuses beyond its limit on the length of an
    // address: such a page would leave the view blank.
    bool ShowPage(const QByteArray& html, const QUrl& baseUrl) override {
        constexpr qsizetype kAddressLimit = 2 * 1024 * 1024;
        const QByteArray scheme = "data:text/html,";
        if (scheme.size() + html.toPercentEncoding().size() > kAddressLimit) return false;
        setContent(html, QStringLiteral("text/html"), baseUrl);
        return true;
    }
    void ShowHtml(const QString& html) override { setHtml(html); }
};

}  // namespace

class WebPagePlugin : public QObject, public PageViewPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ZorvantPageViewPlugin_iid)
    Q_INTERFACES(zorvant::PageViewPlugin)

public:
    PageView* createView(QWidget* parent) override {
        if (profile_ == nullptr) {
            // The engine's sandbox cannot start for the superuser; for it alone it is turned off.
            if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
            QtWebEngineCore::initialize();
            // A profile kept in memory: the pages leave nothing in the user's folders. It
            // belongs to the application, so it outlives every page, as the engine requires,
            // also when the program ends without its windows being destroyed first.
            profile_ = new QWebEngineProfile(QCoreApplication::instance());
        }
        return new WebPageView(profile_, parent);
    }

private:
    QWebEngineProfile* profile_ = nullptr;
};

}  // namespace zorvant

#include "web_page_plugin.moc"
