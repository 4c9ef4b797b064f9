// What the readout means, shown on demand: the tooltip of the readout and of the bands with the
// reading from the other end, the readout's accessible description, and Ctrl+C copying the
// readout as the menu command does.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QLabel>
#include <QTest>
#include <QToolTip>

#include "core/i18n/language_manager.h"
#include "gui/bands/drum_selector.h"
#include "gui/main_window/main_window.h"
#include "gui/main_window/main_window_fixture.h"

using namespace zorvant;

class ReadoutDetailsTest : public QObject, public MainWindowFixture {
    Q_OBJECT

private:
    // The bands on 4, 7, red, gold: 4,7 kΩ ± %5.
    void showFourPointSevenKilohms() {
        drum(Band::FirstDigit)->RollTo(false, 4, 4);
        drum(Band::SecondDigit)->RollTo(false, 4, 7);
        drum(Band::Multiplier)->RollTo(false, 4, 2);
        drum(Band::Tolerance)->RollTo(false, 4, 6);
    }

    // The bands on brown, black, orange, red: 10 kΩ ± %2.
    void showTenKilohmsTwoPercent() {
        drum(Band::FirstDigit)->RollTo(false, 4, 1);
        drum(Band::SecondDigit)->RollTo(false, 4, 0);
        drum(Band::Multiplier)->RollTo(false, 4, 3);
        drum(Band::Tolerance)->RollTo(false, 4, 1);
    }

    // The tooltip the widget shows when the pointer rests on it, as plain lines.
    static QStringList tooltipOf(QWidget* widget) {
        QToolTip::hideText();
        const QPoint at(widget->width() / 2, widget->height() / 2);
        QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &event);
        QString html = QToolTip::text();
        html.replace(QStringLiteral("<br>"), QStringLiteral("\n")).replace(u'\u00A0', u' ');
        html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        return html.split(u'\n');
    }

private slots:
    void init() { setUpWindowTest(); }
    void cleanup() {
        TheLanguageManager().SetActiveLanguage(kDefaultLanguage);
        tearDownWindowTest();
    }

    void theReadoutAndEveryBandExplainTheValue() {
        createForm();
        showFourPointSevenKilohms();
        const QStringList expected{
            QStringLiteral("Değer: 4.700 Ω (4,7 kΩ)"),
            QStringLiteral("Tolerans aralığı: 4,465 kΩ … 4,935 kΩ"),
            QStringLiteral("E6 serisinde standart bir değer"),
            QStringLiteral("Öbür uçtan okunamaz: Altın birinci basamak olamaz")};
        QCOMPARE(tooltipOf(readoutLabel()), expected);
        QCOMPARE(tooltipOf(drum(Band::Multiplier)), expected);

        // Six bands add the temperature coefficient; the readout line itself is unchanged.
        typeItem(6)->trigger();
        drum(Band::ThirdDigit)->RollTo(false, 4, 5);
        drum(Band::Multiplier)->RollTo(false, 4, 1);
        QCOMPARE(readoutLabel()->text(), QString::fromUtf8("4,75 KOhm ± %5 (100 ppm)"));
        // Read from the other end, the tolerance's gold is the second digit.
        QCOMPARE(tooltipOf(drum(Band::TempCo)).mid(2),
                 (QStringList{QStringLiteral("±100 ppm/K: kelvin başına 0,475 Ω"),
                              QStringLiteral("E96 serisinde standart bir değer"),
                              QStringLiteral("Öbür uçtan okunamaz: Altın ikinci basamak olamaz")}));
    }

    // Brown, black, orange, red (10 kΩ ±2 %) read backwards: red, orange, black, brown, 23 Ω
    // ±1 %, which no series holds; so this end is the likely one. The bands' tooltip says it too.
    void theTooltipReadsTheBandsFromTheOtherEnd() {
        createForm();
        showTenKilohmsTwoPercent();
        QCOMPARE(readoutLabel()->text(), QString::fromUtf8("10 KOhm ± %2 "));
        const QStringList otherEnd{
            QStringLiteral("Öbür uçtan: 23 Ω ± %1, standart bir değer değil"),
            QStringLiteral("Yalnız bu okunuş standart bir değer: bantlar büyük olasılıkla bu "
                           "uçtan okunur")};
        QCOMPARE(tooltipOf(readoutLabel()).mid(3), otherEnd);
        QCOMPARE(tooltipOf(drum(Band::FirstDigit)).mid(3), otherEnd);

        // Rolled to its mirror image, red, orange, black, brown: the other end is the likely one.
        drum(Band::FirstDigit)->RollTo(false, 4, 2);
        drum(Band::SecondDigit)->RollTo(false, 4, 3);
        drum(Band::Multiplier)->RollTo(false, 4, 0);
        drum(Band::Tolerance)->RollTo(false, 4, 0);
        QCOMPARE(tooltipOf(readoutLabel()).mid(3),
                 (QStringList{QStringLiteral("Öbür uçtan: 10.000 Ω (10 kΩ) ± %2, E6 serisinde "
                                             "standart bir değer"),
                              QStringLiteral("Yalnız öbür uçtan okunuş standart bir değer: "
                                             "bantlar büyük olasılıkla öbür uçtan okunur")}));
    }

    // Only the bands' and the readout's: a widget of another window keeps its own.
    void otherWidgetsKeepTheirTooltips() {
        createForm();
        showFourPointSevenKilohms();
        QWidget other;
        other.setToolTip(QStringLiteral("Kendi ipucu"));
        other.resize(80, 30);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QCOMPARE(tooltipOf(&other), QStringList{QStringLiteral("Kendi ipucu")});
    }

    void theTooltipSpeaksTheActiveLanguage() {
        createForm();
        showFourPointSevenKilohms();
        TheLanguageManager().SetActiveLanguage(1033);
        drum(Band::SecondDigit)->RollTo(false, 4, 8);
        // English words, the user's (Turkish) number form.
        QCOMPARE(tooltipOf(readoutLabel()),
                 (QStringList{QStringLiteral("Value: 4.800 Ω (4,8 kΩ)"),
                              QStringLiteral("Tolerance range: 4,56 kΩ … 5,04 kΩ"),
                              QStringLiteral("Not a standard value. Nearest values: 4,7 kΩ and "
                                             "5,1 kΩ in E24, 4,75 kΩ and 4,87 kΩ in E96"),
                              QStringLiteral("Not readable from the other end: Gold cannot be "
                                             "the first digit")}));
    }

    void theDescriptionIsTheTooltipText() {
        createForm();
        showTenKilohmsTwoPercent();
        QAccessibleInterface* readout = QAccessible::queryAccessibleInterface(readoutLabel());
        QVERIFY(readout);
        QCOMPARE(readout->text(QAccessible::Name), readoutLabel()->text());
        const QStringList description =
            readout->text(QAccessible::Description).replace(u'\u00A0', u' ').split(u'\n');
        QCOMPARE(description, tooltipOf(readoutLabel()));
        QVERIFY2(
            description.contains(QStringLiteral("Öbür uçtan: 23 Ω ± %1, standart bir değer değil")),
            qPrintable(description.join(u'|')));
    }

    void controlCCopiesTheReadout() {
        createForm();
        showFourPointSevenKilohms();
        QCOMPARE(item("copyItem")->shortcut(), QKeySequence(QKeySequence::Copy));
        QApplication::setActiveWindow(form_.get());
        drum(Band::SecondDigit)->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(drum(Band::SecondDigit), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromUtf8("4,7 KOhm ± %5 "));
    }
};

QTEST_MAIN(ReadoutDetailsTest)

#include "readout_details_test.moc"
