/*
 * Paints the about window's pictures from fixed logical coordinates, back to front, so later
 * shapes cover earlier ones. The public functions switch on antialiasing where they need it and
 * build on small helpers for the wire, resistor, mark, badge frame and bubbles. Most helpers leave
 * their pen, brush or font set on the painter, so the code after them sets its own before drawing.
 * The product paragraph is fitted by one function, which the picture itself also uses.
 */
#include "gui/pictures/about_pictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>
#include <array>

#include "gui/pictures/pictures.h"
#include "gui/shell/layout_font.h"

namespace zorvant {
namespace {

// The pictures lie on the about window's green panel. None of their colours is a neutral grey,
// and no blend of them with each other or with black or white text comes out as one: the
// window's key colour (240, 240, 240) must not appear inside them, or it would punch holes.
const QColor kCard(0xfd, 0xfb, 0xec);       // the product picture's card, warm paper
const QColor kCardEdge(0x60, 0x77, 0x6b);   // the panel's own border colour
const QColor kInk(0x23, 0x31, 0x2b);        // text
const QColor kAccent(0x2b, 0x6e, 0x4f);     // version tag, maker's mark
const QColor kBody(0xe2, 0xbf, 0x8c);       // carbon-film resistor body
const QColor kBodyShade(0xb8, 0x93, 0x5f);  // its lower edge
const QColor kTeal(0x2b, 0x4a, 0x5c);       // language-files badge
const QColor kTealLight(0x3f, 0x6d, 0x86);
const QColor kBlue(0x2f, 0x6f, 0xc8);  // translation badge
const QColor kBlueLight(0x4c, 0x8f, 0xe6);
const QColor kPaperBlue(0xe9, 0xf2, 0xfd);

QFont Font(int pixelSize, bool bold = false) {
    return LayoutFont(QStringLiteral("Arial Unicode MS"), pixelSize, bold);
}

QPainterPath Rounded(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A round wire across the picture at `y`.
void DrawWire(QPainter& painter, qreal left, qreal right, qreal y, qreal thickness) {
    // The gradient runs in picture coordinates across the wire's thickness: for y 36 and thickness
    // 4 it goes from 34 to 38, brightest at 35.2.
    QLinearGradient shading(0, y - thickness / 2, 0, y + thickness / 2);
    shading.setColorAt(0.0, QColor(0x7c, 0x83, 0x8a));
    shading.setColorAt(0.3, QColor(0xec, 0xee, 0xf2));
    shading.setColorAt(1.0, QColor(0x5b, 0x61, 0x68));
    painter.fillRect(QRectF(left, y - thickness / 2, right - left, thickness), shading);
}

// 4,7 kOhm ± %5: yellow, violet, red, gold; the tolerance band stands apart.
void DrawResistor(QPainter& painter) {
    // The wire is drawn first and in one piece; the body, from x 78 to 224 and centred on the same
    // y, then covers its middle.
    const qreal wireY = 36;
    DrawWire(painter, 14, 288, wireY, 4);

    const QRectF body(78, 18, 146, 36);
    const qreal cap = 30;
    // Two rounded caps, at x 78 to 108 and 194 to 224, are joined by a bar from 93 to 209. The bar
    // is 4 pixels lower at the top and 4 higher at the bottom, which gives the body its waist.
    QPainterPath outline = Rounded(QRectF(body.left(), body.top(), cap, body.height()), 13);
    outline =
        outline.united(Rounded(QRectF(body.right() - cap, body.top(), cap, body.height()), 13));
    outline.addRect(
        QRectF(body.left() + cap / 2, body.top() + 4, body.width() - cap, body.height() - 8));
    // Under the default odd-even rule the overlaps of bar and caps would be holes. Winding fill
    // keeps them solid, and simplified() merges the parts, so the final stroke shows no inner
    // edges.
    outline.setFillRule(Qt::WindingFill);
    outline = outline.simplified();

    QLinearGradient shading(0, body.top(), 0, body.bottom());
    shading.setColorAt(0.0, kBody.lighter(112));
    shading.setColorAt(0.35, kBody);
    shading.setColorAt(1.0, kBodyShade);
    painter.fillPath(outline, shading);

    // The clip holds for the stripes and the highlight only. It must be gone before the outline is
    // stroked, or the outer half of that line would be cut off.
    painter.save();
    painter.setClipPath(outline);
    struct BandStripe {
        qreal left;
        QColor colour;
    };
    // With stripes 11 wide, the first three lie 9 apart (100 to 111, then 120), while the last
    // begins 35 after the third ends (151 to 186).
    const std::array<BandStripe, 4> bands{{{100, QColor(0xf2, 0xc2, 0x1b)},
                                           {120, QColor(0x7e, 0x3f, 0xb0)},
                                           {140, QColor(0xd4, 0x32, 0x26)},
                                           {186, QColor(0xc8, 0x9b, 0x2c)}}};
    for (const BandStripe& band : bands) {
        // Painted over the body's full height; the clip trims the stripe to the narrower waist.
        painter.fillRect(QRectF(band.left, body.top(), 11, body.height()), band.colour);
    }
    // A highlight along the top makes the body round.
    QLinearGradient sheen(0, body.top(), 0, body.top() + body.height() / 2);
    sheen.setColorAt(0.0, QColor(255, 255, 250, 110));
    sheen.setColorAt(1.0, QColor(255, 255, 250, 0));
    // The highlight covers the upper half and has faded to nothing at y 36, so it leaves no edge
    // there.
    painter.fillRect(QRectF(body.left(), body.top(), body.width(), body.height() / 2), sheen);
    painter.restore();
    painter.setPen(QPen(kBodyShade.darker(130), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
}

// The maker's mark: a V in a ring.
void DrawMakerMark(QPainter& painter, QPointF centre, qreal radius) {
    painter.setPen(QPen(kAccent, 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius, radius);
    QPainterPath v;
    // The V scales with the ring: for radius 9 around (218, 75) it runs from (213.5, 70.95) down
    // to (218, 79.5) and up to (222.5, 70.95).
    v.moveTo(centre + QPointF(-radius * 0.5, -radius * 0.45));
    v.lineTo(centre + QPointF(0, radius * 0.5));
    v.lineTo(centre + QPointF(radius * 0.5, -radius * 0.45));
    painter.setPen(QPen(kAccent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(v);
}

void DrawBadgeFrame(QPainter& painter, QSize size, const QColor& top, const QColor& bottom) {
    QLinearGradient fill(0, 0, 0, size.height());
    fill.setColorAt(0.0, top);
    fill.setColorAt(1.0, bottom);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // The half-pixel inset keeps the smoothed edge inside the badge: a width of 90 is filled from
    // 0.5 to 89.5.
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 6, 6);
}

void DrawBadgeText(QPainter& painter, const QRectF& area, const QColor& colour,
                   const QString& first, const QString& second) {
    painter.setPen(colour);
    painter.setFont(Font(10, true));
    // The first line sits on the bottom of the upper half and the second hangs from one pixel
    // below the centre, so they stay together whatever the area's height. For a top of 3 and a
    // height of 29, they meet at 17.5 and 18.5.
    painter.drawText(QRectF(area.left(), area.top(), area.width(), area.height() / 2),
                     Qt::AlignLeft | Qt::AlignBottom, first);
    painter.setFont(Font(9));
    painter.drawText(QRectF(area.left(), area.center().y() + 1, area.width(), area.height() / 2),
                     Qt::AlignLeft | Qt::AlignTop, second);
}

// A speech bubble with one letter in it.
void DrawBubble(QPainter& painter, const QRectF& box, bool tailLeft, const QColor& fill,
                const QColor& ink, const QString& letter) {
    QPainterPath bubble = Rounded(box, 3);
    QPolygonF tail;
    const qreal x = tailLeft ? box.left() + 3 : box.right() - 3;
    const qreal toward = tailLeft ? -1 : 1;
    // The tail starts 3 pixels in from the chosen side, reaches 4 below the box and slants back
    // towards the middle. For a box at (4, 4) of 14 by 13 with the tail on the left, the points
    // are (7, 15), (7, 21) and (12, 16).
    tail << QPointF(x, box.bottom() - 2) << QPointF(x, box.bottom() + 4)
         << QPointF(x - toward * 5, box.bottom() - 1);
    bubble.addPolygon(tail);
    bubble.setFillRule(Qt::WindingFill);
    painter.setPen(Qt::NoPen);
    painter.fillPath(bubble.simplified(), fill);
    painter.setPen(ink);
    painter.setFont(Font(10, true));
    // Centred in the box alone, so the tail does not shift the letter.
    painter.drawText(box, Qt::AlignCenter, letter);
}

}  // namespace

// DrawProductPicture lays out its text through this same call, so a caller asking for the layout
// gets the one that is painted.
FittedParagraph ProductParagraph(const QString& paragraph) {
    return FitParagraph(paragraph, Font(ProductParagraphPixels), ProductParagraphBox.size(),
                        ProductParagraphPixels, ProductParagraphSmallestPixels);
}

void DrawProductPicture(QPainter& painter, const QString& paragraph) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The half-pixel offset puts the one-pixel border on whole pixels. The card ends at y 174.5 of
    // the picture's 187, which leaves a strip below it unpainted.
    const QRectF card(0.5, 0.5, ProductPictureSize.width() - 1, 174);
    painter.setPen(QPen(kCardEdge, 1));
    painter.setBrush(kCard);
    painter.drawRoundedRect(card, 7, 7);

    DrawResistor(painter);

    painter.setPen(kInk);
    painter.setFont(Font(26, true));
    const QRectF title(14, 58, 180, 34);
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Zorvant"));
    // Measured while the title's font is still set; after the tag's smaller font it would come out
    // too short. An advance of 100, for instance, puts the tag's left edge at 14 + 100 + 6 = 120.
    const qreal titleRight =
        14 + painter.fontMetrics().horizontalAdvance(QStringLiteral("Zorvant"));

    // The version in a small tag after the name.
    const QRectF tag(titleRight + 6, 66, 30, 18);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kAccent);
    painter.drawRoundedRect(tag, 4, 4);
    painter.setPen(kCard);
    painter.setFont(Font(12, true));
    painter.drawText(tag, Qt::AlignCenter, QStringLiteral("2.0"));

    // The maker, at the right of the title line.
    DrawMakerMark(painter, QPointF(218, 75), 9);
    painter.setPen(kAccent);
    painter.setFont(Font(14, true));
    // The text begins 4 pixels right of the ring, whose edge is at 218 + 9 = 227.
    painter.drawText(QRectF(231, 58, 60, 34), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Velmora"));

    painter.setPen(QPen(kCardEdge, 1));
    // At y 95.5 the one-pixel line fills a single row, between the title, which ends at 92, and
    // the paragraph's box, which starts at 100. Its ends match the wire's.
    painter.drawLine(QPointF(14, 95.5), QPointF(288, 95.5));

    painter.setPen(kInk);
    DrawFittedParagraph(painter, ProductParagraph(paragraph), ProductParagraphBox.topLeft());
}

void DrawLanguageFilesBadge(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    DrawBadgeFrame(painter, LanguageFilesBadgeSize, kTealLight, kTeal);
    // A page with a folded corner and "Aa" on it: a language file.
    QPainterPath page;
    // The page's outline cuts its top right corner from (18, 6) to (23, 11); the fold drawn later
    // shares that slanted edge and lies on the page, so it must come second.
    page.moveTo(6, 6);
    page.lineTo(18, 6);
    page.lineTo(23, 11);
    page.lineTo(23, 29);
    page.lineTo(6, 29);
    page.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.fillPath(page, kPaperBlue);
    QPainterPath fold;
    fold.moveTo(18, 6);
    fold.lineTo(18, 11);
    fold.lineTo(23, 11);
    fold.closeSubpath();
    painter.fillPath(fold, QColor(0xa9, 0xc3, 0xd6));
    painter.setPen(kTeal);
    painter.setFont(Font(9, true));
    painter.drawText(QRectF(6, 12, 17, 12), Qt::AlignCenter, QStringLiteral("Aa"));
    painter.fillRect(QRectF(9, 25, 11, 1.5), QColor(0x8a, 0xa8, 0xbb));
    DrawBadgeText(painter, QRectF(28, 3, 60, 29), QColor(0xfd, 0xfb, 0xec),
                  QStringLiteral("Localized"), QStringLiteral("with .lng files"));
}

void DrawTranslationBadge(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    DrawBadgeFrame(painter, TranslationBadgeSize, kBlueLight, kBlue);
    // Two speech bubbles answering each other in two scripts.
    DrawBubble(painter, QRectF(4, 4, 14, 13), true, kPaperBlue, kBlue, QStringLiteral("A"));
    // Overlaps the first bubble between x 11 and 18, y 15 and 17, and is drawn later so that it
    // stands in front.
    DrawBubble(painter, QRectF(11, 15, 14, 13), false, QColor(0xff, 0xd5, 0x5a), kInk,
               QString::fromUtf8("Я"));
    DrawBadgeText(painter, QRectF(29, 2, 59, 29), QColor(0xfd, 0xfb, 0xec),
                  QStringLiteral("Online"), QStringLiteral("translation"));
}

// One path is stroked twice, dark at width 5 and then light at width 3, which leaves a dark rim of
// one pixel on either side. In the other order the dark stroke would hide the light one.
QIcon TickPicture() {
    return DrawnOnFirstUse(TickPictureSize, [](QPainter& painter) {
        QPainterPath tick;
        tick.moveTo(4.5, 12.5);
        tick.lineTo(10, 18);
        tick.lineTo(20, 6.5);
        painter.setPen(
            QPen(QColor(0x1f, 0x6e, 0x2c), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(tick);
        painter.setPen(
            QPen(QColor(0x5c, 0xd6, 0x4a), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(tick);
    });
}

}  // namespace zorvant
