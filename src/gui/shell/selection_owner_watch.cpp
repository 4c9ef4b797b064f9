/*
 * Tracks the owner of one X selection through XFixes events. The constructor subscribes, reads the
 * present owner and installs the object as a native event filter; from then on nativeEventFilter
 * keeps owner_ current and emits ownedChanged. If there is no connection or no XFixes, the object
 * stays inert and owned() remains false.
 */
#include "gui/shell/selection_owner_watch.h"

#include <xcb/xfixes.h>

#include <cstdlib>

#include <QCoreApplication>

#include "gui/shell/x11_connection.h"

namespace zorvant {

SelectionOwnerWatch::SelectionOwnerWatch(const QByteArray& selection, QObject* parent)
    : QObject(parent) {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) return;
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (xfixes == nullptr || !xfixes->present) return;
    // Qt has told the server its XFixes version on this connection already; a client must
    // before its first request, and telling it again does no harm.
    std::free(xcb_xfixes_query_version_reply(
        connection, xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, 0), nullptr));
    connection_ = connection;
    selection_ = X11Atom(connection, selection);
    notifyEvent_ = xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;
    // Subscribing before asking for the owner leaves no gap: a change after the query still
    // arrives as an event.
    xcb_xfixes_select_selection_input(connection, X11Root(connection), selection_,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection_), nullptr);
    if (reply != nullptr) owner_ = reply->owner;
    std::free(reply);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

SelectionOwnerWatch::~SelectionOwnerWatch() {
    // connection_ is set only on the path that goes on to install the filter, so null means there
    // is nothing to remove.
    if (connection_ != nullptr) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool SelectionOwnerWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client, so a type of 87 may arrive as 215; the mask
    // makes both match.
    if ((event->response_type & 0x7f) != notifyEvent_) return false;
    const auto* notify = reinterpret_cast<const xcb_xfixes_selection_notify_event_t*>(event);
    if (notify->selection != selection_) return false;
    const bool wasOwned = owned();
    // A destroyed owner window or a closed owner client leaves the selection without an owner,
    // whatever window the event names.
    owner_ = notify->subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER ? notify->owner
                                                                               : XCB_NONE;
    // A handover from one owner straight to another updates owner_ but emits nothing.
    if (owned() != wasOwned) emit ownedChanged(owned());
    // Qt's clipboard looks at selection events too.
    return false;
}

}  // namespace zorvant
