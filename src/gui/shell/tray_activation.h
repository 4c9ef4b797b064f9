#pragma once
// Which activation of the tray icon hides and shows the window. Trays come in two kinds: an
// XEmbed tray reports a double-click as Trigger, then DoubleClick; a StatusNotifierItem host
// (the tray of most current desktops) reports a click as Trigger and never a double-click.

#include <QSystemTrayIcon>

namespace zorvant {

// Trigger where a StatusNotifierItem host is registered on the session bus (Qt then shows the
// icon through it), DoubleClick otherwise. Ask it when the icon is made: Qt picks the kind of
// tray then, once for the run.
QSystemTrayIcon::ActivationReason TrayToggleActivation();

}  // namespace zorvant
