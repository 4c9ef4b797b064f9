// The update window's page helper: shows the server's page with the web engine, in a process
// of its own so that the engine leaves with it, and bounded as a whole by the update window,
// which watches it (core/update/page_helper.h). It takes the page's bytes on its standard input,
// serves them and what they pull in through its own scheme, makes its view a child of the
// window it is given, and says on its standard output when the page is shown and which links
// the user follows (core/update/page_helper_protocol.h).

#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "core/update/http_client.h"
#include "core/update/page_bounds.h"
#include "core/update/page_helper_protocol.h"
#include "gui/update/page_helper/outside_request_blocker.h"
#include "gui/update/page_helper/update_page_scheme.h"

namespace {

using namespace zorvant;

void Answer(QByteArrayView word) {
    std::fwrite(word.data(), 1, word.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The user's own clicks and key presses, anywhere in the helper: a link is followed only just
// after one, once for each, so that a script following links by itself opens nothing.
class UserInput : public QObject {
public:
    static constexpr std::chrono::milliseconds kFollowTime{1000};

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyPress) {
            since_.start();
        }
        return false;
    }
    // Whether a link may be followed now; then not again until the next input.
    bool take() {
        const bool recent = since_.isValid() && since_.elapsed() <= kFollowTime.count();
        since_.invalidate();
        return recent;
    }

private:
    QElapsedTimer since_;
};

// The page stays the page: a link the user follows goes to the update window, which opens it in
// the web browser; frames load only through the helper's scheme. Its scripts open no dialog and
// no file.
class SinglePage : public QWebEnginePage {
public:
    SinglePage(QWebEngineProfile* profile, const UpdatePageScheme& scheme, UserInput& input,
               const QUrl& served, bool newWindow = false)
        : QWebEnginePage(profile),
          scheme_(scheme),
          input_(input),
          served_(served),
          newWindow_(newWindow) {}

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override {
        if (!isMainFrame) return url.scheme() == QLatin1StringView(UpdatePageScheme::kName);
        if (newWindow_) {
            deleteLater();
        } else if (url.adjusted(QUrl::RemoveFragment) == served_) {
            // Within the page, as to one of its anchors, it stays.
            return true;
        }
        if ((type == NavigationTypeLinkClicked || newWindow_) && input_.take()) {
            const bool served = url.scheme() == QLatin1StringView(UpdatePageScheme::kName);
            const QUrl real = served ? scheme_.real(url) : url;
            // The window opens only web addresses within their bound: it looks again.
            if (!real.isEmpty()) Answer(kHelperOpenLink.toByteArray() + ' ' + real.toEncoded());
        }
        return false;
    }
    // A link to a new window (target="_blank"): a page of the same kind takes the link's
    // navigation, to be followed as one of this page's, and goes.
    QWebEnginePage* createWindow(WebWindowType) override {
        auto* window = new SinglePage(profile(), scheme_, input_, served_, true);
        window->setParent(this);
        return window;
    }
    void javaScriptAlert(const QUrl&, const QString&) override {}
    bool javaScriptConfirm(const QUrl&, const QString&) override { return false; }
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override {
        return false;
    }
    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override {
        return {};
    }

private:
    const UpdatePageScheme& scheme_;
    UserInput& input_;
    const QUrl served_;
    const bool newWindow_;  // made for a link to a new window, for its one navigation
};

// The page as the update window wrote it, read to its end; it has already been held to its
// bound, and nothing beyond the bound is taken.
QByteArray ReadPage() {
    QByteArray page;
    char buffer[65536];
    while (page.size() < kPageSizeLimit) {
        const qsizetype wanted = std::min<qsizetype>(sizeof buffer, kPageSizeLimit - page.size());
        const ssize_t got = read(STDIN_FILENO, buffer, wanted);
        if (got <= 0) break;
        page.append(buffer, got);
    }
    return page;
}

// What X11 says of a window of another program's: Qt does not ask.
QSize SizeOf(const QWindow* window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11->connection();
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window->winId()), nullptr);
    if (geometry == nullptr) return {};
    const QSize size = QSize(geometry->width, geometry->height) / window->devicePixelRatio();
    std::free(geometry);
    return size;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Its view goes into an X11 window: no other platform can take it there.
    qputenv("QT_QPA_PLATFORM", "xcb");
    UpdatePageScheme::Register();
    QApplication app(argc, argv);

    QCommandLineParser options;
    const QCommandLineOption into(kHelperIntoOption.toString(), {}, QStringLiteral("window"));
    const QCommandLineOption address(kHelperAddressOption.toString(), {},
                                     QStringLiteral("address"));
    const QCommandLineOption timeLimit(kHelperRequestTimeOption.toString(), {},
                                       QStringLiteral("milliseconds"));
    options.addOptions({into, address, timeLimit});
    options.process(app);
    bool windowOk = false, timeOk = false;
    const WId container = options.value(into).toULongLong(&windowOk);
    const QUrl page(options.value(address), QUrl::StrictMode);
    const long long requestMs = options.value(timeLimit).toLongLong(&timeOk);
    if (!windowOk || !timeOk || requestMs <= 0 || !page.isValid()) options.showHelp(2);
    SetRequestTimeLimit(std::chrono::milliseconds(requestMs));

    UpdatePageScheme scheme(page, ReadPage());
    OutsideRequestBlocker blocker(scheme);
    // Kept in memory: the page leaves nothing in the user's folders.
    QWebEngineProfile profile;
    profile.installUrlSchemeHandler(UpdatePageScheme::kName, &scheme);
    profile.setUrlRequestInterceptor(&blocker);

    const QUrl served = UpdatePageScheme::Served(page);
    UserInput input;
    app.installEventFilter(&input);
    QWebEngineView view;
    auto* single = new SinglePage(&profile, scheme, input, served);
    single->setParent(&view);
    view.setPage(single);
    QWebEngineSettings* settings = single->settings();
    settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    settings->setAttribute(QWebEngineSettings::AutoLoadImages, true);
    // Background sound and video start with the page, as in a browser of old.
    settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
    settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
    settings->setAttribute(QWebEngineSettings::WebRTCPublicInterfacesOnly, true);

    QObject::connect(&scheme, &UpdatePageScheme::budgetExceeded, &app,
                     [] { Answer(kHelperTooLarge); });
    QWindow* area = QWindow::fromWinId(container);
    QObject::connect(&view, &QWebEngineView::loadFinished, &app, [&view, area] {
        // A child of the update window's page area, the size of it. Not before: the engine
        // gives the view a new native window when it sets up its drawing, at the first page.
        view.setAttribute(Qt::WA_NativeWindow);
        view.winId();
        view.windowHandle()->setParent(area);
        view.setGeometry(QRect(QPoint(), SizeOf(area)));
        view.show();
        Answer(kHelperLoaded);
    });
    // A page whose process the engine lost shows nothing more: the window shows its notice.
    QObject::connect(single, &QWebEnginePage::renderProcessTerminated, &app,
                     [] { QCoreApplication::exit(1); });
    view.setUrl(served);
    return app.exec();
}
