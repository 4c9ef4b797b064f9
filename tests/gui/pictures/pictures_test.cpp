#include <QGuiApplication>
#include <QImage>
#include <QSet>
#include <QtTest>

#include "gui/main_window/main_window.h"
#include "gui/main_window/popup_menu.h"
#include "gui/pictures/pictures.h"

using namespace zorvant;

namespace {

// The main window's transparency key: an opaque pixel of exactly this colour becomes a hole.
constexpr QRgb kKeyColour = qRgb(0xC0, 0xDC, 0xC0);

// Every picture of the popup menu, by its item's name: the menu's own rows and one radio item
// per resistor type.
QList<std::pair<QByteArray, QIcon>> MenuPictures() {
    QList<std::pair<QByteArray, QIcon>> pictures;
    for (const MenuItem& item : MainWindow::popupMenuItems()) {
        if (item.kind == MenuItemKind::Separator) continue;
        pictures.append({QByteArray(item.name.data(), qsizetype(item.name.size())),
                         item.picture != nullptr ? item.picture() : QIcon()});
    }
    for (const ResistorType& type : kResistorTypes) {
        pictures.append({QByteArray(type.menuItem.data(), qsizetype(type.menuItem.size())),
                         ResistorTypePicture(type)});
    }
    return pictures;
}

QImage imageOf(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

int opaquePixelCount(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) == 255;
    }
    return count;
}

}  // namespace

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void leadHasItsSizeAtEachRatio_data();
    void leadHasItsSizeAtEachRatio();
    void leadPixelsAreFullyOpaqueOrFullyTransparent_data();
    void leadPixelsAreFullyOpaqueOrFullyTransparent();
    void leadWireCrossesTheWholeWidthAtMidHeight_data();
    void leadWireCrossesTheWholeWidthAtMidHeight();

    void menuPictureHasItsSizeAtOneAndTwoTimes_data();
    void menuPictureHasItsSizeAtOneAndTwoTimes();
    void menuPicturesAreAllDifferent();

    void programIconOffersEveryIconSize();
};

void PicturesTest::leadHasItsSizeAtEachRatio_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("deviceSize");
    QTest::newRow("1x") << 1.0 << QSize(55, 16);
    QTest::newRow("2x") << 2.0 << QSize(110, 32);
}

void PicturesTest::leadHasItsSizeAtEachRatio() {
    QFETCH(qreal, ratio);
    QFETCH(QSize, deviceSize);
    const QPixmap lead = LeadPicture(ratio);
    QCOMPARE(lead.size(), deviceSize);
    QCOMPARE(lead.devicePixelRatio(), ratio);
    QCOMPARE(lead.deviceIndependentSize(), QSizeF(55, 16));
}

void PicturesTest::leadPixelsAreFullyOpaqueOrFullyTransparent_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("1.5x") << 1.5;
    QTest::newRow("2x") << 2.0;
    QTest::newRow("3x") << 3.0;
}

// A part-transparent edge pixel would be blended with the key colour and show as a green fringe;
// an opaque pixel of the key colour itself would be cut out of the wire.
void PicturesTest::leadPixelsAreFullyOpaqueOrFullyTransparent() {
    QFETCH(qreal, ratio);
    const QImage image = imageOf(LeadPicture(ratio));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int alpha = qAlpha(pixel);
            if (alpha != 0 && alpha != 255) {
                QFAIL(qPrintable(
                    QStringLiteral("pixel %1,%2 has alpha %3").arg(x).arg(y).arg(alpha)));
            }
            if (alpha == 255 && (pixel & 0xFFFFFF) == (kKeyColour & 0xFFFFFF)) {
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 has the key colour").arg(x).arg(y)));
            }
        }
    }
}

void PicturesTest::leadWireCrossesTheWholeWidthAtMidHeight_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("2x") << 2.0;
}

