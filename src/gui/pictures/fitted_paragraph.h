#pragma once
// A paragraph fitted into a fixed box: word-wrapped at the largest font size at which all of it
// fits, down to a smallest size; at that size, a text still too long keeps the lines that fit,
// the last one ending in an ellipsis. Nothing is drawn outside the box.

#include <QFont>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <vector>

class QPainter;

namespace zorvant {

// A language file's text may be of any length; a box of a picture shows a few hundred characters
// at the most, so no more than these are ever laid out.
inline constexpr qsizetype kMostCharactersLaidOut = 4096;

struct FittedParagraph {
    struct Line {
        QString text;
        qreal baseline;  // from the box's top
    };
    QFont font;
    std::vector<Line> lines;
    // False when even the smallest size left text out.
    bool complete = true;
};

// `font` gives the family and weight; its size is set from `largestPixels` down to
// `smallestPixels`.
FittedParagraph FitParagraph(const QString& text, QFont font, QSizeF box, int largestPixels,
                             int smallestPixels);

// Draws the lines with the painter's pen, the box's top left corner at `topLeft`.
void DrawFittedParagraph(QPainter& painter, const FittedParagraph& paragraph, QPointF topLeft);

}  // namespace zorvant
