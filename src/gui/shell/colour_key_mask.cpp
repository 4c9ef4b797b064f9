#include "gui/shell/colour_key_mask.h"

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QBitmap>
#include <QGuiApplication>
#include <QPixmap>
#include <QRegion>
#include <QTimer>
#include <QTransform>
#include <QWidget>
#include <vector>

namespace zorvant {
namespace {

// Gives an X window its shape in the screen's own pixels; elsewhere nothing happens.
void SetX11Shape(QWidget* window, const QRegion& devicePixels) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return;
    std::vector<xcb_rectangle_t> rectangles;
    for (const QRect& rect : devicePixels) {
        rectangles.push_back({static_cast<int16_t>(rect.x()), static_cast<int16_t>(rect.y()),
                              static_cast<uint16_t>(rect.width()),
                              static_cast<uint16_t>(rect.height())});
    }
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING,
                         XCB_CLIP_ORDERING_UNSORTED, static_cast<xcb_window_t>(window->winId()), 0,
                         0, static_cast<uint32_t>(rectangles.size()), rectangles.data());
    xcb_flush(connection);
}

}  // namespace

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
    const QPixmap drawn = window_->grab();
    const QRegion shown(drawn.createMaskFromColor(key_, Qt::MaskInColor));
    const qreal ratio = drawn.devicePixelRatio();
    if (ratio == 1) {
        window_->setMask(shown);
        return;
    }
    // The window's mask is in logical pixels, which Qt scales to the screen's with rounding: an
    // edge pixel that is only partly drawn would come back in and show the key colour as a
    // line. On X the shape is then given again exactly as drawn, pixel for pixel.
    window_->setMask(QTransform::fromScale(1 / ratio, 1 / ratio).map(shown));
    SetX11Shape(window_, shown);
}

}  // namespace zorvant
