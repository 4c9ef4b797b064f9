#pragma once
// The pictures of the main window, drawn in code: the wire lead, the popup-menu pictures and the
// program icon. Drawing them keeps them crisp at any device pixel ratio and leaves no bitmap files
// to ship. All of them need a QGuiApplication.

#include <QIcon>
#include <QPixmap>
#include <functional>

#include "core/bands/resistor_type.h"

class QPainter;

namespace zorvant {

// Logical size of a wire lead picture.
inline constexpr QSize LeadPictureSize{55, 16};

// A grey wire running across the whole picture at mid-height, for either side of the resistor.
// Every pixel is either fully transparent or fully opaque: the window's key-colour shape mask
// would otherwise show a fringe of the key colour along the wire.
QPixmap LeadPicture(qreal devicePixelRatio);

// The popup menu's pictures: 16 × 16 logical pixels, rendered for 1× and 2×; the resistor-type
// submenu's is a strip of 16 × 4.
QIcon ResistorTypesPicture();
QIcon ResistorTypePicture(const ResistorType& type);  // a resistor with the type's bands
QIcon ValueEntryPicture();
QIcon CopyPicture();
QIcon PastePicture();
QIcon LanguagePicture();
QIcon HelpPicture();
QIcon ReleaseCheckPicture();
QIcon AboutPicture();
QIcon ExitPicture();

// The program's icon, for the window and the notification area, drawn for each usual icon size.
QIcon ProgramIcon();

// Draws the program icon, a resistor on a rounded tile, into a square of `size` pixels. Lengths
// are rounded to whole pixels per size, so the small sizes stay sharp.
void DrawProgramIcon(QPainter& painter, int size);

// A drawing in logical coordinates, antialiased, on a transparent picture.
using PictureDrawing = std::function<void(QPainter&)>;
// The drawing as an icon of the given logical size, rendered for 1× and 2×.
QIcon DrawnIcon(QSize logicalSize, const PictureDrawing& draw);
// The same, drawn when it is first shown; its sizes are known before (menus and buttons are laid
// out with their windows, long before those open).
QIcon DrawnOnFirstUse(QSize logicalSize, PictureDrawing draw);

}  // namespace zorvant
