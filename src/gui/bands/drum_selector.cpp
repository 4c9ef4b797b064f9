#include "gui/bands/drum_selector.h"

#include <QAccessible>
#include <QAccessibleValueChangeEvent>
#include <QAccessibleWidget>
#include <QApplication>
#include <QColor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "core/errors/app_error.h"
#include "gui/shell/layout_font.h"
#include "gui/shell/read_only_accessible_text.h"
#include "gui/shell/tcolor.h"

namespace zorvant {
namespace {

// Exposes the drum as a spin box: its number as the value, for setting it, and what a person
// says for it ("Kırmızı, ×100") as its text, which the bus carries where a value text has no
// place and which a screen reader reads as a spin button's displayed text.
class DrumSelectorAccessible : public QAccessibleWidget,
                               public QAccessibleValueInterface,
                               public ReadOnlyAccessibleText {
public:
    explicit DrumSelectorAccessible(DrumSelector* drum)
        : QAccessibleWidget(drum, QAccessible::SpinBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return drum()->spokenText();
        if (t == QAccessible::Description) return drum()->accessibleDescriptionText();
        return QAccessibleWidget::text(t);
    }
    QString accessibleText() const override { return drum()->spokenText(); }
    using ReadOnlyAccessibleText::text;

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return drum()->SelectedValue(); }
    void setCurrentValue(const QVariant& value) override {
        bool ok = false;
        const double target = value.toDouble(&ok);
        if (ok) drum()->RollTo(false, DrumSelector::StepSpeed, target);
    }
    QVariant maximumValue() const override {
        return drum()->lowestValue() + drum()->positionCount() - 1;
    }
    QVariant minimumValue() const override { return drum()->lowestValue(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    DrumSelector* drum() const { return static_cast<DrumSelector*>(widget()); }
};

QAccessibleInterface* DrumAccessibleFactory(const QString&, QObject* object) {
    if (auto* drum = qobject_cast<DrumSelector*>(object)) return new DrumSelectorAccessible(drum);
    return nullptr;
}

}  // namespace

DrumSelector::DrumSelector(QWidget* parent) : QWidget(parent), glideTimer_(this) {
    static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(DrumAccessibleFactory);
        return true;
    }();
    Q_UNUSED(accessibleFactoryInstalled);

    setFont(LayoutFont(QStringLiteral("Tahoma"), 11, true));

    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);  // every pixel is painted
    resize(sizeHint());

    glideTimer_.setInterval(1);
    glideTimer_.setTimerType(Qt::PreciseTimer);
    glideTimer_.setObjectName(QStringLiteral("glideTimer"));
    connect(&glideTimer_, &QTimer::timeout, this, &DrumSelector::advanceGlide);
}

void DrumSelector::setNumberRange(int from, int to) {
    if (to < from) {
        throw AppError(QStringLiteral("Band range %1 to %2 is empty.").arg(from).arg(to));
    }
    rangeFrom_ = from;
    rangeTo_ = to;
    if (!isItemColumn()) resetTo(0);
}

void DrumSelector::setItems(std::span<const BandItem> items) {
    if (items.empty()) throw AppError(QStringLiteral("A band needs at least one item."));
    items_.assign(items.begin(), items.end());
    resetTo(0);
}

void DrumSelector::setStartValue(double value) {
    if (std::isnan(value)) throw AppError(QStringLiteral("Band value is not a number."));
    resetTo(clampedPositionOf(value));
}

int DrumSelector::lowestValue() const {
    return isItemColumn() ? 0 : rangeFrom_;
}

int DrumSelector::positionCount() const {
    return isItemColumn() ? static_cast<int>(items_.size()) : rangeTo_ - rangeFrom_ + 1;
}

int DrumSelector::position() const {
    // Clamped only so that the conversion stays defined for absurd targets.
    const double position = std::round(selectedValue_ - lowestValue());
    return static_cast<int>(std::clamp(position, -1e9, 1e9));
}

BandItem DrumSelector::itemAt(int position) const {
    return BandItemAt(items_, position);
}

