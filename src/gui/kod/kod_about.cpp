// The main window's about and help commands.

#include <QCoreApplication>
#include <QFileInfo>

#include "core/i18n/localized_constants.h"
#include "core/web/desktop_handler.h"
#include "gui/hakkinda/hakkinda.h"
#include "gui/kod/kod.h"
#include "gui/shell/messages.h"

namespace zorvant {

void TTntForm1::Hakknda1Click() {
    if (AboutBox != nullptr) AboutBox->Show(Hakknda1->text());
}

void TTntForm1::Yardm1Click() {
    // Beside the program file, whatever the working folder.
    const QString path = QCoreApplication::applicationDirPath() + QStringLiteral("/Yardim.chm");
    if (!QFileInfo(path).isFile()) {
        ShowAppMessage(this, LookupConstant("YardimYok"));
    } else if (!HasDefaultHandlerForFile(path)) {
        // Viewers of compiled help are seldom installed: say what is missing.
        ShowAppMessage(this, LookupConstant("YardimProgramYok"));
    } else {
        // The viewer runs on its own; one that fails is not reported.
        OpenWithDefaultHandler(path);
    }
}

}  // namespace zorvant
