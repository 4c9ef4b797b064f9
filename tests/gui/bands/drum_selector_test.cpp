/*
 * Drives a DrumSelector, one rolling column of values or items, and checks what it selects,
 * reports, paints and tells assistive technology. A typical case builds a drum, places it with
 * setStartValue, attaches a spy, makes one kind of move and compares the reported column, position
 * and value with the expected ones. The spy comes after the placing, so the count covers the move
 * alone. Instant moves are checked as soon as the call returns; glides need the event loop, so
 * those cases first expect silence, then wait for one event. Several cases wait a little longer to
 * catch a late second event or a timer left running.
 */
#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QAccessibleValueChangeEvent>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>
#include <memory>

#include "core/bands/colour_code.h"
#include "core/errors/app_error.h"
#include "gui/bands/drum_selector.h"

namespace zorvant {
namespace {

// Digit and Multiplier are plain number ranges, Tolerance and TempCo are item lists. A digit's
// position equals its value; a multiplier's is its value plus 2, as its range starts at -2, so
// value 9 sits at position 11. On the tolerance drum the value is the index of the item.
enum class Kind { Digit, Multiplier, Tolerance, TempCo };

// The four kinds of band the resistor uses, set up as the main window sets them up. The
// tolerance drum keeps a stored number range larger than its items, which must not count.
std::unique_ptr<DrumSelector> makeDrum(Kind kind) {
    // The drum has no parent, so the returned pointer is its sole owner and it goes when the test
    // function ends.
    auto drum = std::make_unique<DrumSelector>();
    switch (kind) {
        case Kind::Digit:
            drum->setNumberRange(0, 9);
            break;
        case Kind::Multiplier:
            drum->setNumberRange(-2, 9);
            break;
        case Kind::Tolerance:
            drum->setNumberRange(0, 10);
            drum->setItems(ToleranceItems);
            break;
        case Kind::TempCo:
            // No number range is set here: the items alone give the drum its positions.
            drum->setItems(TempCoItems);
            break;
    }
    return drum;
}

// Turns an event into text, so one comparison covers its three arguments and a failure prints them
// together. Seventeen significant digits tell any two different doubles apart, so equal texts mean
// equal values: 3.4 could not pass for 3.
QString describeChange(int column, int position, double value) {
    return QStringLiteral("column %1, position %2, value %3")
        .arg(column)
        .arg(position)
        .arg(QString::number(value, 'g', 17));
}

// Takes the arguments as QSignalSpy stores them, in signal order: column, position, value.
// Expected values go through the overload above, so both sides are formatted alike.
QString describeChange(const QList<QVariant>& args) {
    return describeChange(args.at(0).toInt(), args.at(1).toInt(), args.at(2).toDouble());
}

// Any timer of the drum's, whether a QTimer child or one started on the widget itself.
bool anyTimerRunning(DrumSelector& drum) {
    for (const QTimer* timer : drum.findChildren<QTimer*>()) {
        if (timer->isActive()) return true;
    }
    // Timers started with startTimer are not child objects, so findChildren misses them; the event
    // dispatcher knows them by the object they belong to. It is the dispatcher of the current
    // thread, so this must run on the drum's own thread.
    return !QAbstractEventDispatcher::instance()->registeredTimers(&drum).isEmpty();
}

// Sends one wheel event to the middle of the widget and returns once it has been handled. The
// delta is in eighths of a degree, 120 to an ordinary notch, negative when the wheel turns towards
// the user. The pixel delta stays null, as with a plain mouse wheel.
void sendWheel(QWidget& widget, int angleDeltaY) {
    const QPointF centre = QRectF(widget.rect()).center();
    // The event can live on the stack because sendEvent delivers it before returning; postEvent
    // would need one on the heap.
    QWheelEvent event(centre, widget.mapToGlobal(centre), QPoint(), QPoint(0, angleDeltaY),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

// Shows the drum as its own window and gives it the keyboard focus, as pointing at a band does.
bool showFocused(QWidget& drum) {
    drum.show();
    drum.activateWindow();
    if (!QTest::qWaitForWindowActive(&drum)) return false;
    drum.setFocus(Qt::OtherFocusReason);
    return QTest::qWaitFor([&] { return drum.hasFocus(); });
}

// The strongest of the three channels, from 0 to 255, so a pure blue pixel counts as bright as a
// white one. That suits the checks for dark and light on grey and on black or white text.
int brightness(QRgb pixel) {
    return qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel)));
}

// The drum's events for assistive technology, as they were sent.
QStringList sentEvents;
// Adds one line of text per event in the order sent, so a test can compare the whole sequence at
// once. The event type decides which subclass the cast may use, so a new case must pair the two
// correctly.
void recordEvents(QAccessibleEvent* event) {
    switch (event->type()) {
        case QAccessible::TextUpdated: {
            const auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
            sentEvents << QStringLiteral("text '%1' to '%2'")
                              .arg(update->textRemoved(), update->textInserted());
            break;
        }
        case QAccessible::ValueChanged:
            sentEvents
                << QStringLiteral("value %1")
                       .arg(static_cast<QAccessibleValueChangeEvent*>(event)->value().toDouble());
            break;
        case QAccessible::DescriptionChanged:
            sentEvents << QStringLiteral("description");
            break;
        // Other kinds, such as focus or show events, are dropped, because they depend on the
        // window system and would disturb the expected list.
        default:
            break;
    }
}

}  // namespace

