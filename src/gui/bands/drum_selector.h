#pragma once
// One band of the drawn resistor: a drum with one column that the user rolls to a value. It
// glides between positions on its own timer and reports each completed move once.

#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <span>
#include <vector>

#include "core/bands/colour_code.h"

namespace zorvant {

class DrumSelector : public QWidget {
    Q_OBJECT

public:
    // Items lie this far apart on the drum; a glide covers it per position.
    static constexpr int TextSpacing = 40;
    // Height of the highlighted selection, centred on the drum.
    static constexpr int SelectedHeight = 57;
    // Glides move by the remaining distance / (speed × AnimationFactor) per tick.
    static constexpr int AnimationFactor = 2;
    // Speed of StepForward, StepBack and the user's own moves.
    static constexpr int StepSpeed = 4;
    // A click this close to the top (bottom) edge of a focused drum steps back (forward).
    static constexpr int ClickStepZone = 30;

    explicit DrumSelector(QWidget* parent = nullptr);

    // A number column from `from` to `to` in steps of 1. Once the column has items (setItems)
    // its range is the item positions and this range plays no part. Puts the drum on its
    // lowest value, without an event.
    void setNumberRange(int from, int to);
    // An item column: the drum shows the item texts and its range is 0 .. items.size() - 1.
    // The texts are views: pass lists that outlive the drum (ToleranceItems, TempCoItems).
    // Puts the drum on position 0, without an event.
    void setItems(std::span<const BandItem> items);
    // Places the drum on the position nearest to `value` (clamped to the range), without a
    // glide and without an event; stops a glide in progress.
    void setStartValue(double value);

    // Changes at once when a move is requested, before any glide; during an animated move it
    // reads the requested target, even one beyond an end.
    double SelectedValue() const { return selectedValue_; }
    // The selected value minus the lowest value, to the nearest whole number.
    int position() const;
    // The item at `position` of an item column; throws AppError outside the items.
    BandItem itemAt(int position) const;
    // The text the drum shows at `position` ("%g" of the value, or the item text); throws
    // AppError outside the range.
    QString drumText(int position) const;
    int lowestValue() const;
    int positionCount() const;
    bool isItemColumn() const { return !items_.empty(); }

    // Moves to `target` clamped to the range and fires OnSelectedValueChanged once: before
    // returning without animation, when the glide ends with it. A target equal to the selected
    // value does nothing. A larger speed glides slower.
    void RollTo(bool animate, int speed, double target);
    void StepForward(bool animate);
    void StepBack(bool animate);

    // The band colour over the column (clNone: none, the background shows) and the colour of
    // the item texts; both 0x00BBGGRR.
    void paintColours(TColor fill, TColor text);
    // Opacity (0..255) of the column fill at the drum's top and bottom edges; it rises to
    // opaque in the middle. 255, the default, paints the fill opaque throughout.
    void setFillEdgeOpacity(int alpha);

    // What assistive technology reads for the drum, e.g. "Kırmızı, ×100": its text on the
    // accessibility bus, which a screen reader speaks when the drum's value changes, since the
    // bare number means little when heard. The owner sets it after each change.
    void setSpokenText(const QString& text);
    QString spokenText() const { return spokenText_; }
    // What the drum's accessible description says, made only when a client reads it.
    void setAccessibleDescriptionSource(std::function<QString()> source);
    QString accessibleDescriptionText() const;
    // Tells assistive technology that the description now says something else.
    void announceDescriptionChange();

    QSize sizeHint() const override { return {47, SelectedHeight}; }

signals:
    // Fired after every completed move. `column` is always 0, `selectedCustomIndex` the new
    // position. The drum is QObject::sender().
    void OnSelectedValueChanged(int column, int selectedCustomIndex, double selectedValue);
    void OnMouseEnter();
    // Fired whenever the selected value changes: at once when a move is asked for, and again
    // should a glide end elsewhere than asked.
    void selectedValueSet(double selectedValue);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    int highestPosition() const { return positionCount() - 1; }
    int clampedPositionOf(double value) const;
    double valueAt(int position) const { return lowestValue() + position; }
    void resetTo(int position);
    void setSelectedValue(double value);
    void startGlide(int goalPosition, int speed);
    void advanceGlide();
    void finishMove();
    // A move of the user's: `steps` positions from the current one, clamped to the range.
    void moveBy(int steps, bool animate);
    void moveTo(int position, bool animate);

    int rangeFrom_ = 0;
    int rangeTo_ = 0;
    std::vector<BandItem> items_;

    double selectedValue_ = 0;
    int goalPosition_ = 0;
    int drumOffset_ = 0;  // pixels the drum has turned from position 0
    int glideSpeed_ = StepSpeed;
    QTimer glideTimer_;  // a child of the drum, runs only while the drum moves

    // Dragging: where the press happened and how far the drum stood then.
    bool pressed_ = false;
    bool dragging_ = false;
    int pressY_ = 0;
    int pressOffset_ = 0;
    bool focusedByThisPress_ = false;  // the press that gave the focus only focuses
    bool pressMaySteps_ = false;
    int wheelRemainder_ = 0;

    TColor fill_ = clNone;
    TColor textColour_ = clBlack;
    int fillEdgeOpacity_ = 255;
    QString spokenText_;
    std::function<QString()> accessibleDescription_;
};

}  // namespace zorvant
