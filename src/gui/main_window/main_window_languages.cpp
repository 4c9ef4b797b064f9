// The main window's languages: finding them at start, the language dialog, and applying a
// language's texts to the window.

#include <QAction>
#include <QStringList>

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

// The saved id counts only if the scan has put it in the manager's list; otherwise the default
// language is set and startLanguage_ becomes -1. The message comes last, when the fallback
// language and its Qt translations are already in place.
void MainWindow::findLanguages(LanguageId savedLanguage) {
    LanguageManager& languages = TheLanguageManager();
    bool found = false;
    languages.ScanLanguageFiles(BesideProgram(kLanguageFolder) + u'/',
                                kLanguageFilePattern.toString(), false);
    for (int i = 0; i < languages.LanguageListSize(); ++i) {
        if (languages.LanguageIdAt(i) == savedLanguage) found = true;
    }

    if (found) {
        languages.SetActiveLanguage(kDefaultLanguage);
        languages.SetActiveLanguage(savedLanguage);
        startLanguage_ = languages.ActiveLanguageIndex();
    } else {
        languages.SetActiveLanguage(kDefaultLanguage);
        startLanguage_ = -1;
    }
    UseQtTranslationsFor(languages.ActiveLanguage());
    // An id of 0 that is not in the list falls back without a word; another missing id is
    // reported.
    if (!found && savedLanguage != 0) {
        ShowAppMessage(
            this, QStringLiteral(
                      "Pre-selected language file can not be found, Language is set to Turkish."));
    }
}

// Made on the first call and then kept, so the names and startLanguage_ are read once. The names
// go in by list index, and languageChosen turns such an index back into an id, so their order must
// stay the manager's.
LanguageDialog* MainWindow::languageDialog() {
    if (languageDialog_ != nullptr) return languageDialog_;
    // The system's names of languages are not worth their memory at every start.
    const LanguageManager& languages = TheLanguageManager();
    QStringList names;
    for (int i = 0; i < languages.LanguageListSize(); ++i) names << languages.LanguageNameAt(i);
    languageDialog_ = new LanguageDialog(this, names, startLanguage_);
    connect(languageDialog_, &LanguageDialog::languageChosen, this,
            [this](int language) { RunHandler(this, [&] { languageChosen(language); }); });
    connect(languageDialog_, &LanguageDialog::internetChosen, this,
            GuardedHandler(this, &MainWindow::internetChosen));
    return languageDialog_;
}

// Title and instruction are set at each opening, because the dialog outlives a change of language.
// The switch itself happens in languageChosen, which the dialog's signal calls.
void MainWindow::chooseLanguage() {
    LanguageDialog* dialog = languageDialog();
    dialog->setInstruction(LookupConstant(Constant::LanguageInstruction));
    dialog->setTitle(caption());
    if (dialog->run() == LanguageDialog::kOk) {
        dialog->showChosen(TheLanguageManager().ActiveLanguageIndex());
    }
}

// The argument is an index into the manager's list, not an id. Bands and tray menu are refreshed
// last, when the new language is already active.
void MainWindow::languageChosen(int language) {
    LanguageManager& languages = TheLanguageManager();
    // Through Turkish first, so every text the chosen file lacks shows its Turkish default.
    languages.SetActiveLanguage(kDefaultLanguage);
    languages.SetActiveLanguage(languages.LanguageIdAt(language));
    UseQtTranslationsFor(languages.ActiveLanguage());
    refreshAllBands();
    updateTrayMenu();
}

void MainWindow::internetChosen() {
    OpenInBrowser(TheLanguageManager().ActiveLanguage() == kDefaultLanguage
                      ? kTurkishSupportPage
                      : kInternationalSupportPage);
    // As after any choice in the list, though the language stays.
    refreshAllBands();
}

void MainWindow::setTranslatableText(PropertyId id, const QString& text) {
    // The map is filled by createPopupMenu; value() gives null for an id that is no menu item, and
    // the switch takes over.
    if (QAction* item = captionedItems_.value(id)) {
        item->setText(text);
        return;
    }
    switch (id) {
        case PropertyId::Caption:
            setWindowTitle(text);
            break;
        case PropertyId::ValueEntryHelpExpander:
            // Stored even while there is no dialog, since valueEntryDialog() sets the kept text on
            // the one it makes later.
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
