#pragma once
// The program's own connection to the X server, as Qt opened it, for what Qt offers no call for:
// window shapes, window-manager states, selection owners. Outside X11 there is none.

#include <xcb/xcb.h>

#include <QByteArray>

namespace zorvant {

// Qt's connection on the xcb platform; nullptr elsewhere (Wayland, offscreen), and on an xcb
// platform that has none behind it.
xcb_connection_t* X11Connection();

// The atom of that name, made when the server knows none yet; XCB_ATOM_NONE when it fails.
xcb_atom_t X11Atom(xcb_connection_t* connection, const QByteArray& name);

// The number of the screen DISPLAY names (":0.1" is screen 1; 0 when it names none), and its
// root window.
int X11ScreenNumber();
xcb_window_t X11Root(xcb_connection_t* connection);

}  // namespace zorvant
