/*
 * Paints the two controls by hand. GlassButton builds its look in layers, from the shaded face
 * through the sheen, border and focus line to the picture, and picks the face's brightness from
 * the pressed and hovered states. LevelProgressBar fills a framed strip by the value's share of
 * the range.
 */
#include "gui/guncelleform/update_controls.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace zorvant {

GlassButton::GlassButton(const QColor& face, const QIcon& picture, QWidget* parent)
    : QAbstractButton(parent), face_(face) {
    setIcon(picture);
    setIconSize({24, 24});
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

// Only records the state and asks for a repaint; paintEvent turns it into a lighter face.
void GlassButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void GlassButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void GlassButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so that the one-pixel border falls on whole pixels and is not
    // cut off at the edge.
    const QRectF body = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = 5;
    QColor base = face_;
    // Pressed wins over hovered, since the pointer is normally over the button during a click.
    if (isDown()) {
        base = base.darker(125);
    } else if (hovered_) {
        base = base.lighter(120);
    }

    QPainterPath outline;
    outline.addRoundedRect(body, radius, radius);
    QLinearGradient shade(body.topLeft(), body.bottomLeft());
    shade.setColorAt(0.0, base.lighter(135));
    shade.setColorAt(0.5, base);
    shade.setColorAt(1.0, base.darker(130));
    painter.fillPath(outline, shade);

    // The glass: a pale sheen over the upper half.
    QPainterPath sheen;
    // Ends at the middle of the body: for a height of 32 the body runs from 0.5 to 31.5 and the
    // sheen stops at 16.
    sheen.addRoundedRect(body.adjusted(2, 1.5, -2, -body.height() / 2), radius - 1, radius - 1);
    QLinearGradient gloss(body.topLeft(), QPointF(body.left(), body.center().y()));
    gloss.setColorAt(0.0, QColor(255, 255, 255, 150));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 30));
    painter.fillPath(sheen, gloss);

    // Drawn after both fills, which would otherwise cover the inner half of the line.
    painter.setPen(QPen(base.darker(170), 1));
    painter.drawPath(outline);
    if (hasFocus()) {
        painter.setPen(QPen(QColor(255, 255, 255, 200), 1, Qt::DotLine));
        painter.drawRoundedRect(body.adjusted(2.5, 2.5, -2.5, -2.5), radius - 2, radius - 2);
    }

    const QRect place(QPoint(0, 0), iconSize());
    // For a 50 by 32 button and a 24 by 24 picture the centres are (24, 15) and (11, 11), so the
    // picture starts at (13, 4). While pressed it moves down one pixel with the face.
    const QPoint offset = rect().center() - place.center() + (isDown() ? QPoint(0, 1) : QPoint());
    icon().paint(&painter, place.translated(offset));
}

LevelProgressBar::LevelProgressBar(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
    setRange(0, 0);
    setValue(0);
}

QColor LevelProgressBar::levelColour() const {
    const qint64 span = qint64(maximum()) - minimum();
    const qint64 done = qint64(value()) - minimum();
    // Multiplying avoids fractions at the limits: in a range of 0 to 50, 45 gives 450 against 450
    // and is red, while 44 gives 440 and is still yellow.
    if (span > 0 && done * 10 >= span * 9) return QColor(0xe0, 0x30, 0x20);
    if (span > 0 && done * 10 >= span * 7) return QColor(0xf0, 0xc8, 0x20);
    return QColor(0x30, 0xb0, 0x40);
}

void LevelProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, 0, -1, -1);
    painter.fillRect(rect(), palette().base());
    const qint64 span = qint64(maximum()) - minimum();
    if (span > 0) {
        // A QProgressBar that was reset holds a value below its minimum; the clamp makes that an
        // empty bar instead of a negative width.
        const qint64 done = std::clamp<qint64>(qint64(value()) - minimum(), 0, span);
        const int inner = width() - 2;
        // Multiplied before dividing, or the whole-number division would give 0 until the end. At
        // a width of 102, 45 of 50 fills 90 of the 100 inner pixels.
        const int filled = static_cast<int>(done * inner / span);
        painter.fillRect(QRect(1, 1, filled, height() - 2), levelColour());
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
}

}  // namespace zorvant
