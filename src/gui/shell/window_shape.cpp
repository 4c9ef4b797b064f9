#include "gui/shell/window_shape.h"

#include <xcb/shape.h>

#include <QBitmap>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QTimer>
#include <QTransform>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "gui/shell/x11_connection.h"

namespace zorvant {
namespace {

// Gives an X window a shape of this kind (bounding: what is seen, input: what takes the
// pointer) in the screen's own pixels. False outside X11.
bool SetX11Shape(QWidget* window, xcb_shape_kind_t kind, const QRegion& devicePixels) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) return false;
    std::vector<xcb_rectangle_t> rectangles;
    for (const QRect& rect : devicePixels) {
        rectangles.push_back({static_cast<int16_t>(rect.x()), static_cast<int16_t>(rect.y()),
                              static_cast<uint16_t>(rect.width()),
                              static_cast<uint16_t>(rect.height())});
    }
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED,
                         static_cast<xcb_window_t>(window->winId()), 0, 0,
                         static_cast<uint32_t>(rectangles.size()), rectangles.data());
    xcb_flush(connection);
    return true;
}

// A native window cannot change its visual once it is made: the widget's window is destroyed
// and made anew. The two calls are protected members of QWidget, reached as any subclass may.
struct NativeWindowRemaker : QWidget {
    static void remake(QWidget* window) {
        (window->*&NativeWindowRemaker::destroy)(true, true);
        (window->*&NativeWindowRemaker::create)(0, true, true);
    }
};

QRegion InLogicalPixels(const QRegion& devicePixels, qreal ratio) {
    return ratio == 1 ? devicePixels
                      : QTransform::fromScale(1 / ratio, 1 / ratio).map(devicePixels);
}

}  // namespace

WindowShape::WindowShape(QWidget* window, QColor key, WindowLook look)
    : QObject(window), window_(window), key_(key), look_(look) {
    paintBackground();
}

void WindowShape::paintBackground() {
    const bool translucent = look_ == WindowLook::Translucent;
    window_->setAttribute(Qt::WA_TranslucentBackground, translucent);
    // Set with the translucent background, and not taken back with it.
    window_->setAttribute(Qt::WA_NoSystemBackground, translucent);
    QPalette palette = window_->palette();
    palette.setColor(QPalette::Window, translucent ? QColor(Qt::transparent) : key_);
    window_->setPalette(palette);
    window_->setAutoFillBackground(!translucent);
}

void WindowShape::setLook(WindowLook look) {
    if (look == look_) return;
    look_ = look;
    const bool made = window_->testAttribute(Qt::WA_WState_Created);
    const bool shown = window_->isVisible();
    const QPoint position = window_->pos();
    if (shown) window_->hide();
    window_->clearMask();
    paintBackground();
    if (made) NativeWindowRemaker::remake(window_);
    // Shown again, it is shaped as at every showing.
    if (shown) {
        window_->move(position);
        window_->show();
    }
}

void WindowShape::scheduleUpdate() {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        pending_ = false;
        updateNow();
    });
}

void WindowShape::updateNow() {
    const QPixmap drawn = window_->grab();
    const qreal ratio = drawn.devicePixelRatio();
    if (look_ == WindowLook::Translucent) {
        // Only the input: the compositor shows the drawing as it is, its smooth edges included.
        const QRegion shown(QBitmap::fromImage(drawn.toImage().createAlphaMask()));
        if (!SetX11Shape(window_, XCB_SHAPE_SK_INPUT, shown) && window_->windowHandle()) {
            window_->windowHandle()->setMask(InLogicalPixels(shown, ratio));
        }
        return;
    }
    const QRegion shown(drawn.createMaskFromColor(key_, Qt::MaskInColor));
    window_->setMask(InLogicalPixels(shown, ratio));
    // The window's mask is in logical pixels, which Qt scales to the screen's with rounding: an
    // edge pixel that is only partly drawn would come back in and show the key colour as a
    // line. On X the shape is then given again exactly as drawn, pixel for pixel.
    if (ratio != 1) SetX11Shape(window_, XCB_SHAPE_SK_BOUNDING, shown);
}

}  // namespace zorvant
