#pragma once
// The pictures of the update window's buttons, 24 × 24, drawn in code for 1× and 2×.

#include <QIcon>

namespace zorvant {

// A globe above a screen, with an arrow pointing down into the screen.
QIcon DownloadPicture();
// A red cross.
QIcon ClosePicture();

}  // namespace zorvant