// Qt Test calls each private slot as a test and takes its rows from the slot of the same name
// ending in _data. Renaming one of a pair without the other parts the test from its table.
class DrumSelectorTest : public QObject {
    Q_OBJECT

private slots:
    void programmaticRoll_data();
    void programmaticRoll();
    void rollToSelectedValueDoesNothing_data();
    void rollToSelectedValueDoesNothing();
    void stepAtAnEndStillFires_data();
    void stepAtAnEndStillFires();
    void newRollDuringGlideRetargetsIt();
    void speedBelowOneStillEnds_data();
    void speedBelowOneStillEnds();
    void handlerMayRollFromInsideTheEvent_data();
    void handlerMayRollFromInsideTheEvent();
    void startValuePlacesDrumWithoutEvent();
    void toleranceColumnStopsAtNinthItem();
    void itemAtOutsideItemsThrows_data();
    void itemAtOutsideItemsThrows();
    void drumTexts_data();
    void drumTexts();
    void keys_data();
    void keys();
    void wheel_data();
    void wheel();
    void clickInEdgeZones_data();
    void clickInEdgeZones();
    void clickThatFocusesOnlyFocuses();
    void rightClickLeavesDrumForContextMenu();
    void drag_data();
    void drag();
    void pointerEnteringFiresOnMouseEnter();
    void accessibleRoleNameAndValue();
    void accessibleEvents();
    void paintsBandColourOverCylinder();
    void paintedBandIsOneSolidColour_data();
    void paintedBandIsOneSolidColour();
};

// One table for both kinds of move: they end on the same value and report it the same way,
// but only the animated one reads the raw target first and reports later.
void DrumSelectorTest::programmaticRoll_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<double>("start");
    QTest::addColumn<bool>("animate");
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("endValue");
    QTest::addColumn<int>("endPosition");

    for (const bool animate : {false, true}) {
        const char* mode = animate ? "animated" : "instant";
        // addRow formats its name like printf, which puts the mode in front, so each row name
        // stays unique across the two passes of the loop.
        QTest::addRow("%s digit 0 to 5", mode) << Kind::Digit << 0.0 << animate << 5.0 << 5.0 << 5;
        QTest::addRow("%s digit 7 to 2", mode) << Kind::Digit << 7.0 << animate << 2.0 << 2.0 << 2;
        // The target is clamped to the range: 12 becomes 9, and 9 - (-2) gives position 11. In the
        // next row -7 becomes -2, position 0.
        QTest::addRow("%s multiplier beyond top", mode)
            << Kind::Multiplier << 3.0 << animate << 12.0 << 9.0 << 11;
        QTest::addRow("%s multiplier beyond bottom", mode)
            << Kind::Multiplier << 3.0 << animate << -7.0 << -2.0 << 0;
        // The drum already stands at 9, but the target 10 differs from the selected value, so the
        // move is made and reported, ending where it began. A target equal to the selected value
        // does nothing at all.
        QTest::addRow("%s multiplier at top, beyond it", mode)
            << Kind::Multiplier << 9.0 << animate << 10.0 << 9.0 << 11;
        QTest::addRow("%s fraction snaps to nearest", mode)
            << Kind::Digit << 0.0 << animate << 3.4 << 3.0 << 3;
        // The range set in makeDrum would allow 10, but nine items end at index 8, so the move
        // ends at 8.
        QTest::addRow("%s tolerance beyond its items", mode)
            << Kind::Tolerance << 0.0 << animate << 10.0 << 8.0 << 8;
    }
}

void DrumSelectorTest::programmaticRoll() {
    QFETCH(Kind, kind);
    QFETCH(double, start);
    QFETCH(bool, animate);
    QFETCH(double, target);
    QFETCH(double, endValue);
    QFETCH(int, endPosition);

    auto drum = makeDrum(kind);
    drum->setStartValue(start);
    QSignalSpy changes(drum.get(), &DrumSelector::OnSelectedValueChanged);

    drum->RollTo(animate, DrumSelector::StepSpeed, target);

    if (animate) {
        // No event loop has run since RollTo returned, so an event counted here would have been
        // sent from inside the call.
        QCOMPARE(changes.count(), 0);
        QCOMPARE(drum->SelectedValue(), target);  // even beyond an end, until the glide ends
        QVERIFY(anyTimerRunning(*drum));
        QTRY_COMPARE(changes.count(), 1);
    } else {
        QCOMPARE(changes.count(), 1);
    }
    // The expected column is 0, as no test here gives the drum another column number.
    QCOMPARE(describeChange(changes.at(0)), describeChange(0, endPosition, endValue));
    QCOMPARE(drum->SelectedValue(), endValue);
    QCOMPARE(drum->position(), endPosition);
    // Having reported its end, a glide must also have stopped its timer, or the drum would keep
    // waking up while at rest.
    QVERIFY(!anyTimerRunning(*drum));

    QTest::qWait(30);  // a stray second event or a restarted timer would show by now
    QCOMPARE(changes.count(), 1);
    QVERIFY(!anyTimerRunning(*drum));
}

void DrumSelectorTest::rollToSelectedValueDoesNothing_data() {
    QTest::addColumn<bool>("animate");
    QTest::newRow("instant") << false;
    QTest::newRow("animated") << true;
}

