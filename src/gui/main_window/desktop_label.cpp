#include "gui/main_window/desktop_label.h"

#include <QPainter>

#include "gui/shell/window_look.h"

namespace zorvant {
namespace {

// White at four fifths: over a black wallpaper the plate is a light grey (#cccccc), on which the
// black text has a contrast of about 13:1.
const QColor kPlate(255, 255, 255, 204);
constexpr qreal kPlateRounding = 4;

// Unsmoothed glyphs need the hinter to sit well on the pixel grid. Hinted, the text is laid out
// with the glyphs' advances at the font's logical size, and drawn with glyphs hinted at the
// screen's: on a scaled screen those are wider, and neighbours would overlap. There the glyphs
// keep their outlines' own proportions.
QFont::HintingPreference CrispHinting(const QWidget* label) {
    return label->devicePixelRatioF() == 1 ? QFont::PreferFullHinting : QFont::PreferNoHinting;
}

}  // namespace

DesktopLabel::DesktopLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

void DesktopLabel::followLook() {
    const bool plated = HasTranslucentLook(this);
    QFont letters = font();
    letters.setStyleStrategy(plated ? QFont::PreferAntialias : QFont::NoAntialias);
    letters.setHintingPreference(plated ? QFont::PreferDefaultHinting : CrispHinting(this));
    setFont(letters);
    if (plated != plated_) {
        plated_ = plated;
        const int margin = plated ? kPlateMargin : 0;
        setContentsMargins(margin, 0, margin, 0);
        move(x() + (plated ? -kPlateMargin : kPlateMargin), y());
    }
    if (!text().isEmpty()) adjustSize();
}

void DesktopLabel::paintEvent(QPaintEvent* event) {
    if (plated_) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kPlate);
        // Around the letters: the readout's trailing blank gets none.
        QString letters = text();
        while (letters.endsWith(u' ')) letters.chop(1);
        QRectF plate(rect());
        plate.setWidth(2 * kPlateMargin + fontMetrics().horizontalAdvance(letters));
        painter.drawRoundedRect(plate, kPlateRounding, kPlateRounding);
    }
    QLabel::paintEvent(event);
}

}  // namespace zorvant
