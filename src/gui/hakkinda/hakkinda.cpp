/*
 * Builds the about window once and reuses it for each opening. Show stores the caption and enters
 * the modal loop; the show event that follows centres the window, lets FormShow refresh the texts
 * that depend on the language, and puts the focus on OK. Clicks and hover signals from the
 * controls come back through handlers run behind RunHandler, which open a page in the browser,
 * recolour a link or end the modal call. The colour key mask is renewed last, once the contents
 * are set.
 */
#include "gui/hakkinda/hakkinda.h"

#include <QScreen>
#include <QShowEvent>
#include <utility>

#include "core/i18n/localized_constants.h"
#include "core/text/ascii_text.h"
#include "core/web/browser_launcher.h"
#include "core/web/web_addresses.h"
#include "gui/hakkinda/about_controls.h"
#include "gui/pictures/about_pictures.h"
#include "gui/shell/colour_key_mask.h"
#include "gui/shell/glass_button.h"
#include "gui/shell/layout_font.h"
#include "gui/shell/messages.h"
#include "gui/shell/tcolor.h"

namespace zorvant {

namespace {

// Slightly larger than the contents: the panel covers 308 × 313 and the button ends at row 344.
// What is left over has the key colour and is cut away.
constexpr QSize kClientSize{309, 347};
// The background, and the key colour that cuts it away.
constexpr TColor kKeyColour = 15790320;  // 0xF0F0F0
// A TColor keeps red in its lowest byte: 0x379BFF is red 0xFF, green 0x9B, blue 0x37.
constexpr TColor kLinkHover = 3644415;   // 0x379BFF: orange

QFont WindowFont() {
    return LayoutFont(QStringLiteral("Arial Unicode MS"), 11);
}

}  // namespace

TAboutBox::TAboutBox(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QString::fromUtf8("Hakkında"));
    setFixedSize(kClientSize);
    setFont(WindowFont());
    colourKey_ = new ColourKeyMask(this, ToQColor(kKeyColour));
    createComponents();
    // Has to follow createComponents, as it connects the controls created there.
    bindHandlers();
}

TAboutBox::~TAboutBox() = default;

// The caption is stored before exec, because exec shows the window and FormShow reads it then. The
// result is QDialog's: Accepted after OK, Rejected after Escape.
int TAboutBox::Show(const QString& menuCaption) {
    menuCaption_ = menuCaption;
    return exec();
}

void TAboutBox::createComponents() {
    pn = new SmoothPanel(this, {ToQColor(13627626), ToQColor(9224369), ToQColor(7042912), 10});
    pn->setGeometry(0, 0, 308, 313);
    pn->setCaption(QStringLiteral(" Hakkında - About"));

    Image3 = new DrawnPicture(pn, ProductPictureSize, DrawProductPicture);
    Image3->move(4, 10);

    struct Link {
        LinkControl** control;
        QRect geometry;
        const char* text;  // nullptr: a picture
        Drawing drawing;
        const QString& address;
    };
    // The address in a row only becomes the link's spoken description. The page a click opens is
    // named again in that link's click handler, so pointing a row elsewhere means changing both.
    const Link links[] = {
        {&Label3, {249, 189, 15, 15}, "TR", nullptr, kMakerHomePage},
        {&Label4, {274, 189, 18, 15}, "INT", nullptr, kMakerInternationalPage},
        {&Image1,
         {QPoint(5, 208), LanguageFilesBadgeSize},
         nullptr,
         DrawLanguageFilesBadge,
         kToolkitPage},
        {&Image2,
         {QPoint(5, 249), TranslationBadgeSize},
         nullptr,
         DrawTranslationBadge,
         kTranslationPage},
    };
    for (const Link& link : links) {
        // The panel is the parent, so geometries count from its corner; as it sits at 0,0 they
        // equal window coordinates.
        auto* control = new LinkControl(pn, link.address);
        control->setGeometry(link.geometry);
        if (link.text != nullptr) {
            control->setText(QString::fromLatin1(link.text));
        } else {
            control->setDrawing(link.drawing);
        }
        *link.control = control;
    }

    ok = new GlassButton(this);
    ok->setObjectName(QStringLiteral("ok"));
    // Starts on row 313, directly below the panel's last row, 312, so the two touch without
    // overlapping.
    ok->setGeometry(248, 313, 60, 32);
    ok->setFaceColour(Qt::black);
    ok->setForegroundColour(Qt::white);
    ok->setCornerRadius(5);
    ok->setIcon(TickPicture());
    ok->setIconSize(TickPictureSize);
    ok->setAccessibleName(QStringLiteral("OK"));
    ok->setDefault(true);

    // Tab runs through the links in reading order and ends on OK.
    setTabOrder(Label3, Label4);
    setTabOrder(Label4, Image1);
    setTabOrder(Image1, Image2);
    setTabOrder(Image2, ok);
}

