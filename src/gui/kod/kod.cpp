#include "gui/kod/kod.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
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

namespace {

constexpr QSize kClientSize{421, 183};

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

TTntForm1::TTntForm1(SettingsStore& store) : regkayit(&store) {
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    setWindowTitle(DefaultPropertyText(PropertyId::Caption));
    setFixedSize(kClientSize);
    // The background is cut away: only what is drawn over it is seen.
    colourKey_ = new ColourKeyMask(this, ToQColor(clMoneyGreen));
    setFont(WindowFont(11, false));

    createComponents();
    bindHandlers();
    TheLanguageManager().setPropertySink(
        [this](PropertyId id, const QString& text) { SetTranslatableProperty(id, text); });
    run([this] { FormCreate(); });
}

TTntForm1::~TTntForm1() {
    TheLanguageManager().setPropertySink({});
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
    Label1 = new ReadoutLabel(this, [this] { return readoutDetails(); });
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

void TTntForm1::createTrayIcon() {
    TrayIcon1 = new QSystemTrayIcon(ProgramIcon(), this);
    TrayIcon1->setToolTip(kApplicationTitle);
}

void TTntForm1::ShowIcons() {
    // Every window's icon, which the window manager takes at every size it is offered.
    QApplication::setWindowIcon(ProgramIcon());
    TrayIcon1->show();
}

void TTntForm1::bindHandlers() {
    // Every handler runs behind RunHandler: a failure is shown and the program goes on.
    const auto guard = [this](void (TTntForm1::*method)()) {
        return [this, method] { run([&] { (this->*method)(); }); };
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
                    run([&] { (this->*handler)(index, value); });
                });
        connect(selector, &DrumSelector::OnMouseEnter, this, guard(entered[i]));
        selector->installEventFilter(this);
        connect(selector, &QWidget::customContextMenuRequested, this,
                [this, selector](QPoint position) { showBandMenu(selector, position); });
    }
    for (LeadImage* lead : {Image1, Image2}) {
        connect(lead, &LeadImage::OnMouseDown, this,
                [this, lead](QPoint position) { run([&] { Image1MouseDown(lead, position); }); });
    }
    bindPopupMenu();
    // A choice of the user's only: selecting an item from code does not switch the language.
    connect(cbLanguage, &QComboBox::activated, this, guard(&TTntForm1::cbLanguageChange));
    // A double-click on an XEmbed tray, a click where the tray is a StatusNotifierItem host
    // (which never reports a double-click); never both for one gesture.
    connect(TrayIcon1, &QSystemTrayIcon::activated, this,
            [this, toggle = TrayToggleActivation()](QSystemTrayIcon::ActivationReason reason) {
                if (reason == toggle) run([&] { TrayIcon1DblClick(); });
            });
}

QString TTntForm1::readoutDetails() const {
    // What the bands mean, then what they would mean read from the other end, when they can be
    // read at all.
    const QLocale locale = QLocale::system();
    QString details = resistor_.details(locale);
    const QString reversed = resistor_.reversedDetails(locale);
    if (!reversed.isEmpty()) details += u'\n' + reversed;
    return details;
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
    // Nothing of the icons is seen before the window: drawn after its first frame.
    afterExposed([this] { run([this] { ShowIcons(); }); });
    resistor_.setType(kStartType);
    RefreshAllBands();
    LanguageSteps(savedLanguage);
    resistor_.resetColourNames();
}

void TTntForm1::FormShow() {
    // No taskbar or pager entry: the tray icon stands for the program.
    SkipTaskbarAndPager(this);
    // The window is on screen before the check waits for the server.
    if (regkayit->read(setting::Guncelle)) {
        afterExposed([this] { run([this] { CheckForUpdateQuietly(); }); });
    }
}

void TTntForm1::afterExposed(std::function<void()> then) {
    QWindow* window = windowHandle();
    if (window == nullptr || window->isExposed() || !isVisible()) {
        then();
        return;
    }
    // The window paints while its expose event is handled, after this filter has seen it: the
    // next turn of the event loop finds it painted.
    class ExposeWatch : public QObject {
    public:
        ExposeWatch(TTntForm1* form, QWindow* window, std::function<void()> then)
            : QObject(form), then_(std::move(then)) {
            window->installEventFilter(this);
        }
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
                watched->removeEventFilter(this);
                QTimer::singleShot(0, parent(), [then = std::move(then_)] { then(); });
                deleteLater();
            }
            return false;
        }

    private:
        std::function<void()> then_;
    };
    new ExposeWatch(this, window, std::move(then));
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
    if (!event->spontaneous() && !inFormCreate_) run([this] { FormShow(); });
}

void TTntForm1::closeEvent(QCloseEvent* event) {
    // A settings file that cannot be written is reported, and the program still ends: refusing
    // to close would leave the user no way out while the cause lasts.
    run([this] { FormClose(); });
    event->accept();
    QCoreApplication::quit();
}

}  // namespace zorvant
