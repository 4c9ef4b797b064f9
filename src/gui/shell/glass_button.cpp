#include "gui/shell/glass_button.h"

#include <QLinearGradient>
#include <QPainter>

#include "gui/shell/window_look.h"

namespace zorvant {

GlassButton::GlassButton(QWidget* parent) : QPushButton(parent) {
    setAttribute(Qt::WA_Hover);
}

void GlassButton::setFaceColour(QColor colour) {
    face_ = colour;
    update();
}

void GlassButton::setForegroundColour(QColor colour) {
    foreground_ = colour;
    update();
}

void GlassButton::setCornerRadius(int radius) {
    cornerRadius_ = radius;
    update();
}

void GlassButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF face(rect());
    // Pressed and hovered faces lighten a little, so a dark face still answers the pointer.
    QColor fill = face_;
    if (isDown()) {
        fill = fill.lightness() < 60 ? QColor(0x3a, 0x3d, 0x40) : fill.darker(120);
    } else if (underMouse()) {
        fill = fill.lightness() < 60 ? QColor(0x22, 0x25, 0x28) : fill.lighter(110);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // Its corners meet the window's background: smooth only where that is the desktop itself.
    painter.setRenderHint(QPainter::Antialiasing, HasTranslucentLook(this));
    painter.drawRoundedRect(face, cornerRadius_, cornerRadius_);

    // The sheen and everything inside lie on the face itself: these may be smooth.
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF upper(1.5, 1.5, face.width() - 3, face.height() / 2 - 1);
    QLinearGradient sheen(0, upper.top(), 0, upper.bottom());
    sheen.setColorAt(0.0, QColor(255, 255, 255, 90));
    sheen.setColorAt(1.0, QColor(255, 255, 255, 18));
    painter.setBrush(sheen);
    painter.drawRoundedRect(upper, cornerRadius_ - 1, cornerRadius_ - 1);

    if (!icon().isNull()) {
        QRect picture(QPoint(), iconSize());
        picture.moveCenter(rect().center());
        icon().paint(&painter, picture.translated(isDown() ? QPoint(1, 1) : QPoint()));
    }
    // The ring shows once the keyboard has moved the focus in this window, as on Qt's own
    // buttons: not when the window merely opens with the button focused.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        QPen focus(foreground_, 1, Qt::DotLine);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(focus);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(rect().adjusted(3, 3, -4, -4), 2, 2);
    }
}

}  // namespace zorvant
