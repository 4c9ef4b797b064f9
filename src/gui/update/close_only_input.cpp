/*
 * Filters the whole application's events from construction to destruction. Each event is first
 * sorted by type, so that painting, timers and the like pass untouched, and then by the widget it
 * is going to. The close button must outlive the filter, which asks it for its window.
 */
#include "gui/update/close_only_input.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>

namespace zorvant {
namespace {

bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
    }
}

// Escape closes the window as the close button does.
bool IsEscape(const QEvent* event) {
    // The type is tested before the cast: these three types arrive as QKeyEvent, while a Shortcut
    // event is of another class.
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease ||
                     event->type() == QEvent::ShortcutOverride;
    return key && static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
}

}  // namespace

CloseOnlyInput::CloseOnlyInput(QWidget* closeButton) : closeButton_(closeButton) {
    QCoreApplication::instance()->installEventFilter(this);
}

CloseOnlyInput::~CloseOnlyInput() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool CloseOnlyInput::eventFilter(QObject* watched, QEvent* event) {
    // A window hands its input on to one of its widgets, which is asked then.
    if (!IsUserInput(event->type()) || watched->isWindowType()) return false;
    const auto* widget = qobject_cast<const QWidget*>(watched);
    const QWidget* modal = QApplication::activeModalWidget();
    // A receiver that is no widget, such as a QShortcut, is refused. While a modal box is open,
    // Escape counts only inside that box.
    const bool heard =
        widget != nullptr &&
        (widget == closeButton_ || (modal && widget->window() == modal) ||
         (modal == nullptr && IsEscape(event) && widget->window() == closeButton_->window()));
    // Returning true ends the event's delivery here.
    return !heard;
}

}  // namespace zorvant