void DrumSelectorTest::rollToSelectedValueDoesNothing() {
    QFETCH(bool, animate);
    auto drum = makeDrum(Kind::Multiplier);
    drum->setStartValue(4);
    QSignalSpy changes(drum.get(), &DrumSelector::OnSelectedValueChanged);

    drum->RollTo(animate, DrumSelector::StepSpeed, 4);

    // Even the animated form must not start a timer when there is no distance to cover. The wait
    // below then shows that no event comes late either.
    QVERIFY(!anyTimerRunning(*drum));
    QTest::qWait(30);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(drum->SelectedValue(), 4.0);
}

void DrumSelectorTest::stepAtAnEndStillFires_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<double>("endValue");
    QTest::addColumn<int>("endPosition");
    QTest::newRow("digit forward at 9") << Kind::Digit << true << 9.0 << 9;
    QTest::newRow("multiplier back at -2") << Kind::Multiplier << false << -2.0 << 0;
    // newRow takes its name as it stands, so the percent sign is harmless; addRow would read it as
    // the start of a printf format.
    QTest::newRow("tolerance forward at %20") << Kind::Tolerance << true << 8.0 << 8;
}

// A step from the last position cannot move the drum, yet it reports the unchanged value once.
// This differs from the arrow keys, which stay silent at an end, so the two paths must not be
// merged without keeping that difference.
void DrumSelectorTest::stepAtAnEndStillFires() {
    QFETCH(Kind, kind);
    QFETCH(bool, forward);
    QFETCH(double, endValue);
    QFETCH(int, endPosition);
    auto drum = makeDrum(kind);
    // Placing the drum on the expected end value puts it at the end it is about to step past.
    drum->setStartValue(endValue);
    QSignalSpy changes(drum.get(), &DrumSelector::OnSelectedValueChanged);

    forward ? drum->StepForward(false) : drum->StepBack(false);

    QCOMPARE(changes.count(), 1);
    QCOMPARE(describeChange(changes.at(0)), describeChange(0, endPosition, endValue));
    QCOMPARE(drum->SelectedValue(), endValue);
}

// A second roll replaces the target of the first. The drum reports 2 once and never reports 7, the
// target it gave up.
void DrumSelectorTest::newRollDuringGlideRetargetsIt() {
    auto drum = makeDrum(Kind::Digit);
    QSignalSpy changes(drum.get(), &DrumSelector::OnSelectedValueChanged);

    drum->RollTo(true, DrumSelector::StepSpeed, 7);
    QVERIFY(anyTimerRunning(*drum));
    drum->RollTo(true, DrumSelector::StepSpeed, 2);
    // While gliding, the selected value is the newest target and not the place the drum has
    // reached.
    QCOMPARE(drum->SelectedValue(), 2.0);

    QTRY_COMPARE(changes.count(), 1);
    QCOMPARE(describeChange(changes.at(0)), describeChange(0, 2, 2));
    QTest::qWait(30);
    QCOMPARE(changes.count(), 1);
}

void DrumSelectorTest::speedBelowOneStillEnds_data() {
    QTest::addColumn<int>("speed");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -3;
}

// Speed divides the remaining distance: zero or a negative speed must not hang or run away.
void DrumSelectorTest::speedBelowOneStillEnds() {
    QFETCH(int, speed);
    auto drum = makeDrum(Kind::Digit);
    QSignalSpy changes(drum.get(), &DrumSelector::OnSelectedValueChanged);

    drum->RollTo(true, speed, 6);

    QTRY_COMPARE(changes.count(), 1);
    QCOMPARE(describeChange(changes.at(0)), describeChange(0, 6, 6));
}

void DrumSelectorTest::handlerMayRollFromInsideTheEvent_data() {
    QTest::addColumn<bool>("firstAnimated");
    QTest::addColumn<bool>("nestedAnimated");
    // The four rows cross an instant or gliding first move with an instant or gliding nested one.
    // An instant nested move sends its event while the first is still being delivered, so the drum
    // must have finished its own bookkeeping before it emits.
    QTest::newRow("instant, then glide from the handler") << false << true;
    QTest::newRow("instant, then instant from the handler") << false << false;
    QTest::newRow("glide, then glide from the handler") << true << true;
    QTest::newRow("glide, then instant from the handler") << true << false;
}

// Like the leading-digit guard: a handler that sees 0 steps its drum forward at once.
void DrumSelectorTest::handlerMayRollFromInsideTheEvent() {
    QFETCH(bool, firstAnimated);
    QFETCH(bool, nestedAnimated);
    auto drum = makeDrum(Kind::Digit);
    drum->setStartValue(5);
    QStringList seen;
    connect(drum.get(), &DrumSelector::OnSelectedValueChanged, drum.get(),
            [&](int column, int position, double value) {
                // The event is noted before the nested step: an instant step emits at once and
                // would otherwise put 1 in the list ahead of 0. The nested event carries 1, so the
                // condition below is false and the nesting ends there.
                seen << describeChange(column, position, value);
                if (value == 0) drum->StepForward(nestedAnimated);
            });
    QObject* reportedSender = nullptr;
    // A second connection with the test object as receiver, because sender() gives an answer only
    // inside a call made to the object it is asked on. The handler above runs with the drum as its
    // receiver.
    connect(drum.get(), &DrumSelector::OnSelectedValueChanged, this,
            [&] { reportedSender = sender(); });

    drum->RollTo(firstAnimated, DrumSelector::StepSpeed, 0);

    // Two events are expected for one call from the test: 0 from the roll and 1 from the handler's
    // step. Waiting serves the rows with a glide; in the instant row both are already there.
    QTRY_COMPARE(seen.size(), 2);
    QCOMPARE(seen, (QStringList{describeChange(0, 0, 0), describeChange(0, 1, 1)}));
    QCOMPARE(drum->SelectedValue(), 1.0);
    QCOMPARE(reportedSender, drum.get());
    QVERIFY(!anyTimerRunning(*drum));
}

