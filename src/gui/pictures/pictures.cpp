#include "gui/pictures/pictures.h"

#include "gui/pictures/on_demand_icon.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace zorvant {
namespace {

// One small flat palette for every picture, so the menu reads as one family.
const QColor kInk(0x34, 0x3d, 0x46);        // outlines and dark strokes
const QColor kPaper(0xfb, 0xfb, 0xf7);      // paper and key faces
const QColor kGrey(0x8a, 0x93, 0x9c);       // keys, text lines
const QColor kBlue(0x2f, 0x7b, 0xc8);       // help, about, globe
const QColor kSky(0xd3, 0xe7, 0xf8);        // globe and display fill
const QColor kGreen(0x2f, 0x96, 0x50);      // release check
const QColor kRed(0xd2, 0x3c, 0x31);        // exit
const QColor kTan(0xe2, 0xbf, 0x8c);        // body of a carbon-film resistor
const QColor kFilm(0x8c, 0xbb, 0xe3);       // body of a metal-film resistor (5 and 6 bands)
const QColor kBoard(0xc0, 0x8c, 0x52);      // clipboard board
const QColor kBoardEdge(0x8c, 0x5f, 0x31);  // its edge
const QColor kTile(0x2b, 0x4a, 0x5c);       // background tile of the program icon

// Band colours, a little softer than the drums' pure colours so the small pictures stay calm.
const QColor kBandBlack(0x2b, 0x2b, 0x2e);
const QColor kBandBrown(0x8a, 0x55, 0x2a);
const QColor kBandRed(0xd8, 0x3b, 0x2e);
const QColor kBandYellow(0xf4, 0xc4, 0x2c);
const QColor kBandViolet(0x7e, 0x48, 0xa8);

constexpr QSize kMenuSize{16, 16};
// The device pixel ratios a drawn icon is rendered for.
constexpr std::array<qreal, 2> kIconRatios{1.0, 2.0};
constexpr QSize kBandStripSize{16, 4};

// Shading across a wire from its top edge to its bottom edge: a highlight above the middle and
// darker edges make it look round. Every stop is opaque, so a fill with it stays opaque.
QLinearGradient WireGradient(qreal top, qreal bottom) {
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0.0, QColor(0x7c, 0x83, 0x8a));
    gradient.setColorAt(0.3, QColor(0xec, 0xee, 0xf0));
    gradient.setColorAt(0.6, QColor(0xad, 0xb3, 0xb9));
    gradient.setColorAt(1.0, QColor(0x5b, 0x61, 0x68));
    return gradient;
}

// Offset of each band from the first, in band widths: the `front` bands (the digits and the
// multiplier) sit close together, the tolerance (and the temperature coefficient after it)
// stands apart as on a real resistor.
int BandOffset(int index, int front) {
    if (index < front) return 2 * index;
    return 2 * (front - 1) + 3 + 2 * (index - front);
}

// A resistor body with its colour bands centred on it; the bands are clipped to the body's outline
// so they seem to wrap around it.
void DrawResistorBody(QPainter& painter, const QPainterPath& outline, const QColor& fill,
                      std::span<const QColor> bands, int front, qreal bandWidth) {
    painter.fillPath(outline, fill);
    painter.save();
    painter.setClipPath(outline);
    const QRectF body = outline.boundingRect();
    const int count = static_cast<int>(bands.size());
    const int span = BandOffset(count - 1, front) + 1;
    const qreal first = body.left() + std::floor((body.width() - span * bandWidth) / 2);
    for (int i = 0; i < count; ++i) {
        const QRectF band(first + BandOffset(i, front) * bandWidth, body.top(), bandWidth,
                          body.height());
        painter.fillRect(band, bands[static_cast<std::size_t>(i)]);
    }
    painter.restore();
}

