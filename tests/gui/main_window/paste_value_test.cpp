// A value on the clipboard rolls the bands, from the menu item or with any of the platform's paste
// keys (Ctrl+V, Shift+Insert), as a typed value does: the readout follows the glides; a value, a
// tolerance or a coefficient the bands cannot show is refused with a message quoting the text and
// moves nothing; an empty or non-text clipboard does nothing.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <array>

#include "core/i18n/language_manager.h"
#include "gui/bands/drum_selector.h"
#include "gui/main_window/main_window.h"
#include "gui/main_window/main_window_fixture.h"

using namespace zorvant;

// Drives a real main window through its paste menu item and checks what the drums, the readout,
// the type menu and the collected messages show afterwards. Most tests first put the window on a
// known 4,7 KOhm, then fill the clipboard, trigger the item and compare. An accepted text arrives
// by glides, so its readout is awaited with QTRY_COMPARE; a refused or empty one is compared with
// a snapshot from bandValues(). The window, the messages and the active language are shared state
// that init() and cleanup() renew around every data row.
class PasteValueTest : public QObject, public MainWindowFixture {
    Q_OBJECT

private:
    // The value every band stands on (a glide's target at once).
    std::array<double, 6> bandValues() const {
        // Indexed by BandIndex, so two snapshots compare band by band, bands hidden at the current
        // band count included.
        std::array<double, 6> values{};
        for (Band band : kAllBands) values[BandIndex(band)] = drum(band)->SelectedValue();
        return values;
    }

    // A new window, its start glide ended, on 4, 7, red, gold: 4,7 kΩ ± %5.
    void createFormOnFourPointSevenKilohms() {
        createForm();
        // The start glide moves the bands too, so the rolls below wait until this label shows its
        // resting text.
        QTRY_COMPARE(colourNameLabel()->text(), QStringLiteral("K.Rengi"));
        drum(Band::FirstDigit)->RollTo(false, 4, 4);
        drum(Band::SecondDigit)->RollTo(false, 4, 7);
        // The multiplier takes the power of ten: digits 4 and 7 with 2 give 47 × 10^2 = 4700 Ω.
        // The tolerance below takes a position instead, where 6 is gold.
        drum(Band::Multiplier)->RollTo(false, 4, 2);
        drum(Band::Tolerance)->RollTo(false, 4, 6);
        // Compared without waiting, since these rolls take effect at once. The trailing space
        // belongs to the readout's text when no coefficient follows.
        QCOMPARE(readoutLabel()->text(), QString::fromUtf8("4,7 KOhm ± %5 "));
    }

private slots:
    void init() { setUpWindowTest(); }
    void cleanup() {
        // The language manager outlives the window; a language left switched would make the next
        // test's Turkish messages fail.
        TheLanguageManager().SetActiveLanguage(kDefaultLanguage);
        tearDownWindowTest();
    }