void DrumSelectorTest::startValuePlacesDrumWithoutEvent() {
    auto drum = makeDrum(Kind::Multiplier);
    QSignalSpy changes(drum.get(), &DrumSelector::OnSelectedValueChanged);

    // Placing works on positions too: -2 is the lowest multiplier, so position 0. Below, 20 is
    // clamped to 9, position 11.
    drum->setStartValue(-2);
    QCOMPARE(drum->SelectedValue(), -2.0);
    QCOMPARE(drum->position(), 0);

    drum->setStartValue(20);  // clamped like any move
    QCOMPARE(drum->SelectedValue(), 9.0);
    QCOMPARE(drum->position(), 11);

    // A start value also cancels a glide, which then reports nothing.
    drum->RollTo(true, DrumSelector::StepSpeed, 0);
    drum->setStartValue(3);
    // The glide from 9 to 0 has had no chance to advance, as no events were processed. If its
    // timer survived, the wait below would let it run on and report 0, overwriting the start value
    // 3.
    QVERIFY(!anyTimerRunning(*drum));
    QTest::qWait(30);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(drum->SelectedValue(), 3.0);
}

void DrumSelectorTest::toleranceColumnStopsAtNinthItem() {
    // Whichever order the owner sets range and items, the items decide the range.
    auto itemsLast = makeDrum(Kind::Tolerance);
    DrumSelector itemsFirst;
    itemsFirst.setItems(ToleranceItems);
    itemsFirst.setNumberRange(0, 10);

    // makeDrum sets the range first and this second drum sets it last, so the loop proves that
    // neither order lets the range of 0 to 10 give eleven positions.
    for (DrumSelector* drum : {itemsLast.get(), &itemsFirst}) {
        QCOMPARE(drum->positionCount(), 9);
        // The key event goes straight to the widget, so the drum need not be shown or focused.
        QTest::keyClick(drum, Qt::Key_End);
        QCOMPARE(drum->position(), 8);
        QCOMPARE(QString::fromUtf8(drum->itemAt(drum->position()).text), QStringLiteral("%20"));
        QCOMPARE(drum->itemAt(drum->position()).code, 2000);
        // Position 9 lies inside the stored number range but past the last item, so it must throw
        // and not read beyond the list.
        QVERIFY_THROWS_EXCEPTION(AppError, drum->itemAt(9));
    }
}

void DrumSelectorTest::itemAtOutsideItemsThrows_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("position");
    QTest::newRow("tolerance -1") << Kind::Tolerance << -1;
    QTest::newRow("tolerance 9") << Kind::Tolerance << 9;
    QTest::newRow("temperature coefficient 4") << Kind::TempCo << 4;
    // Position 0 is valid on a digit drum, but there is no item behind it. Callers that want text
    // for either sort of drum use drumText.
    QTest::newRow("number column has no items") << Kind::Digit << 0;
}

void DrumSelectorTest::itemAtOutsideItemsThrows() {
    QFETCH(Kind, kind);
    QFETCH(int, position);
    auto drum = makeDrum(kind);
    // Passes only when an AppError, or a type derived from it, is thrown; another exception or a
    // normal return fails.
    QVERIFY_THROWS_EXCEPTION(AppError, drum->itemAt(position));
}

void DrumSelectorTest::drumTexts_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("text");
    QTest::newRow("multiplier -2") << Kind::Multiplier << 0 << QStringLiteral("-2");
    QTest::newRow("multiplier -1") << Kind::Multiplier << 1 << QStringLiteral("-1");
    QTest::newRow("multiplier 0") << Kind::Multiplier << 2 << QStringLiteral("0");
    QTest::newRow("multiplier 9") << Kind::Multiplier << 11 << QStringLiteral("9");
    QTest::newRow("digit 0") << Kind::Digit << 0 << QStringLiteral("0");
    QTest::newRow("digit 9") << Kind::Digit << 9 << QStringLiteral("9");
    // The text is compared as the item stores it, percent sign first and with a decimal comma,
    // whatever the locale of the test machine.
    QTest::newRow("tolerance %0,5") << Kind::Tolerance << 2 << QStringLiteral("%0,5");
    QTest::newRow("tolerance %20") << Kind::Tolerance << 8 << QStringLiteral("%20");
    QTest::newRow("temperature coefficient") << Kind::TempCo << 3 << QStringLiteral("25 ppm");
}

// drumText serves both sorts of drum: the number itself on a range, the item's text on a list.
void DrumSelectorTest::drumTexts() {
    QFETCH(Kind, kind);
    QFETCH(int, position);
    QFETCH(QString, text);
    auto drum = makeDrum(kind);
    // Exact comparison: "-2" must carry the ASCII hyphen-minus, not U+2212.
    QCOMPARE(drum->drumText(position), text);
    // positionCount is one past the last valid position, so it is the smallest one that must be
    // refused: 12 on the multiplier drum, 9 on the tolerance drum.
    QVERIFY_THROWS_EXCEPTION(AppError, drum->drumText(drum->positionCount()));
}

