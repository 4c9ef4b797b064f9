#include "gui/about/about_controls.h"

#include <QLinearGradient>
#include <QPainter>

#include "gui/shell/layout_font.h"
#include "gui/shell/window_look.h"

namespace zorvant {

SmoothPanel::SmoothPanel(QWidget* parent, const Look& look) : QWidget(parent), look_(look) {}

void SmoothPanel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void SmoothPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0.0, look_.top);
    fill.setColorAt(1.0, look_.bottom);
    // Smooth where the desktop itself meets the outline; crisp against a key colour.
    painter.setRenderHint(QPainter::Antialiasing, HasTranslucentLook(this));
    painter.setPen(look_.border);
    painter.setBrush(fill);
    painter.drawRoundedRect(QRect(0, 0, width() - 1, height() - 1), look_.rounding, look_.rounding);

    if (caption_.isEmpty()) return;
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(LayoutFont(QStringLiteral("Arial Unicode MS"), 16));
    const QFontMetrics metrics = painter.fontMetrics();
    const int margin = 10;
    const QRect text(margin, height() - margin - metrics.height(), width() - 2 * margin,
                     metrics.height());
    painter.setPen(Qt::black);
    painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, caption_);
    // The line runs above the caption, from a margin's width before it to the right margin.
    const int lineLeft = text.right() - metrics.horizontalAdvance(caption_) - margin;
    painter.drawLine(std::max(margin, lineLeft), text.top() - 2, text.right(), text.top() - 2);
}

DrawnPicture::DrawnPicture(QWidget* parent, QSize size, Drawing drawing)
    : QWidget(parent), drawing_(drawing) {
    setFixedSize(size);
}

void DrawnPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawing_(painter);
}

LinkControl::LinkControl(QWidget* parent, const QString& address) : QPushButton(parent) {
    setCursor(Qt::PointingHandCursor);
    // Tab reaches it; a click does not take the focus from where the keyboard left it.
    setFocusPolicy(Qt::TabFocus);
    setAutoDefault(true);
    setAccessibleDescription(address);
}

void LinkControl::setDrawing(Drawing drawing) {
    drawing_ = drawing;
    update();
}

void LinkControl::setFontColour(QColor colour) {
    fontColour_ = colour;
    update();
}

void LinkControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (drawing_ != nullptr) {
        drawing_(painter);
    } else {
        // Crisp, solid letters, like the main window's labels; the hover colour shows undiluted.
        QFont plain = font();
        plain.setStyleStrategy(QFont::NoAntialias);
        plain.setHintingPreference(QFont::PreferFullHinting);
        painter.setFont(plain);
        painter.setPen(fontColour_);
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop, text());
    }
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void LinkControl::enterEvent(QEnterEvent* event) {
    QPushButton::enterEvent(event);
    emit mouseEntered();
}

void LinkControl::leaveEvent(QEvent* event) {
    QPushButton::leaveEvent(event);
    emit mouseLeft();
}

}  // namespace zorvant
