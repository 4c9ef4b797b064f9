#include "gui/kod/kod.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QShowEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>

#include "core/i18n/language_manager.h"
#include "core/i18n/translatable_properties.h"
#include "core/shell/window_placement.h"
#include "gui/bands/drum_selector.h"
#include "gui/kod/readout_label.h"
#include "gui/pictures/lead_image.h"
#include "gui/pictures/pictures.h"
#include "gui/shell/colour_key_mask.h"
#include "gui/shell/layout_font.h"
#include "gui/shell/messages.h"
#include "gui/shell/tcolor.h"
#include "gui/shell/tray_activation.h"
#include "gui/shell/x11_window_state.h"

namespace zorvant {

TTntForm1* TntForm1 = nullptr;

namespace {

constexpr QSize kClientSize{421, 183};
constexpr int kCaptionId = 1;  // the translatable property of the caption

// The window's own font, for its labels.
QFont WindowFont(int pixelSize, bool bold) {
    QFont font = LayoutFont(QStringLiteral("Arial Unicode MS"), pixelSize, bold);
    // Text is drawn on the key colour: a blended edge pixel would stay as a green fringe.
    font.setStyleStrategy(QFont::NoAntialias);
    // Monochrome glyphs need the hinter to sit well on the pixel grid.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// The window's labels: black plain text (colour names come from language files), drawn where
// the layout puts them, hidden until first shown.
void SetUpLabel(QLabel* label, QPoint position, int pixelSize, bool bold) {
    label->setTextFormat(Qt::PlainText);
    label->setFont(WindowFont(pixelSize, bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->move(position);
    label->hide();
}

}  // namespace

TTntForm1::TTntForm1() {
    TntForm1 = this;
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    setWindowTitle(DefaultPropertyText(kCaptionId));
    setFixedSize(kClientSize);
    // The background is cut away: only what is drawn over it is seen.
    colourKey_ = new ColourKeyMask(this, ToQColor(clMoneyGreen));
    setFont(WindowFont(11, false));

    createComponents();
    bindHandlers();
    TheLanguageManager().setPropertySink(
        [this](int id, const QString& text) { SetTranslatableProperty(id, text); });
    RunHandler([this] { FormCreate(); });
}

TTntForm1::~TTntForm1() {
    TheLanguageManager().setPropertySink({});
    if (TntForm1 == this) TntForm1 = nullptr;
}

void TTntForm1::createComponents() {
    Image1 = new LeadImage(this);
    Image1->move(0, 40);
    Image2 = new LeadImage(this);
    Image2->move(224, 38);  // two pixels above the left lead

    createSelectors();

    Label2 = new QLabel(this);
    SetUpLabel(Label2, {31, 0}, 13, false);
    Label2->setText(QStringLiteral("Siyah"));
    Label1 = new ReadoutLabel(this, [this] { return resistor_.details(QLocale::system()); });
    SetUpLabel(Label1, {29, 74}, 13, true);

    Edit1 = new QLineEdit(this);
    Edit1->setGeometry(129, 87, 121, 23);
    Edit1->hide();

    createPopupMenu();
    createTrayIcon();
    cbLanguage = new QComboBox(this);
    cbLanguage->setObjectName(QStringLiteral("cbLanguage"));
    cbLanguage->setGeometry(23, 96, 242, 23);
    cbLanguage->hide();
    regkayit = std::make_unique<SettingsStore>(SettingsStore::defaultPath());
}

void TTntForm1::createSelectors() {
    // In the order of the model's bands; the ranges and start values are the model's.
    struct SelectorLayout {
        DrumSelector** selector;
        const char* accessibleName;
        QRect geometry;
        bool visible;
    };
    const std::array<SelectorLayout, 6> layout{{
        {&AdvSmoothSpinner1, "first digit", {29, 18, 47, 57}, true},
        {&AdvSmoothSpinner2, "second digit", {75, 18, 47, 57}, true},
        {&AdvSmoothSpinner3, "multiplier", {121, 18, 47, 57}, true},
        {&AdvSmoothSpinner4, "tolerance", {166, 18, 84, 57}, true},
        {&AdvSmoothSpinner5, "third digit", {285, 18, 47, 57}, false},
        {&AdvSmoothSpinner6, "temperature coefficient", {329, 18, 84, 57}, false},
    }};
    for (Band band : kAllBands) {
        const SelectorLayout& row = layout[BandIndex(band)];
        const BandRange& range = ResistorModel::RangeOf(band);
        auto* selector = new DrumSelector(this);
        if (range.items.empty()) {
            selector->setNumberRange(range.lowest, range.highest);
        } else {
            selector->setItems(range.items);
        }
        selector->setStartValue(range.startValue);
        selector->setGeometry(row.geometry);
        selector->setVisible(row.visible);
        selector->setAccessibleName(QString::fromLatin1(row.accessibleName));
        selector->setContextMenuPolicy(Qt::CustomContextMenu);
        *row.selector = selector;
    }
    AdvSmoothSpinner6->setFillEdgeOpacity(190);
    // Tab order follows the bands from left to right: first, second, multiplier, tolerance,
    // then the third digit and the temperature coefficient when shown.
    const auto all = std::to_array({AdvSmoothSpinner1, AdvSmoothSpinner2, AdvSmoothSpinner3,
                                    AdvSmoothSpinner4, AdvSmoothSpinner5, AdvSmoothSpinner6});
    for (std::size_t i = 1; i < all.size(); ++i) setTabOrder(all[i - 1], all[i]);
}

namespace {

// The popup menu, in its order. Each item's caption is the default text of its translatable
// property and its picture is drawn under its name; the resistor types are radio items of the
// submenu above them.
enum class MenuItemKind { Submenu, ResistorType, Command, Separator };
struct MenuItem {
    const char* name;
    MenuItemKind kind;
    int captionId;                // the translatable property of the caption
    QAction* TTntForm1::*action;  // where the window keeps the item
    void (TTntForm1::*click)();   // nullptr: no handler
};
const MenuItem kPopupMenu[] = {
    {"DirenTr1", MenuItemKind::Submenu, 44, nullptr, nullptr},
    {"N4Renkli1", MenuItemKind::ResistorType, 37, &TTntForm1::N4Renkli1,
     &TTntForm1::N4Renkli1Click},
    {"N5Renkli1", MenuItemKind::ResistorType, 36, &TTntForm1::N5Renkli1,
     &TTntForm1::N5Renkli1Click},
    {"N6Renkli1", MenuItemKind::ResistorType, 35, &TTntForm1::N6Renkli1,
     &TTntForm1::N6Renkli1Click},
    {"DeerGir1", MenuItemKind::Command, 43, &TTntForm1::DeerGir1, &TTntForm1::DeerGir1Click},
    {"Panoya1", MenuItemKind::Command, 42, &TTntForm1::Panoya1, &TTntForm1::Panoya1Click},
    {"N2", MenuItemKind::Separator, 0, nullptr, nullptr},
    {"Dil1", MenuItemKind::Command, 41, &TTntForm1::Dil1, &TTntForm1::Dil1Click},
    {"Yardm1", MenuItemKind::Command, 40, &TTntForm1::Yardm1, &TTntForm1::Yardm1Click},
    {"SrmKontrol1", MenuItemKind::Command, 45, &TTntForm1::SrmKontrol1,
     &TTntForm1::SrmKontrol1Click},
    {"Hakknda1", MenuItemKind::Command, 39, &TTntForm1::Hakknda1, &TTntForm1::Hakknda1Click},
    {"N1", MenuItemKind::Separator, 0, nullptr, nullptr},
    {"k1", MenuItemKind::Command, 38, &TTntForm1::k1, &TTntForm1::k1Click},
};

}  // namespace

void TTntForm1::createPopupMenu() {
    PopupMenu1 = new QMenu(this);
    auto* types = new QActionGroup(this);
    for (const MenuItem& item : kPopupMenu) {
        const QString name = QString::fromLatin1(item.name);
        QAction* action = nullptr;
        switch (item.kind) {
            case MenuItemKind::Separator:
                PopupMenu1->addSeparator()->setObjectName(name);
                continue;
            case MenuItemKind::Submenu:
                DirenTr1 = PopupMenu1->addMenu(MenuPicture(item.name), QString());
                DirenTr1->setObjectName(name);
                action = DirenTr1->menuAction();
                break;
            case MenuItemKind::ResistorType:
                action = DirenTr1->addAction(MenuPicture(item.name), QString());
                action->setCheckable(true);
                types->addAction(action);
                break;
            case MenuItemKind::Command:
                action = PopupMenu1->addAction(MenuPicture(item.name), QString());
                break;
        }
        action->setObjectName(name);
        action->setText(DefaultPropertyText(item.captionId));
        captionedActions_.insert(item.captionId, action);
        if (item.action != nullptr) this->*item.action = action;
    }
    N4Renkli1->setChecked(true);
    // Ctrl+C copies the readout whenever the window has the keyboard, as the menu item does.
    Panoya1->setShortcut(QKeySequence::Copy);
    Panoya1->setShortcutContext(Qt::WindowShortcut);
    addAction(Panoya1);
}

void TTntForm1::createTrayIcon() {
    TrayIcon1 = new QSystemTrayIcon(ProgramIcon(), this);
    TrayIcon1->setToolTip(kApplicationTitle);
    TrayIcon1->show();
}

void TTntForm1::bindHandlers() {
    // Every handler runs behind RunHandler: a failure is shown and the program goes on. The
    // signal's own arguments (a menu item's check state) are not needed.
    const auto guard = [this](void (TTntForm1::*method)()) {
        return [this, method] { RunHandler([&] { (this->*method)(); }); };
    };
    using ChangeHandler = void (TTntForm1::*)(int, double);
    using EnterHandler = void (TTntForm1::*)();
    const std::array<ChangeHandler, 6> changed{&TTntForm1::AdvSmoothSpinner1SelectedValueChanged,
                                               &TTntForm1::AdvSmoothSpinner2SelectedValueChanged,
                                               &TTntForm1::AdvSmoothSpinner3SelectedValueChanged,
                                               &TTntForm1::AdvSmoothSpinner4SelectedValueChanged,
                                               &TTntForm1::AdvSmoothSpinner5SelectedValueChanged,
                                               &TTntForm1::AdvSmoothSpinner6SelectedValueChanged};
    const std::array<EnterHandler, 6> entered{
        &TTntForm1::AdvSmoothSpinner1MouseEnter, &TTntForm1::AdvSmoothSpinner2MouseEnter,
        &TTntForm1::AdvSmoothSpinner3MouseEnter, &TTntForm1::AdvSmoothSpinner4MouseEnter,
        &TTntForm1::AdvSmoothSpinner5MouseEnter, &TTntForm1::AdvSmoothSpinner6MouseEnter};
    for (Band band : kAllBands) {
        DrumSelector* selector = selectorOf(band);
        const std::size_t i = BandIndex(band);
        // The model follows every value the drum is set to, a glide's target at once.
        resistor_.setSelectedValue(band, selector->SelectedValue());
        connect(selector, &DrumSelector::selectedValueSet, this,
                [this, band](double value) { resistor_.setSelectedValue(band, value); });
        connect(selector, &DrumSelector::OnSelectedValueChanged, this,
                [this, handler = changed[i]](int, int index, double value) {
                    RunHandler([&] { (this->*handler)(index, value); });
                });
        connect(selector, &DrumSelector::OnMouseEnter, this, guard(entered[i]));
        selector->installEventFilter(this);
        connect(selector, &QWidget::customContextMenuRequested, this,
                [this, selector](QPoint position) { showBandMenu(selector, position); });
    }
    for (LeadImage* lead : {Image1, Image2}) {
        connect(lead, &LeadImage::OnMouseDown, this, [this, lead](QPoint position) {
            RunHandler([&] { Image1MouseDown(lead, position); });
        });
    }
    for (const MenuItem& item : kPopupMenu) {
        if (item.click != nullptr) {
            connect(this->*item.action, &QAction::triggered, this, guard(item.click));
        }
    }
    // A choice of the user's only: selecting an item from code does not switch the language.
    connect(cbLanguage, &QComboBox::activated, this, guard(&TTntForm1::cbLanguageChange));
    // A double-click on an XEmbed tray, a click where the tray is a StatusNotifierItem host
    // (which never reports a double-click); never both for one gesture.
    connect(TrayIcon1, &QSystemTrayIcon::activated, this,
            [this, toggle = TrayToggleActivation()](QSystemTrayIcon::ActivationReason reason) {
                if (reason == toggle) RunHandler([&] { TrayIcon1DblClick(); });
            });
}

std::array<DrumSelector*, 6> TTntForm1::bands() const {
    return {AdvSmoothSpinner1, AdvSmoothSpinner2, AdvSmoothSpinner3,
            AdvSmoothSpinner4, AdvSmoothSpinner5, AdvSmoothSpinner6};
}

bool TTntForm1::eventFilter(QObject* watched, QEvent* event) {
    // A band's tooltip is the readout's: what the bands together stand for.
    if (event->type() == QEvent::ToolTip) {
        Label1->showDetails(static_cast<QWidget*>(watched),
                            static_cast<QHelpEvent*>(event)->globalPos());
        return true;
    }
    // Shift+F10 opens the menu over the focused band, as the Menu key does on every desktop.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier) {
            auto* band = static_cast<QWidget*>(watched);
            QContextMenuEvent menu(QContextMenuEvent::Keyboard, band->rect().center(),
                                   band->mapToGlobal(band->rect().center()));
            QCoreApplication::sendEvent(band, &menu);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TTntForm1::showBandMenu(DrumSelector* selector, QPoint position) {
    PopupMenu1->popup(selector->mapToGlobal(position));
}

void TTntForm1::FormCreate() {
    inFormCreate_ = true;
    const struct EndOfCreate {
        bool& flag;
        ~EndOfCreate() { flag = false; }
    } endOfCreate{inFormCreate_};

    // A position stored off every screen would leave a window nobody can reach: see
    // PlaceOnScreens.
    QList<QRect> screenAreas;
    for (const QScreen* screen : QGuiApplication::screens())
        screenAreas.append(screen->availableGeometry());
    storedPosition_ = PlaceOnScreens({regkayit->read(setting::Sol), regkayit->read(setting::Ust)},
                                     size(), screenAreas);
    move(storedPosition_);
    // The low 16 bits are the saved language; 0: none saved.
    const auto savedLanguage = static_cast<LanguageId>(regkayit->read(setting::Dil));
    show();
    resistor_.setBandCount(4);
    RefreshAllBands();
    LanguageSteps(savedLanguage);
    resistor_.resetColourNames();
}

void TTntForm1::FormShow() {
    // No taskbar or pager entry: the tray icon stands for the program.
    SkipTaskbarAndPager(this);
    if (regkayit->read(setting::Guncelle)) CheckForUpdateQuietly();
}

void TTntForm1::FormClose() {
    // One save: another copy closing at the same moment never mixes its values with these.
    regkayit->save({setting::Surum,
                    setting::SonGncl,
                    {setting::Dil, TheLanguageManager().ActiveLanguage()},
                    {setting::Sol, x()},
                    {setting::Ust, y()}});
}

void TTntForm1::Image1MouseDown(LeadImage* lead, QPoint pressPosition) {
    if (windowHandle() == nullptr || !windowHandle()->startSystemMove()) {
        lead->moveWindowByHand(pressPosition);
    }
}

void TTntForm1::TrayIcon1DblClick() {
    // Without a tray nothing could bring a hidden window back: then it is never hidden.
    if (isVisible() && QSystemTrayIcon::isSystemTrayAvailable()) {
        hide();
    } else if (!isVisible()) {
        show();
        raise();
    }
}

void TTntForm1::k1Click() {
    close();
}

void TTntForm1::showAndActivate() {
    show();
    raise();
    activateWindow();
}

void TTntForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Sent before the window is mapped: the window manager then never lists it.
    SkipTaskbarAndPager(this);
    colourKey_->scheduleUpdate();
    // Some window managers place a newly mapped window themselves, or report it at 0,0 for a
    // moment: put it back where it belongs once it has settled.
    const QPoint position = pos();
    QTimer::singleShot(100, this, [this, position] {
        move(firstShowDone_ ? position : storedPosition_);
        firstShowDone_ = true;
    });
    // The first showing's FormShow runs when the event loop starts, after creation has ended.
    if (!event->spontaneous() && !inFormCreate_) RunHandler([this] { FormShow(); });
}

void TTntForm1::closeEvent(QCloseEvent* event) {
    // A settings file that cannot be written is reported, and the program still ends: refusing
    // to close would leave the user no way out while the cause lasts.
    RunHandler([this] { FormClose(); });
    event->accept();
    QCoreApplication::quit();
}

}  // namespace zorvant
