// The main window on the offscreen platform: start state, band handling, resistor types, the
// copy command, settings at close and the application-wide error handler.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>
#include <vector>

#include "core/i18n/localized_constants.h"
#include "gui/bands/drum_selector.h"
#include "gui/main_window/main_window.h"
#include "gui/main_window/main_window_fixture.h"
#include "gui/pictures/lead_image.h"
#include "gui/shell/messages.h"

using namespace zorvant;

class MainWindowTest : public QObject, public MainWindowFixture {
    Q_OBJECT

private:
    void placedOver(DrumSelector* band) {
        QCOMPARE(colourNameLabel()->x(),
                 band->x() + band->width() / 2 - colourNameLabel()->width() / 2);
        QVERIFY(colourNameLabel()->isVisible());
    }

private slots:
    void init() { setUpWindowTest(); }
    void cleanup() {
        tearDownWindowTest();
        LocalizedConstants::resetToDefaults();
    }

    void startStateAfterTheGuardGlide() {
        createForm();
        QCOMPARE(form_->pos(), QPoint(0, 0));
        QCOMPARE(form_->resistor().bandCount(), 4);
        // The two leading digits start at 0: the second glides on to 1 at once.
        QCOMPARE(drum(Band::SecondDigit)->SelectedValue(), 1.0);
        QCOMPARE(readoutLabel()->text(), QString::fromUtf8("0,01 Ohm ± %1 "));
        QTRY_COMPARE(colourNameLabel()->text(), QStringLiteral("K.Rengi"));
        QCOMPARE(drum(Band::FirstDigit)->SelectedValue(), 0.0);
        QCOMPARE(drum(Band::Multiplier)->SelectedValue(), -2.0);
        QCOMPARE(drum(Band::Tolerance)->position(), 0);
        placedOver(drum(Band::SecondDigit));
        const std::array<QString, 6> names{QStringLiteral("Siyah"),    QStringLiteral("K.Rengi"),
                                           QString::fromUtf8("Gümüş"), QStringLiteral("K.Rengi"),
                                           QStringLiteral("K.Rengi"),  QStringLiteral("K.Rengi")};
        for (Band band : kAllBands)
            QCOMPARE(form_->resistor().colourName(band), names[BandIndex(band)]);
        QVERIFY(drum(Band::FirstDigit)->isVisible());
        QVERIFY(!drum(Band::ThirdDigit)->isVisible());
        QVERIFY(!drum(Band::TempCo)->isVisible());
        QVERIFY(messages_.empty());
    }

    void leadingDigitsAreNeverBothZero() {
        createForm();
        QTRY_COMPARE(colourNameLabel()->text(), QStringLiteral("K.Rengi"));
        // Second digit to 0 while the first is 0: named black for the moment, glides on to 1.
        drum(Band::SecondDigit)->RollTo(false, 4, 0);
        QCOMPARE(colourNameLabel()->text(), QStringLiteral("Siyah"));
        QCOMPARE(drum(Band::SecondDigit)->SelectedValue(), 1.0);
        QCOMPARE(readoutLabel()->text(), QString::fromUtf8("0,01 Ohm ± %1 "));
        QTRY_COMPARE(colourNameLabel()->text(), QStringLiteral("K.Rengi"));

        // Either digit may be 0 while the other is not.
        drum(Band::FirstDigit)->RollTo(false, 4, 3);
        drum(Band::SecondDigit)->RollTo(false, 4, 0);
        QCOMPARE(drum(Band::SecondDigit)->SelectedValue(), 0.0);
        QCOMPARE(readoutLabel()->text(), QString::fromUtf8("0,3 Ohm ± %1 "));
        // Now the first to 0 while the second is 0: the first glides on to 1.
        drum(Band::FirstDigit)->RollTo(false, 4, 0);
        QCOMPARE(drum(Band::FirstDigit)->SelectedValue(), 1.0);
        QCOMPARE(readoutLabel()->text(), QString::fromUtf8("0,1 Ohm ± %1 "));
        QTRY_COMPARE(colourNameLabel()->text(), QStringLiteral("K.Rengi"));
        placedOver(drum(Band::FirstDigit));
    }

