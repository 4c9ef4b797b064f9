// The main window's about and help commands.

#include "core/i18n/language_manager.h"
#include "core/i18n/localized_constants.h"
#include "core/shell/help_book.h"
#include "core/shell/program_files.h"
#include "core/web/desktop_handler.h"
#include "gui/about/about_window.h"
#include "gui/main_window/main_window.h"
#include "gui/shell/messages.h"

namespace zorvant {

void MainWindow::showAbout() {
    aboutWindow_->showWithCaption(menuCaption(PropertyId::AboutItem));
}

void MainWindow::showHelp() {
    const HelpBookFiles book = FindHelpBook(ProgramFolder(), TheLanguageManager().ActiveLanguage());
    // The viewer or the browser runs on its own; one that fails is not reported.
    if (book.compiled.isEmpty() && book.contentsPage.isEmpty()) {
        ShowAppMessage(this, LookupConstant(Constant::HelpFileMissing));
    } else if (!book.compiled.isEmpty() && HasDefaultHandlerForFile(book.compiled)) {
        // The compiled book, with its index and search, where the desktop can open it.
        OpenWithDefaultHandler(book.compiled);
    } else if (!book.contentsPage.isEmpty() && WebBrowserCommand()) {
        // Viewers of compiled help are seldom installed, web browsers nearly always.
        OpenFileInWebBrowser(book.contentsPage);
    } else {
        ShowAppMessage(this, LookupConstant(Constant::NoHelpViewer));
    }
}

}  // namespace zorvant
