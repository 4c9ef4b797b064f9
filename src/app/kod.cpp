#include "app/kod.h"

#include <QAction>
#include <QActionGroup>
#include <QBitmap>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QShowEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTransform>
#include <QWindow>

#include "app/lead_image.h"
#include "app/messages.h"
#include "app/pictures.h"
#include "app/x11_window_state.h"
#include "bands/band_state.h"
#include "bands/drum_selector.h"
#include "i18n/language_dialog.h"
#include "i18n/language_manager.h"
#include "i18n/localized_constants.h"
#include "i18n/translatable_properties.h"

namespace zorvant {

TTntForm1* TntForm1 = nullptr;

namespace {

constexpr QSize kClientSize{421, 183};
constexpr int kCaptionId = 1;  // the translatable property of the caption

// The background, cut away by the window's shape: only what is drawn over it is seen.
QColor KeyColour() {
    return {RedOf(clMoneyGreen), GreenOf(clMoneyGreen), BlueOf(clMoneyGreen)};
}

// The window's fonts: the named family where the system has it, else a free one of like metrics.
QFont WindowFont(int pixelSize, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Arial Unicode MS"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Text is drawn on the key colour: a blended edge pixel would stay as a green fringe.
    font.setStyleStrategy(QFont::NoAntialias);
    // Monochrome glyphs need the hinter to sit well on the pixel grid.
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QLabel* CreateLabel(QWidget* parent, QPoint position, int pixelSize, bool bold) {
    auto* label = new QLabel(parent);
    label->setFont(WindowFont(pixelSize, bold));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->move(position);
    label->hide();
    return label;
}

}  // namespace

TTntForm1::TTntForm1() {
    TntForm1 = this;
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool);
    setWindowTitle(DefaultPropertyText(kCaptionId));
    setFixedSize(kClientSize);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, KeyColour());
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(WindowFont(11, false));

    createComponents();
    bindHandlers();
    TheLanguageManager().SetPropertySink(
        [this](int id, const QString& text) { SetTranslatableProperty(id, text); });
    RunHandler([this] { FormCreate(); });
}

TTntForm1::~TTntForm1() {
    TheLanguageManager().SetPropertySink({});
    if (TntForm1 == this) TntForm1 = nullptr;
}

