/*
 * Runs the window from showing to hiding: a showing builds a page view, requests the release's
 * page and puts that page or a notice into the view, and hiding drops both the request and the
 * view. The release found by a check stays in release_ across showings and decides the page, the
 * download button and the package. A running download keeps its cancellation object on the stack,
 * where closing the window reaches it through download_.
 */
#include "gui/update/update_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QHideEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>
#include <limits>
#include <optional>

#include "core/i18n/localized_constants.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_store.h"
#include "core/shell/program_files.h"
#include "core/text/ascii_text.h"
#include "core/update/http_client.h"
#include "core/update/page_bounds.h"
#include "core/web/browser_launcher.h"
#include "core/web/desktop_handler.h"
#include "gui/shell/glass_button.h"
#include "gui/shell/layout_font.h"
#include "gui/shell/messages.h"
#include "gui/update/close_only_input.h"
#include "gui/update/embedded_page_view.h"
#include "gui/update/level_progress_bar.h"
#include "gui/update/page_view.h"
#include "gui/update/rich_text_page_view.h"
#include "gui/update/update_pictures.h"

namespace zorvant {

namespace {

using namespace Qt::StringLiterals;

constexpr QSize kClientSize{350, 394};
const QColor kDownloadFace(0x1e, 0x9e, 0x3c);  // green
const QColor kCloseFace(0x80, 0x00, 0x00);     // maroon

// A glass button with only its picture, and a hand cursor.
GlassButton* CreateButton(QWidget* parent, QColor face, const QIcon& picture) {
    auto* button = new GlassButton(parent);
    button->setFaceColour(face);
    button->setIcon(picture);
    button->setIconSize({24, 24});
    button->setCursor(Qt::PointingHandCursor);
    // Enter in the window presses no button, as before the window was a dialog.
    button->setAutoDefault(false);
    return button;
}

// A page of the program's own in place of the server's: one paragraph per text.
QString NoticePage(const QStringList& paragraphs, QLatin1StringView colour = "black"_L1) {
    // A long address breaks anywhere rather than running off the view.
    QString html = QStringLiteral(
                       "<html><body style=\"font-family: sans-serif; margin: 24px; "
                       "overflow-wrap: anywhere; color: %1\">")
                       .arg(colour);
    for (const QString& paragraph : paragraphs) {
        // Escaping comes first, so that text from an address or a failure shows literally; done
        // after the line breaks were put in, it would turn their tags into visible text.
        html += QStringLiteral("<p>%1</p>")
                    .arg(paragraph.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")));
    }
    return html + QStringLiteral("</body></html>");
}

const QString kPageTooLarge = QStringLiteral("The page is too large to be shown.");

std::optional<QString>& HelperPathSetting() {
    static std::optional<QString> path;
    return path;
}

}  // namespace

QString PageHelperPath() {
    // Only a path never set falls back to the one beside the program; an empty path that was set
    // is kept as it is.
    return HelperPathSetting().value_or(BesideProgram(kPageHelper));
}

void SetPageHelperPath(const QString& path) {
    HelperPathSetting() = path;
}

// Only the address of the store is kept, so the store must outlive the window, which writes to it
// on closing.
UpdateWindow::UpdateWindow(SettingsStore& settings) : settings_(&settings) {
    // A dialog border: a title bar with a close box only. The main window floats above
    // everything; this window must not open behind it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setObjectName(QStringLiteral("updateWindow"));
    setWindowTitle(QStringLiteral("Güncel Sürüm"));
    setFixedSize(kClientSize);
    setFont(LayoutFont(QStringLiteral("Arial Unicode MS"), 11));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, kClientSize,
                                        screen->availableGeometry()));
    }

    checkAtStartBox_ =
        new QCheckBox(QStringLiteral("Güncellemeleri her açılışta kontrol et"), this);
    checkAtStartBox_->setObjectName(QStringLiteral("checkAtStart"));
    checkAtStartBox_->setGeometry(8, 354, 201, 17);
    checkAtStartBox_->setChecked(true);
    progressBar_ = new LevelProgressBar(this);
    progressBar_->setObjectName(QStringLiteral("progressBar"));
    progressBar_->setGeometry(8, 373, 201, 15);
    progressBar_->hide();
    downloadButton_ = CreateButton(this, kDownloadFace, DownloadPicture());
    downloadButton_->setObjectName(QStringLiteral("downloadButton"));
    downloadButton_->setGeometry(250, 359, 50, 32);
    downloadButton_->hide();
    closeButton_ = CreateButton(this, kCloseFace, ClosePicture());
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    closeButton_->setGeometry(300, 359, 50, 32);
    // Needs both buttons, so it follows their creation; whenShown() repeats it in case the
    // language has changed since.
    nameButtons();

    connect(downloadButton_, &QAbstractButton::clicked, this, [this] {
        RunHandler(this, [this] {
            progressBar_->show();
            downloadUpdate();
        });
    });
    connect(closeButton_, &QAbstractButton::clicked, this, &QWidget::close);
}