void DrumSelectorTest::keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("endValue");
    QTest::addColumn<int>("events");
    // On the multiplier drum, -2 .. 9, twelve positions.
    QTest::newRow("Down") << int(Qt::Key_Down) << 3.0 << 4.0 << 1;
    QTest::newRow("Up") << int(Qt::Key_Up) << 3.0 << 2.0 << 1;
    // A page is ten positions: -2 + 10 gives 8. The clamped row would reach 3 + 10 = 13 and stops
    // at 9, still with one event.
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << -2.0 << 8.0 << 1;
    QTest::newRow("Page Down clamped") << int(Qt::Key_PageDown) << 3.0 << 9.0 << 1;
    // Ten positions back: 9 - 10 gives -1, while 5 - 10 = -5 is clamped to -2 in the next row.
    QTest::newRow("Page Up") << int(Qt::Key_PageUp) << 9.0 << -1.0 << 1;
    QTest::newRow("Page Up clamped") << int(Qt::Key_PageUp) << 5.0 << -2.0 << 1;
    QTest::newRow("Home") << int(Qt::Key_Home) << 5.0 << -2.0 << 1;
    QTest::newRow("End") << int(Qt::Key_End) << 0.0 << 9.0 << 1;
    // A key that cannot move the drum any further is no move.
    QTest::newRow("Down at the end") << int(Qt::Key_Down) << 9.0 << 9.0 << 0;
    QTest::newRow("Home at the start") << int(Qt::Key_Home) << -2.0 << -2.0 << 0;
}

void DrumSelectorTest::keys() {
    QFETCH(int, key);
    QFETCH(double, start);
    QFETCH(double, endValue);
    QFETCH(int, events);
    auto drum = makeDrum(Kind::Multiplier);
    drum->setStartValue(start);
    QSignalSpy changes(drum.get(), &DrumSelector::OnSelectedValueChanged);

    QTest::keyClick(drum.get(), Qt::Key(key));

    // Without a glide: everything has happened when the key press returns.
    QCOMPARE(changes.count(), events);
    QCOMPARE(drum->SelectedValue(), endValue);
    QVERIFY(!anyTimerRunning(*drum));
    if (events == 1) {
        // Adding 2 turns a multiplier value into its position, so Page Down from -2 must report
        // position 10 with value 8.
        QCOMPARE(describeChange(changes.at(0)), describeChange(0, int(endValue) + 2, endValue));
    }
}

void DrumSelectorTest::wheel_data() {
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<double>("endValue");
    QTest::newRow("towards the user: next") << QList<int>{-120} << 5.0;
    QTest::newRow("away from the user: previous") << QList<int>{120} << 3.0;
    // Fine wheels send parts of a notch. The drum has to keep the remainder between events: -60
    // alone moves nothing, and the second -60 completes 120 and moves one position.
    QTest::newRow("two half notches make one") << QList<int>{-60, -60} << 5.0;
    // The second notch counts from the target of the first and not from where the drum is passing:
    // 4 to 5, then 5 to 6, in a single glide that reports 6 once.
    QTest::newRow("two notches, one glide") << QList<int>{-120, -120} << 6.0;
}

void DrumSelectorTest::wheel() {
    QFETCH(QList<int>, deltas);
    QFETCH(double, endValue);
    auto drum = makeDrum(Kind::Digit);
    drum->setStartValue(4);
    QSignalSpy changes(drum.get(), &DrumSelector::OnSelectedValueChanged);

    // The deltas are sent back to back with no event processing between them, so a glide begun by
    // the first is still under way when the second arrives.
    for (int delta : deltas) sendWheel(*drum, delta);

    QCOMPARE(changes.count(), 0);  // it glides
    QCOMPARE(drum->SelectedValue(), endValue);
    QTRY_COMPARE(changes.count(), 1);
    QCOMPARE(describeChange(changes.at(0)), describeChange(0, int(endValue), endValue));
    QTest::qWait(30);
    QCOMPARE(changes.count(), 1);
    QVERIFY(!anyTimerRunning(*drum));
}

void DrumSelectorTest::clickInEdgeZones_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("steps");
    // Each zone is 30 rows deep. On 57 rows the top one covers 0 to 29 and the bottom one 27 to
    // 56, so together they leave no dead rows in the middle.
    QTest::newRow("top of the band") << 57 << 3 << -1;
    QTest::newRow("bottom of the band") << 57 << 54 << 1;
    // On a 57-pixel band both zones cover rows 27 to 29: the nearer edge wins.
    QTest::newRow("overlap, upper half") << 57 << 28 << -1;
    QTest::newRow("overlap, lower half") << 57 << 29 << 1;
    // A height of 100 leaves rows 30 to 69 outside both zones, so a click at 50 does nothing. The
    // next two rows sit on the innermost row of each zone, 29 and 70, and catch a zone that is one
    // row too short.
    QTest::newRow("tall drum, middle") << 100 << 50 << 0;
    QTest::newRow("tall drum, top zone") << 100 << 29 << -1;
    QTest::newRow("tall drum, bottom zone") << 100 << 70 << 1;
}

