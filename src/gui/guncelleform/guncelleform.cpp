/*
 * Runs the update window from showing to closing. Each real showing makes a fresh page view and
 * fetches the page into it, and each real hiding releases both. gnclmi keeps the release found in
 * release_, which FormShow reads for the page and DownloadUpdate for the package. A download runs
 * inside the click on its button, with download_ pointing at its cancellation so that closeEvent
 * can stop it. Button clicks and window events reach their handlers through run.
 */
#include "gui/guncelleform/guncelleform.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHideEvent>
#include <QPluginLoader>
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
#include "core/text/ascii_text.h"
#include "core/update/http_client.h"
#include "core/web/desktop_handler.h"
#include "gui/guncelleform/close_only_input.h"
#include "gui/guncelleform/level_progress_bar.h"
#include "gui/guncelleform/page_view.h"
#include "gui/guncelleform/rich_text_page_view.h"
#include "gui/guncelleform/update_pictures.h"
#include "gui/shell/glass_button.h"
#include "gui/shell/layout_font.h"
#include "gui/shell/messages.h"

namespace zorvant {

namespace {

// The page view takes the upper 353 rows; the check box, the bar and the buttons share the rest.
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
    return button;
}

// A page of the program's own in place of the server's: one paragraph per text.
QString NoticePage(const QStringList& paragraphs) {
    // A long address breaks anywhere rather than running off the view.
    QString html = QStringLiteral(
        "<html><body style=\"font-family: sans-serif; margin: 24px; overflow-wrap: anywhere\">");
    for (const QString& paragraph : paragraphs) {
        // Escaping comes before the line breaks, or the <br> tags would be escaped as well. With a
        // single arg call, a "%20" in an address is left as it is.
        html += QStringLiteral("<p>%1</p>")
                    .arg(paragraph.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>")));
    }
    return html + QStringLiteral("</body></html>");
}

const QString kPageTooLarge = QStringLiteral("The page is too large to be shown.");

// The optional tells a path never set from one set to empty: only the former falls back to the
// executable's folder.
std::optional<QString>& PluginPathSetting() {
    static std::optional<QString> path;
    return path;
}

}  // namespace

// value_or works out the default even when a path is set, so the application object must exist by
// now.
QString PageViewPluginPath() {
    return PluginPathSetting().value_or(QCoreApplication::applicationDirPath() +
                                        QStringLiteral("/zorvant_webpage.so"));
}

void SetPageViewPluginPath(const QString& path) {
    PluginPathSetting() = path;
}

TGnclFrm::TGnclFrm(SettingsStore& store) : store_(&store) {
    // A dialog border: a title bar with a close box only. The main window floats above
    // everything; this window must not open behind it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Güncel Sürüm"));
    setFixedSize(kClientSize);
    setFont(LayoutFont(QStringLiteral("Arial Unicode MS"), 11));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // The available geometry leaves out the desktop's panels, so the window is centred in the
        // space that remains.
        setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, kClientSize,
                                        screen->availableGeometry()));
    }

    herzaman = new QCheckBox(QStringLiteral("Güncellemeleri her açılışta kontrol et"), this);
    herzaman->setGeometry(8, 354, 201, 17);
    herzaman->setChecked(true);
    AdvProgressBar1 = new LevelProgressBar(this);
    AdvProgressBar1->setGeometry(8, 373, 201, 15);
    AdvProgressBar1->hide();
    AdvGlassButton1 = CreateButton(this, kDownloadFace, DownloadPicture());
    AdvGlassButton1->setObjectName(QStringLiteral("AdvGlassButton1"));
    AdvGlassButton1->setAccessibleName(QStringLiteral("Download"));
    AdvGlassButton1->setGeometry(250, 359, 50, 32);
    AdvGlassButton1->hide();
    AdvGlassButton2 = CreateButton(this, kCloseFace, ClosePicture());
    AdvGlassButton2->setObjectName(QStringLiteral("AdvGlassButton2"));
    AdvGlassButton2->setAccessibleName(QStringLiteral("Close"));
    AdvGlassButton2->setGeometry(300, 359, 50, 32);

    connect(AdvGlassButton1, &QAbstractButton::clicked, this,
            [this] { run([this] { AdvGlassButton1Click(); }); });
    connect(AdvGlassButton2, &QAbstractButton::clicked, this,
            [this] { run([this] { AdvGlassButton2Click(); }); });
    run([this] { FormCreate(); });
}

// Defaulted here and not in the header, where HttpRequest is only declared and the unique_ptr
// could not delete it.
TGnclFrm::~TGnclFrm() = default;

void TGnclFrm::FormCreate() {
    release_ = ReleaseCheck();
}

void TGnclFrm::createPageView(bool full) {
    PageViewPlugin* plugin = nullptr;
    if (full) {
        QPluginLoader loader(PageViewPluginPath());
        // Null when the library does not load or offers another interface, which leads to the rich
        // text view. The loader's end does not unload the library, so the plugin's view can
        // outlive it.
        plugin = qobject_cast<PageViewPlugin*>(loader.instance());
    }
    WebBrowser1 = plugin != nullptr ? plugin->createView(this) : new RichTextPageView(this);
    WebBrowser1->widget()->setGeometry(0, 0, 350, 353);
    // A child added to a window already on screen stays hidden until it is shown itself.
    WebBrowser1->widget()->show();
}

