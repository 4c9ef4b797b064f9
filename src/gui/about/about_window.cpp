#include "gui/about/about_window.h"

#include <QScreen>
#include <QShowEvent>

#include "core/i18n/localized_constants.h"
#include "core/text/ascii_text.h"
#include "core/web/browser_launcher.h"
#include "core/web/web_addresses.h"
#include "gui/about/about_controls.h"
#include "gui/pictures/about_pictures.h"
#include "gui/shell/glass_button.h"
#include "gui/shell/layout_font.h"
#include "gui/shell/messages.h"
#include "gui/shell/tcolor.h"
#include "gui/shell/window_shape.h"

namespace zorvant {

namespace {

constexpr QSize kClientSize{309, 347};
// The background, and the key colour that cuts it away in the colour-key look.
constexpr TColor kKeyColour = 15790320;  // 0xF0F0F0
constexpr TColor kLinkHover = 3644415;   // 0x379BFF: orange

QFont WindowFont() {
    return LayoutFont(QStringLiteral("Arial Unicode MS"), 11);
}

// The links on the panel, in reading order.
struct Link {
    const char* name;
    QRect geometry;
    const char* text;  // nullptr: a picture
    Drawing drawing;
    const QString* address;
    Constant spokenName;  // what a screen reader says
};
const std::array<Link, 4> kLinks{{
    {"turkishPageLink",
     {249, 189, 15, 15},
     "TR",
     nullptr,
     &kMakerHomePage,
     Constant::LinkMakerHome},
    {"internationalPageLink",
     {274, 189, 18, 15},
     "INT",
     nullptr,
     &kMakerInternationalPage,
     Constant::LinkMakerInternational},
    {"languageFilesBadge",
     {QPoint(5, 208), LanguageFilesBadgeSize},
     nullptr,
     DrawLanguageFilesBadge,
     &kToolkitPage,
     Constant::LinkToolkit},
    {"translationBadge",
     {QPoint(5, 249), TranslationBadgeSize},
     nullptr,
     DrawTranslationBadge,
     &kTranslationPage,
     Constant::LinkTranslation},
}};

}  // namespace

AboutWindow::AboutWindow(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("aboutWindow"));
    setWindowTitle(QString::fromUtf8("Hakkında"));
    setFixedSize(kClientSize);
    setFont(WindowFont());
    shape_ = new WindowShape(this, ToQColor(kKeyColour), WindowLook::ColourKey);
    createParts();
}

AboutWindow::~AboutWindow() = default;

void AboutWindow::setLook(WindowLook look) {
    look_ = look;
    // Made anew only while hidden: hiding it would end its modal showing.
    if (!isVisible()) shape_->setLook(look);
}

int AboutWindow::showWithCaption(const QString& menuCaption) {
    menuCaption_ = menuCaption;
    shape_->setLook(look_);
    return exec();
}

void AboutWindow::createParts() {
    panel_ = new SmoothPanel(this, {ToQColor(13627626), ToQColor(9224369), ToQColor(7042912), 10});
    panel_->setObjectName(QStringLiteral("panel"));
    panel_->setGeometry(0, 0, 308, 313);
    panel_->setCaption(QStringLiteral(" Hakkında - About"));

    // Its paragraph in the language of the moment, at every paint.
    productPicture_ = new DrawnPicture(panel_, ProductPictureSize, [](QPainter& painter) {
        DrawProductPicture(painter, LookupConstant(Constant::AboutParagraph));
    });
    productPicture_->setObjectName(QStringLiteral("productPicture"));
    productPicture_->move(4, 10);
    // What its title line says; its paragraph is its description.
    productPicture_->setAccessibleName(QStringLiteral("Zorvant 2.0 - Velmora"));

    for (std::size_t i = 0; i < kLinks.size(); ++i) {
        const Link& link = kLinks[i];
        auto* control = new LinkControl(panel_, *link.address);
        control->setObjectName(QLatin1String(link.name));
        control->setGeometry(link.geometry);
        // Behind RunHandler: a browser that cannot start is reported and the window stays.
        connect(control, &QPushButton::clicked, this, [this, address = link.address] {
            RunHandler(this, [&] { OpenInBrowser(*address); });
        });
        if (link.text != nullptr) {
            control->setText(QLatin1String(link.text));
            // A text link turns orange under the pointer.
            connect(control, &LinkControl::mouseEntered, control,
                    [control] { control->setFontColour(ToQColor(kLinkHover)); });
            connect(control, &LinkControl::mouseLeft, control,
                    [control] { control->setFontColour(ToQColor(clBlack)); });
        } else {
            control->setDrawing(link.drawing);
        }
        links_[i] = control;
        // Tab runs through the links in reading order and ends on OK.
        if (i > 0) setTabOrder(links_[i - 1], control);
    }

    okButton_ = new GlassButton(this);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(248, 313, 60, 32);
    okButton_->setFaceColour(Qt::black);
    okButton_->setForegroundColour(Qt::white);
    okButton_->setCornerRadius(5);
    okButton_->setIcon(TickPicture());
    okButton_->setIconSize(TickPictureSize);
    okButton_->setAccessibleName(QStringLiteral("OK"));
    okButton_->setDefault(true);
    // Hidden, not destroyed; the modal call ends.
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(links_.back(), okButton_);
}

void AboutWindow::whenShown() {
    okButton_->repaint();
    // What a screen reader says for each link and the picture's paragraph, in the language of
    // the moment.
    for (std::size_t i = 0; i < kLinks.size(); ++i)
        links_[i]->setAccessibleName(LookupConstant(kLinks[i].spokenName));
    productPicture_->setAccessibleDescription(LookupConstant(Constant::AboutParagraph));
    panel_->setCaption(WithoutFirstAmpersand(menuCaption_));
}

void AboutWindow::centreOnScreen() {
    const QWidget* owner = parentWidget();
    const QScreen* screen = owner != nullptr ? owner->screen() : this->screen();
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
}

void AboutWindow::showEvent(QShowEvent* event) {
    // Placed before it is mapped, so it never appears anywhere else first.
    if (!event->spontaneous()) {
        centreOnScreen();
        RunHandler(this, [this] { whenShown(); });
        // Each opening starts without focus rings, as a new dialog of Qt's own would: they show
        // once the keyboard moves the focus.
        setAttribute(Qt::WA_KeyboardFocusChange, false);
        okButton_->setFocus(Qt::OtherFocusReason);
    }
    QDialog::showEvent(event);
    shape_->updateNow();
}

}  // namespace zorvant