void DrumSelectorTest::clickInEdgeZones() {
    QFETCH(int, height);
    QFETCH(int, y);
    QFETCH(int, steps);
    auto drum = makeDrum(Kind::Digit);
    drum->setStartValue(5);
    drum->resize(47, height);
    // The drum must have the focus beforehand, as a click that gives it the focus does not step.
    QVERIFY(showFocused(*drum));
    QSignalSpy changes(drum.get(), &DrumSelector::OnSelectedValueChanged);

    QTest::mouseClick(drum.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, y));

    QCOMPARE(changes.count(), steps == 0 ? 0 : 1);  // without a glide
    QCOMPARE(drum->SelectedValue(), 5.0 + steps);
}

// In a window with another field, the first click on the drum moves the focus to it and leaves its
// value alone, so choosing a band cannot change it by accident. The same click repeated on the
// focused drum steps it.
void DrumSelectorTest::clickThatFocusesOnlyFocuses() {
    QWidget window;
    // The layout and both fields are children of the window, which deletes them when it leaves
    // scope, so the raw pointers need no cleanup.
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(&window);
    auto* drum = new DrumSelector(&window);
    drum->setNumberRange(0, 9);
    drum->setStartValue(5);
    drum->setFixedSize(47, 57);
    layout->addWidget(edit);
    layout->addWidget(drum);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The line edit takes the focus first. Otherwise the drum might already hold it when the
    // window opens, and the first click would step.
    edit->setFocus();
    QTRY_VERIFY(edit->hasFocus());
    QSignalSpy changes(drum, &DrumSelector::OnSelectedValueChanged);

    QTest::mouseClick(drum, Qt::LeftButton, Qt::NoModifier, QPoint(20, 54));
    QVERIFY(drum->hasFocus());
    QCOMPARE(changes.count(), 0);

    QTest::mouseClick(drum, Qt::LeftButton, Qt::NoModifier, QPoint(20, 54));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(drum->SelectedValue(), 6.0);
}

void DrumSelectorTest::rightClickLeavesDrumForContextMenu() {
    auto drum = makeDrum(Kind::Digit);
    drum->setStartValue(5);
    // With this policy Qt answers a context menu request by emitting customContextMenuRequested,
    // which the second spy counts.
    drum->setContextMenuPolicy(Qt::CustomContextMenu);
    // Giving the drum the focus first matters here: without it, the unchanged value could be
    // explained by the focusing click alone. The window handle used below also exists only once
    // the drum has been shown.
    QVERIFY(showFocused(*drum));
    QSignalSpy changes(drum.get(), &DrumSelector::OnSelectedValueChanged);
    QSignalSpy menuRequests(drum.get(), &QWidget::customContextMenuRequested);

    // Through the window, as a real click comes, so that Qt also raises the context menu.
    for (int y : {3, 54}) {
        QTest::mouseClick(drum->windowHandle(), Qt::RightButton, Qt::NoModifier, QPoint(20, y));
    }

    QCOMPARE(menuRequests.count(), 2);
    QTest::qWait(30);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(drum->SelectedValue(), 5.0);
}

void DrumSelectorTest::drag_data() {
    QTest::addColumn<QList<int>>("path");  // pointer rows from the press to the release
    QTest::addColumn<double>("endValue");
    // The drag starts once the pointer has moved the start distance; the drum follows from
    // there, one position per 40 pixels, and settles on the nearest one.
    const int start = QApplication::startDragDistance() + 1;
    // The first move uses up the start distance, so 48 pixels are left, from 50 - start to 2 -
    // start. That is 48 / 40 = 1.2 positions, nearest 1: upwards goes to the next item, 5 to 6.
    // The last row is negative, above the drum, where the pressed button still holds the pointer.
    QTest::newRow("up 48 px: next item") << QList<int>{50, 50 - start, 2 - start} << 6.0;
    // 15 / 40 = 0.375 of a position rounds to 0, so the drum settles back on 5.
    QTest::newRow("up 15 px: back to the same item")
        << QList<int>{50, 50 - start, 35 - start} << 5.0;
    // 90 / 40 = 2.25 rounds to 2, and downwards goes back, so 5 becomes 3. Starting at row 0 keeps
    // the press itself on the drum.
    QTest::newRow("down 90 px: two items back") << QList<int>{0, start, 90 + start} << 3.0;
}

// Follows one drag from press to release. Nothing is reported while the button is down; the
// release fixes the value at once, and the one event follows when the drum has settled. A drag
// that ends on its starting item reports too, unlike a roll to the selected value.
void DrumSelectorTest::drag() {
    QFETCH(QList<int>, path);
    QFETCH(double, endValue);
    auto drum = makeDrum(Kind::Digit);
    drum->setStartValue(5);
    // Without the focus the press would merely give it to the drum, so it is given beforehand.
    QVERIFY(showFocused(*drum));
    QSignalSpy changes(drum.get(), &DrumSelector::OnSelectedValueChanged);

    QTest::mousePress(drum.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, path.first()));
    for (qsizetype i = 1; i < path.size(); ++i) QTest::mouseMove(drum.get(), QPoint(20, path[i]));
    QCOMPARE(changes.count(), 0);
    QTest::mouseRelease(drum.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, path.last()));

    QCOMPARE(drum->SelectedValue(), endValue);  // at once, before the drum settles
    QTRY_COMPARE(changes.count(), 1);
    QCOMPARE(describeChange(changes.at(0)), describeChange(0, int(endValue), endValue));
    QTest::qWait(30);
    QCOMPARE(changes.count(), 1);
    QVERIFY(!anyTimerRunning(*drum));
}

