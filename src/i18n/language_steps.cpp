// The main window's languages: finding them at start, the language dialog, and applying a
// language's texts to the window.

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>

#include "about/browser_launcher.h"
#include "about/web_addresses.h"
#include "app/kod.h"
#include "app/messages.h"
#include "entry/value_entry_dialog.h"
#include "i18n/language_dialog.h"
#include "i18n/language_manager.h"
#include "i18n/localized_constants.h"
#include "i18n/translatable_properties.h"

namespace zorvant {

// The item last chosen in the language list.
int ChosenLanguageItem = 0;

namespace {

// Comes after the languages in the list. cbLanguageChange knows it by its last position, not by
// this text.
const QString kInternetItem = QStringLiteral("+ Internet");

}  // namespace

// Fills the list in the manager's order, so a list index is also a language index;
// cbLanguageChange relies on that. The saved language is activated only if a scanned language has
// its id, otherwise the default is.
void TTntForm1::LanguageSteps(LanguageId savedLanguage) {
    LanguageManager& languages = TheLanguageManager();
    bool found = false;
    // Beside the program file, whatever the working folder.
    languages.ScanLanguageFiles(QCoreApplication::applicationDirPath() + QStringLiteral("/Dil/"),
                                QStringLiteral("*.lng"), false);
    cbLanguage->clear();
    for (int i = 0; i < languages.LanguageListSize(); ++i) {
        cbLanguage->addItem(languages.LanguageNameAt(i));
        if (languages.LanguageIdAt(i) == savedLanguage) found = true;
    }
    cbLanguage->addItem(kInternetItem);

    if (found) {
        languages.SetActiveLanguage(kDefaultLanguage);
        languages.SetActiveLanguage(savedLanguage);
        cbLanguage->setCurrentIndex(languages.ActiveLanguageIndex());
    } else {
        languages.SetActiveLanguage(kDefaultLanguage);
        // No item is selected, since the saved language is not in the list.
        cbLanguage->setCurrentIndex(-1);
        // An id of 0 falls back to the default without a message.
        if (savedLanguage != 0) {
            ShowAppMessage(QStringLiteral(
                "Pre-selected language file can not be found, Language is set to Turkish."));
        }
    }
}

void TTntForm1::Dil1Click() {
    // Made at its first opening: building it costs more than the rest of the start-up.
    if (AdvInputTaskDialog2 == nullptr) AdvInputTaskDialog2 = new LanguageDialog(this, cbLanguage);
    // Both texts are set at every opening, because the language may have changed since the dialog
    // was made.
    AdvInputTaskDialog2->setInstruction(LookupConstant("Dil"));
    AdvInputTaskDialog2->setTitle(Caption());
    if (AdvInputTaskDialog2->run() == LanguageDialog::kOk) {
        // Puts the list back on the active language. With three languages the Internet item has
        // index 3, and after choosing it the list would otherwise still show it.
        cbLanguage->setCurrentIndex(TheLanguageManager().ActiveLanguageIndex());
    }
}

// Handles three cases by index: none selected, the last item, or a language. An index of -1 is
// stored as 0 and leaves the language alone, and so does the last item, which opens a support page
// chosen by the active language. The bands are refreshed in every case.
void TTntForm1::cbLanguageChange() {
    LanguageManager& languages = TheLanguageManager();
    ChosenLanguageItem = cbLanguage->currentIndex();
    if (ChosenLanguageItem < 0) {
        ChosenLanguageItem = 0;
    } else if (ChosenLanguageItem == cbLanguage->count() - 1) {
        OpenInBrowser(languages.ActiveLanguage() == kDefaultLanguage ? kTurkishSupportPage
                                                                     : kInternationalSupportPage);
    } else {
        // Through Turkish first, so every text the chosen file lacks shows its Turkish default.
        languages.SetActiveLanguage(kDefaultLanguage);
        languages.SetActiveLanguage(languages.LanguageIdAt(ChosenLanguageItem));
    }
    RefreshAllBands();
}

// Finds the table row for the id, then lets the row's component name pick the target: the window,
// the value entry dialog, or a menu or action with that object name. An unknown id, or a name that
// matches nothing, is ignored silently.
void TTntForm1::SetTranslatableProperty(int id, const QString& text) {
    const auto property = std::ranges::find(kTranslatableProperties, id, &TranslatableProperty::id);
    if (property == kTranslatableProperties.end()) return;
    const QString component = QString::fromLatin1(property->component);
    if (component == QLatin1String("TntForm1")) {
        setWindowTitle(text);
    } else if (component == QLatin1String("AdvInputTaskDialog1")) {
        ValueEntryDialog* dialog = ValueEntryDialog::ownedBy(this);
        if (property->property == "ExpandControlText") {
            dialog->setExpandControlText(text);
        } else {
            // Reached for every property name other than ExpandControlText.
            dialog->setCollapsControlText(text);
        }
    } else if (auto* menu = findChild<QMenu*>(component)) {
        menu->setTitle(text);
    } else if (auto* action = findChild<QAction*>(component)) {
        action->setText(text);
    }
}

}  // namespace zorvant
