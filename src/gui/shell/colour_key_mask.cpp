#include "gui/shell/colour_key_mask.h"

#include <QBitmap>
#include <QPixmap>
#include <QRegion>
#include <QTimer>
#include <QTransform>
#include <QWidget>

namespace zorvant {

ColourKeyMask::ColourKeyMask(QWidget* window, QColor key)
    : QObject(window), window_(window), key_(key) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, key);
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

void ColourKeyMask::scheduleUpdate() {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        pending_ = false;
        updateNow();
    });
}

void ColourKeyMask::updateNow() {
    // The mask is in device pixels; the window wants logical ones.
    const QPixmap drawn = window_->grab();
    const QRegion shown(drawn.createMaskFromColor(key_, Qt::MaskInColor));
    const qreal ratio = drawn.devicePixelRatio();
    window_->setMask(ratio == 1 ? shown : QTransform::fromScale(1 / ratio, 1 / ratio).map(shown));
}

}  // namespace zorvant
