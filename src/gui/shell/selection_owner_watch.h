#pragma once
// Whether an X selection has an owner, now and as it changes. Desktop services announce
// themselves by owning a selection: a compositing manager owns _NET_WM_CM_S<screen>, an XEmbed
// tray _NET_SYSTEM_TRAY_S<screen>. The X server reports every change of owner (XFixes), so a
// service that starts or stops while the program runs is seen at once.

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QObject>

namespace zorvant {

class SelectionOwnerWatch : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // Outside X11 nothing owns it and nothing is reported.
    SelectionOwnerWatch(const QByteArray& selection, QObject* parent);
    ~SelectionOwnerWatch() override;

    bool owned() const { return owner_ != XCB_NONE; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

signals:
    void ownedChanged(bool owned);

private:
    xcb_connection_t* connection_ = nullptr;
    xcb_atom_t selection_ = XCB_ATOM_NONE;
    uint8_t notifyEvent_ = 0;  // the XFixes selection-notify event's type on this connection
    xcb_window_t owner_ = XCB_NONE;
};

}  // namespace zorvant
