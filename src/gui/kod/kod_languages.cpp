// The main window's languages: finding them at start, the language dialog, and applying a
// language's texts to the window.

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>

#include "core/i18n/language_manager.h"
#include "core/i18n/localized_constants.h"
#include "core/i18n/translatable_properties.h"
#include "core/web/browser_launcher.h"
#include "core/web/web_addresses.h"
#include "gui/entry/value_entry_dialog.h"
#include "gui/i18n/language_dialog.h"
#include "gui/kod/kod.h"
#include "gui/shell/messages.h"

namespace zorvant {

namespace {

const QString kInternetItem = QStringLiteral("+ Internet");

}  // namespace

void TTntForm1::LanguageSteps(LanguageId savedLanguage) {
    LanguageManager& languages = TheLanguageManager();
    bool found = false;
    // Beside the program file, whatever the working folder.
    languages.ScanLanguageFiles(QCoreApplication::applicationDirPath() + QStringLiteral("/Dil/"),
                                QStringLiteral("*.lng"), false);
    cbLanguage->clear();
    // The names come when the dialog first shows the list (NameLanguages): the system's names
    // of languages are not worth their memory at every start.
    languagesNamed_ = false;
    for (int i = 0; i < languages.LanguageListSize(); ++i) {
        cbLanguage->addItem(QString());
        if (languages.LanguageIdAt(i) == savedLanguage) found = true;
    }
    cbLanguage->addItem(kInternetItem);

    if (found) {
        languages.SetActiveLanguage(kDefaultLanguage);
        languages.SetActiveLanguage(savedLanguage);
        cbLanguage->setCurrentIndex(languages.ActiveLanguageIndex());
    } else {
        languages.SetActiveLanguage(kDefaultLanguage);
        cbLanguage->setCurrentIndex(-1);
        if (savedLanguage != 0) {
            ShowAppMessage(
                this,
                QStringLiteral(
                    "Pre-selected language file can not be found, Language is set to Turkish."));
        }
    }
}

void TTntForm1::NameLanguages() {
    if (languagesNamed_) return;
    const LanguageManager& languages = TheLanguageManager();
    for (int i = 0; i < languages.LanguageListSize() && i < cbLanguage->count() - 1; ++i) {
        cbLanguage->setItemText(i, languages.LanguageNameAt(i));
    }
    languagesNamed_ = true;
}

void TTntForm1::Dil1Click() {
    NameLanguages();
    // Made at its first opening: building it costs more than the rest of the start-up.
    if (AdvInputTaskDialog2 == nullptr) AdvInputTaskDialog2 = new LanguageDialog(this, cbLanguage);
    AdvInputTaskDialog2->setInstruction(LookupConstant("Dil"));
    AdvInputTaskDialog2->setTitle(Caption());
    if (AdvInputTaskDialog2->run() == LanguageDialog::kOk) {
        cbLanguage->setCurrentIndex(TheLanguageManager().ActiveLanguageIndex());
    }
}

void TTntForm1::cbLanguageChange() {
    LanguageManager& languages = TheLanguageManager();
    int ChosenLanguageItem = cbLanguage->currentIndex();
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

void TTntForm1::SetTranslatableProperty(PropertyId id, const QString& text) {
    if (QAction* item = captionedActions_.value(id)) {
        item->setText(text);
        return;
    }
    const auto property = std::ranges::find(kTranslatableProperties, id, &TranslatableProperty::id);
    if (property == kTranslatableProperties.end()) return;
    if (property->component == "TntForm1") {
        setWindowTitle(text);
    } else if (property->component == "AdvInputTaskDialog1") {
        ValueEntryDialog::setControlTextOf(this, property->property == "ExpandControlText",
                                           text);
    }
}

}  // namespace zorvant
