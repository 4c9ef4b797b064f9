// Program entry: the application, the settings store, the main window and the update window,
// each handed what it uses, and the event loop. Everything made here lives until the program ends.
#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <exception>

#include "core/errors/app_error.h"
#include "core/i18n/language_manager.h"
#include "core/settings/settings_store.h"
#include "core/shell/quit_signals.h"
#include "core/shell/single_instance.h"
#include "gui/main_window/main_window.h"
#include "gui/shell/messages.h"
#include "gui/shell/platform_choice.h"
#include "gui/shell/qt_translations.h"
#include "gui/update/update_window.h"

namespace {

// How long a second start waits for the running copy, which may itself be starting.
constexpr int kRunningCopyTimeoutMs = 5000;

void PrintProblem(const QString& problem) {
    std::fprintf(stderr, "zorvant: %s\n", qPrintable(problem));
}

// A save at a quit signal: whatever fails is written on standard error, and nothing is asked.
template <typename Save>
void SaveOrPrintProblem(Save save) {
    try {
        save();
    } catch (const zorvant::AppError& error) {
        PrintProblem(error.message());
    } catch (const std::exception& error) {
        // Nothing may leave a slot: the program ends all the same.
        PrintProblem(QString::fromUtf8(error.what()));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace zorvant;
    TheLanguageManager().SetDefaultLanguage(kDefaultLanguage);
    PreferX11OnWayland(argc, argv);
    const PlatformEnvironment environment = CurrentPlatformEnvironment(argc, argv);
    // Qt would abort with a message about reinstalling the program.
    if (const std::optional<QString> problem = DisplayProblem(environment)) {
        PrintProblem(*problem);
        return 1;
    }
    QApplication app(argc, argv);

    // One copy per user and display: a second start shows the running copy's window and ends.
    const QString platform = QGuiApplication::platformName();
    const InstancePlace place =
        InstancePlaceFor(InstanceName(QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                                      platform, DisplayNameOn(platform, environment)));
    SingleInstance instance(place.folder, place.name);
    switch (instance.claim()) {
        case SingleInstance::Claim::Running:
            break;
        case SingleInstance::Claim::Unshared:
            PrintProblem(
                QStringLiteral("no place for the lock of one copy per display: this copy "
                               "runs on its own"));
            break;
        case SingleInstance::Claim::RunsAlready:
            if (instance.askToShow(kRunningCopyTimeoutMs)) return 0;
            PrintProblem(QStringLiteral("another copy runs on this display but does not answer"));
            return 1;
    }

    // Qt's texts in the default language until the main window finds the saved one.
    UseQtTranslationsFor(kDefaultLanguage);
    // The application name is the window class the desktop sees; the title is the program's own
    // and not a display name, which the platform would append to every window title.
    QApplication::setApplicationName(QStringLiteral("zorvant"));
    // The program icon and the tray icon come once the main window is on screen.
    // The main window is a tool window and closing it quits on its own; a message box closing
    // while the main window is hidden in the tray must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);

    SettingsStore settings(SettingsStore::defaultPath());
    // The update window, hidden until a release check shows it.
    UpdateWindow updateWindow(settings);
    // Starts at once and shows itself; its about window is its own.
    MainWindow mainWindow(settings, &updateWindow);
    MainWindow* const window = &mainWindow;

    // From now on SIGTERM at logout, SIGHUP and SIGINT wait for the event loop, which saves the
    // settings as the exit command does and ends the program at once, whatever it was waiting for
    // (before, there is nothing to keep yet). Nobody may be there to answer a box (at logout
    // nobody is): a save that fails is reported on standard error, each save is tried whatever
    // became of the other, and nothing more. The windows are not closed, which would ask the
    // user; an update window on screen keeps its check box as at its close.
    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, window, [window, &updateWindow] {
        SaveOrPrintProblem([window] { window->saveSettings(); });
        SaveOrPrintProblem([&updateWindow] { updateWindow.keepForQuit(); });
        QCoreApplication::exit(0);
    });
    // A session manager asks before the session ends: the settings are written as at a close.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, window,
                     GuardedHandler(window, &MainWindow::saveSettings));
    QObject::connect(&instance, &SingleInstance::showRequested, window,
                     GuardedHandler(window, &MainWindow::showAndActivate));
    instance.serve();

    // The event loop's first showing of the main window runs whenShown.
    QTimer::singleShot(0, window, GuardedHandler(window, &MainWindow::whenShown));
    return QApplication::exec();
}