    void aPastedValueRollsTheBands_data() {
        QTest::addColumn<int>("bandCount");  // of the resistor pasted into
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("readout");
        // The paste may change the resistor's type: a third significant digit needs five bands, a
        // coefficient needs six.
        QTest::addColumn<int>("bandCountAfter");
        // The tolerance band keeps its %5 when the text gives none.
        QTest::newRow("letter code") << 4 << "1M5"
                                     << "1,5 MOhm ± %5 " << 4;
        // F is the letter code for 1 %, so the gold band must move as well; R stands for the
        // decimal point.
        QTest::newRow("letter code with tolerance") << 4 << "4R7F"
                                                    << "4,7 Ohm ± %1 " << 4;
        QTest::newRow("SI with tolerance") << 4 << "470 ohms ±2%"
                                           << "470 Ohm ± %2 " << 4;
        QTest::newRow("below one ohm") << 4 << "0.22 Ohm"
                                       << "0,22 Ohm ± %5 " << 4;
        // Text in the readout's own form, percent sign first, must read back to the same line. Its
        // coefficient brings the sixth band.
        QTest::newRow("the readout's own line") << 4 << "411 GOhm ± %20 (100 ppm)"
                                                << "411 GOhm ± %20 (100 ppm)" << 6;
        // 1,05 k is 105 × 10^1, one digit more than four bands hold, so a fifth appears.
        QTest::newRow("three digits on four bands") << 4 << "1.05k"
                                                    << "1,05 KOhm ± %5 " << 5;
        // The count can also drop: four bands show 0,01 as the digits 0, 1 with 10^-2.
        QTest::newRow("0,01 ohm on five bands") << 5 << "0,01"
                                                << "0,01 Ohm ± %5 " << 4;
        QTest::newRow("coefficient on six bands") << 6 << "2K2G 50 ppm"
                                                  << "2,2 KOhm ± %2 (50 ppm)" << 6;
        QTest::newRow("coefficient switches to six") << 4 << "4,75 kΩ 1% 15ppm"
                                                     << "4,75 KOhm ± %1 (15 ppm)" << 6;
        // Two digits alone would fit four bands; the coefficient forces six, where the value
        // becomes 100 × 10^2.
        QTest::newRow("two digits and a coefficient switch to six") << 4 << "10k 50ppm"
                                                                    << "10 KOhm ± %5 (50 ppm)" << 6;
        QTest::newRow("the six-band line on five bands") << 5 << "4,7 KOhm ± %1 (25 ppm)"
                                                         << "4,7 KOhm ± %1 (25 ppm)" << 6;
        // Only the value and the tolerance count here; the 1/4 of the wattage must not be taken
        // for a second resistance.
        QTest::newRow("a distributor's line") << 4 << "RES 4.7K OHM 1% 1/4W AXIAL"
                                              << "4,7 KOhm ± %1 " << 4;
        // An invisible zero-width space and 250 line breaks after the value must not spoil the
        // reading.
        QTest::newRow("a spreadsheet's cell")
            << 4 << QStringLiteral("2K2\u200B") + QString(250, u'\n') << "2,2 KOhm ± %5 " << 4;
    }
    void aPastedValueRollsTheBands() {
        QFETCH(int, bandCount);
        QFETCH(QString, clipboard);
        QFETCH(QString, readout);
        QFETCH(int, bandCountAfter);
        createFormOnFourPointSevenKilohms();
        if (bandCount != 4) typeItem(bandCount)->trigger();
        // Taken after the type switch, which may itself change the readout.
        const QString before = readoutLabel()->text();

        QGuiApplication::clipboard()->setText(clipboard);
        item("pasteItem")->trigger();
        // The bands glide there, as after the value entry: the readout follows their arrival.
        if (bandCountAfter == bandCount) QCOMPARE(readoutLabel()->text(), before);
        // Retries while the event loop runs, because the final text appears only once the glides
        // have arrived.
        QTRY_COMPARE(readoutLabel()->text(), readout);
        // The resistor, the ticked type item and the visible drums must agree on the band count:
        // the third digit shows at five and six, the coefficient at six only.
        QCOMPARE(form_->resistor().bandCount(), bandCountAfter);
        QVERIFY(typeItem(bandCountAfter)->isChecked());
        QCOMPARE(drum(Band::ThirdDigit)->isVisible(), bandCountAfter > 4);
        QCOMPARE(drum(Band::TempCo)->isVisible(), bandCountAfter == 6);
        QVERIFY(messages_.empty());
        // Pasting reads the clipboard and leaves its text as it was.
        QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    }

