/*
 * Paints the two button pictures with QPainter, in coordinates that run from 0 to 24 both ways.
 * The public functions pass a painting function and the common size to DrawnOnFirstUse and hand on
 * the icon it returns. Both painting functions work from back to front, so the order of their
 * calls decides what covers what.
 */
#include "gui/update/update_pictures.h"

#include <QPainter>
#include <QPainterPath>

#include "gui/pictures/pictures.h"

namespace zorvant {
namespace {

constexpr QSize kButtonPictureSize{24, 24};

const QColor kOutline(0x1f, 0x2a, 0x33);
const QColor kScreen(0xd9, 0xee, 0xfb);
const QColor kCase(0x4a, 0x55, 0x60);
const QColor kOcean(0x2f, 0x7b, 0xc8);
const QColor kLand(0x5c, 0xb8, 0x5c);
const QColor kArrow(0xff, 0xd2, 0x3f);
const QColor kCross(0xe8, 0x27, 0x1d);

void DrawDownload(QPainter& painter) {
    // The screen on its stand, in the lower part.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kCase);
    painter.drawRoundedRect(QRectF(2, 10, 20, 11), 1.5, 1.5);
    painter.fillRect(QRectF(3.5, 11.5, 17, 8), kScreen);
    // Neck and foot stack without a gap: the case ends at y 21, the neck at 22.5 and the foot at
    // 24, the picture's lower edge.
    painter.fillRect(QRectF(10.5, 21, 3, 1.5), kCase);
    painter.fillRect(QRectF(7, 22.5, 10, 1.5), kCase);

    // The globe above it, overlapping its top edge.
    const QRectF globe(6, 0.5, 12, 12);
    painter.setPen(QPen(kOutline, 1));
    painter.setBrush(kOcean);
    painter.drawEllipse(globe);
    // The clip keeps the land and the grid inside the globe. Without the restore below, the arrow
    // would be cut off at y 12.5, short of its tip at 18.
    painter.save();
    QPainterPath inside;
    inside.addEllipse(globe);
    painter.setClipPath(inside);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kLand);
    painter.drawEllipse(QRectF(7, 2.5, 5, 4));
    painter.drawEllipse(QRectF(12.5, 6, 4.5, 5));
    painter.setPen(QPen(QColor(255, 255, 255, 170), 0.8));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(9.5, 0.5, 5, 12));
    painter.drawLine(QPointF(6, 6.5), QPointF(18, 6.5));
    painter.restore();

    // The arrow, from the globe down into the screen.
    QPainterPath arrow;
    arrow.moveTo(10.5, 5);
    arrow.lineTo(13.5, 5);
    arrow.lineTo(13.5, 12);
    arrow.lineTo(16.5, 12);
    arrow.lineTo(12, 18);
    arrow.lineTo(7.5, 12);
    arrow.lineTo(10.5, 12);
    arrow.closeSubpath();
    painter.setPen(QPen(kOutline, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(kArrow);
    painter.drawPath(arrow);
}

void DrawClose(QPainter& painter) {
    const QLineF strokes[] = {{QPointF(6, 6), QPointF(18, 18)}, {QPointF(18, 6), QPointF(6, 18)}};
    // A pale rim first, so the cross stands out on a dark face.
    painter.setPen(QPen(QColor(255, 255, 255, 220), 6.5, Qt::SolidLine, Qt::RoundCap));
    // Both rims come before either red stroke, or the second rim would cut across the first
    // stroke. Widths 6.5 and 4 leave 1.25 units of rim on each side.
    for (const QLineF& stroke : strokes) painter.drawLine(stroke);
    painter.setPen(QPen(kCross, 4, Qt::SolidLine, Qt::RoundCap));
    for (const QLineF& stroke : strokes) painter.drawLine(stroke);
}

}  // namespace

QIcon DownloadPicture() {
    return DrawnOnFirstUse(kButtonPictureSize, DrawDownload);
}

QIcon ClosePicture() {
    return DrawnOnFirstUse(kButtonPictureSize, DrawClose);
}

}  // namespace zorvant
