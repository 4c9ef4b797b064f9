#pragma once
// The main window's popup menu as one table: a row per item, in the menu's order, with its
// name, its caption's translatable property, its picture, where the window keeps it and the
// command it runs. The resistor-type submenu holds one radio item per row of kResistorTypes.

#include <QIcon>
#include <array>
#include <string_view>

#include "core/i18n/translatable_properties.h"
#include "gui/kod/kod.h"
#include "gui/pictures/pictures.h"

namespace zorvant {

enum class MenuItemKind { ResistorTypes, Command, Separator };

struct MenuItem {
    std::string_view name;
    MenuItemKind kind;
    PropertyId caption;
    QIcon (*picture)();
    QAction* TTntForm1::*action;  // where the window keeps the item; none for the submenu
    void (TTntForm1::*click)();   // none for the submenu
};

inline const auto kPopupMenu = std::to_array<MenuItem>({
    {"DirenTr1", MenuItemKind::ResistorTypes, PropertyId::DirenTr1, ResistorTypesPicture, nullptr,
     nullptr},
    {"DeerGir1", MenuItemKind::Command, PropertyId::DeerGir1, ValueEntryPicture,
     &TTntForm1::DeerGir1, &TTntForm1::DeerGir1Click},
    {"Panoya1", MenuItemKind::Command, PropertyId::Panoya1, CopyPicture, &TTntForm1::Panoya1,
     &TTntForm1::Panoya1Click},
    {"PanodanDeerAl1", MenuItemKind::Command, PropertyId::PanodanDeerAl1, PastePicture,
     &TTntForm1::PanodanDeerAl1, &TTntForm1::PanodanDeerAl1Click},
    {"N2", MenuItemKind::Separator, {}, nullptr, nullptr, nullptr},
    {"Dil1", MenuItemKind::Command, PropertyId::Dil1, LanguagePicture, &TTntForm1::Dil1,
     &TTntForm1::Dil1Click},
    {"Yardm1", MenuItemKind::Command, PropertyId::Yardm1, HelpPicture, &TTntForm1::Yardm1,
     &TTntForm1::Yardm1Click},
    {"SrmKontrol1", MenuItemKind::Command, PropertyId::SrmKontrol1, ReleaseCheckPicture,
     &TTntForm1::SrmKontrol1, &TTntForm1::SrmKontrol1Click},
    {"Hakknda1", MenuItemKind::Command, PropertyId::Hakknda1, AboutPicture, &TTntForm1::Hakknda1,
     &TTntForm1::Hakknda1Click},
    {"N1", MenuItemKind::Separator, {}, nullptr, nullptr, nullptr},
    {"k1", MenuItemKind::Command, PropertyId::k1, ExitPicture, &TTntForm1::k1, &TTntForm1::k1Click},
});

}  // namespace zorvant