void DrumSelectorTest::pointerEnteringFiresOnMouseEnter() {
    auto drum = makeDrum(Kind::Digit);
    QSignalSpy enters(drum.get(), &DrumSelector::OnMouseEnter);
    // The event is built by hand and sent straight to the drum, so the result does not depend on
    // where the real pointer is. Its three points are the local, window and global positions.
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(drum.get(), &enter);
    QCOMPARE(enters.count(), 1);
}

void DrumSelectorTest::accessibleRoleNameAndValue() {
    auto drum = makeDrum(Kind::Multiplier);
    drum->setStartValue(2);
    drum->setAccessibleName(QStringLiteral("multiplier"));
    drum->setSpokenText(QStringLiteral("red, ×100"));
    // The description source captures this counter by reference, so each reading shows up as a new
    // number. A text cached by the drum would read 1 twice.
    int readouts = 0;
    drum->setAccessibleDescriptionSource(
        [&readouts] { return QStringLiteral("readout %1").arg(++readouts); });

    // Qt keeps the returned interface in its own cache, so the test must not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(drum.get());
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::SpinBox);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("multiplier"));
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("red, ×100"));
    // Made at each reading, never kept.
    QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("readout 1"));
    QCOMPARE(accessible->text(QAccessible::Description), QStringLiteral("readout 2"));

    // The spoken text is the drum's text, whole or in part, however a client asks for it.
    drum->setSpokenText(QStringLiteral("orange, ×1000"));
    QAccessibleTextInterface* text = accessible->textInterface();
    QVERIFY(text);
    // Six letters, a comma, a space, the multiplication sign and four digits make 13. The sign is
    // a single UTF-16 unit, so the offsets below count it as one.
    QCOMPARE(text->characterCount(), 13);
    QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("orange, ×1000"));
    // An end of -1 means up to the end of the text. Below, 100 is cut to 13, a start of -3 is
    // raised to 0, and a start behind its end gives an empty string, so odd offsets from a client
    // stay harmless.
    QCOMPARE(text->text(0, -1), QStringLiteral("orange, ×1000"));
    QCOMPARE(text->text(8, 100), QStringLiteral("×1000"));
    QCOMPARE(text->text(-3, 6), QStringLiteral("orange"));
    QCOMPARE(text->text(9, 4), QString());
    QCOMPARE(text->selectionCount(), 0);

    QAccessibleValueInterface* value = accessible->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toDouble(), 2.0);
    // The limits are the values of the range, -2 to 9, and not the positions 0 to 11.
    QCOMPARE(value->minimumValue().toInt(), -2);
    QCOMPARE(value->maximumValue().toInt(), 9);
    QSignalSpy changes(drum.get(), &DrumSelector::OnSelectedValueChanged);
    value->setCurrentValue(5);  // a screen reader user sets the value: an ordinary move
    // Counted without waiting, so a value set this way moves the drum instantly and is reported
    // like other moves.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(drum->SelectedValue(), 5.0);
}

// Events reach an update handler only while the platform's accessibility is active, which
// needs an AT-SPI bus: CTest runs this case once more under one (see tests/CMakeLists.txt).
void DrumSelectorTest::accessibleEvents() {
    if (!qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        QSKIP("needs an AT-SPI bus and QT_LINUX_ACCESSIBILITY_ALWAYS_ON");
    }
    QTRY_VERIFY(QAccessible::isActive());
    auto drum = makeDrum(Kind::Multiplier);
    drum->show();
    // Cleared after the drum is shown and just before the handler goes in, so the list starts with
    // the first spoken text.
    sentEvents.clear();
    const auto previousHandler = QAccessible::installUpdateHandler(recordEvents);

    drum->setSpokenText(QStringLiteral("red, ×100"));
    drum->setSpokenText(QStringLiteral("red, ×100"));  // unchanged: nothing to announce
    drum->setSpokenText(QStringLiteral("orange, ×1000"));
    QSignalSpy moves(drum.get(), &DrumSelector::OnSelectedValueChanged);
    drum->StepForward(false);  // -2 to -1
    // Speed 1 and target 1. The values passed on the way from -1 to 1 must not be announced, or a
    // screen reader would read out each of them.
    drum->RollTo(true, 1, 1);  // a glide tells of its value only where it ends
    // One event for the step and one for the end of the glide. Waiting for the second ensures that
    // its value has been sent before the description is announced, which keeps the order fixed.
    QTRY_COMPARE(moves.count(), 2);
    drum->announceDescriptionChange();

    // The handler is global to the process, so the previous one goes back before the comparison: a
    // failing QCOMPARE returns at once and would leave the recorder installed for later tests.
    QAccessible::installUpdateHandler(previousHandler);
    QCOMPARE(sentEvents, (QStringList{QStringLiteral("text '' to 'red, ×100'"),
                                      QStringLiteral("text 'red, ×100' to 'orange, ×1000'"),
                                      QStringLiteral("value -1"), QStringLiteral("value 1"),
                                      QStringLiteral("description")}));
}