void TTntForm1::createComponents() {
    Image1 = new LeadImage(this);
    Image1->move(0, 40);
    Image2 = new LeadImage(this);
    Image2->move(224, 38);  // two pixels above the left lead

    createSelectors();

    Label2 = CreateLabel(this, {31, 0}, 13, false);
    Label2->setText(QStringLiteral("Siyah"));
    Label1 = CreateLabel(this, {29, 74}, 13, true);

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
    struct SelectorLayout {
        DrumSelector** selector;
        const char* accessibleName;
        QRect geometry;
        int from, to;  // number range; unused for item columns
        std::span<const BandItem> items;
        double startValue;
        bool visible;
    };
    const SelectorLayout layout[] = {
        {&AdvSmoothSpinner1, "first digit", {29, 18, 47, 57}, 0, 9, {}, 0, true},
        {&AdvSmoothSpinner2, "second digit", {75, 18, 47, 57}, 0, 9, {}, 0, true},
        {&AdvSmoothSpinner3, "multiplier", {121, 18, 47, 57}, -2, 9, {}, -2, true},
        {&AdvSmoothSpinner4, "tolerance", {166, 18, 84, 57}, 0, 0, ToleranceItems, 0, true},
        {&AdvSmoothSpinner5, "third digit", {285, 18, 47, 57}, 0, 9, {}, 1, false},
        {&AdvSmoothSpinner6,
         "temperature coefficient",
         {329, 18, 84, 57},
         0,
         0,
         TempCoItems,
         0,
         false},
    };
    for (const SelectorLayout& row : layout) {
        auto* selector = new DrumSelector(this);
        if (row.items.empty()) {
            selector->setNumberRange(row.from, row.to);
        } else {
            selector->setItems(row.items);
        }
        selector->setStartValue(row.startValue);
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

void TTntForm1::createPopupMenu() {
    // Captions start as the translatable properties' defaults; `id` names the property.
    PopupMenu1 = new QMenu(this);
    const auto addItem = [this](QMenu* menu, const char* name, int id) {
        QAction* action = menu->addAction(MenuPicture(name), DefaultPropertyText(id));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    DirenTr1 = PopupMenu1->addMenu(MenuPicture("DirenTr1"), DefaultPropertyText(44));
    DirenTr1->setObjectName(QStringLiteral("DirenTr1"));
    N4Renkli1 = addItem(DirenTr1, "N4Renkli1", 37);
    N5Renkli1 = addItem(DirenTr1, "N5Renkli1", 36);
    N6Renkli1 = addItem(DirenTr1, "N6Renkli1", 35);
    auto* types = new QActionGroup(this);
    for (QAction* type : {N4Renkli1, N5Renkli1, N6Renkli1}) {
        type->setCheckable(true);
        types->addAction(type);
    }
    N4Renkli1->setChecked(true);
    DeerGir1 = addItem(PopupMenu1, "DeerGir1", 43);
    Panoya1 = addItem(PopupMenu1, "Panoya1", 42);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N2"));
    Dil1 = addItem(PopupMenu1, "Dil1", 41);
    Yardm1 = addItem(PopupMenu1, "Yardm1", 40);
    SrmKontrol1 = addItem(PopupMenu1, "SrmKontrol1", 45);
    Hakknda1 = addItem(PopupMenu1, "Hakknda1", 39);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    k1 = addItem(PopupMenu1, "k1", 38);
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
    using EnterHandler = void (TTntForm1::*)();
    const std::array<EnterHandler, 6> entered{
        &TTntForm1::AdvSmoothSpinner1MouseEnter, &TTntForm1::AdvSmoothSpinner2MouseEnter,
        &TTntForm1::AdvSmoothSpinner3MouseEnter, &TTntForm1::AdvSmoothSpinner4MouseEnter,
        &TTntForm1::AdvSmoothSpinner5MouseEnter, &TTntForm1::AdvSmoothSpinner6MouseEnter};
    const auto selectors = bands();
    for (std::size_t i = 0; i < selectors.size(); ++i) {
        DrumSelector* selector = selectors[i];
        connect(selector, &DrumSelector::OnSelectedValueChanged, this,
                [this, handler = changeHandlers_[i]](int, int index, double value) {
                    RunHandler([&] { (this->*handler)(index, value); });
                });
        connect(selector, &DrumSelector::OnMouseEnter, this, guard(entered[i]));
        connect(selector, &QWidget::customContextMenuRequested, this,
                [this, selector](QPoint position) { showBandMenu(selector, position); });
    }
    for (LeadImage* lead : {Image1, Image2}) {
        connect(lead, &LeadImage::MouseDown, this, [this, lead](QPoint position) {
            RunHandler([&] { Image1MouseDown(lead, position); });
        });
    }
    connect(N4Renkli1, &QAction::triggered, this, guard(&TTntForm1::N4Renkli1Click));
    connect(N5Renkli1, &QAction::triggered, this, guard(&TTntForm1::N5Renkli1Click));
    connect(N6Renkli1, &QAction::triggered, this, guard(&TTntForm1::N6Renkli1Click));
    connect(Panoya1, &QAction::triggered, this, guard(&TTntForm1::Panoya1Click));
    connect(DeerGir1, &QAction::triggered, this, guard(&TTntForm1::DeerGir1Click));
    connect(Dil1, &QAction::triggered, this, guard(&TTntForm1::Dil1Click));
    // A choice of the user's only: selecting an item from code does not switch the language.
    connect(cbLanguage, &QComboBox::activated, this, guard(&TTntForm1::cbLanguageChange));
    connect(k1, &QAction::triggered, this, guard(&TTntForm1::k1Click));
    connect(TrayIcon1, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick)
                    RunHandler([&] { TrayIcon1DblClick(); });
            });
}

std::array<DrumSelector*, 6> TTntForm1::bands() const {
    return {AdvSmoothSpinner1, AdvSmoothSpinner2, AdvSmoothSpinner3,
            AdvSmoothSpinner4, AdvSmoothSpinner5, AdvSmoothSpinner6};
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

    storedPosition_ = {regkayit->ReadInteger(QStringLiteral("Sol"), 0),
                       regkayit->ReadInteger(QStringLiteral("Ust"), 0)};
    move(storedPosition_);
    // The low 16 bits are the saved language; 0: none saved.
    const auto savedLanguage =
        static_cast<LanguageId>(regkayit->ReadInteger(QStringLiteral("Dil"), 0));
    show();
    BandCount = 4;
    RefreshAllBands();
    LanguageSteps(savedLanguage);
    BandColourNames = {LookupConstant("SRenk1"),  LookupConstant("SRenk1"),
                       LookupConstant("SRenk12"), LookupConstant("SRenk2"),
                       LookupConstant("SRenk2"),  LookupConstant("SRenk2")};
}

void TTntForm1::FormShow() {
    // No taskbar or pager entry: the tray icon stands for the program.
    SkipTaskbarAndPager(this);
}

void TTntForm1::FormClose() {
    regkayit->WriteText(QStringLiteral("Surum"), QStringLiteral("2.1"));
    regkayit->WriteText(QStringLiteral("SonGncl"), QStringLiteral("01.02.2009"));
    regkayit->WriteInteger(QStringLiteral("Dil"), TheLanguageManager().ActiveLanguage());
    regkayit->WriteInteger(QStringLiteral("Sol"), x());
    regkayit->WriteInteger(QStringLiteral("Ust"), y());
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

void TTntForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Sent before the window is mapped: the window manager then never lists it.
    SkipTaskbarAndPager(this);
    scheduleShapeUpdate();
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

void TTntForm1::scheduleShapeUpdate() {
    if (shapeUpdatePending_) return;
    shapeUpdatePending_ = true;
    QTimer::singleShot(0, this, [this] {
        shapeUpdatePending_ = false;
        updateShape();
    });
}

void TTntForm1::updateShape() {
    // Cut away every pixel of exactly the key colour from what is drawn: seen through, and
    // clicked through. The mask is in device pixels; the window wants logical ones.
    const QPixmap drawn = grab();
    const QRegion shown(drawn.createMaskFromColor(KeyColour(), Qt::MaskInColor));
    const qreal ratio = drawn.devicePixelRatio();
    setMask(ratio == 1 ? shown : QTransform::fromScale(1 / ratio, 1 / ratio).map(shown));
}

}  // namespace zorvant
