/*
 * Wraps the few raw xcb calls the window code shares; a caller gets the connection from
 * X11Connection() first and checks it for nullptr, since the functions taking one use it
 * unchecked.
 */
#include "gui/shell/x11_connection.h"

#include <cstdlib>

#include <QGuiApplication>

namespace zorvant {

xcb_connection_t* X11Connection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t X11Atom(xcb_connection_t* connection, const QByteArray& name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(name.size()), name.constData());
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

int X11ScreenNumber() {
    const QByteArray display = qgetenv("DISPLAY");
    int screen = 0;
    char* host = nullptr;
    int number = 0;
    // A return of 0 means the name could not be parsed, as when DISPLAY is unset.
    if (xcb_parse_display(display.constData(), &host, &number, &screen) == 0) screen = 0;
    std::free(host);
    return screen;
}

xcb_window_t X11Root(xcb_connection_t* connection) {
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Stops at the last screen the server has: number 3 on a server with two screens gives the
    // second one's root.
    for (int i = X11ScreenNumber(); i > 0 && screens.rem > 1; --i) xcb_screen_next(&screens);
    return screens.data->root;
}

}  // namespace zorvant