void TAboutBox::bindHandlers() {
    // Behind RunHandler: a browser that cannot start is reported and the window stays.
    const auto guard = [this](void (TAboutBox::*method)()) {
        // The method pointer is captured by value, since the returned lambda outlives this call
        // and runs at each signal.
        return [this, method] { run([&] { (this->*method)(); }); };
    };
    connect(ok, &QPushButton::clicked, this, guard(&TAboutBox::okClick));
    connect(Label3, &QPushButton::clicked, this, guard(&TAboutBox::Label3Click));
    connect(Label4, &QPushButton::clicked, this, guard(&TAboutBox::Label4Click));
    connect(Image1, &QPushButton::clicked, this, guard(&TAboutBox::Image1Click));
    connect(Image2, &QPushButton::clicked, this, guard(&TAboutBox::Image2Click));
    // Only the two text links react to hover; the pictures do not use the font colour.
    connect(Label3, &LinkControl::mouseEntered, this, guard(&TAboutBox::Label3MouseEnter));
    connect(Label3, &LinkControl::mouseLeft, this, guard(&TAboutBox::Label3MouseLeave));
    connect(Label4, &LinkControl::mouseEntered, this, guard(&TAboutBox::Label4MouseEnter));
    connect(Label4, &LinkControl::mouseLeft, this, guard(&TAboutBox::Label4MouseLeave));
}

// Runs at each opening, not once at construction, because the language can change while the window
// is hidden. The caption set here replaces the one from createComponents.
void TAboutBox::FormShow() {
    ok->repaint();
    // What a screen reader says for each link, in the language of the moment.
    const std::pair<LinkControl*, const char*> spoken[] = {{Label3, "BaglantiTR"},
                                                           {Label4, "BaglantiINT"},
                                                           {Image1, "BaglantiDilAraci"},
                                                           {Image2, "BaglantiCeviri"}};
    for (const auto& [link, constant] : spoken) link->setAccessibleName(LookupConstant(constant));
    pn->setCaption(WithoutFirstAmpersand(menuCaption_));
}

void TAboutBox::okClick() {
    // Hidden, not destroyed; the modal call ends.
    accept();
}

void TAboutBox::Image1Click() {
    OpenInBrowser(kToolkitPage);
}

void TAboutBox::Image2Click() {
    OpenInBrowser(kTranslationPage);
}

void TAboutBox::Label3Click() {
    OpenInBrowser(kMakerHomePage);
}

void TAboutBox::Label4Click() {
    OpenInBrowser(kMakerInternationalPage);
}

void TAboutBox::Label3MouseEnter() {
    Label3->setFontColour(ToQColor(kLinkHover));
}

// Returns to black, the colour a LinkControl starts with.
void TAboutBox::Label3MouseLeave() {
    Label3->setFontColour(ToQColor(clBlack));
}

void TAboutBox::Label4MouseEnter() {
    Label4->setFontColour(ToQColor(kLinkHover));
}

void TAboutBox::Label4MouseLeave() {
    Label4->setFontColour(ToQColor(clBlack));
}

// Centres on the owner's screen, so the window opens where the program is on a desktop with
// several screens. The whole screen counts, taskbars included. On a 1920 × 1080 screen at 0,0 the
// centre is 959,539 and the window's corner lands at 805,366.
void TAboutBox::centreOnScreen() {
    const QWidget* owner = parentWidget();
    const QScreen* screen = owner != nullptr ? owner->screen() : this->screen();
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->geometry().center());
    move(frame.topLeft());
}

// A spontaneous show event comes from the window system, for instance when a minimised window is
// restored. It keeps the position, texts and focus as they are and only renews the mask.
void TAboutBox::showEvent(QShowEvent* event) {
    // Placed before it is mapped, so it never appears anywhere else first.
    if (!event->spontaneous()) {
        centreOnScreen();
        run([this] { FormShow(); });
        // Each opening starts without focus rings, as a new dialog of Qt's own would: they show
        // once the keyboard moves the focus.
        setAttribute(Qt::WA_KeyboardFocusChange, false);
        // The window is reused, so the focus may still be on a link from the last opening.
        ok->setFocus(Qt::OtherFocusReason);
    }
    QDialog::showEvent(event);
    colourKey_->updateNow();
}

}  // namespace zorvant