// Defined here, where HttpRequest is a complete type, as the unique_ptr to it requires; the header
// only declares the class.
UpdateWindow::~UpdateWindow() = default;

void UpdateWindow::createPageView(bool full) {
    const auto trouble = [this](PageView::Trouble trouble) {
        showNotice(trouble == PageView::Trouble::TooLarge ? kPageTooLarge
                                                          : LookupConstant(Constant::PageNotShown));
    };
    const auto follow = [this](const QUrl& link) {
        RunHandler(this, [&] { OpenInBrowser(link.toString(QUrl::FullyEncoded)); });
    };
    const QString helper = PageHelperPath();
    if (full && EmbeddedPageView::Possible(helper)) {
        pageView_ = new EmbeddedPageView(helper, this, trouble, follow);
    } else {
        pageView_ = new RichTextPageView(this, trouble, follow);
    }
    pageView_->widget()->setGeometry(0, 0, 350, 353);
    // The window is already on screen when the view is made, and Qt leaves a child added to a
    // visible parent hidden until it is shown.
    pageView_->widget()->show();
}

// Does no harm without a view, as when whenShown() calls it at the first showing. The pointer is
// cleared before the widget goes, so showNotice() and a page's answer find no view, and
// deleteLater() keeps the widget alive until control is back in the event loop, letting any of its
// own code still on the call stack finish.
void UpdateWindow::releasePageView() {
    pageRequest_.reset();
    page_.clear();
    if (pageView_ == nullptr) return;
    // Ends whatever it has under way, which reports nothing from then on.
    pageView_->showHtml(QString());
    QWidget* view = pageView_->widget();
    pageView_ = nullptr;
    view->hide();
    view->deleteLater();
}

void UpdateWindow::loadPage(const QUrl& url) {
    // Set before the request, because showNotice() prints this address above the reason.
    page_ = url;
    // Grey: on its way, not yet said.
    pageView_->showHtml(NoticePage({LookupConstant(Constant::PageLoading)}, "grey"_L1));
    pageRequest_ = std::make_unique<HttpRequest>(
        url, kPageSizeLimit, Redirects::Followed, [this](const HttpAnswer& answer) {
            if (pageView_ == nullptr) return;
            if (!answer.failure.isEmpty()) {
                showNotice(answer.failure);
            } else if (answer.body.cut) {
                showNotice(kPageTooLarge);
            } else {
                // The view gets the answer's address, not the one asked for: redirects are
                // followed, and the page's relative addresses are resolved against it.
                pageView_->showPage(answer.body.data, answer.url);
            }
        });
}

void UpdateWindow::showNotice(const QString& reason) {
    if (pageView_ != nullptr) pageView_->showHtml(NoticePage({page_.toString(), reason}));
}

void UpdateWindow::whenShown() {
    const ReleaseCheck shown = updateAvailable() ? release_ : NoNewerRelease();
    releasePageView();
    // The notice of a build without a server needs no web engine.
    createPageView(!shown.page.isEmpty());
    checkAtStartBox_->setText(LookupConstant(Constant::CheckAtStart));
    nameButtons();
    if (shown.page.isEmpty()) {
        pageView_->showHtml(NoticePage({LookupConstant(Constant::NoUpdateServer)}));
        return;
    }
    // Nothing hides the button again: offerRelease() never replaces a newer release with none.
    if (shown.newer) downloadButton_->show();
    loadPage(shown.page);
}