QPainterPath RoundedRect(const QRectF& rect, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// A body with the wider end caps of a real resistor, for the larger icon sizes.
QPainterPath CappedBody(const QRectF& body, qreal capWidth, qreal neckHeight) {
    const qreal capRadius = capWidth * 0.45;
    QPainterPath outline =
        RoundedRect(QRectF(body.topLeft(), QSizeF(capWidth, body.height())), capRadius);
    outline = outline.united(RoundedRect(
        QRectF(body.right() - capWidth, body.top(), capWidth, body.height()), capRadius));
    const qreal neckTop = body.top() + (body.height() - neckHeight) / 2;
    QPainterPath neck;
    neck.addRect(QRectF(body.left() + capWidth / 2, neckTop, body.width() - capWidth, neckHeight));
    return outline.united(neck);
}

// 4,7 kOhm ± %1 on a four-band resistor: the program icon and the resistor-type submenu.
const std::array kFourBands{kBandYellow, kBandViolet, kBandRed, kBandBrown};
constexpr int kFourBandsFront = 3;

// The colour of a band of 4,7 kOhm ± %1 (50 ppm) on a resistor of the type, so the pictures of
// the types differ only in their bands.
QColor SampleBandColour(const ResistorType& type, Band band) {
    switch (band) {
        case Band::FirstDigit:
            return kBandYellow;
        case Band::SecondDigit:
            return kBandViolet;
        case Band::ThirdDigit:
            return kBandBlack;
        case Band::Multiplier:
            return type.significantDigits == 3 ? kBandBrown : kBandRed;
        case Band::Tolerance:
            return kBandBrown;
        case Band::TempCo:
            return kBandRed;
    }
    return kBandBlack;
}

// A menu resistor of the type: wire through the middle, body across nearly the whole width, a
// carbon-film body for two significant digits and a metal-film one for three.
void DrawMenuResistor(QPainter& painter, const ResistorType& type) {
    std::vector<QColor> bands;
    for (Band band : BandsLeftToRight(type)) bands.push_back(SampleBandColour(type, band));
    painter.fillRect(QRectF(0, 7, 16, 2), WireGradient(7, 9));
    DrawResistorBody(painter, RoundedRect(QRectF(1, 4, 14, 8), 2),
                     type.significantDigits == 3 ? kFilm : kTan, bands, type.significantDigits + 1,
                     1);
}

// The resistor-type submenu: a strip of a body with four bands, as wide as the menu pictures.
void DrawResistorTypes(QPainter& painter) {
    painter.fillPath(RoundedRect(QRectF(0, 0, 16, 4), 1.5), kTan);
    const std::array<qreal, 4> lefts{2, 5, 8, 12};
    for (std::size_t i = 0; i < lefts.size(); ++i) {
        painter.fillRect(QRectF(lefts[i], 0, 2, 4), kFourBands[i]);
    }
}

// A small keypad with a display: typing a value.
void DrawKeypad(QPainter& painter) {
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(kPaper);
    painter.drawRoundedRect(QRectF(2.5, 0.5, 11, 15), 1.5, 1.5);
    painter.fillRect(QRectF(4, 2, 8, 3), kSky);
    painter.fillRect(QRectF(8, 3, 3, 1), kBlue);  // the digits on the display
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const bool enter = row == 2 && column == 2;
            painter.fillRect(QRectF(4 + 3 * column, 6 + 3 * row, 2, 2), enter ? kBlue : kGrey);
        }
    }
}

// A clipboard with a blank sheet on it and its clip.
void DrawClipboardBoard(QPainter& painter) {
    painter.setPen(QPen(kBoardEdge, 1));
    painter.setBrush(kBoard);
    painter.drawRoundedRect(QRectF(2.5, 1.5, 11, 14), 1.5, 1.5);
    painter.fillRect(QRectF(4, 4, 8, 10), kPaper);
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(QColor(0xc9, 0xce, 0xd3));
    painter.drawRoundedRect(QRectF(5.5, 0.5, 5, 3), 1, 1);
}

// A clipboard with a written sheet on it: the readout goes onto it.
void DrawClipboard(QPainter& painter) {
    DrawClipboardBoard(painter);
    for (const qreal y : {7, 9, 11}) painter.fillRect(QRectF(5, y, y == 11 ? 4 : 6, 1), kGrey);
}

// A resistor lying across a clipboard: the value on it goes to the bands.
void DrawClipboardBands(QPainter& painter) {
    DrawClipboardBoard(painter);
    painter.fillRect(QRectF(1, 9, 14, 2), WireGradient(9, 11));
    DrawResistorBody(painter, RoundedRect(QRectF(3, 7, 10, 6), 2), kTan, kFourBands,
                     kFourBandsFront, 1);
}

