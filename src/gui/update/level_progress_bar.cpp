/*
 * Replaces the style's drawing of QProgressBar with a plain fill, whose width and colour both come
 * from the value's distance above the minimum.
 */
#include "gui/update/level_progress_bar.h"

#include <QPainter>
#include <algorithm>

namespace zorvant {

LevelProgressBar::LevelProgressBar(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
    setRange(0, 0);
    setValue(0);
}

QColor LevelProgressBar::levelColour() const {
    const qint64 span = qint64(maximum()) - minimum();
    const qint64 done = qint64(value()) - minimum();
    // Whole-number arithmetic in 64 bits: 150 of 0 to 200 gives 1500, below 1800 but not below
    // 1400, so yellow.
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
        // Keeps the fill inside the border when the value lies below the minimum.
        const qint64 done = std::clamp<qint64>(qint64(value()) - minimum(), 0, span);
        const int inner = width() - 2;
        const int filled = static_cast<int>(done * inner / span);
        painter.fillRect(QRect(1, 1, filled, height() - 2), levelColour());
    }
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
}

}  // namespace zorvant