QString DrumSelector::drumText(int position) const {
    if (position < 0 || position > highestPosition()) {
        throw AppError(QStringLiteral("Band position %1 does not exist.").arg(position));
    }
    if (isItemColumn()) {
        const std::string_view text = items_[static_cast<std::size_t>(position)].text;
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    // "%g": no trailing zeros, ASCII minus, whatever the user's locale.
    return QString::number(valueAt(position), 'g', 6);
}

int DrumSelector::clampedPositionOf(double value) const {
    const double position = std::round(value - lowestValue());
    return static_cast<int>(std::clamp(position, 0.0, static_cast<double>(highestPosition())));
}

void DrumSelector::resetTo(int position) {
    glideTimer_.stop();
    dragging_ = false;
    goalPosition_ = position;
    drumOffset_ = position * TextSpacing;
    setSelectedValue(valueAt(position));
    update();
}

void DrumSelector::setSelectedValue(double value) {
    if (value == selectedValue_) return;
    selectedValue_ = value;
    emit selectedValueSet(value);
}

void DrumSelector::RollTo(bool animate, int speed, double target) {
    if (std::isnan(target)) throw AppError(QStringLiteral("Band value is not a number."));
    if (target == selectedValue_) return;
    setSelectedValue(target);
    const int goal = clampedPositionOf(target);
    if (animate) {
        startGlide(goal, speed);
        return;
    }
    glideTimer_.stop();
    dragging_ = false;
    goalPosition_ = goal;
    drumOffset_ = goal * TextSpacing;
    update();
    finishMove();
}

void DrumSelector::StepForward(bool animate) {
    RollTo(animate, StepSpeed, selectedValue_ + 1);
}

void DrumSelector::StepBack(bool animate) {
    RollTo(animate, StepSpeed, selectedValue_ - 1);
}

void DrumSelector::startGlide(int goalPosition, int speed) {
    goalPosition_ = goalPosition;
    // A speed below 1 would divide by zero or glide away from the goal.
    glideSpeed_ = std::max(speed, 1);
    // Always ends on a tick, even when the drum already stands on the goal, so the event of
    // an animated move never fires inside the call that requested it.
    if (!glideTimer_.isActive()) glideTimer_.start();
}

void DrumSelector::advanceGlide() {
    const int goalOffset = goalPosition_ * TextSpacing;
    const int remaining = goalOffset - drumOffset_;
    if (remaining != 0) {
        const double divisor = static_cast<double>(glideSpeed_) * AnimationFactor;
        int step = static_cast<int>(std::lround(remaining / divisor));
        if (step == 0) step = remaining > 0 ? 1 : -1;
        drumOffset_ += step;
        update();
    }
    if (drumOffset_ == goalOffset) finishMove();
}

void DrumSelector::finishMove() {
    glideTimer_.stop();
    const int position = goalPosition_;
    setSelectedValue(valueAt(position));
    if (QAccessible::isActive()) {
        // A screen reader reads the text when it hears of the new value: by then the owner has
        // set the text that goes with it, from the event below.
        QAccessibleValueChangeEvent event(this, valueAt(position));
        QAccessible::updateAccessibility(&event);
    }
    // Last statement: a handler may roll this drum again from inside the event.
    emit OnSelectedValueChanged(0, position, valueAt(position));
}

void DrumSelector::moveBy(int steps, bool animate) {
    moveTo(clampedPositionOf(selectedValue_) + steps, animate);
}

void DrumSelector::moveTo(int position, bool animate) {
    const int target = std::clamp(position, 0, highestPosition());
    RollTo(animate, StepSpeed, valueAt(target));
}

void DrumSelector::paintColours(TColor fill, TColor text) {
    fill_ = fill;
    textColour_ = text;
    update();
}

void DrumSelector::setFillEdgeOpacity(int alpha) {
    fillEdgeOpacity_ = std::clamp(alpha, 0, 255);
    update();
}

void DrumSelector::setSpokenText(const QString& text) {
    if (text == spokenText_) return;
    const QString before = std::exchange(spokenText_, text);
    if (!QAccessible::isActive()) return;
    QAccessibleTextUpdateEvent event(this, 0, before, text);
    QAccessible::updateAccessibility(&event);
}

void DrumSelector::setAccessibleDescriptionSource(std::function<QString()> source) {
    accessibleDescription_ = std::move(source);
}

QString DrumSelector::accessibleDescriptionText() const {
    return accessibleDescription_ ? accessibleDescription_() : accessibleDescription();
}

void DrumSelector::announceDescriptionChange() {
    if (!QAccessible::isActive()) return;
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void DrumSelector::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();

    // The drum is a cylinder lit from the front: dark at both edges, light in the middle.
    QLinearGradient background(area.topLeft(), area.bottomLeft());
    background.setColorAt(0.0, Qt::black);
    background.setColorAt(0.5, QColor(0xF2, 0xF2, 0xF2));
    background.setColorAt(1.0, Qt::black);
    painter.fillRect(area, background);

    // The band colour covers the cylinder: one solid colour, which lets the cylinder through
    // only where the fill is less than opaque at the edges.
    if (fill_ != clNone) {
        QLinearGradient fill(area.topLeft(), area.bottomLeft());
        fill.setColorAt(0.0, ToQColor(fill_, fillEdgeOpacity_));
        fill.setColorAt(0.5, ToQColor(fill_));
        fill.setColorAt(1.0, ToQColor(fill_, fillEdgeOpacity_));
        painter.fillRect(area, fill);
    }

    // Item i stands i spacings below position 0; the drum offset brings one to the centre.
    const double centre = area.height() / 2.0;
    const double half = TextSpacing / 2.0;
    const int first =
        std::max(0, static_cast<int>(std::floor((drumOffset_ - centre - half) / TextSpacing)));
    const int last = std::min(
        highestPosition(),
        static_cast<int>(std::ceil((drumOffset_ + area.height() - centre + half) / TextSpacing)));
    painter.setPen(ToQColor(textColour_));
    painter.setFont(font());
    for (int i = first; i <= last; ++i) {
        const double y = centre + i * TextSpacing - drumOffset_;
        painter.drawText(QRectF(0, y - half, area.width(), TextSpacing), Qt::AlignCenter,
                         drumText(i));
    }

    painter.fillRect(QRectF(0, centre - SelectedHeight / 2.0, area.width(), SelectedHeight),
                     QColor(255, 255, 255, 25));
}

void DrumSelector::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        // Leaves the right button to the context menu.
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    dragging_ = false;
    pressY_ = qRound(event->position().y());
    pressMaySteps_ = hasFocus() && !focusedByThisPress_;
    focusedByThisPress_ = false;
    event->accept();
}