// A globe: languages of the world.
void DrawGlobe(QPainter& painter) {
    const QRectF globe(1.5, 1.5, 13, 13);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSky);
    painter.drawEllipse(globe);
    painter.save();
    QPainterPath inside;
    inside.addEllipse(globe);
    painter.setClipPath(inside);
    painter.setPen(QPen(kBlue, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(5.5, 1.5, 5, 13));  // a meridian
    painter.drawLine(QPointF(1, 5.5), QPointF(15, 5.5));
    painter.drawLine(QPointF(1, 10.5), QPointF(15, 10.5));
    painter.restore();
    painter.setPen(QPen(kBlue, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(globe);
}

void DrawRoundBadge(QPainter& painter, const QColor& colour) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(1, 1, 14, 14));
}

void DrawHelp(QPainter& painter) {
    DrawRoundBadge(painter, kBlue);
    QPainterPath mark;
    mark.moveTo(5.5, 5.5);
    mark.arcTo(QRectF(5.5, 3, 5, 5), 180, -270);
    mark.lineTo(8, 9.5);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(mark);
    painter.fillRect(QRectF(7, 11, 2, 2), Qt::white);
}

void DrawAbout(QPainter& painter) {
    DrawRoundBadge(painter, kBlue);
    painter.fillRect(QRectF(7, 3, 2, 2), Qt::white);
    painter.fillRect(QRectF(7, 6, 2, 7), Qt::white);
}

void DrawExit(QPainter& painter) {
    DrawRoundBadge(painter, kRed);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(5, 5), QPointF(11, 11));
    painter.drawLine(QPointF(11, 5), QPointF(5, 11));
}

// An arrowhead at the end of a circular arc that runs counter-clockwise (sweep > 0) or clockwise.
QPolygonF ArcArrowhead(QPointF centre, qreal radius, qreal endDegrees, qreal sweep, qreal size) {
    const qreal angle = qDegreesToRadians(endDegrees);
    const QPointF outward(std::cos(angle), -std::sin(angle));
    const QPointF ahead = (sweep > 0 ? 1.0 : -1.0) * QPointF(-std::sin(angle), -std::cos(angle));
    const QPointF end = centre + radius * outward;
    return QPolygonF{end + size * ahead, end + size * outward, end - size * outward};
}

// Two arrows chasing each other round a circle: look again for a new release. Each arrow ends
// where the circle is upright, so its head and the stroke beside it sit on whole pixels.
void DrawReleaseCheck(QPainter& painter) {
    const QPointF centre(8, 8);
    const qreal radius = 5;
    const QRectF circle(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    const qreal sweep = 135;
    for (const qreal start : {45.0, 225.0}) {
        QPainterPath arc;
        arc.arcMoveTo(circle, start);
        arc.arcTo(circle, start, sweep);
        painter.setPen(QPen(kGreen, 2, Qt::SolidLine, Qt::FlatCap));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(arc);
        painter.setPen(Qt::NoPen);
        painter.setBrush(kGreen);
        painter.drawPolygon(ArcArrowhead(centre, radius, start + sweep, sweep, 3));
    }
}

// Draws in logical coordinates onto a transparent pixmap of the given device pixel ratio.
QPixmap RenderPicture(QSize logicalSize, qreal devicePixelRatio, const PictureDrawing& draw) {
    QPixmap pixmap(qCeil(logicalSize.width() * devicePixelRatio),
                   qCeil(logicalSize.height() * devicePixelRatio));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

// The smallest length not below `length` that leaves an even margin in `extent`, so that a
// centred part starts on a whole pixel.
int Centrable(int length, int extent) {
    return length + (extent - length) % 2;
}

// The program icon at one size, drawn on a transparent pixmap.
QPixmap ProgramIconAt(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawProgramIcon(painter, size);
    return pixmap;
}

}  // namespace

void DrawProgramIcon(QPainter& painter, int size) {
    const int margin = size <= 16 ? 0 : size / 16;
    const QRectF tile(margin, margin, size - 2 * margin, size - 2 * margin);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kTile);
    const qreal tileRadius = tile.width() * 0.2;
    painter.drawRoundedRect(tile, tileRadius, tileRadius);

    const int wire = Centrable(std::max(2, qRound(size / 11.0)), size);
    const int wireTop = (size - wire) / 2;
    const int wireInset = margin + std::max(1, size / 16);
    painter.fillRect(QRectF(wireInset, wireTop, size - 2 * wireInset, wire),
                     WireGradient(wireTop, wireTop + wire));

    const int bodyWidth = Centrable(qRound(size * 0.6), size);
    const int bodyHeight = Centrable(qRound(size * 0.36), size);
    const QRectF body((size - bodyWidth) / 2, (size - bodyHeight) / 2, bodyWidth, bodyHeight);
    const QPainterPath outline = size < 32 ? RoundedRect(body, bodyHeight * 0.25)
                                           : CappedBody(body, qRound(bodyWidth * 0.22),
                                                        Centrable(qRound(bodyHeight * 0.8), size));
    const int bandWidth = std::max(1, qRound(size * 0.055));
    DrawResistorBody(painter, outline, kTan, kFourBands, kFourBandsFront, bandWidth);
}

