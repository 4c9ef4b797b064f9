#include "gui/pictures/lead_image.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "gui/pictures/pictures.h"

namespace zorvant {

LeadImage::LeadImage(QWidget* parent) : QWidget(parent) {
    resize(55, 16);
    setCursor(Qt::SizeAllCursor);
}

void LeadImage::moveWindowByHand(QPoint pressPosition, Fallback fallback) {
    movingByHand_ = fallback == Fallback::AtOnce;
    systemMoveAsked_ = !movingByHand_;
    pressPosition_ = pressPosition;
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
    // A window manager that moves the window takes the pointer: no move reaches the lead then.
    if (systemMoveAsked_ && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - pressPosition_).manhattanLength() >=
            QApplication::startDragDistance()) {
        systemMoveAsked_ = false;
        movingByHand_ = true;
    }
    if (movingByHand_) window()->move(event->globalPosition().toPoint() - grabOffset_);
}

void LeadImage::mouseReleaseEvent(QMouseEvent*) {
    movingByHand_ = false;
    systemMoveAsked_ = false;
}

}  // namespace zorvant
