// The main window's languages: finding them at start, the language dialog, and applying a
// language's texts to the window.

#include <QAction>
#include <QComboBox>

#include "core/i18n/language_manager.h"
#include "core/i18n/localized_constants.h"
#include "core/shell/program_files.h"
#include "core/web/browser_launcher.h"
#include "core/web/web_addresses.h"
#include "gui/entry/value_entry_dialog.h"
#include "gui/i18n/language_dialog.h"
#include "gui/main_window/main_window.h"
#include "gui/shell/messages.h"
#include "gui/shell/qt_translations.h"

namespace zorvant {

namespace {

const QString kInternetItem = QStringLiteral("+ Internet");

}  // namespace

void MainWindow::findLanguages(LanguageId savedLanguage) {
    LanguageManager& languages = TheLanguageManager();
    bool found = false;
    languages.ScanLanguageFiles(BesideProgram(kLanguageFolder) + u'/',
                                kLanguageFilePattern.toString(), false);
    languageList_->clear();
    // The names come when the dialog first shows the list (nameLanguages): the system's names
    // of languages are not worth their memory at every start.
    languagesNamed_ = false;
    for (int i = 0; i < languages.LanguageListSize(); ++i) {
        languageList_->addItem(QString());
        if (languages.LanguageIdAt(i) == savedLanguage) found = true;
    }
    languageList_->addItem(kInternetItem);

    if (found) {
        languages.SetActiveLanguage(kDefaultLanguage);
        languages.SetActiveLanguage(savedLanguage);
        languageList_->setCurrentIndex(languages.ActiveLanguageIndex());
    } else {
        languages.SetActiveLanguage(kDefaultLanguage);
        languageList_->setCurrentIndex(-1);
    }
    UseQtTranslationsFor(languages.ActiveLanguage());
    if (!found && savedLanguage != 0) {
        ShowAppMessage(
            this, QStringLiteral(
                      "Pre-selected language file can not be found, Language is set to Turkish."));
    }
}

void MainWindow::nameLanguages() {
    if (languagesNamed_) return;
    const LanguageManager& languages = TheLanguageManager();
    for (int i = 0; i < languages.LanguageListSize() && i < languageList_->count() - 1; ++i) {
        languageList_->setItemText(i, languages.LanguageNameAt(i));
    }
    languagesNamed_ = true;
}

void MainWindow::chooseLanguage() {
    nameLanguages();
    // Made at its first opening: building it costs more than the rest of the start-up.
    if (languageDialog_ == nullptr) languageDialog_ = new LanguageDialog(this, languageList_);
    languageDialog_->setInstruction(LookupConstant(Constant::LanguageInstruction));
    languageDialog_->setTitle(caption());
    if (languageDialog_->run() == LanguageDialog::kOk) {
        languageList_->setCurrentIndex(TheLanguageManager().ActiveLanguageIndex());
    }
}

void MainWindow::languageChosen() {
    LanguageManager& languages = TheLanguageManager();
    const int chosenItem = languageList_->currentIndex();
    if (chosenItem == languageList_->count() - 1) {
        OpenInBrowser(languages.ActiveLanguage() == kDefaultLanguage ? kTurkishSupportPage
                                                                     : kInternationalSupportPage);
    } else if (chosenItem >= 0) {
        // Through Turkish first, so every text the chosen file lacks shows its Turkish default.
        languages.SetActiveLanguage(kDefaultLanguage);
        languages.SetActiveLanguage(languages.LanguageIdAt(chosenItem));
        UseQtTranslationsFor(languages.ActiveLanguage());
    }
    refreshAllBands();
}

void MainWindow::setTranslatableText(PropertyId id, const QString& text) {
    if (QAction* item = captionedItems_.value(id)) {
        item->setText(text);
        return;
    }
    switch (id) {
        case PropertyId::Caption:
            setWindowTitle(text);
            break;
        case PropertyId::ValueEntryHelpExpander:
            helpExpanderText_ = text;
            if (valueEntryDialog_ != nullptr) valueEntryDialog_->setExpandControlText(text);
            break;
        case PropertyId::ValueEntryHelpCollapser:
            helpCollapserText_ = text;
            if (valueEntryDialog_ != nullptr) valueEntryDialog_->setCollapsControlText(text);
            break;
        default:
            break;
    }
}

}  // namespace zorvant
