// The about window's paragraph in its box on the product picture: in every shipped language it
// fits whole (at 11 pixels, smaller for a longer text, never below 9), and no line is cut; a text
// that still does not fit ends in an ellipsis instead of running out of the box.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "core/i18n/language_file.h"
#include "core/i18n/localized_constants.h"
#include "gui/pictures/about_pictures.h"

using namespace zorvant;

namespace {

const QString kEllipsis = QString(QChar(0x2026));

// The smallest rectangle holding every pixel the paragraph drew, drawn unclipped with a margin
// around its box; in the box's coordinates.
QRect InkOf(const FittedParagraph& paragraph) {
    const int margin = 40;
    QImage image(ProductParagraphBox.size() + QSize(2 * margin, 2 * margin),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setPen(Qt::black);
        DrawFittedParagraph(painter, paragraph, QPointF(margin, margin));
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) != 0) ink |= QRect(x - margin, y - margin, 1, 1);
        }
    }
    return ink;
}

// The words of a text, whatever the lines it was broken into.
QStringList WordsOf(const QString& text) {
    return text.simplified().split(u' ', Qt::SkipEmptyParts);
}

QString Joined(const FittedParagraph& paragraph) {
    QString joined;
    for (const FittedParagraph::Line& line : paragraph.lines) joined += line.text + u' ';
    return joined;
}

}  // namespace

class AboutParagraphTest : public QObject {
    Q_OBJECT

private slots:
    void fitsWholeInEveryShippedLanguage_data() {
        QTest::addColumn<QString>("paragraph");
        QTest::addColumn<int>("pixels");
        QTest::newRow("Turkish") << LookupConstant(Constant::AboutParagraph) << 11;
        const QDir shipped(QStringLiteral(ZORVANT_SHIPPED_LANGUAGES));
        const QStringList files = shipped.entryList({QStringLiteral("*.lng")}, QDir::Files);
        QCOMPARE(files.size(), 5);
        for (const QString& file : files) {
            const Translations translations = ReadLanguageFile(shipped.filePath(file), false);
            const QString* paragraph = translations.constant(u"HakkindaMetin");
            QVERIFY2(paragraph != nullptr, qPrintable(file));
            // The size it takes is the fitting's to choose; -1: any size from 9 to 11.
            QTest::newRow(qPrintable(file)) << *paragraph << -1;
        }
    }
    void fitsWholeInEveryShippedLanguage() {
        QFETCH(QString, paragraph);
        QFETCH(int, pixels);
        const FittedParagraph fitted = ProductParagraph(paragraph);
        QVERIFY(fitted.complete);
        if (pixels > 0) QCOMPARE(fitted.font.pixelSize(), pixels);
        QVERIFY(fitted.font.pixelSize() >= ProductParagraphSmallestPixels);
        QVERIFY(fitted.font.pixelSize() <= ProductParagraphPixels);
        // Every word is drawn, none broken, and all of them inside the box.
        QCOMPARE(WordsOf(Joined(fitted)), WordsOf(paragraph));
        const QRect ink = InkOf(fitted);
        QVERIFY2(QRect(QPoint(), ProductParagraphBox.size()).contains(ink),
                 qPrintable(QStringLiteral("ink at %1,%2 %3x%4")
                                .arg(ink.x())
                                .arg(ink.y())
                                .arg(ink.width())
                                .arg(ink.height())));
        // At least two lines: the box is not left mostly empty by a text that lost its spaces.
        QVERIFY(fitted.lines.size() >= 2);
    }

    // Texts of other lengths, as another language file may bring them: each is drawn at the
    // largest size at which it fits whole, down to 9 pixels; at 9 pixels what does not fit is
    // left out after an ellipsis.
    void aLongerTextShrinksThenWrapsThenEndsInAnEllipsis_data() {
        QTest::addColumn<QString>("paragraph");
        QTest::addColumn<bool>("complete");
        const QString turkish = LookupConstant(Constant::AboutParagraph);
        QTest::newRow("one short line") << QStringLiteral("Zorvant") << true;
        QTest::newRow("a third longer")
            << turkish + u' ' + turkish.left(turkish.size() / 3) << true;
        QTest::newRow("three quarters longer")
            << turkish + u' ' + turkish.left(turkish.size() * 3 / 4) << true;
        QTest::newRow("three times as long") << turkish + u' ' + turkish + u' ' + turkish << false;
        // A language file's text of any length.
        QTest::newRow("a megabyte") << QString(1 << 20, u'x') << false;
        // One word wider than the box breaks where it must.
        QTest::newRow("one long word") << QString(120, u'W') << true;
    }
    void aLongerTextShrinksThenWrapsThenEndsInAnEllipsis() {
        QFETCH(QString, paragraph);
        QFETCH(bool, complete);
        const FittedParagraph fitted = ProductParagraph(paragraph);
        const int pixels = fitted.font.pixelSize();
        QCOMPARE(fitted.complete, complete);
        if (complete && pixels < ProductParagraphPixels) {
            // One pixel larger would not have fit.
            QVERIFY(!FitParagraph(paragraph, fitted.font, ProductParagraphBox.size(), pixels + 1,
                                  pixels + 1)
                         .complete);
        }
        if (!complete) QCOMPARE(pixels, ProductParagraphSmallestPixels);
        QVERIFY(!fitted.lines.empty());
        QCOMPARE(fitted.lines.back().text.endsWith(kEllipsis), !complete);
        QVERIFY(QRect(QPoint(), ProductParagraphBox.size()).contains(InkOf(fitted)));
    }

    // The rows above reach every size from 11 down to 9.
    void theLengthsAboveTakeEverySize() {
        const QString turkish = LookupConstant(Constant::AboutParagraph);
        QCOMPARE(ProductParagraph(turkish).font.pixelSize(), 11);
        QCOMPARE(
            ProductParagraph(turkish + u' ' + turkish.left(turkish.size() / 3)).font.pixelSize(),
            10);
        QCOMPARE(ProductParagraph(turkish + u' ' + turkish.left(turkish.size() * 3 / 4))
                     .font.pixelSize(),
                 9);
    }

    // A language file writes a line break as "\n": the paragraph breaks there.
    void aLineBreakStartsANewLine() {
        const FittedParagraph fitted =
            ProductParagraph(QStringLiteral("Zorvant\nVelmora, 2.0\n\nSon"));
        QStringList lines;
        for (const FittedParagraph::Line& line : fitted.lines) lines << line.text;
        QCOMPARE(lines, (QStringList{"Zorvant", "Velmora, 2.0", "", "Son"}));
        QVERIFY(fitted.lines[1].baseline > fitted.lines[0].baseline);
    }
};

QTEST_MAIN(AboutParagraphTest)

#include "about_paragraph_test.moc"
