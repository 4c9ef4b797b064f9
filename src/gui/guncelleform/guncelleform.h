#pragma once
// The update window: the update server's page for a newer release (or for none), the download of
// the new package, and the check box that turns the release check at every start on and off.
// A fixed-size dialog window, never modal, created once; closing it hides it. It writes its
// check box to the settings store it is given.

#include <QWidget>
#include <memory>
#include <utility>

#include "core/update/update_server.h"
#include "gui/shell/messages.h"

class QCheckBox;

namespace zorvant {

class DownloadCancellation;
class GlassButton;
class HttpRequest;
class LevelProgressBar;
class PageView;
class SettingsStore;

class TGnclFrm : public QWidget {
    Q_OBJECT

public:
    // Creating the window runs FormCreate.
    explicit TGnclFrm(SettingsStore& store);
    ~TGnclFrm() override;

    void FormCreate();
    // Runs each time the window goes from hidden to shown.
    void FormShow();
    // Runs on every close, however the window is closed.
    void FormClose();

    // A release check found a newer release: its page and package are shown from now on.
    void gnclmi(const ReleaseCheck& newer);
    // Shows the window, not modal, titled with the menu command's caption (less its first "&");
    // a window already shown only comes to the front.
    void Show(const QString& menuCaption);

    void AdvGlassButton1Click();
    void AdvGlassButton2Click();
    // Downloads the package into the temporary folder, opens it and closes the window. Closing
    // the window meanwhile cancels it.
    void DownloadUpdate();
    void DownloadProgress(qint64 progress, qint64 progressMax);

    // Components, named as the window's layout names them. The page view is made at each
    // showing and released when the window is hidden, and with it the web engine's process for
    // the page (see page_view.h).
    PageView* WebBrowser1 = nullptr;
    QCheckBox* herzaman = nullptr;
    LevelProgressBar* AdvProgressBar1 = nullptr;
    GlassButton* AdvGlassButton1 = nullptr;  // download
    GlassButton* AdvGlassButton2 = nullptr;  // close

    // Whether a release check found a newer release during this run; never cleared.
    bool UpdateAvailable() const { return release_.newer; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // full: the web engine's view where its plugin is installed; otherwise rich text.
    void createPageView(bool full);
    void releasePageView();
    // Fetches the page within its bounds and hands it to the view, or a notice in its place.
    void loadPage(const QUrl& url);
    template <typename Handler>
    void run(Handler&& handler) {
        RunHandler(this, std::forward<Handler>(handler));
    }

    SettingsStore* const store_;
    ReleaseCheck release_;  // the newer release once a check has found one

    std::unique_ptr<HttpRequest> page_;
    DownloadCancellation* download_ = nullptr;  // set while a download runs
};

// The bounds of a page: larger ones are not shown. The time is RequestTimeLimit().
inline constexpr qint64 kPageSizeLimit = 2 * 1024 * 1024;

// Where the page-view plugin is looked for: beside the executable unless set (tests point it
// elsewhere, an empty path to do without it).
QString PageViewPluginPath();
void SetPageViewPluginPath(const QString& path);

}  // namespace zorvant
