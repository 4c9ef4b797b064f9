#pragma once

class QWidget;

namespace zorvant {

// Asks the window manager to keep the window off the taskbar and the pager, whether or not the
// window is mapped yet. Does nothing outside X11.
void SkipTaskbarAndPager(QWidget* window);

}  // namespace zorvant