    // The leading-digit rule holds on the way: from 0,1 (0, 1) to 10 (1, 0) neither glide ends on
    // two zeros, so no band steps on past its target.
    void theLeadingDigitsTradePlacesWithoutASideStep() {
        createForm();
        drum(Band::SecondDigit)->RollTo(false, 4, 1);
        // With the first digit still on its opening 0, the bands read 01 × 10^-1 = 0,1. The wait
        // below also covers the start glide.
        drum(Band::Multiplier)->RollTo(false, 4, -1);
        QTRY_COMPARE(readoutLabel()->text(), QString::fromUtf8("0,1 Ohm ± %1 "));
        // The spies are attached after the setup rolls, so they count just the changes the paste
        // causes: one per digit, 0 to 1 and 1 to 0. A side step would add another.
        QSignalSpy first(drum(Band::FirstDigit), &DrumSelector::OnSelectedValueChanged);
        QSignalSpy second(drum(Band::SecondDigit), &DrumSelector::OnSelectedValueChanged);
        QGuiApplication::clipboard()->setText(QStringLiteral("10R"));
        item("pasteItem")->trigger();
        QTRY_COMPARE(first.count(), 1);
        QTRY_COMPARE(second.count(), 1);
        QCOMPARE(readoutLabel()->text(), QString::fromUtf8("10 Ohm ± %1 "));
        QCOMPARE(drum(Band::FirstDigit)->SelectedValue(), 1.0);
        QCOMPARE(drum(Band::SecondDigit)->SelectedValue(), 0.0);
    }

