#pragma once
// Message boxes: the program's own messages and the application-wide error handler.

#include <QString>
#include <cstdint>
#include <functional>
#include <utility>

#include "core/build_config.h"
#include "core/errors/app_error.h"

class QWidget;

namespace zorvant {

// Message-box flags, as the stored program texts and callers write them.
inline constexpr std::uint32_t MB_OK = 0x0;
inline constexpr std::uint32_t MB_ICONERROR = 0x10;
inline constexpr std::uint32_t MB_ICONQUESTION = 0x20;
inline constexpr std::uint32_t MB_ICONWARNING = 0x30;
inline constexpr std::uint32_t MB_ICONINFORMATION = 0x40;
inline constexpr std::uint32_t MB_SETFOREGROUND = 0x10000;

inline const QString kApplicationTitle = QStringLiteral("Zorvant " ZORVANT_VERSION " - Velmora");

// A modal message box with an OK button, brought to the front. The flags choose the icon. It
// belongs to the program's active window, else to `owner` (none: to no window), and stays above
// it.
void ShowWideMessage(const QString& text, const QString& caption, std::uint32_t flags,
                     QWidget* owner);

// The program's own messages: OK, no icon, titled with the main window's current caption.
void ShowAppMessage(QWidget* mainWindow, const QString& text);

// The application-wide handler: the message in a box titled with the application title, with the
// error icon; the program goes on. The box belongs to the active window, else to `owner`.
void ShowApplicationError(const QString& message, QWidget* owner);

// Runs an event handler of the window `owner` and hands any failure that leaves it to the
// application-wide handler, so no exception ever unwinds through Qt's event dispatch.
template <typename Handler>
void RunHandler(QWidget* owner, Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (const AppError& e) {
        ShowApplicationError(e.message(), owner);
    } catch (const std::exception& e) {
        ShowApplicationError(QString::fromUtf8(e.what()), owner);
    } catch (...) {
        ShowApplicationError(QStringLiteral("Unknown error"), owner);
    }
}

// A slot that runs one of a window's handlers behind RunHandler, for connecting a signal whose
// arguments the handler does not need.
template <typename Window>
auto GuardedHandler(Window* window, void (Window::*handler)()) {
    return [window, handler] { RunHandler(window, [&] { (window->*handler)(); }); };
}

// Tests replace the message boxes with a recorder; pass an empty function to restore them.
struct ShownMessage {
    QString text;
    QString caption;
    std::uint32_t flags;
};
void SetMessagePresenterForTesting(std::function<void(const ShownMessage&)> presenter);

}  // namespace zorvant
