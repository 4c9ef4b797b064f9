/*
 * Asks an X11 window manager, through xcb, to leave a window out of its taskbar and pager. The
 * entry point borrows Qt's own connection, turns the state names into atoms with the helper and
 * sends one message to the root window. On another platform, for a hidden window or without a
 * connection it returns before sending.
 */
#include "app/x11_window_state.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>

namespace zorvant {
namespace {

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name);
    // Waits for the server's answer, so each lookup costs a round trip. A failed one gives
    // XCB_ATOM_NONE; the reply belongs to the caller and is freed here, null included.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return atom;
}

}  // namespace

void SkipTaskbarAndPager(QWidget* window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window->isVisible()) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr) return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;

    // The EWMH way for a mapped window: a _NET_WM_STATE client message to the root window.
    constexpr uint32_t kAdd = 1;
    constexpr uint32_t kFromApplication = 1;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = static_cast<xcb_window_t>(window->winId());
    message.type = Atom(connection, "_NET_WM_STATE");
    message.data.data32[0] = kAdd;
    message.data.data32[1] = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    message.data.data32[2] = Atom(connection, "_NET_WM_STATE_SKIP_PAGER");
    message.data.data32[3] = kFromApplication;
    xcb_send_event(connection, 0, screen->root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    // xcb only queues requests: without the flush the message could sit in the buffer until
    // something else sends it.
    xcb_flush(connection);
}

}  // namespace zorvant
