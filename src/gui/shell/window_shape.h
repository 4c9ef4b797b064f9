#pragma once
// A window of which only what is drawn is seen and clicked: everywhere else the desktop and the
// windows below show through and take the clicks, with or without a compositor. In the colour-key
// look (window_look.h) the background is painted in a key colour, and every pixel of exactly
// that colour is cut away by the window's shape (bounding and input). In the translucent look the
// background is transparent and the input shape is what is drawn.

#include <QColor>
#include <QObject>

#include "gui/shell/window_look.h"

class QWidget;

namespace zorvant {

class WindowShape : public QObject {
public:
    // `key`: the background's colour in the colour-key look.
    WindowShape(QWidget* window, QColor key, WindowLook look);

    // Takes the other look. A native window cannot change how it is drawn once it is made: one
    // already made is made anew, and shown again where it stood when it was shown.
    void setLook(WindowLook look);

    // The shape follows what is drawn; recomputed once the event loop settles, once per batch
    // of changes.
    void scheduleUpdate();
    void updateNow();

private:
    void paintBackground();

    QWidget* window_;
    QColor key_;
    WindowLook look_;
    bool pending_ = false;
};

}  // namespace zorvant
