/*
 * Paints a piece of wire centred in a small widget and reports presses on it by a signal; once
 * moveWindowByHand is called, mouse moves carry the window along until a release.
 */
#include "gui/pictures/lead_image.h"

#include <QMouseEvent>
#include <QPainter>

#include "gui/pictures/pictures.h"

namespace zorvant {

LeadImage::LeadImage(QWidget* parent) : QWidget(parent) {
    resize(55, 16);
    setCursor(Qt::SizeAllCursor);
}

void LeadImage::moveWindowByHand(QPoint pressPosition) {
    movingByHand_ = true;
    // Taken relative to the window, not the lead: a press at (5, 8) on a lead placed at (10, 40)
    // gives (15, 48), which mouseMoveEvent subtracts from the pointer's global position.
    grabOffset_ = mapTo(window(), pressPosition);
}

void LeadImage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPixmap picture = LeadPicture(devicePixelRatioF());
    const QSize size = picture.deviceIndependentSize().toSize();
    painter.drawPixmap((width() - size.width()) / 2, (height() - size.height()) / 2, picture);
}

void LeadImage::mousePressEvent(QMouseEvent* event) {
    emit OnMouseDown(event->position().toPoint());
}

void LeadImage::mouseMoveEvent(QMouseEvent* event) {
    if (movingByHand_) window()->move(event->globalPosition().toPoint() - grabOffset_);
}

void LeadImage::mouseReleaseEvent(QMouseEvent*) {
    movingByHand_ = false;
}

}  // namespace zorvant
