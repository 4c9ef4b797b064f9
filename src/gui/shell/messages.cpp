#include "gui/shell/messages.h"

#include <QApplication>
#include <QMessageBox>

#include "core/errors/error_message.h"
#include "gui/kod/kod.h"

namespace zorvant {
namespace {

std::function<void(const ShownMessage&)>& Presenter() {
    static std::function<void(const ShownMessage&)> presenter;
    return presenter;
}

QMessageBox::Icon IconOf(std::uint32_t flags) {
    switch (flags & 0xF0) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONWARNING:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

}  // namespace

void SetMessagePresenterForTesting(std::function<void(const ShownMessage&)> presenter) {
    Presenter() = std::move(presenter);
}

void ShowWideMessage(const QString& text, const QString& caption, std::uint32_t flags) {
    flags |= MB_SETFOREGROUND;
    if (Presenter()) {
        Presenter()({text, caption, flags});
        return;
    }
    QMessageBox box(IconOf(flags), caption, text, QMessageBox::Ok);
    // Texts come from language files: what they hold is shown, never read as markup.
    box.setTextFormat(Qt::PlainText);
    // The main window floats above everything; its messages must not open behind it.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    box.raise();
    box.activateWindow();
    box.exec();
}

void ShowAppMessage(const QString& text) {
    ShowWideMessage(text, TntForm1 != nullptr ? TntForm1->Caption() : QString(), MB_OK);
}

void ShowApplicationError(const QString& message) {
    ShowWideMessage(ErrorMessageText(message), kApplicationTitle, MB_ICONERROR);
}

}  // namespace zorvant
