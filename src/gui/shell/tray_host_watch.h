#pragma once
// Whether the desktop has a tray for the program's icon, and when one appears: a panel started
// late at login, or restarted. Qt asks once per run whether a StatusNotifierItem host is there
// and takes the XEmbed way for good when none is, so the tray icon is made only once a tray is
// there: a StatusNotifierItem host registered with the watcher on the session bus, or an XEmbed
// tray owning _NET_SYSTEM_TRAY_S<screen>.

#include <QObject>

namespace zorvant {

class SelectionOwnerWatch;

class TrayHostWatch : public QObject {
    Q_OBJECT

public:
    explicit TrayHostWatch(QObject* parent);

    // Whether a tray of either kind is there now.
    bool trayPresent() const;

signals:
    // A tray of either kind has appeared (it may be there already when the other kind comes).
    void trayAppeared();

private slots:
    void statusNotifierChanged();

private:
    SelectionOwnerWatch* xembedTray_ = nullptr;
};

// Whether a StatusNotifierItem host is registered with the session bus's watcher: the question
// Qt asks before it takes the StatusNotifierItem way.
bool StatusNotifierHostRegistered();

}  // namespace zorvant