// Does nothing without a view, so FormShow can call it before every new one. WebBrowser1 is nulled
// at once, which the callback in loadPage checks, while the widget itself is deleted only when
// control is back in the event loop; it is hidden until then.
void TGnclFrm::releasePageView() {
    page_.reset();
    if (WebBrowser1 == nullptr) return;
    QWidget* view = WebBrowser1->widget();
    WebBrowser1 = nullptr;
    view->hide();
    view->deleteLater();
}

// Replaces any earlier request. The lambda copies the address, because the answer comes after the
// caller's reference may be gone.
void TGnclFrm::loadPage(const QUrl& url) {
    page_ = std::make_unique<HttpRequest>(
        url, kPageSizeLimit, Redirects::Followed, [this, url](const HttpAnswer& answer) {
            if (WebBrowser1 == nullptr) return;
            if (!answer.failure.isEmpty()) {
                WebBrowser1->ShowHtml(NoticePage({url.toString(), answer.failure}));
            } else if (answer.body.cut || !WebBrowser1->ShowPage(answer.body.data, answer.url)) {
                WebBrowser1->ShowHtml(NoticePage({url.toString(), kPageTooLarge}));
            }
        });
}

void TGnclFrm::FormShow() {
    // Three cases follow: a newer release shows its page and the download button, no newer one
    // shows the page of NoNewerRelease, and an empty page address shows a notice without any
    // request.
    const ReleaseCheck shown = UpdateAvailable() ? release_ : NoNewerRelease();
    releasePageView();
    // The notice of a build without a server needs no web engine.
    createPageView(!shown.page.isEmpty());
    herzaman->setText(LookupConstant("guncelleme"));
    if (shown.page.isEmpty()) {
        WebBrowser1->ShowHtml(NoticePage({LookupConstant("SunucuYok")}));
        return;
    }
    if (shown.newer) AdvGlassButton1->show();
    loadPage(shown.page);
}

void TGnclFrm::FormClose() {
    store_->write(setting::Guncelle, herzaman->isChecked());
}

// A check that found nothing leaves an earlier find in place, and a later find replaces it. A page
// already on screen stays until the next FormShow.
void TGnclFrm::gnclmi(const ReleaseCheck& newer) {
    if (newer.newer) release_ = newer;
}

// show() on a visible window sends no new show event, so the page is not fetched again.
void TGnclFrm::Show(const QString& menuCaption) {
    setWindowTitle(WithoutFirstAmpersand(menuCaption));
    show();
    raise();
    activateWindow();
}

void TGnclFrm::AdvGlassButton1Click() {
    AdvProgressBar1->show();
    DownloadUpdate();
}

// Goes the same way as the title bar's close box, through closeEvent, so both cancel a download
// and save the check box.
void TGnclFrm::AdvGlassButton2Click() {
    close();
}

void TGnclFrm::DownloadUpdate() {
    const QString target = QDir(QDir::tempPath()).filePath(kPackageFileName.toString());
    DownloadCancellation cancellation;
    // Sets download_ back on every way out. Locals end in reverse order, so the input filter goes
    // first, then the pointer, and the cancellation it points at last.
    const QScopedValueRollback<DownloadCancellation*> running(download_, &cancellation);
    const CloseOnlyInput closeOnly(AdvGlassButton2);
    const DownloadOutcome outcome = HttpDownload(
        release_.package, target,
        [this](qint64 received, qint64 total) { DownloadProgress(received, total); },
        &cancellation);
    // Cancelled by closing the window, which is closed already.
    if (outcome == DownloadOutcome::Cancelled) return;
    // Opened, not run: the desktop's handler for the type takes it. Its outcome is not watched.
    OpenWithDefaultHandler(target);
    // download_ is still set here, so closeEvent calls cancel() on an object that lives until this
    // method returns.
    close();
}

void TGnclFrm::DownloadProgress(qint64 progress, qint64 progressMax) {
    // The bar counts in int: a package beyond 2 GiB is shown in coarser steps.
    while (progressMax > std::numeric_limits<int>::max()) {
        progressMax /= 2;
        progress /= 2;
    }
    // The maximum goes first, because QProgressBar ignores a value outside its current range.
    AdvProgressBar1->setMaximum(static_cast<int>(progressMax));
    AdvProgressBar1->setValue(static_cast<int>(std::min(progress, progressMax)));
}

void TGnclFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window is restored; they
    // must not fetch the page anew.
    if (!event->spontaneous()) run([this] { FormShow(); });
}

void TGnclFrm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) releasePageView();
}

void TGnclFrm::closeEvent(QCloseEvent* event) {
    // Cancels before the settings are written. Accepting the event then hides the window, and
    // hideEvent releases the page view.
    if (download_ != nullptr) download_->cancel();
    run([this] { FormClose(); });
    event->accept();
}

}  // namespace zorvant
