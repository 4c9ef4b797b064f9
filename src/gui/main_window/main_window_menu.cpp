// The popup menu of the bands, made and bound from its table: methods of the main window.

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "core/text/ascii_text.h"
#include "gui/bands/drum_selector.h"
#include "gui/main_window/main_window.h"
#include "gui/main_window/popup_menu.h"
#include "gui/pictures/pictures.h"
#include "gui/shell/messages.h"

namespace zorvant {

namespace {

using enum MenuItemKind;

}  // namespace

// Built on the first call and static, so the returned span stays valid. createPopupMenu and
// bindPopupMenu both walk it, which keeps items and commands in step.
std::span<const MenuItem> MainWindow::popupMenuItems() {
    static const auto items = std::to_array<MenuItem>({
        {"resistorTypeMenu", ResistorTypes, PropertyId::ResistorTypeMenu, ResistorTypesPicture,
         nullptr},
        {"enterValueItem", Command, PropertyId::EnterValueItem, ValueEntryPicture,
         &MainWindow::enterValue},
        {"copyItem", Command, PropertyId::CopyItem, CopyPicture, &MainWindow::copyReadout,
         QKeySequence::Copy},
        {"pasteItem", Command, PropertyId::PasteItem, PastePicture, &MainWindow::pasteValue,
         QKeySequence::Paste},
        {"separatorBeforeLanguage", Separator, {}, nullptr, nullptr},
        {"languageItem", Command, PropertyId::LanguageItem, LanguagePicture,
         &MainWindow::chooseLanguage},
        {"helpItem", Command, PropertyId::HelpItem, HelpPicture, &MainWindow::showHelp},
        {"releaseCheckItem", Command, PropertyId::ReleaseCheckItem, ReleaseCheckPicture,
         &MainWindow::checkForUpdate},
        {"aboutItem", Command, PropertyId::AboutItem, AboutPicture, &MainWindow::showAbout},
        {"separatorBeforeExit", Separator, {}, nullptr, nullptr},
        {"exitItem", Command, PropertyId::ExitItem, ExitPicture, &MainWindow::exitCommand},
    });
    return items;
}

// Has to run before bindPopupMenu, typeItem and menuCaption, which find their actions in
// captionedItems_, filled here.
void MainWindow::createPopupMenu() {
    popupMenu_ = new QMenu(this);
    popupMenu_->setObjectName(QStringLiteral("popupMenu"));
    for (const MenuItem& item : popupMenuItems()) {
        QAction* action = nullptr;
        switch (item.kind) {
            case Separator:
                popupMenu_->addSeparator()->setObjectName(Latin1(item.name));
                // Skips the shared steps below the switch: a separator's caption id is only a
                // value-initialised placeholder and must not enter the map.
                continue;
            case ResistorTypes: {
                resistorTypeMenu_ = popupMenu_->addMenu(item.picture(), QString());
                resistorTypeMenu_->setObjectName(Latin1(item.name));
                action = resistorTypeMenu_->menuAction();
                // An action group is exclusive by default, so checking one type unchecks the one
                // before.
                auto* types = new QActionGroup(this);
                for (const ResistorType& type : kResistorTypes) {
                    QAction* typeAction = resistorTypeMenu_->addAction(
                        ResistorTypePicture(type), DefaultPropertyText(type.menuCaption));
                    typeAction->setObjectName(Latin1(type.menuItem));
                    typeAction->setCheckable(true);
                    types->addAction(typeAction);
                    // Registered like the other items, so typeItem finds it and
                    // setTranslatableText can rename it.
                    captionedItems_.insert(type.menuCaption, typeAction);
                }
                break;
            }
            case Command:
                action = popupMenu_->addAction(item.picture(), QString());
                break;
        }
        // For the submenu this is its menuAction, so the name, text and map entry set here are
        // those of the row that opens it.
        action->setObjectName(Latin1(item.name));
        action->setText(DefaultPropertyText(item.caption));
        captionedItems_.insert(item.caption, action);
        if (item.shortcut != QKeySequence::UnknownKey) {
            // Every key the platform gives the command: Ctrl+V and Shift+Insert both paste.
            action->setShortcuts(item.shortcut);
            action->setShortcutContext(Qt::WindowShortcut);
            // The window needs the action too: in a popup menu alone, its shortcuts would not work
            // while the menu is closed.
            addAction(action);
        }
    }
    // setChecked does not emit triggered, so this marks the start type without running
    // applyResistorType.
    typeItem(kStartType)->setChecked(true);
}

void MainWindow::bindPopupMenu() {
    // The signal's own argument (a menu item's check state) is not needed.
    for (const MenuItem& item : popupMenuItems()) {
        // Separators and the submenu row have no command; the submenu's own items are connected in
        // the loop below.
        if (item.command == nullptr) continue;
        connect(captionedItems_.value(item.caption), &QAction::triggered, this,
                GuardedHandler(this, item.command));
    }
    for (const ResistorType& type : kResistorTypes) {
        // The lambda keeps a reference to the table's element, not to the loop variable, so
        // kResistorTypes must outlive the connection.
        connect(typeItem(type), &QAction::triggered, this,
                [this, &type] { RunHandler(this, [&] { applyResistorType(type); }); });
    }
}

QAction* MainWindow::typeItem(const ResistorType& type) const {
    return captionedItems_.value(type.menuCaption);
}

// Gives the text the item shows now, so it follows the language. The id must be one that
// createPopupMenu registered, since the action is used without a null check.
QString MainWindow::menuCaption(PropertyId item) const {
    return captionedItems_.value(item)->text();
}

// The position is in the drum's own coordinates. popup() returns at once and does not wait for a
// choice.
void MainWindow::showBandMenu(DrumSelector* drum, QPoint position) {
    popupMenu_->popup(drum->mapToGlobal(position));
}

}  // namespace zorvant
