#include "gui/pictures/fitted_paragraph.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

namespace zorvant {

namespace {

// The lines of `text` wrapped to the box's width, as many as fit its height. `text` has its
// line breaks as QChar::LineSeparator, which the layout breaks at.
struct Wrapped {
    std::vector<FittedParagraph::Line> lines;
    qsizetype lastLineStart = 0;
    bool leftOut = false;  // the text goes on below the box
};

Wrapped Wrap(const QString& text, const QFont& font, QSizeF box) {
    QTextLayout layout(text, font);
    QTextOption option;
    // A word wider than the box breaks rather than running out of it.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    Wrapped wrapped;
    qreal top = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        if (top + line.height() > box.height()) {
            wrapped.leftOut = true;
            break;
        }
        QString shown = text.mid(line.textStart(), line.textLength());
        if (shown.endsWith(QChar::LineSeparator)) shown.chop(1);
        wrapped.lines.push_back({shown, top + line.ascent()});
        wrapped.lastLineStart = line.textStart();
        top += line.height();
    }
    layout.endLayout();
    return wrapped;
}

}  // namespace

FittedParagraph FitParagraph(const QString& paragraph, QFont font, QSizeF box, int largestPixels,
                             int smallestPixels) {
    // A language file may break the paragraph with "\n".
    const QString text =
        paragraph.left(kMostCharactersLaidOut).replace(u'\n', QChar::LineSeparator);
    FittedParagraph fitted;
    for (int pixels = largestPixels; pixels >= smallestPixels; --pixels) {
        font.setPixelSize(pixels);
        Wrapped wrapped = Wrap(text, font, box);
        if (wrapped.leftOut && pixels > smallestPixels) continue;
        if (wrapped.leftOut && !wrapped.lines.empty()) {
            // The last line that fits takes the rest of the text, cut with an ellipsis.
            QString rest = text.mid(wrapped.lastLineStart).replace(QChar::LineSeparator, u' ');
            wrapped.lines.back().text =
                QFontMetricsF(font).elidedText(rest, Qt::ElideRight, box.width());
        }
        fitted.font = font;
        fitted.lines = std::move(wrapped.lines);
        fitted.complete = !wrapped.leftOut;
        break;
    }
    return fitted;
}

void DrawFittedParagraph(QPainter& painter, const FittedParagraph& paragraph, QPointF topLeft) {
    painter.setFont(paragraph.font);
    for (const FittedParagraph::Line& line : paragraph.lines) {
        painter.drawText(QPointF(topLeft.x(), topLeft.y() + line.baseline), line.text);
    }
}

}  // namespace zorvant
