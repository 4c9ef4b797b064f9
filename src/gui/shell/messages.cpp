#include "gui/shell/messages.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <QWidget>
#include "core/errors/error_message.h"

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

// The window a box belongs to: the program's active window, else the one it was given.
QWidget* MessageOwner(QWidget* owner) {
    if (QWidget* active = QApplication::activeWindow()) return active;
    return owner != nullptr ? owner->window() : nullptr;
}

// Room for the whole caption in the window manager's title bar: its text in a bold title font,
// beside the window's icon and buttons, which take about a title bar's height each. Qt sizes a
// box for its text alone and leaves too little for the title bars of most window managers.
int CaptionWidth(const QString& caption) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int barHeight = metrics.height() + 8;
    return metrics.horizontalAdvance(caption) + 5 * barHeight;
}

// Makes the box at least that wide: its layout is sized anew at every showing.
void FitCaption(QMessageBox& box) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (grid == nullptr) return;
    const QMargins margins = grid->contentsMargins();
    const int width = CaptionWidth(box.windowTitle()) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace

void SetMessagePresenterForTesting(std::function<void(const ShownMessage&)> presenter) {
    Presenter() = std::move(presenter);
}

void ShowWideMessage(const QString& text, const QString& caption, std::uint32_t flags,
                     QWidget* owner) {
    flags |= MB_SETFOREGROUND;
    if (Presenter()) {
        Presenter()({text, caption, flags});
        return;
    }
    // A box with a window of its own to belong to is stacked above that window by the window
    // manager; one kept on top only by its own hint opens below the program's windows, which
    // are kept on top too.
    QWidget* parent = MessageOwner(owner);
    QMessageBox box(IconOf(flags), caption, text, QMessageBox::Ok, parent);
    // Texts come from language files: what they hold is shown, never read as markup.
    box.setTextFormat(Qt::PlainText);
    // After the modality, whose setting makes the box's window flags anew.
    box.setWindowModality(Qt::ApplicationModal);
    if (parent == nullptr || parent->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
        box.setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    FitCaption(box);
    box.show();
    box.raise();
    box.activateWindow();
    box.exec();
}

void ShowAppMessage(QWidget* mainWindow, const QString& text) {
    ShowWideMessage(text, mainWindow->windowTitle(), MB_OK, mainWindow);
}

void ShowApplicationError(const QString& message, QWidget* owner) {
    ShowWideMessage(ErrorMessageText(message), kApplicationTitle, MB_ICONERROR, owner);
}

}  // namespace zorvant