// Pixels away from the centred text: the column fill must show and keep its colour, clNone must
// leave the grey cylinder, and the softened edge must let the dark background through.
void DrumSelectorTest::paintsBandColourOverCylinder() {
    // Each call paints a fresh drum, so no colours carry over between the pictures. grab renders
    // the widget without showing it. Colours hold red in the low byte and blue in the high one, so
    // 0x0000FF is red and 0xFF0000 is blue.
    const auto paint = [](TColor fill, TColor text, int edgeOpacity = 255) {
        auto drum = makeDrum(Kind::Digit);
        drum->setStartValue(8);
        drum->resize(47, 57);
        drum->paintColours(fill, text);
        drum->setFillEdgeOpacity(edgeOpacity);
        return drum->grab().toImage();
    };
    const QPoint side(3, 20);  // clear of the text, inside the upper half
    const QPoint middle(3, 28);

    const QImage red = paint(0x0000FF, clWhite);
    QVERIFY(qRed(red.pixel(middle)) > 200);
    // The other channels are not 0 on a pure red band, because the faint white of the selection
    // lifts them to about 25; the limit leaves room for that.
    QVERIFY(qGreen(red.pixel(middle)) < 90 && qBlue(red.pixel(middle)) < 90);

    const QImage blue = paint(0xFF0000, clWhite);
    QVERIFY(qBlue(blue.pixel(side)) > 150);
    QVERIFY(qRed(blue.pixel(side)) < 60);

    // The cylinder shows only where no fill covers it: dark at the edges, light in the middle.
    const QImage none = paint(clNone, clBlack);
    const QRgb grey = none.pixel(middle);
    QVERIFY(brightness(grey) > 200);
    // Grey means nearly equal channels. This catches a fill painted for clNone as if it were a
    // colour, which brightness alone might miss.
    QVERIFY(qAbs(qRed(grey) - qGreen(grey)) < 8 && qAbs(qGreen(grey) - qBlue(grey)) < 8);
    QVERIFY(brightness(none.pixel(3, 1)) < 60);

    const QImage softEdges = paint(0xFF0000, clWhite, 190);
    // At 190 of 255 about a quarter of what lies behind shows through at row 1, and the cylinder
    // is dark there, so the blue drops. The middle row must stay exactly the same, as the
    // softening belongs to the edges alone.
    QVERIFY(qBlue(softEdges.pixel(3, 1)) < qBlue(blue.pixel(3, 1)));
    QCOMPARE(softEdges.pixel(middle), blue.pixel(middle));

    // The item text takes the text colour: white text lights pixels that black text does not.
    const auto brightestInCentre = [](const QImage& image) {
        int brightest = 0;
        for (int y = 20; y < 37; ++y) {
            for (int x = 10; x < 37; ++x)
                brightest = qMax(brightest, brightness(image.pixel(x, y)));
        }
        return brightest;
    };
    QVERIFY(brightestInCentre(paint(clBlack, clWhite)) > 200);
    // The same scan with black on black shows that the brightness came from the text and not from
    // the selection's white, which lifts black to only about 25.
    QVERIFY(brightestInCentre(paint(clBlack, clBlack)) < 120);
}

void DrumSelectorTest::paintedBandIsOneSolidColour_data() {
    QTest::addColumn<TColor>("fill");
    QTest::newRow("brown") << TColor(0x004080);
    QTest::newRow("red") << TColor(0x0000FF);
    QTest::newRow("gold") << TColor(0x95DBDB);
    QTest::newRow("black") << TColor(clBlack);
}

// A painted band is its colour from edge to edge, under the faint white of the selection only
// (white at 25 of 255 over the whole 57-pixel drum).
void DrumSelectorTest::paintedBandIsOneSolidColour() {
    QFETCH(TColor, fill);
    auto drum = makeDrum(Kind::Digit);
    drum->setStartValue(8);
    drum->resize(47, 57);
    drum->paintColours(fill, clWhite);
    const QImage image = drum->grab().toImage();

    // Mixes white over a channel at 25 of 255. Dividing by 255.0 keeps the fraction for qRound:
    // brown has 128, 64 and 0, which become 140.45, 82.7 and 25, so 140, 83 and 25 are expected.
    const auto highlighted = [](int channel) { return channel + (255 - channel) * 25 / 255.0; };
    const QColor expected(qRound(highlighted(RedOf(fill))), qRound(highlighted(GreenOf(fill))),
                          qRound(highlighted(BlueOf(fill))));
    for (int y = 0; y < image.height(); ++y) {
        const QColor seen = image.pixelColor(3, y);  // clear of the centred text
        // The worst of the three channels decides. A difference of 1 is allowed, because blending
        // in 8-bit channels may round the other way; shading towards the edges would differ by far
        // more.
        const int off =
            qMax(qAbs(seen.red() - expected.red()),
                 qMax(qAbs(seen.green() - expected.green()), qAbs(seen.blue() - expected.blue())));
        QVERIFY2(off <= 1, qPrintable(QStringLiteral("row %1 reads %2,%3,%4, not %5,%6,%7")
                                          .arg(y)
                                          .arg(seen.red())
                                          .arg(seen.green())
                                          .arg(seen.blue())
                                          .arg(expected.red())
                                          .arg(expected.green())
                                          .arg(expected.blue())));
    }
}

}  // namespace zorvant

// Creates the QApplication that widgets need and runs the slots of the class. The moc file has to
// be included below, because a class with Q_OBJECT defined in a source file has its meta-object
// code compiled along with it.
QTEST_MAIN(zorvant::DrumSelectorTest)

#include "drum_selector_test.moc"
