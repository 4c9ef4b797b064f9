#include "gui/guncelleform/guncelleform.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPluginLoader>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <algorithm>
#include <limits>
#include <optional>

#include "core/i18n/localized_constants.h"
#include "core/settings/setting_keys.h"
#include "core/text/ascii_text.h"
#include "core/update/http_client.h"
#include "core/update/update_server.h"
#include "core/web/desktop_handler.h"
#include "gui/guncelleform/level_progress_bar.h"
#include "gui/guncelleform/page_view.h"
#include "gui/guncelleform/rich_text_page_view.h"
#include "gui/guncelleform/update_pictures.h"
#include "gui/kod/kod.h"
#include "gui/shell/glass_button.h"
#include "gui/shell/layout_font.h"
#include "gui/shell/messages.h"

namespace zorvant {

TGnclFrm* GnclFrm = nullptr;
bool UpdateAvailable = false;

namespace {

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

// Shown instead of the server's pages by a build that knows no update server.
const QString kNoServerPage = QStringLiteral(
    "<html><body style=\"font-family: sans-serif; margin: 24px\">"
    "<p>Bu sürümde bir güncelleme sunucusu tanımlı değil.</p>"
    "<p>This build has no update server.</p></body></html>");

std::optional<QString>& PluginPathSetting() {
    static std::optional<QString> path;
    return path;
}

}  // namespace

QString PageViewPluginPath() {
    return PluginPathSetting().value_or(QCoreApplication::applicationDirPath() +
                                        QStringLiteral("/zorvant_webpage.so"));
}

void SetPageViewPluginPath(const QString& path) {
    PluginPathSetting() = path;
}

TGnclFrm::TGnclFrm() {
    GnclFrm = this;
    // A dialog border: a title bar with a close box only. The main window floats above
    // everything; this window must not open behind it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Güncel Sürüm"));
    setFixedSize(kClientSize);
    setFont(LayoutFont(QStringLiteral("Arial Unicode MS"), 11));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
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
            [this] { RunHandler([this] { AdvGlassButton1Click(); }); });
    connect(AdvGlassButton2, &QAbstractButton::clicked, this,
            [this] { RunHandler([this] { AdvGlassButton2Click(); }); });
    RunHandler([this] { FormCreate(); });
}

TGnclFrm::~TGnclFrm() {
    if (GnclFrm == this) GnclFrm = nullptr;
}

void TGnclFrm::FormCreate() {
    UpdateAvailable = false;
}

void TGnclFrm::createPageView() {
    QPluginLoader loader(PageViewPluginPath());
    auto* plugin = qobject_cast<PageViewPlugin*>(loader.instance());
    WebBrowser1 = plugin != nullptr ? plugin->createView(this) : new RichTextPageView(this);
    WebBrowser1->widget()->setGeometry(0, 0, 350, 353);
    WebBrowser1->widget()->show();
}

void TGnclFrm::FormShow() {
    if (WebBrowser1 == nullptr) createPageView();
    herzaman->setText(LookupConstant("guncelleme"));
    if (TntForm1 != nullptr) setWindowTitle(WithoutFirstAmpersand(TntForm1->SrmKontrol1->text()));
    if (UpdateServerAddress().isEmpty()) {
        WebBrowser1->ShowHtml(kNoServerPage);
    } else if (UpdateAvailable) {
        AdvGlassButton1->show();
        WebBrowser1->Navigate(UpdateAddress(kNewReleasePagePath));
    } else {
        WebBrowser1->Navigate(UpdateAddress(kNoNewReleasePagePath));
    }
}

void TGnclFrm::FormClose() {
    TntForm1->regkayit->write(setting::Guncelle, herzaman->isChecked());
}

void TGnclFrm::gnclmi(bool available) {
    UpdateAvailable = available;
}

void TGnclFrm::Show() {
    show();
    raise();
    activateWindow();
}

void TGnclFrm::AdvGlassButton1Click() {
    AdvProgressBar1->show();
    DownloadUpdate();
}

void TGnclFrm::AdvGlassButton2Click() {
    close();
}

void TGnclFrm::DownloadUpdate() {
    const QString target = QDir(QDir::tempPath()).filePath(QStringLiteral("Zorvant.zip"));
    HttpDownload(UpdateAddress(kPackagePath), target,
                 [this](qint64 received, qint64 total) { DownloadProgress(received, total); });
    // Opened, not run: the desktop's handler for the type takes it. Its outcome is not watched.
    OpenWithDefaultHandler(target);
    close();
}

void TGnclFrm::DownloadProgress(qint64 progress, qint64 progressMax) {
    // The bar counts in int: a package beyond 2 GiB is shown in coarser steps.
    while (progressMax > std::numeric_limits<int>::max()) {
        progressMax /= 2;
        progress /= 2;
    }
    AdvProgressBar1->setMaximum(static_cast<int>(progressMax));
    AdvProgressBar1->setValue(static_cast<int>(std::min(progress, progressMax)));
}

void TGnclFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) RunHandler([this] { FormShow(); });
}

void TGnclFrm::closeEvent(QCloseEvent* event) {
    RunHandler([this] { FormClose(); });
    event->accept();
}

}  // namespace zorvant