    void bandsPaintAndNameThemselves_data() {
        QTest::addColumn<int>("band");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("multiplier red") << 2 << 2.0 << "Kırmızı"
                                        << "Kırmızı, ×100";
        QTest::newRow("multiplier gold") << 2 << -1.0 << "Altın"
                                         << "Altın, ×0,1";
        QTest::newRow("tolerance none") << 3 << 8.0 << "Renksiz"
                                        << "Renksiz, ±%20";
        QTest::newRow("first digit white") << 0 << 9.0 << "Beyaz"
                                           << "Beyaz, 9";
        QTest::newRow("third digit black") << 4 << 0.0 << "Siyah"
                                           << "Siyah, 0";
        QTest::newRow("temperature yellow") << 5 << 3.0 << "Sarı"
                                            << "Sarı, 25 ppm";
    }
    void bandsPaintAndNameThemselves() {
        QFETCH(int, band);
        QFETCH(double, value);
        QFETCH(QString, name);
        QFETCH(QString, spoken);
        createForm();
        DrumSelector* selector = drum(kAllBands[band]);
        selector->RollTo(false, 4, value);
        QCOMPARE(colourNameLabel()->text(), name);
        QCOMPARE(form_->resistor().colourName(kAllBands[band]), name);
        // Heard as the band's colour and meaning, then the readout.
        QCOMPARE(selector->spokenText(), spoken + u'\n' + readoutLabel()->text());
        placedOver(selector);
    }

    // Pointing at a band gives it the keyboard: the first click in its bottom zone then steps it.
    void aBandPointedAtStepsOnTheFirstClick() {
        createForm();
        QTRY_COMPARE(colourNameLabel()->text(),
                     QStringLiteral("K.Rengi"));  // the start glide ended
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QWindow* window = form_->windowHandle();
        DrumSelector* multiplier = drum(Band::Multiplier);
        const QPoint bottomZone(multiplier->x() + 20, multiplier->y() + multiplier->height() - 5);

        QTest::mouseMove(window, QPoint(5, 150));  // below the bands, then onto one
        QTest::mouseMove(window, bottomZone);
        QTRY_VERIFY(multiplier->hasFocus());
        QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, bottomZone);

