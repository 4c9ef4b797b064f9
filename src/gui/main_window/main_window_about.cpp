// The main window's about and help commands.

#include <QFileInfo>

#include "core/i18n/localized_constants.h"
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
    const QString path = BesideProgram(kHelpBook);
    if (!QFileInfo(path).isFile()) {
        ShowAppMessage(this, LookupConstant(Constant::HelpFileMissing));
    } else if (!HasDefaultHandlerForFile(path)) {
        // Viewers of compiled help are seldom installed: say what is missing.
        ShowAppMessage(this, LookupConstant(Constant::NoHelpViewer));
    } else {
        // The viewer runs on its own; one that fails is not reported.
        OpenWithDefaultHandler(path);
    }
}

}  // namespace zorvant
