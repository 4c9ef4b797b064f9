/*
 * Settles at construction whether blending is certain, as under Wayland or XWayland, or has to be
 * watched for through a selection owner. look() derives its answer afresh at each call from that
 * flag and the watch, so no cached look can go stale. lookChanged is emitted only where a watch
 * was made; in the other cases the first answer holds for the object's lifetime.
 */
#include "gui/shell/window_look.h"

#include <cstdlib>
#include <cstring>

#include <QGuiApplication>
#include <QWidget>

#include "gui/shell/selection_owner_watch.h"
#include "gui/shell/x11_connection.h"

namespace zorvant {
namespace {

// XWayland announces itself with an extension of its name.
bool IsXWayland(xcb_connection_t* connection) {
    constexpr const char* kName = "XWAYLAND";
    xcb_query_extension_reply_t* reply = xcb_query_extension_reply(
        connection,
        xcb_query_extension(connection, static_cast<uint16_t>(std::strlen(kName)), kName), nullptr);
    // No reply counts as no XWayland; the reply is xcb's allocation, freed here.
    const bool present = reply != nullptr && reply->present;
    std::free(reply);
    return present;
}

}  // namespace

bool HasTranslucentLook(const QWidget* widget) {
    return widget->window()->testAttribute(Qt::WA_TranslucentBackground);
}

WindowLookWatch::WindowLookWatch(QObject* parent) : QObject(parent) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        alwaysBlended_ = true;
        return;
    }
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) return;  // offscreen: nothing is composited
    if (IsXWayland(connection)) {
        alwaysBlended_ = true;
        return;
    }
    // With DISPLAY ":0.1" the selection is _NET_WM_CM_S1.
    compositingManager_ =
        new SelectionOwnerWatch("_NET_WM_CM_S" + QByteArray::number(X11ScreenNumber()), this);
    connect(compositingManager_, &SelectionOwnerWatch::ownedChanged, this,
            [this] { emit lookChanged(look()); });
}

WindowLook WindowLookWatch::look() const {
    const bool blended =
        alwaysBlended_ || (compositingManager_ != nullptr && compositingManager_->owned());
    return blended ? WindowLook::Translucent : WindowLook::ColourKey;
}

}  // namespace zorvant