QPixmap LeadPicture(qreal devicePixelRatio) {
    const QSize deviceSize(qCeil(LeadPictureSize.width() * devicePixelRatio),
                           qCeil(LeadPictureSize.height() * devicePixelRatio));
    QImage image(deviceSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The wire is 4 logical pixels thick at mid-height. It is filled in whole device rows and
    // without antialiasing, so no edge pixel is part transparent.
    const int top = qRound(6 * devicePixelRatio);
    const int bottom = qRound(10 * devicePixelRatio);
    QPainter painter(&image);
    painter.fillRect(QRect(0, top, deviceSize.width(), bottom - top), WireGradient(top, bottom));
    painter.end();
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon DrawnIcon(QSize logicalSize, const PictureDrawing& draw) {
    QIcon icon;
    for (const qreal ratio : kIconRatios) icon.addPixmap(RenderPicture(logicalSize, ratio, draw));
    return icon;
}

QIcon DrawnOnFirstUse(QSize logicalSize, PictureDrawing draw) {
    QIcon sizes;
    for (const qreal ratio : kIconRatios) {
        QPixmap blank(qCeil(logicalSize.width() * ratio), qCeil(logicalSize.height() * ratio));
        blank.setDevicePixelRatio(ratio);
        sizes.addPixmap(blank);
    }
    return MadeOnFirstUse(
        [logicalSize, draw = std::move(draw)] { return DrawnIcon(logicalSize, draw); },
        std::move(sizes));
}

QIcon ResistorTypesPicture() {
    return DrawnOnFirstUse(kBandStripSize, DrawResistorTypes);
}

QIcon ResistorTypePicture(const ResistorType& type) {
    return DrawnOnFirstUse(kMenuSize,
                           [type](QPainter& painter) { DrawMenuResistor(painter, type); });
}

QIcon ValueEntryPicture() {
    return DrawnOnFirstUse(kMenuSize, DrawKeypad);
}

QIcon CopyPicture() {
    return DrawnOnFirstUse(kMenuSize, DrawClipboard);
}

QIcon PastePicture() {
    return DrawnOnFirstUse(kMenuSize, DrawClipboardBands);
}

QIcon LanguagePicture() {
    return DrawnOnFirstUse(kMenuSize, DrawGlobe);
}

QIcon HelpPicture() {
    return DrawnOnFirstUse(kMenuSize, DrawHelp);
}

QIcon ReleaseCheckPicture() {
    return DrawnOnFirstUse(kMenuSize, DrawReleaseCheck);
}

QIcon AboutPicture() {
    return DrawnOnFirstUse(kMenuSize, DrawAbout);
}

QIcon ExitPicture() {
    return DrawnOnFirstUse(kMenuSize, DrawExit);
}

QIcon ProgramIcon() {
    return DrawnAtEachUse({16, 22, 32, 48, 64, 128, 256}, ProgramIconAt);
}

}  // namespace zorvant
