// The popup menu of the bands, made and bound from its table (popup_menu.h): methods of the main
// window.

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <utility>

#include "gui/bands/drum_selector.h"
#include "gui/kod/kod.h"
#include "gui/kod/popup_menu.h"

namespace zorvant {

void TTntForm1::createPopupMenu() {
    PopupMenu1 = new QMenu(this);
    for (const MenuItem& item : kPopupMenu) {
        const QString name = QString::fromLatin1(item.name.data(), qsizetype(item.name.size()));
        QAction* action = nullptr;
        switch (item.kind) {
            case MenuItemKind::Separator:
                PopupMenu1->addSeparator()->setObjectName(name);
                continue;
            case MenuItemKind::ResistorTypes: {
                DirenTr1 = PopupMenu1->addMenu(item.picture(), QString());
                DirenTr1->setObjectName(name);
                action = DirenTr1->menuAction();
                auto* types = new QActionGroup(this);
                for (const ResistorType& type : kResistorTypes) {
                    QAction* typeAction = DirenTr1->addAction(
                        ResistorTypePicture(type), DefaultPropertyText(type.menuCaption));
                    typeAction->setObjectName(
                        QString::fromLatin1(type.menuItem.data(), qsizetype(type.menuItem.size())));
                    typeAction->setCheckable(true);
                    types->addAction(typeAction);
                    captionedActions_.insert(type.menuCaption, typeAction);
                }
                break;
            }
            case MenuItemKind::Command:
                action = PopupMenu1->addAction(item.picture(), QString());
                break;
        }
        action->setObjectName(name);
        action->setText(DefaultPropertyText(item.caption));
        captionedActions_.insert(item.caption, action);
        if (item.action != nullptr) this->*item.action = action;
    }
    // The resistor types' items under the names the window's layout gives them.
    N4Renkli1 = typeItem(ResistorTypeWithBands(4));
    N5Renkli1 = typeItem(ResistorTypeWithBands(5));
    N6Renkli1 = typeItem(ResistorTypeWithBands(6));
    typeItem(kStartType)->setChecked(true);
    // Ctrl+C copies the readout and Ctrl+V rolls the bands to a value on the clipboard whenever
    // the window has the keyboard, as their menu items do.
    for (auto [item, keys] :
         {std::pair{Panoya1, QKeySequence::Copy}, std::pair{PanodanDeerAl1, QKeySequence::Paste}}) {
        item->setShortcut(keys);
        item->setShortcutContext(Qt::WindowShortcut);
        addAction(item);
    }
}

void TTntForm1::bindPopupMenu() {
    // The signal's own argument (a menu item's check state) is not needed.
    for (const MenuItem& item : kPopupMenu) {
        if (item.click == nullptr) continue;
        connect(this->*item.action, &QAction::triggered, this,
                [this, click = item.click] { run([&] { (this->*click)(); }); });
    }
    for (const ResistorType& type : kResistorTypes) {
        connect(typeItem(type), &QAction::triggered, this,
                [this, &type] { run([&] { applyResistorType(type); }); });
    }
}

QAction* TTntForm1::typeItem(const ResistorType& type) const {
    return captionedActions_.value(type.menuCaption);
}

void TTntForm1::showBandMenu(DrumSelector* selector, QPoint position) {
    PopupMenu1->popup(selector->mapToGlobal(position));
}

}  // namespace zorvant