void UpdateWindow::nameButtons() {
    downloadButton_->setAccessibleName(LookupConstant(Constant::DownloadButtonName));
    closeButton_->setAccessibleName(LookupConstant(Constant::CloseButtonName));
}

void UpdateWindow::saveCheckAtStart() {
    settings_->write(setting::Guncelle, checkAtStartBox_->isChecked());
}

void UpdateWindow::offerRelease(const ReleaseCheck& newer) {
    // A check that found nothing newer is ignored, so it cannot take back a release found earlier.
    if (newer.newer) release_ = newer;
}

void UpdateWindow::showTitled(const QString& menuCaption) {
    setWindowTitle(WithoutFirstAmpersand(menuCaption));
    // On a window already visible this sends no show event, so the page is not fetched again.
    show();
    raise();
    activateWindow();
}

void UpdateWindow::followStoredCheckAtStart() {
    checkAtStartBox_->setChecked(settings_->read(setting::Guncelle));
}

void UpdateWindow::downloadUpdate() {
    const QString target = QDir(QDir::tempPath()).filePath(kPackageFileName.toString());
    DownloadCancellation cancellation;
    // Puts download_ back on every way out, exceptions included, so that a later close never
    // reaches a cancellation object that is gone.
    const QScopedValueRollback<DownloadCancellation*> running(download_, &cancellation);
    const CloseOnlyInput closeOnly(closeButton_);
    const DownloadOutcome outcome = HttpDownload(
        release_.package, target, kPackageSizeLimit,
        [this](qint64 received, qint64 total) { showDownloadProgress(received, total); },
        &cancellation);
    // Cancelled by closing the window, which is closed already.
    if (outcome == DownloadOutcome::Cancelled) return;
    // Opened, not run: the desktop's handler for the type takes it. Its outcome is not watched.
    OpenWithDefaultHandler(target);
    // download_ is still set here, so closeEvent() cancels once more; the object is still alive,
    // and the outcome has already been taken.
    close();
}

void UpdateWindow::showDownloadProgress(qint64 received, qint64 total) {
    // The bar counts in int: a package beyond 2 GiB is shown in coarser steps.
    while (total > std::numeric_limits<int>::max()) {
        // Both are halved together, which keeps their ratio: 1 GiB of 3 GiB becomes 536870912 of
        // 1610612736 after one round.
        total /= 2;
        received /= 2;
    }
    progressBar_->setMaximum(static_cast<int>(total));
    // The smaller of the two never passes the maximum, and as total fits an int by now, a larger
    // received cannot overflow the cast.
    progressBar_->setValue(static_cast<int>(std::min(received, total)));
}

void UpdateWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, as when a minimized window is restored; the
    // page stays as it was then. hideEvent() makes the same distinction, so minimizing does not
    // release the view.
    if (!event->spontaneous()) RunHandler(this, [this] { whenShown(); });
}

void UpdateWindow::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) releasePageView();
}

void UpdateWindow::keepForQuit() {
    // A hidden window has nothing to keep: its close has already saved the check box and cancelled
    // any download.
    if (!isVisible()) return;
    if (download_ != nullptr) download_->cancel();
    saveCheckAtStart();
}

void UpdateWindow::closeEvent(QCloseEvent* event) {
    if (download_ != nullptr) download_->cancel();
    // Goes through RunHandler, unlike the save in keepForQuit(), which lets a failure reach its
    // caller.
    RunHandler(this, [this] { saveCheckAtStart(); });
    // Accepting hides the window, and hideEvent() then releases the view. QDialog's own
    // closeEvent() is not called, since it calls reject(), which here leads back to close().
    event->accept();
}

void UpdateWindow::reject() {
    // Escape, as in every dialog; through the close, so that it saves the check box and ends a
    // download as the close button does.
    close();
}

}  // namespace zorvant
