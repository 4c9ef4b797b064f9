#include "gui/main_window/main_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMenu>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShowEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "core/i18n/language_manager.h"
#include "core/i18n/localized_constants.h"
#include "core/settings/setting_keys.h"
#include "core/settings/settings_store.h"
#include "core/shell/window_placement.h"
#include "gui/about/about_window.h"
#include "gui/bands/drum_selector.h"
#include "gui/main_window/desktop_label.h"
#include "gui/main_window/readout_label.h"
#include "gui/pictures/lead_image.h"
#include "gui/pictures/pictures.h"
#include "gui/shell/layout_font.h"
#include "gui/shell/messages.h"
#include "gui/shell/tcolor.h"
#include "gui/shell/tray_activation.h"
#include "gui/shell/tray_host_watch.h"
#include "gui/shell/window_shape.h"
#include "gui/shell/x11_window_state.h"

namespace zorvant {

namespace {

constexpr QSize kClientSize{421, 183};

// The window's own font, for its drums and labels.
QFont WindowFont(int pixelSize, bool bold) {
    QFont font = LayoutFont(QStringLiteral("Arial Unicode MS"), pixelSize, bold);
    // Text may be drawn on the key colour: a blended edge pixel would stay as a green fringe.
    font.setStyleStrategy(QFont::NoAntialias);
    // Monochrome glyphs need the hinter to sit well on the pixel grid.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// The window's labels: black text, drawn where the layout puts them, hidden until first shown.
void SetUpLabel(DesktopLabel* label, QPoint position, int pixelSize, bool bold) {
    label->setFont(WindowFont(pixelSize, bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->move(position);
    label->hide();
}

// Assistive technology takes the window for a frame, as any application's main window, rather
// than for a filler inside one.
QAccessibleInterface* MainWindowAccessibleFactory(const QString&, QObject* object) {
    if (auto* window = qobject_cast<MainWindow*>(object)) {
        return new QAccessibleWidget(window, QAccessible::Window);
    }
    return nullptr;
}

}  // namespace

MainWindow::MainWindow(SettingsStore& settings, UpdateWindow* updateWindow)
    : settings_(&settings), updateWindow_(updateWindow) {
    static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(MainWindowAccessibleFactory);
        return true;
    }();
    Q_UNUSED(accessibleFactoryInstalled);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    setWindowTitle(DefaultPropertyText(PropertyId::Caption));
    setFixedSize(kClientSize);
    // Only what is drawn over the background is seen. The look is taken before the native
    // window is made, which cannot change it afterwards.
    look_ = new WindowLookWatch(this);
    shape_ = new WindowShape(this, ToQColor(clMoneyGreen), WindowLook::ColourKey);
    setFont(WindowFont(11, false));

    createParts();
    bindHandlers();
    TheLanguageManager().setPropertySink(
        [this](PropertyId id, const QString& text) { setTranslatableText(id, text); });
    // Hidden until its menu command shows it, and above this window when shown.
    aboutWindow_ = new AboutWindow(this);
    applyLook(look_->look());
    connect(look_, &WindowLookWatch::lookChanged, this, &MainWindow::applyLook);
    RunHandler(this, [this] { startUp(); });
}

MainWindow::~MainWindow() {
    TheLanguageManager().setPropertySink({});
}

void MainWindow::createParts() {
    leftLead_ = new LeadImage(this);
    leftLead_->setObjectName(QStringLiteral("leftLead"));
    leftLead_->move(0, 40);
    rightLead_ = new LeadImage(this);
    rightLead_->setObjectName(QStringLiteral("rightLead"));
    rightLead_->move(224, 38);  // two pixels above the left lead

    createDrums();

    colourName_ = new DesktopLabel(this);
    colourName_->setObjectName(QStringLiteral("colourName"));
    SetUpLabel(colourName_, {31, 0}, 13, false);
    colourName_->setText(QStringLiteral("Siyah"));
    readout_ = new ReadoutLabel(this, [this] { return readoutDetails(); });
    readout_->setObjectName(QStringLiteral("readout"));
    SetUpLabel(readout_, {29, 74}, 13, true);

    createPopupMenu();
}

void MainWindow::createDrums() {
    // By band; the ranges and start values are the model's.
    struct DrumLayout {
        const char* name;
        QRect geometry;
        bool visible;
    };
    constexpr std::array<DrumLayout, kAllBands.size()> layout{{
        {"firstDigitDrum", {29, 18, 47, 57}, true},
        {"secondDigitDrum", {75, 18, 47, 57}, true},
        {"multiplierDrum", {121, 18, 47, 57}, true},
        {"toleranceDrum", {166, 18, 84, 57}, true},
        {"thirdDigitDrum", {285, 18, 47, 57}, false},
        {"tempCoDrum", {329, 18, 84, 57}, false},
    }};
    for (Band band : kAllBands) {
        const DrumLayout& row = layout[BandIndex(band)];
        const BandRange& range = ResistorModel::RangeOf(band);
        auto* drum = new DrumSelector(this);
        drum->setObjectName(QLatin1String(row.name));
        if (range.items.empty()) {
            drum->setNumberRange(range.lowest, range.highest);
        } else {
            drum->setItems(range.items);
        }
        drum->setStartValue(range.startValue);
        drum->setGeometry(row.geometry);
        drum->setVisible(row.visible);
        // Every band tells what the bands together read, as their tooltip does.
        drum->setAccessibleDescriptionSource([this] { return readout_->spokenText(); });
        drum->setContextMenuPolicy(Qt::CustomContextMenu);
        drums_[BandIndex(band)] = drum;
    }
    drum(Band::TempCo)->setFillEdgeOpacity(190);
    // Tab follows the bands in their order: first, second, multiplier, tolerance, then the third
    // digit and the temperature coefficient when shown.
    for (std::size_t i = 1; i < drums_.size(); ++i) setTabOrder(drums_[i - 1], drums_[i]);
}

void MainWindow::showIcons() {
    // Every window's icon, which the window manager takes at every size it is offered.
    QApplication::setWindowIcon(ProgramIcon());
    trayHosts_ = new TrayHostWatch(this);
    connect(trayHosts_, &TrayHostWatch::trayAppeared, this,
            [this] { RunHandler(this, [this] { createTrayIcon(); }); });
    if (trayHosts_->trayPresent()) createTrayIcon();
}

void MainWindow::createTrayIcon() {
    if (trayIcon_ != nullptr) return;
    trayIcon_ = new QSystemTrayIcon(ProgramIcon(), this);
    trayIcon_->setObjectName(QStringLiteral("trayIcon"));
    trayIcon_->setToolTip(kApplicationTitle);
    trayMenu_ = new QMenu(this);
    trayMenu_->setObjectName(QStringLiteral("trayMenu"));
    trayShowHideItem_ = trayMenu_->addAction(QString());
    trayShowHideItem_->setObjectName(QStringLiteral("trayShowHideItem"));
    connect(trayShowHideItem_, &QAction::triggered, this,
            GuardedHandler(this, &MainWindow::toggleFromTray));
    QAction* exit = trayMenu_->addAction(ExitPicture(), menuCaption(PropertyId::ExitItem));
    exit->setObjectName(QStringLiteral("trayExitItem"));
    connect(exit, &QAction::triggered, this, GuardedHandler(this, &MainWindow::exitCommand));
    connect(trayMenu_, &QMenu::aboutToShow, this, &MainWindow::updateTrayMenu);
    updateTrayMenu();
    trayIcon_->setContextMenu(trayMenu_);
    // A double-click on an XEmbed tray, a click where the tray is a StatusNotifierItem host
    // (which never reports a double-click); never both for one gesture. Qt takes the kind of tray
    // that is there now, for the rest of the run.
    connect(trayIcon_, &QSystemTrayIcon::activated, this,
            [this, toggle = TrayToggleActivation()](QSystemTrayIcon::ActivationReason reason) {
                if (reason == toggle) RunHandler(this, [this] { toggleFromTray(); });
            });
    trayIcon_->show();
}

void MainWindow::updateTrayMenu() {
    if (trayMenu_ == nullptr) return;
    const bool shown = isVisible() && !isMinimized();
    trayShowHideItem_->setText(LookupConstant(shown ? Constant::TrayHide : Constant::TrayShow));
    trayMenu_->actions().constLast()->setText(menuCaption(PropertyId::ExitItem));
}

void MainWindow::bindHandlers() {
    // Every handler runs behind RunHandler: a failure is shown and the program goes on.
    for (Band band : kAllBands) {
        DrumSelector* drum = this->drum(band);
        // The model follows every value the drum is set to, a glide's target at once.
        resistor_.setSelectedValue(band, drum->SelectedValue());
        connect(drum, &DrumSelector::selectedValueSet, this,
                [this, band](double value) { resistor_.setSelectedValue(band, value); });
        connect(drum, &DrumSelector::OnSelectedValueChanged, this,
                [this, band](int, int index, double value) {
                    RunHandler(this, [&] { bandChanged(band, index, value); });
                });
        connect(drum, &DrumSelector::OnMouseEnter, this,
                [this, band] { RunHandler(this, [&] { pointerEntered(band); }); });
        connect(drum, &QWidget::customContextMenuRequested, this,
                [this, drum](QPoint position) { showBandMenu(drum, position); });
    }
    for (LeadImage* lead : {leftLead_, rightLead_}) {
        connect(lead, &LeadImage::OnMouseDown, this, [this, lead](QPoint position) {
            RunHandler(this, [&] { leadPressed(lead, position); });
        });
    }
    bindPopupMenu();
    // The bands' tooltips and Shift+F10; and whichever of the program's dialogs or boxes closes,
    // the keyboard comes back here.
    qApp->installEventFilter(this);
}

QString MainWindow::readoutDetails() const {
    // What the bands mean, then what they would mean read from the other end, when they can be
    // read at all.
    const QLocale locale = QLocale::system();
    QString details = resistor_.details(locale);
    const QString reversed = resistor_.reversedDetails(locale);
    if (!reversed.isEmpty()) details += u'\n' + reversed;
    return details;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide && watched != this && watched->isWidgetType()) {
        const auto* closed = static_cast<QWidget*>(watched);
        if (closed->isWindow() && closed->windowType() == Qt::Dialog) {
            // Once the event loop has settled, when nothing else of the program took it.
            QTimer::singleShot(0, this, [this] { takeBackFocus(); });
        }
        return false;
    }
    // The program's every object passes here: what follows is for the bands alone.
    if (std::ranges::find(drums_, watched) == drums_.end()) {
        return QWidget::eventFilter(watched, event);
    }
    // A band's tooltip is the readout's: what the bands together stand for.
    if (event->type() == QEvent::ToolTip) {
        readout_->showDetails(static_cast<QWidget*>(watched),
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

void MainWindow::startUp() {
    startingUp_ = true;
    const struct EndOfStart {
        bool& flag;
        ~EndOfStart() { flag = false; }
    } endOfStart{startingUp_};

    // A position stored off every screen would leave a window nobody can reach: see
    // PlaceOnScreens.
    QList<QRect> screenAreas;
    for (const QScreen* screen : QGuiApplication::screens())
        screenAreas.append(screen->availableGeometry());
    storedPosition_ = PlaceOnScreens({settings_->read(setting::Sol), settings_->read(setting::Ust)},
                                     size(), screenAreas);
    move(storedPosition_);
    // The low 16 bits are the saved language; 0: none saved.
    const auto savedLanguage = static_cast<LanguageId>(settings_->read(setting::Dil));
    show();
    // Nothing of the icons is seen before the window: drawn after its first frame.
    afterExposed([this] { RunHandler(this, [this] { showIcons(); }); });
    resistor_.setType(kStartType);
    refreshAllBands();
    findLanguages(savedLanguage);
    resistor_.resetColourNames();
    // What assistive technology reads follows the saved language too.
    nameBands();
    speakBands();
}

void MainWindow::whenShown() {
    // No taskbar or pager entry: the tray icon stands for the program.
    SkipTaskbarAndPager(this);
    // The window is on screen before the check waits for the server.
    if (settings_->read(setting::Guncelle)) {
        afterExposed([this] { RunHandler(this, [this] { checkForUpdateQuietly(); }); });
    }
}

void MainWindow::afterExposed(std::function<void()> then) {
    QWindow* window = windowHandle();
    if (window == nullptr || window->isExposed() || !isVisible()) {
        then();
        return;
    }
    // The window paints while its expose event is handled, after this filter has seen it: the
    // next turn of the event loop finds it painted.
    class ExposeWatch : public QObject {
    public:
        ExposeWatch(MainWindow* owner, QWindow* window, std::function<void()> then)
            : QObject(owner), then_(std::move(then)) {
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

void MainWindow::saveSettings() {
    // One save: another copy closing at the same moment never mixes its values with these.
    QList<SettingValue> values{
        setting::Surum, setting::SonGncl, {setting::Dil, TheLanguageManager().ActiveLanguage()}};
    // A Wayland client never learns where its window stands (it reads 0,0): the place stored
    // from an X11 run stays.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        values += {{setting::Sol, x()}, {setting::Ust, y()}};
    }
    settings_->save(values);
}

void MainWindow::leadPressed(LeadImage* lead, QPoint pressPosition) {
    if (windowHandle() == nullptr || !windowHandle()->startSystemMove()) {
        lead->moveWindowByHand(pressPosition);
    }
}

void MainWindow::toggleFromTray() {
    // Without a tray nothing could bring a hidden window back: then it is never hidden.
    if (isVisible() && !isMinimized()) {
        if (trayIcon_ != nullptr && QSystemTrayIcon::isSystemTrayAvailable()) hide();
        return;
    }
    bringBack();
}

void MainWindow::exitCommand() {
    close();
}

void MainWindow::showAndActivate() {
    bringBack();
}

void MainWindow::bringBack() {
    // A window still minimised when it is shown would be mapped iconic again.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activate();
}

void MainWindow::takeBackFocus() {
    // Not from another of the program's windows that is shown and active, or modal, now.
    const QWidget* active = QApplication::activeWindow();
    if (!isVisible() || isMinimized() || QApplication::activeModalWidget() != nullptr ||
        (active != nullptr && active != this && active->isVisible())) {
        return;
    }
    activate();
}

void MainWindow::activate() {
    activateWindow();
    // The band that had the keyboard gets it back with the window; at first, the first band.
    if (focusWidget() == nullptr) drum(Band::FirstDigit)->setFocus(Qt::OtherFocusReason);
}

void MainWindow::applyLook(WindowLook look) {
    // Made anew and shown again where it stood: no showing of the user's, no release check.
    const QScopedValueRollback<bool> remaking(remakingWindow_, true);
    shape_->setLook(look);
    aboutWindow_->setLook(look);
    labelsFollowLook();
}

void MainWindow::labelsFollowLook() {
    colourName_->followLook();
    readout_->followLook();
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Sent before the window is mapped: the window manager then never lists it.
    SkipTaskbarAndPager(this);
    // The labels' letters follow the scale of the screen the window is on.
    connect(windowHandle(), &QWindow::screenChanged, this, &MainWindow::labelsFollowLook,
            Qt::UniqueConnection);
    shape_->scheduleUpdate();
    updateTrayMenu();
    // Some window managers place a newly mapped window themselves, or report it at 0,0 for a
    // moment: put it back where it belongs once it has settled.
    const QPoint position = pos();
    QTimer::singleShot(100, this, [this, position] {
        move(firstShowDone_ ? position : storedPosition_);
        firstShowDone_ = true;
    });
    // The first showing's whenShown runs when the event loop starts, after the start-up.
    if (!event->spontaneous() && !startingUp_ && !remakingWindow_) {
        RunHandler(this, [this] { whenShown(); });
    }
}

void MainWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    updateTrayMenu();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // A settings file that cannot be written is reported, and the program still ends: refusing
    // to close would leave the user no way out while the cause lasts.
    RunHandler(this, [this] { saveSettings(); });
    event->accept();
    QCoreApplication::quit();
}

}  // namespace zorvant
