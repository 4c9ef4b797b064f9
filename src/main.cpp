// Program entry: the application, its windows, the event loop.
#include <QApplication>
#include <QTimer>

#include "core/i18n/language_manager.h"
#include "gui/guncelleform/guncelleform.h"
#include "gui/hakkinda/hakkinda.h"
#include "gui/kod/kod.h"
#include "gui/pictures/pictures.h"
#include "gui/shell/messages.h"
#include "gui/shell/platform_choice.h"
#include "gui/shell/qt_translations.h"

int main(int argc, char* argv[]) {
    using namespace zorvant;
    TheLanguageManager().SetDefaultLanguage(kDefaultLanguage);
    PreferX11OnWayland(argc, argv);
    QApplication app(argc, argv);
    InstallQtTranslations();
    // The application name is the window class the desktop sees; the title is the program's own
    // and not a display name, which the platform would append to every window title.
    QApplication::setApplicationName(QStringLiteral("zorvant"));
    QApplication::setWindowIcon(ProgramIcon());
    // The main window is a tool window and closing it quits on its own; a message box closing
    // while the main window is hidden in the tray must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);

    TTntForm1 mainWindow;  // runs FormCreate, which shows it

    // The about window, hidden until its menu command shows it.
    TAboutBox aboutBox(&mainWindow);

    // The update window (unit guncelleform), hidden until the release check shows it.
    TGnclFrm updateWindow;

    // The event loop's first showing of the main window runs FormShow.
    QTimer::singleShot(0, &mainWindow,
                       [&mainWindow] { RunHandler([&] { mainWindow.FormShow(); }); });
    return QApplication::exec();
}
