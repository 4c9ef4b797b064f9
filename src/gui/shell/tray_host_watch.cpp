/*
 * Combines two sources of tray news into trayAppeared: an X selection watch for XEmbed trays and
 * session bus signals for StatusNotifierItem hosts. The bus signals only prompt a fresh query,
 * whose answer decides whether to emit.
 */
#include "gui/shell/tray_host_watch.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusServiceWatcher>

#include "gui/shell/selection_owner_watch.h"
#include "gui/shell/x11_connection.h"

namespace zorvant {
namespace {

const QString kWatcherName = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

}  // namespace

bool StatusNotifierHostRegistered() {
    QDBusInterface watcher(kWatcherName, kWatcherPath, kWatcherName, QDBusConnection::sessionBus());
    // With no watcher on the bus the interface is invalid, and an unreadable property converts to
    // false, so failure reads as no host.
    return watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
}

TrayHostWatch::TrayHostWatch(QObject* parent) : QObject(parent) {
    xembedTray_ =
        new SelectionOwnerWatch("_NET_SYSTEM_TRAY_S" + QByteArray::number(X11ScreenNumber()), this);
    connect(xembedTray_, &SelectionOwnerWatch::ownedChanged, this, [this](bool owned) {
        if (owned) emit trayAppeared();
    });

    // A watcher comes first and its hosts register with it after: both are waited for.
    QDBusConnection bus = QDBusConnection::sessionBus();
    // Without a session bus the XEmbed watch, connected above, still works alone.
    if (!bus.isConnected()) return;
    auto* watcherName =
        new QDBusServiceWatcher(kWatcherName, bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcherName, &QDBusServiceWatcher::serviceRegistered, this,
            &TrayHostWatch::statusNotifierChanged);
    bus.connect(kWatcherName, kWatcherPath, kWatcherName,
                QStringLiteral("StatusNotifierHostRegistered"), this,
                SLOT(statusNotifierChanged()));
}

bool TrayHostWatch::trayPresent() const {
    return xembedTray_->owned() || StatusNotifierHostRegistered();
}

void TrayHostWatch::statusNotifierChanged() {
    // A watcher that has just registered may have no host yet; its later host signal leads here
    // again.
    if (StatusNotifierHostRegistered()) emit trayAppeared();
}

}  // namespace zorvant