void DrumSelector::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_ || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const int y = qRound(event->position().y());
    if (!dragging_) {
        if (std::abs(y - pressY_) < QApplication::startDragDistance()) return;
        // The hand takes over from any glide; the release ends the move with one event.
        glideTimer_.stop();
        dragging_ = true;
        pressY_ = y;
        pressOffset_ = drumOffset_;
    }
    glideTimer_.stop();  // a glide requested meanwhile ends with the release as well
    // Dragging upwards brings the next items up into view.
    drumOffset_ = std::clamp(pressOffset_ - (y - pressY_), 0, highestPosition() * TextSpacing);
    update();
    event->accept();
}

void DrumSelector::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    pressed_ = false;
    event->accept();
    if (dragging_) {
        dragging_ = false;
        const int nearest = static_cast<int>(std::lround(drumOffset_ / double(TextSpacing)));
        setSelectedValue(valueAt(nearest));
        startGlide(nearest, StepSpeed);
        return;
    }
    if (!pressMaySteps_) return;
    const double y = event->position().y();
    const bool inTop = y < ClickStepZone;
    const bool inBottom = y >= height() - ClickStepZone;
    // On a drum lower than two zones they overlap: the nearer edge wins.
    const bool back = inTop && (!inBottom || y < height() / 2.0);
    if (back) {
        moveBy(-1, false);
    } else if (inBottom) {
        moveBy(1, false);
    }
}

void DrumSelector::wheelEvent(QWheelEvent* event) {
    // Collects fine-grained deltas until they make one notch (120).
    wheelRemainder_ += event->angleDelta().y();
    const int notches = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRemainder_ -= notches * QWheelEvent::DefaultDeltasPerStep;
    // Turning the wheel towards the user (a negative delta) brings the next value.
    if (notches != 0) moveBy(-notches, true);
    event->accept();
}

void DrumSelector::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
            moveBy(-1, false);
            break;
        case Qt::Key_Down:
            moveBy(1, false);
            break;
        case Qt::Key_PageUp:
            moveBy(-10, false);
            break;
        case Qt::Key_PageDown:
            moveBy(10, false);
            break;
        case Qt::Key_Home:
            moveTo(0, false);
            break;
        case Qt::Key_End:
            moveTo(highestPosition(), false);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void DrumSelector::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    emit OnMouseEnter();
}

void DrumSelector::focusInEvent(QFocusEvent* event) {
    focusedByThisPress_ = event->reason() == Qt::MouseFocusReason;
    QWidget::focusInEvent(event);
}

}  // namespace zorvant
