#pragma once

class QWidget;

namespace zorvant {

// Asks the window manager to keep the window off the taskbar and the pager. Does nothing
// outside X11 or before the window is mapped.
void SkipTaskbarAndPager(QWidget* window);

}  // namespace zorvant
