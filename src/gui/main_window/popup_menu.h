#pragma once
// The main window's popup menu as one table (MainWindow::popupMenuItems, in
// main_window_menu.cpp): a row per item, in the menu's order, with its object name, its
// caption's translatable property, its picture, the command it runs and its shortcut. The
// resistor-type submenu holds one radio item per row of kResistorTypes.

#include <QIcon>
#include <QKeySequence>
#include <string_view>

#include "core/i18n/translatable_properties.h"

namespace zorvant {

class MainWindow;

enum class MenuItemKind { ResistorTypes, Command, Separator };

struct MenuItem {
    std::string_view name;
    MenuItemKind kind;
    PropertyId caption;
    QIcon (*picture)();
    void (MainWindow::*command)();  // none for the submenu and the separators
    // With all the platform's keys for it, whenever the window has the keyboard.
    QKeySequence::StandardKey shortcut = QKeySequence::UnknownKey;
};

}  // namespace zorvant