// Both leads use this picture and meet the resistor body at mid-height, so the wire must run
// from edge to edge and be centred vertically; the rest is see-through.
void PicturesTest::leadWireCrossesTheWholeWidthAtMidHeight() {
    QFETCH(qreal, ratio);
    const QImage image = imageOf(LeadPicture(ratio));
    const int middle = image.height() / 2;
    for (int x = 0; x < image.width(); ++x) {
        QVERIFY2(qAlpha(image.pixel(x, middle)) == 255, qPrintable(QString::number(x)));
        QCOMPARE(qAlpha(image.pixel(x, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(x, image.height() - 1)), 0);
    }

    // Every column holds the same wire: one opaque run, centred, and shaded across its thickness.
    int firstRow = -1;
    int lastRow = -1;
    QSet<QRgb> shades;
    for (int y = 0; y < image.height(); ++y) {
        if (qAlpha(image.pixel(0, y)) == 0) continue;
        if (firstRow < 0) firstRow = y;
        lastRow = y;
        shades.insert(image.pixel(0, y));
        for (int x = 1; x < image.width(); ++x) QCOMPARE(image.pixel(x, y), image.pixel(0, y));
    }
    QCOMPARE(opaquePixelCount(image), (lastRow - firstRow + 1) * image.width());
    QCOMPARE(firstRow + lastRow + 1, image.height());
    QVERIFY2(lastRow - firstRow + 1 >= qRound(2 * ratio), "the wire is thicker than a hair");
    QVERIFY2(shades.size() >= 2, "the wire is shaded, not one flat grey");
}

void PicturesTest::menuPictureHasItsSizeAtOneAndTwoTimes_data() {
    QTest::addColumn<QIcon>("icon");
    QTest::addColumn<QSize>("size");
    for (const auto& [name, icon] : MenuPictures()) {
        QTest::newRow(name.constData())
            << icon << (name == "resistorTypeMenu" ? QSize(16, 4) : QSize(16, 16));
    }
}

void PicturesTest::menuPictureHasItsSizeAtOneAndTwoTimes() {
    QFETCH(QIcon, icon);
    QFETCH(QSize, size);
    QVERIFY(!icon.isNull());
    QVERIFY2(icon.availableSizes().contains(size), "drawn at 1x");
    QVERIFY2(icon.availableSizes().contains(size * 2), "drawn at 2x, not scaled up");
    for (const qreal ratio : {1.0, 2.0}) {
        const QPixmap pixmap = icon.pixmap(size, ratio);
        QCOMPARE(pixmap.size(), size * ratio);
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        const QImage image = imageOf(pixmap);
        QVERIFY2(opaquePixelCount(image) > image.width() * image.height() / 10,
                 "the picture is drawn, not blank");
    }
}

// Catches an item wired to another item's drawing.
void PicturesTest::menuPicturesAreAllDifferent() {
    QHash<QByteArray, QByteArray> drawnBy;
    for (const auto& [name, icon] : MenuPictures()) {
        const QImage image = imageOf(icon.pixmap(QSize(16, 16), 1.0));
        const QByteArray pixels(reinterpret_cast<const char*>(image.constBits()),
                                image.sizeInBytes());
        QVERIFY2(!drawnBy.contains(pixels),
                 qPrintable(name + " looks like " + drawnBy.value(pixels)));
        drawnBy.insert(pixels, name);
    }
}

// The window, the task switcher and the tray ask for different sizes; each must be drawn for its
// size rather than scaled from another.
void PicturesTest::programIconOffersEveryIconSize() {
    const QIcon icon = ProgramIcon();
    QVERIFY(!icon.isNull());
    for (const int extent : {16, 22, 32, 48, 64, 128, 256}) {
        const QSize size(extent, extent);
        QVERIFY2(icon.availableSizes().contains(size), qPrintable(QString::number(extent)));
        const QImage image = imageOf(icon.pixmap(size, 1.0));
        QCOMPARE(image.size(), size);
        QVERIFY2(opaquePixelCount(image) > extent * extent / 2, "the icon fills its square");
    }
}

QTEST_MAIN(PicturesTest)

#include "pictures_test.moc"
