#pragma once
// How the program's see-through windows (the main window, the about window) are drawn. Where a
// compositor blends windows they are translucent: only what is drawn is painted, with smooth
// edges, whatever the compositor does with X shapes. Without one, a translucent window shows
// black where it is transparent, so the background is a key colour cut away by the window's
// shape instead, and everything meeting it is drawn without antialiasing.

#include <QObject>

class QWidget;

namespace zorvant {

class SelectionOwnerWatch;

enum class WindowLook { ColourKey, Translucent };

// Whether the widget's window has the translucent look: what its parts draw meets the desktop
// itself, and may have smooth edges.
bool HasTranslucentLook(const QWidget* widget);

// The look the desktop asks for now, and when it changes. A Wayland compositor and XWayland
// always blend windows; on another X server a compositing manager does while it owns
// _NET_WM_CM_S<screen>, and it may start or stop at any time.
class WindowLookWatch : public QObject {
    Q_OBJECT

public:
    explicit WindowLookWatch(QObject* parent);

    WindowLook look() const;

signals:
    void lookChanged(WindowLook look);

private:
    bool alwaysBlended_ = false;
    SelectionOwnerWatch* compositingManager_ = nullptr;
};

}  // namespace zorvant
