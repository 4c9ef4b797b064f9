#include "gui/shell/x11_window_state.h"

#include <algorithm>
#include <array>

#include <QWidget>

#include "gui/shell/x11_connection.h"

namespace zorvant {

void SkipTaskbarAndPager(QWidget* window) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_atom_t state = X11Atom(connection, "_NET_WM_STATE");
    const std::array<xcb_atom_t, 2> skip{X11Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                         X11Atom(connection, "_NET_WM_STATE_SKIP_PAGER")};

    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, id), nullptr);
    const bool mapped = attributes != nullptr && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
    free(attributes);

    if (!mapped) {
        // Before mapping the window owns the property; the window manager reads it at the map
        // (and removes it at each unmap). Qt keeps atoms it finds there when it maps the window.
        xcb_get_property_reply_t* current = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 64), nullptr);
        const auto* begin = current != nullptr
                                ? static_cast<const xcb_atom_t*>(xcb_get_property_value(current))
                                : nullptr;
        const auto* end =
            begin != nullptr ? begin + xcb_get_property_value_length(current) / 4 : nullptr;
        for (xcb_atom_t atom : skip) {
            if (std::find(begin, end, atom) == end) {
                xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32,
                                    1, &atom);
            }
        }
        free(current);
    } else {
        // Once mapped, the window manager owns it: ask with a client message to the root.
        constexpr uint32_t kAdd = 1;
        constexpr uint32_t kFromApplication = 1;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = state;
        message.data.data32[0] = kAdd;
        message.data.data32[1] = skip[0];
        message.data.data32[2] = skip[1];
        message.data.data32[3] = kFromApplication;
        xcb_send_event(connection, 0, X11Root(connection),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    }
    xcb_flush(connection);
}

}  // namespace zorvant
