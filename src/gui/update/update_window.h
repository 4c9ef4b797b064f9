#pragma once
// The update window: the update server's page for a newer release (or for none), the download of
// the new package, and the check box that turns the release check at every start on and off.
// A fixed-size dialog window, never modal, created once; closing it hides it. It writes its
// check box to the settings store it is given.

#include <QDialog>
#include <memory>

#include "core/update/update_server.h"

class QCheckBox;

namespace zorvant {

class DownloadCancellation;
class GlassButton;
class HttpRequest;
class LevelProgressBar;
class PageView;
class SettingsStore;

class UpdateWindow : public QDialog {
    Q_OBJECT

public:
    // Its check box starts checked; closing the window writes it to the store.
    explicit UpdateWindow(SettingsStore& settings);
    ~UpdateWindow() override;

    // Escape closes the window as its close button does.
    void reject() override;

    // A release check found a newer release: its page and package are shown from now on.
    void offerRelease(const ReleaseCheck& newer);
    // Shows the window, not modal, titled with the menu command's caption (less its first "&");
    // a window already shown only comes to the front.
    void showTitled(const QString& menuCaption);
    // The check box takes the stored choice of a check at every start.
    void followStoredCheckAtStart();

    // At a quit signal, for a window on screen, what its close would do without asking anyone:
    // ends a download and keeps the check box; a failed save throws.
    void keepForQuit();

    // Downloads the package into the temporary folder, opens it and closes the window. Closing
    // the window meanwhile cancels it.
    void downloadUpdate();
    void showDownloadProgress(qint64 received, qint64 total);

    // Whether a release check found a newer release during this run; never cleared.
    bool updateAvailable() const { return release_.newer; }
    // The page view: made at each showing and released when the window is hidden; none while
    // hidden. The web engine runs only in the page helper's processes, which end with the view
    // (page_view.h): the program itself never loads it.
    PageView* pageView() const { return pageView_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Each time the window goes from hidden to shown: the page of the release found, or of none.
    void whenShown();
    // The names a screen reader reads for the picture buttons, in the active language.
    void nameButtons();
    // On every close, however the window is closed.
    void saveCheckAtStart();
    // full: the page helper's view where the window can hold it; otherwise rich text.
    void createPageView(bool full);
    void releasePageView();
    // Fetches the page within its bounds and hands it to the view, or a notice in its place.
    void loadPage(const QUrl& url);
    // In place of the page being shown: its address and why it is not shown.
    void showNotice(const QString& reason);

    SettingsStore* const settings_;
    ReleaseCheck release_;  // the newer release once a check has found one

    PageView* pageView_ = nullptr;
    QUrl page_;  // the page asked for, while its view shows or awaits it
    QCheckBox* checkAtStartBox_ = nullptr;
    LevelProgressBar* progressBar_ = nullptr;
    GlassButton* downloadButton_ = nullptr;
    GlassButton* closeButton_ = nullptr;

    std::unique_ptr<HttpRequest> pageRequest_;
    DownloadCancellation* download_ = nullptr;  // set while a download runs
};

// Where the page helper is looked for: beside the executable unless set (tests point it
// elsewhere, an empty path to do without it).
QString PageHelperPath();
void SetPageHelperPath(const QString& path);

}  // namespace zorvant
