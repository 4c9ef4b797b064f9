#pragma once
// The update window: the update server's page for a newer release (or for none), the download of
// the new package, and the check box that turns the release check at every start on and off.
// A fixed-size dialog window, never modal, created once; closing it hides it.

#include <QWidget>

class QCheckBox;

namespace zorvant {

class GlassButton;
class LevelProgressBar;
class PageView;

class TGnclFrm : public QWidget {
    Q_OBJECT

public:
    // Creating the window runs FormCreate.
    TGnclFrm();
    ~TGnclFrm() override;

    void FormCreate();
    // Runs each time the window goes from hidden to shown.
    void FormShow();
    // Runs on every close, however the window is closed.
    void FormClose();

    // Whether the update server has a newer release: sets UpdateAvailable.
    void gnclmi(bool available);
    // Shows the window, not modal; a window already shown only comes to the front.
    void Show();

    void AdvGlassButton1Click();
    void AdvGlassButton2Click();
    // Downloads the package into the temporary folder, opens it and closes the window.
    void DownloadUpdate();
    void DownloadProgress(qint64 progress, qint64 progressMax);

    // Components, named as the window's layout names them. The page view is made at the first
    // showing (see page_view.h).
    PageView* WebBrowser1 = nullptr;
    QCheckBox* herzaman = nullptr;
    LevelProgressBar* AdvProgressBar1 = nullptr;
    GlassButton* AdvGlassButton1 = nullptr;  // download
    GlassButton* AdvGlassButton2 = nullptr;  // close

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createPageView();
};

// The one update window, set while it exists.
extern TGnclFrm* GnclFrm;
// Whether a release check found a newer release during this run; never cleared.
extern bool UpdateAvailable;

// Where the page-view plugin is looked for: beside the executable unless set (tests point it
// elsewhere, an empty path to do without it).
QString PageViewPluginPath();
void SetPageViewPluginPath(const QString& path);

}  // namespace zorvant