    void everyPasteKeyPastes_data() {
        QTest::addColumn<QKeySequence>("key");
        // The rows come from the platform's own bindings, so their number and names vary with it.
        for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Paste)) {
            QTest::newRow(key.toString().toUtf8().constData()) << key;
        }
    }
    void everyPasteKeyPastes() {
        QFETCH(QKeySequence, key);
        createForm();
        // Qt matches a window's shortcuts only while that window is active, hence the activation
        // and the wait before the key is sent.
        QApplication::setActiveWindow(form_.get());
        drum(Band::SecondDigit)->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        // J means 5 %, which differs from the %1 a new window opens on, so the tolerance also
        // proves that the paste happened.
        QGuiApplication::clipboard()->setText(QStringLiteral("4K7J"));
        QTest::keySequence(drum(Band::SecondDigit), key);
        QTRY_COMPARE(readoutLabel()->text(), QString::fromUtf8("4,7 KOhm ± %5 "));
        QVERIFY(messages_.empty());
    }

    // The platform's paste keys, Shift+Insert among them, all belong to the item.
    void theItemTakesEveryPasteKey() {
        createForm();
        QCOMPARE(item("pasteItem")->shortcuts(), QKeySequence::keyBindings(QKeySequence::Paste));
        QVERIFY(item("pasteItem")->shortcuts().contains(QKeySequence(Qt::SHIFT | Qt::Key_Insert)));
        QVERIFY(item("pasteItem")->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_V)));
    }

    void aRefusedTextIsQuotedAndMovesNothing_data() {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("message");
        QTest::newRow("not a value") << "Hello"
                                     << "Panodaki metin bir direnç değeri değil: \"Hello\"";
        // 4701 needs four significant digits and the bands have at most three; the value is
        // refused, not rounded to 4,70 k.
        QTest::newRow("four significant digits")
            << "4.701k"
            << "Bantlar bu değeri tam olarak gösteremez: \"4.701k\"";
        QTest::newRow("above 999 G") << "1 TΩ"
                                     << "Okunan değer 1 TΩ; bantlar 0,01 Ω ile 999 GΩ arasındaki "
                                        "değerleri gösterir: \"1 TΩ\"";
        // R005 is 0,005 Ω, which the message gives as 5 mΩ, half the smallest value the bands
        // show.
        QTest::newRow("below 0,01") << "R005"
                                    << "Okunan değer 5 mΩ; bantlar 0,01 Ω ile 999 GΩ arasındaki "
                                       "değerleri gösterir: \"R005\"";
        // The 4K7 alone could be shown, but one part that cannot be shown refuses the whole text.
        QTest::newRow("a tolerance no band has") << "4K7 3%"
                                                 << "Tolerans bandında 3% yok: \"4K7 3%\"";
        QTest::newRow("a coefficient no band has")
            << "4K7 200 ppm"
            << "Sıcaklık katsayısı bandında 200 ppm yok: \"4K7 200 ppm\"";
        QTest::newRow("two values") << "10k 4k7"
                                    << "Panodaki metinde birden çok direnç değeri var: \"10k 4k7\"";
        // As a decimal comma this is 1 Ω, as a thousands separator 1 kΩ; the user is asked instead
        // of one reading being picked.
        QTest::newRow("ambiguous thousands") << "1,000"
                                             << "Ayırıcı belirsiz: 1 Ω ya da 1 kΩ? \"1,000\"";
        // Case matters: a small m is milli, so this is 2,2 mΩ, while the capital in 1M5 means
        // mega.
        QTest::newRow("milli") << "2m2"
                               << "Okunan değer 2,2 mΩ; bantlar 0,01 Ω ile 999 GΩ arasındaki "
                                  "değerleri gösterir: \"2m2\"";
        // On one line, cut at 40 characters.
        QTest::newRow("long, on two lines")
            << "Resistor 4K7 J\nsee the parts list, page 12, line 30"
            << "Panodaki metin bir direnç değeri değil: \"Resistor 4K7 J see the parts list, page "
               "…\"";
    }
    void aRefusedTextIsQuotedAndMovesNothing() {
        QFETCH(QString, clipboard);
        QFETCH(QString, message);
        createFormOnFourPointSevenKilohms();
        const std::array<double, 6> before = bandValues();
        QGuiApplication::clipboard()->setText(clipboard);
        item("pasteItem")->trigger();
        // Checked first, as the lines below index messages_[0].
        QCOMPARE(messages_.size(), std::size_t(1));
        // The numbers of the range keep their unit on their line.
        QCOMPARE(QString(messages_[0].text).replace(u'\u00A0', u' '), message);
        QCOMPARE(messages_[0].caption, form_->caption());
        // Since bandValues() gives a glide's target at once, even a glide that has only just
        // started would show here.
        QCOMPARE(bandValues(), before);
        QCOMPARE(readoutLabel()->text(), QString::fromUtf8("4,7 KOhm ± %5 "));
    }

    void theCaptionAndTheRefusalSpeakTheActiveLanguage() {
        createFormOnFourPointSevenKilohms();
        // Switched while the window is open, so the menu caption has to follow a live change. The
        // words turn English; the numbers keep their decimal comma, as in 0,01 Ω.
        TheLanguageManager().SetActiveLanguage(1033);
        QCOMPARE(item("pasteItem")->text(), QStringLiteral("Paste Value from Clipboard"));
        QGuiApplication::clipboard()->setText(QStringLiteral("10 TΩ"));
        item("pasteItem")->trigger();
        QCOMPARE(messages_.size(), std::size_t(1));
        QCOMPARE(QString(messages_[0].text).replace(u'\u00A0', u' '),
                 QStringLiteral(
                     "Read as 10 TΩ; the bands show values from 0,01 Ω to 999 GΩ: \"10 TΩ\""));
    }

    void nothingOnTheClipboardDoesNothing_data() {
        QTest::addColumn<int>("content");
        QTest::newRow("empty") << 0;
        QTest::newRow("blanks only") << 1;
        QTest::newRow("an image") << 2;
    }
    void nothingOnTheClipboardDoesNothing() {
        QFETCH(int, content);
        createFormOnFourPointSevenKilohms();
        const std::array<double, 6> before = bandValues();
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Every row starts from a cleared clipboard, which is already the whole of case 0; the
        // other two add their content.
        clipboard->clear();
        if (content == 1) clipboard->setText(QStringLiteral(" \t\n "));
        if (content == 2) {
            QImage image(8, 8, QImage::Format_RGB32);
            image.fill(Qt::red);
            clipboard->setImage(image);
            // Makes sure the image really reached the clipboard; without it this row would only
            // repeat the empty case.
            QVERIFY(clipboard->mimeData()->hasImage());
        }
        item("pasteItem")->trigger();
        // There is no change to wait for, so a fixed pause gives a late message or glide time to
        // appear.
        QTest::qWait(100);
        QVERIFY(messages_.empty());
        QCOMPARE(bandValues(), before);
        QCOMPARE(readoutLabel()->text(), QString::fromUtf8("4,7 KOhm ± %5 "));
    }
};

// Supplies main() with the application object the widgets need. The moc include that follows is
// required because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(PasteValueTest)

#include "paste_value_test.moc"
