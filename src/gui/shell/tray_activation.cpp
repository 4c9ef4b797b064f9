/*
 * Asks the session bus whether a StatusNotifierItem host is registered and turns the answer into
 * the activation that toggles the window.
 */
#include "gui/shell/tray_activation.h"

#include <QDBusConnection>
#include <QDBusInterface>

namespace zorvant {

QSystemTrayIcon::ActivationReason TrayToggleActivation() {
    // The question Qt asks before it takes the StatusNotifierItem path.
    const QString watcherName = QStringLiteral("org.kde.StatusNotifierWatcher");
    QDBusInterface watcher(watcherName, QStringLiteral("/StatusNotifierWatcher"), watcherName,
                           QDBusConnection::sessionBus());
    // Without a watcher on the bus the property is not read, and the answer is DoubleClick.
    const bool hostRegistered =
        watcher.isValid() && watcher.property("IsStatusNotifierHostRegistered").toBool();
    return hostRegistered ? QSystemTrayIcon::Trigger : QSystemTrayIcon::DoubleClick;
}

}  // namespace zorvant
