#pragma once
// The about window's pictures, drawn in code in logical pixels, so they are crisp at any device
// pixel ratio: the product picture, the two badges of its links and the tick of its OK button.

#include <QIcon>
#include <QRect>
#include <QSize>
#include <QString>

#include "gui/pictures/fitted_paragraph.h"

class QPainter;

namespace zorvant {

inline constexpr QSize ProductPictureSize{302, 187};
// Where the product picture's paragraph lies, and its font sizes: 11 pixels, smaller for a
// longer text, but not below 9.
inline constexpr QRect ProductParagraphBox{14, 100, 274, 72};
inline constexpr int ProductParagraphPixels = 11;
inline constexpr int ProductParagraphSmallestPixels = 9;
inline constexpr QSize LanguageFilesBadgeSize{90, 35};
inline constexpr QSize TranslationBadgeSize{90, 33};
inline constexpr QSize TickPictureSize{24, 24};

// A resistor with coloured bands, the program's name and version with the maker's name, and a
// short paragraph on what the program is for and on what terms it may be passed on, in the
// language of the moment. The bottom right corner is left free for the two links laid over it.
void DrawProductPicture(QPainter& painter, const QString& paragraph);

// The paragraph as the product picture lays it out in its box.
FittedParagraph ProductParagraph(const QString& paragraph);

// A badge saying that the program's texts come from language files.
void DrawLanguageFilesBadge(QPainter& painter);

// A badge for an online translation service, in its own generic words.
void DrawTranslationBadge(QPainter& painter);

// A green tick, for 1× and 2×.
QIcon TickPicture();

}  // namespace zorvant