        QCOMPARE(multiplier->SelectedValue(), -1.0);
        QCOMPARE(readoutLabel()->text(), QString::fromUtf8("0,1 Ohm ± %1 "));
    }

    // A report the colour code has no colour for (no selector range gives one), arriving while
    // the drum reads a target beyond its end: the band keeps its paint and name, and the label
    // and the readout still follow the band.
    void aValueWithoutColourStillPlacesTheLabelAndRefreshesTheReadout() {
        createForm();
        QTRY_COMPARE(colourNameLabel()->text(), QStringLiteral("K.Rengi"));
        DrumSelector* multiplier = drum(Band::Multiplier);
        multiplier->RollTo(false, 4, 2);
        QCOMPARE(colourNameLabel()->text(), QString::fromUtf8("Kırmızı"));
        const QRgb paintBefore = multiplier->grab().toImage().pixel(3, 28);
        colourNameLabel()->move(0, colourNameLabel()->y());
        readoutLabel()->setText(QStringLiteral("stale"));

        multiplier->RollTo(true, 4, 12);                       // reads 12 until the glide ends on 9
        emit multiplier->OnSelectedValueChanged(0, 14, 12.0);  // ×10^12: no colour

        QCOMPARE(colourNameLabel()->text(), QString::fromUtf8("Kırmızı"));
        QCOMPARE(form_->resistor().colourName(Band::Multiplier), QString::fromUtf8("Kırmızı"));
        QCOMPARE(multiplier->grab().toImage().pixel(3, 28), paintBefore);
        placedOver(multiplier);
        QCOMPARE(readoutLabel()->text(), QString::fromUtf8("1000000000000  ± %1 "));
        QVERIFY(messages_.empty());
        QTRY_COMPARE(colourNameLabel()->text(), QStringLiteral("Beyaz"));  // the glide's own report
    }

    // A colour name from a language file is shown as it is written, tags included.
    void colourNamesAreShownAsPlainText() {
        createForm();
        const QString tagged = QStringLiteral("<b>Rosso</b>");
        LocalizedConstants::setCurrentText("SRenk3", tagged);
        drum(Band::Multiplier)->RollTo(false, 4, 2);
        QCOMPARE(colourNameLabel()->text(), tagged);
        // Read as rich text the tags would vanish and the label would be narrower.
        QVERIFY(colourNameLabel()->width() >=
                colourNameLabel()->fontMetrics().horizontalAdvance(tagged));
        placedOver(drum(Band::Multiplier));
    }

    void readoutFollowsTheBands() {
        createForm();
        drum(Band::FirstDigit)->RollTo(false, 4, 4);
        drum(Band::SecondDigit)->RollTo(false, 4, 7);
        drum(Band::Multiplier)->RollTo(false, 4, 2);
        drum(Band::Tolerance)->RollTo(false, 4, 6);
        QCOMPARE(readoutLabel()->text(), QString::fromUtf8("4,7 KOhm ± %5 "));
    }

    void resistorTypesLayOutTheBands_data() {
        QTest::addColumn<QString>("typeItem");
        QTest::addColumn<QList<int>>("lefts");  // by band, in the order of kAllBands; -1 hidden
        QTest::addColumn<int>("leadLeft");
        QTest::addColumn<QString>("expectedReadout");
        QTest::newRow("5 bands") << "fiveBandsItem" << QList<int>{29, 75, 165, 210, 120, -1} << 274
                                 << "0,11 Ohm ± %1 ";
        QTest::newRow("6 bands") << "sixBandsItem" << QList<int>{29, 75, 165, 210, 120, 292} << 356
                                 << "0,11 Ohm ± %1 (100 ppm)";
        QTest::newRow("4 bands") << "fourBandsItem" << QList<int>{29, 75, 120, 165, -1, -1} << 230
                                 << "0,01 Ohm ± %1 ";
    }
    void resistorTypesLayOutTheBands() {
        QFETCH(QString, typeItem);
        QFETCH(QList<int>, lefts);
        QFETCH(int, leadLeft);
        QFETCH(QString, expectedReadout);
        createForm();
        // The start layout stands until the first type command.
        QCOMPARE(drum(Band::Multiplier)->x(), 121);
        QCOMPARE(drum(Band::Tolerance)->x(), 166);
        QCOMPARE(part<LeadImage>("rightLead")->x(), 224);

        QAction* action = form_->findChild<QAction*>(typeItem);
        QVERIFY(action);
        action->trigger();
        QVERIFY(action->isChecked());
        for (int i = 0; i < 6; ++i) {
            DrumSelector* band = drum(kAllBands[i]);
            QCOMPARE(band->isVisible(), lefts[i] >= 0);
            if (lefts[i] >= 0) QCOMPARE(band->x(), lefts[i]);
        }
        QCOMPARE(part<LeadImage>("rightLead")->x(), leadLeft);
        QCOMPARE(readoutLabel()->text(), expectedReadout);
        QCOMPARE(form_->resistor().bandCount(), 4 + int(lefts[4] >= 0) + int(lefts[5] >= 0));
        placedOver(drum(Band::FirstDigit));
        QCOMPARE(colourNameLabel()->text(), form_->resistor().colourName(Band::FirstDigit));
    }

    void hiddenBandsKeepTheirValues() {
        createForm();
        typeItem(6)->trigger();
        drum(Band::ThirdDigit)->RollTo(false, 4, 7);
        drum(Band::TempCo)->RollTo(false, 4, 2);
        typeItem(4)->trigger();
        QVERIFY(!typeItem(6)->isChecked());
        typeItem(6)->trigger();
        QCOMPARE(drum(Band::ThirdDigit)->SelectedValue(), 7.0);
        QCOMPARE(drum(Band::TempCo)->position(), 2);
        QVERIFY(readoutLabel()->text().endsWith(QStringLiteral("(15 ppm)")));
    }

    void copyPutsTheShownLineOnTheClipboard() {
        createForm();
        drum(Band::Multiplier)->RollTo(false, 4, 4);
        QGuiApplication::clipboard()->clear();
        item("copyItem")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("10 KOhm ± %1 "));
        QCOMPARE(QGuiApplication::clipboard()->text(), readoutLabel()->text());
    }

    void popupMenuHoldsEveryItemInOrder() {
        createForm();
        QStringList seen;
        for (QAction* action : popupMenu()->actions()) {
            seen << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (!action->isSeparator())
                QVERIFY2(!action->icon().isNull(), qPrintable(action->text()));
        }
        const QStringList expected =
            QString::fromUtf8(
                "Direnç Türü|Direnç Değeri Gir|Pano'ya Yapıştır|Panodan Değer Al|-|Dil|Yardım|"
                "Sürüm Kontrol|Hakkında|-|Çıkış")
                .split('|');
        QCOMPARE(seen, expected);
        QStringList types;
        for (QAction* action : part<QMenu>("resistorTypeMenu")->actions()) types << action->text();
        QCOMPARE(types, (QStringList{"4 Renkli", "5 Renkli", "6 Renkli"}));
        QVERIFY(typeItem(4)->isChecked());
        QCOMPARE(drum(Band::Tolerance)->contextMenuPolicy(), Qt::CustomContextMenu);
    }

    // The keyboard's ways to the menu open it over the focused band; F10 alone does not.
    void shiftF10OpensTheMenuOverTheFocusedBand_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        // "by the window": as a real key press comes, to the window, which hands it to the band.
        QTest::addColumn<bool>("byTheWindow");
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true << false;
        QTest::newRow("Shift+F10 by the window")
            << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true << true;
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << false << false;
        QTest::newRow("Ctrl+Shift+F10")
            << int(Qt::Key_F10) << int(Qt::ShiftModifier | Qt::ControlModifier) << false << false;
    }
    void shiftF10OpensTheMenuOverTheFocusedBand() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        QFETCH(bool, byTheWindow);
        createForm();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        DrumSelector* band = drum(Band::Tolerance);
        band->setFocus(Qt::TabFocusReason);
        if (byTheWindow) {
            form_->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(form_.get()));
            QTest::keyClick(form_->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        } else {
            QTest::keyClick(band, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        }
        if (!opens) {
            QTest::qWait(100);
            QVERIFY(!popupMenu()->isVisible());
            return;
        }
        QTRY_VERIFY(popupMenu()->isVisible());
        QCOMPARE(popupMenu()->pos(), band->mapToGlobal(band->rect().center()));
        popupMenu()->close();
    }

    void storedPositionIsRestored() {
        createForm("Sol=-300\nUst=0x78\n");
        QCOMPARE(form_->pos(), QPoint(-300, 120));
    }

    // Stored off every screen (another monitor layout, "Ust=$FFFF"): the window opens on the
    // screen, as near as it can to where it was stored.
    void aPositionOffTheScreenIsBroughtOntoIt() {
        createForm("Sol=5000\nUst=$FFFF\n");
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        QCOMPARE(form_->pos(), QPoint(screen.right() + 1 - 421, screen.bottom() + 1 - 183));
    }

    void exitWritesTheSettings() {
        createForm("Guncelle=FALSE\n");
        form_->move(140, 90);
        item("exitItem")->trigger();
        // Whole lines: "Sol=1400" or "XSol=140" must not pass for "Sol=140".
        const QStringList lines = settingsText().split(u'\n');
        for (const char* line : {"Surum=2.1", "SonGncl=01.02.2009", "Dil=1055", "Sol=140", "Ust=90",
                                 "Guncelle=FALSE"}) {
            QVERIFY2(lines.contains(QLatin1String(line)), line);
        }
        QVERIFY(messages_.empty());
    }

    void aFailedWriteIsShownByTheApplicationHandler() {
        // The settings folder cannot be created: a regular file stands where it would be.
        QFile blocker(configHome_->filePath("Velmora"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        createForm();
        item("exitItem")->trigger();
        QCOMPARE(messages_.size(), std::size_t(1));
        const ShownMessage& shown = messages_.front();
        QCOMPARE(shown.caption, kApplicationTitle);
        QCOMPARE(shown.flags, MB_ICONERROR | MB_SETFOREGROUND);
        QVERIFY2(shown.text.contains(QStringLiteral("s2.1.ini")), qPrintable(shown.text));
    }

    void withoutATrayTheWindowIsNeverHidden() {
        QVERIFY(!QSystemTrayIcon::isSystemTrayAvailable());  // nothing hosts one here
        createForm();
        form_->toggleFromTray();
        QVERIFY(form_->isVisible());
    }

    void appMessagesAreTitledWithTheCaption() {
        createForm();
        ShowAppMessage(form_.get(), QStringLiteral("Merhaba"));
        QCOMPARE(messages_.size(), std::size_t(1));
        QCOMPARE(messages_.front().caption, QStringLiteral("Zorvant 2.0 - Velmora"));
        QCOMPARE(messages_.front().flags, MB_OK | MB_SETFOREGROUND);
    }
};

QTEST_MAIN(MainWindowTest)

#include "main_window_test.moc"
