// The value entry on the offscreen platform: the dialog's texts and controls, its refusals, and
// the bands rolling to an entered value until the readout shows it.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QValidator>
#include <functional>
#include <memory>
#include <vector>

#include "core/entry/entered_value.h"
#include "core/i18n/localized_constants.h"
#include "gui/bands/drum_selector.h"
#include "gui/entry/value_entry_dialog.h"
#include "gui/main_window/main_window.h"
#include "gui/main_window/main_window_fixture.h"
#include "gui/shell/messages.h"

using namespace zorvant;

namespace {

// Compared in full below, so these tests rely on the built-in Turkish texts being in force;
// cleanup() puts them back after each test.
const QString kEksik = QString::fromUtf8("Bir ya da daha fazla alanı boş bıraktınız.");

// Builds a tolerance as the list and the readout write it, percent sign first: Tol("5") is "± %5".
QString Tol(const char* number) {
    return QString::fromUtf8("± %") + QString::fromLatin1(number);
}

// Keeps the list's order, so a comparison with the constants checks positions as well as texts.
QStringList ItemsOf(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) items << list->itemText(i);
    return items;
}

// The constants are views, which need not end in a null character, so each is converted with its
// explicit length.
template <std::size_t N>
QStringList TextsOf(const std::array<std::u16string_view, N>& texts) {
    QStringList list;
    for (std::u16string_view t : texts) {
        list << QString::fromUtf16(t.data(), static_cast<qsizetype>(t.size()));
    }
    return list;
}

// What assistive technology calls the dialog and its three cells.
QStringList AccessibleNames(ValueEntryDialog* dialog) {
    QStringList names;
    // The four pointers have different classes, so the list's element type has to be spelled out;
    // the compiler could not deduce one. The order here is the order of the names the tests
    // expect: dialog, value, multiplier, tolerance.
    for (QWidget* part : std::initializer_list<QWidget*>{
             dialog, dialog->valueEditor(), dialog->multiplierList(), dialog->toleranceList()}) {
        names << QAccessible::queryAccessibleInterface(part)->text(QAccessible::Name);
    }
    return names;
}

// Selects by exact text, since "Ohm" is also the tail of "0 Ohm", "00 Ohm" and "KOhm". A failed
// check returns from this helper but not from its caller: the test is marked as failed and the
// list stays as it was, while the caller goes on.
void Pick(QComboBox* list, const QString& text) {
    const int index = list->findText(text, Qt::MatchExactly);
    QVERIFY2(index >= 0, qPrintable(text));
    list->setCurrentIndex(index);
}

}  // namespace

// Each test starts with a window at rest, notes the band values or starts spies, runs the modal
// dialog through openDialog() or enter(), then compares bands, readout and recorded messages. An
// accepted entry starts glides, so tests wait for atRest() before reading results; a refused one
// must start none. QObject has to stay the first base class, because moc requires it.
class ValueEntryTest : public QObject, public MainWindowFixture {
    Q_OBJECT

private:
    // One spy per band in the order of kAllBands, so a position here is the band number moves()
    // takes. Held by pointer because a QSignalSpy can be neither copied nor moved.
    std::vector<std::unique_ptr<QSignalSpy>> spies_;

    // Tests compare positions and count reports, so a glide left over from start-up would blur
    // both.
    void createRestingForm() {
        createForm();
        // The start state's guard glide (second digit on to 1) must be over.
        QTRY_VERIFY(atRest());
    }

    // No band is gliding: every drum's glide timer has stopped.
    bool atRest() const {
        for (Band band : kAllBands) {
            // findChildren() searches the drum's whole object tree, so one active timer anywhere
            // below a drum counts as a glide.
            for (QTimer* timer : drum(band)->findChildren<QTimer*>()) {
                if (timer->isActive()) return false;
            }
        }
        return true;
    }

    // Positions are placed by BandIndex(): first digit, second digit, multiplier, tolerance, third
    // digit, temperature coefficient. The third digit therefore stands fifth, after the tolerance,
    // in the expected arrays.
    std::array<double, 6> values() const {
        std::array<double, 6> v{};
        for (Band band : kAllBands) v[BandIndex(band)] = drum(band)->SelectedValue();
        return v;
    }

    void spyOnBands() {
        // Starting over sets the counts to zero. Call this after the bands have been prepared, or
        // the preparing moves are counted too.
        spies_.clear();
        for (Band band : kAllBands) {
            spies_.push_back(
                std::make_unique<QSignalSpy>(drum(band), &DrumSelector::OnSelectedValueChanged));
        }
    }
    // Needs spyOnBands() first, as the index is not checked.
    qsizetype moves(int band) const { return spies_[band]->count(); }
    // Without spies the sum is 0, so a check that nothing moved proves something only after
    // spyOnBands().
    qsizetype allMoves() const {
        qsizetype n = 0;
        for (const auto& spy : spies_) n += spy->count();
        return n;
    }

    // Puts the bands on values at once (no glide) and waits for the guards' glides to end.
    void setBands(double first, double second, double multiplier, double tolerance) {
        // The false argument turns the glide off; the bands are set one after the other, and a
        // guard may answer an intermediate state with a glide of its own.
        drum(Band::FirstDigit)->RollTo(false, 4, first);
        drum(Band::SecondDigit)->RollTo(false, 4, second);
        drum(Band::Multiplier)->RollTo(false, 4, multiplier);
        drum(Band::Tolerance)->RollTo(false, 4, tolerance);
        // The glides run on timers, so the wait has to process events; QTRY_VERIFY does so between
        // its attempts, where a plain check would see a guard still moving.
        QTRY_VERIFY(atRest());
    }

    // Opens the dialog from the menu; `drive` acts on it while it runs. A dialog that `drive`
    // leaves open is closed without OK, so a failed check cannot hang the test.
    void openDialog(const std::function<void(ValueEntryDialog*)>& drive) {
        bool driven = false;
        // Queued before the trigger, because trigger() returns only when the dialog has closed;
        // the dialog's own event loop runs the lambda. For the same reason the locals captured by
        // reference are still alive when it runs.
        QTimer::singleShot(0, form_.get(), [&] {
            // Set ahead of the checks: it records that the lambda ran, not that it succeeded.
            driven = true;
            auto* dialog = qobject_cast<ValueEntryDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog != nullptr);
            QVERIFY(dialog->isVisible());
            drive(dialog);
            // A check failing inside `drive` returns from `drive` alone, so this line is still
            // reached and ends the modal loop.
            if (dialog->isVisible()) dialog->reject();
        });
        item("enterValueItem")->trigger();
        // If the menu item opened nothing, the checks in `drive` would be skipped silently; this
        // turns that into a failure.
        QVERIFY(driven);
    }

    // Enters the three cells and confirms with OK.
    void enter(const QString& value, const QString& multiplier, const QString& tolerance) {
        openDialog([&](ValueEntryDialog* dialog) {
            // setText() does not consult the validator as typing does, which lets tests hand over
            // blanks and "4 7".
            dialog->valueEditor()->setText(value);
            // An empty string leaves the list without a selection, the state the refusal tests
            // need.
            if (!multiplier.isEmpty()) Pick(dialog->multiplierList(), multiplier);
            if (!tolerance.isEmpty()) Pick(dialog->toleranceList(), tolerance);
            dialog->okButton()->click();
        });
    }

private slots:
    void init() {
        setUpWindowTest();
        createRestingForm();
    }
    void cleanup() {
        // The spies watch the window's drums, so they go before the window does.
        spies_.clear();
        tearDownWindowTest();
        // The texts belong to the process, not to the window: English ones set by one test would
        // otherwise greet the next.
        LocalizedConstants::resetToDefaults();
    }

    void dialogShowsTheQuestionWithAnEmptyGrid() {
        openDialog([&](ValueEntryDialog* dialog) {
            QCOMPARE(dialog->parentWidget(), form_.get());
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Zorvant 2.0 - Velmora"));
            QCOMPARE(dialog->instruction(), QString::fromUtf8("Direnç Değeri Gir"));
            QCOMPARE(dialog->headerText(0), QString::fromUtf8("Değer"));
            QCOMPARE(dialog->headerText(1), QString::fromUtf8("Çarpan"));
            QCOMPARE(dialog->headerText(2), QStringLiteral("Tolerans"));
            QCOMPARE(dialog->header()->sectionSize(0), 60);
            QCOMPARE(dialog->header()->sectionSize(1), 110);
            QCOMPARE(dialog->header()->sectionSize(2), 75);
            QVERIFY(!dialog->iconLabel()->pixmap().isNull());
            // Assistive technology names the dialog by its instruction and each cell by its
            // header, not by the caption every dialog has.
            QCOMPARE(
                AccessibleNames(dialog),
                (QStringList{QString::fromUtf8("Direnç Değeri Gir"), QString::fromUtf8("Değer"),
                             QString::fromUtf8("Çarpan"), QStringLiteral("Tolerans")}));

            QVERIFY(dialog->valueEditor()->text().isEmpty());
            QVERIFY(dialog->valueEditor()->alignment() & Qt::AlignRight);
            // Digits can be typed at once; the keyboard test below relies on this starting point.
            QCOMPARE(dialog->focusWidget(), dialog->valueEditor());
            QCOMPARE(ItemsOf(dialog->multiplierList()), TextsOf(MultiplierTexts));
            QCOMPARE(ItemsOf(dialog->toleranceList()), TextsOf(ToleranceTexts));
            for (QComboBox* list : {dialog->multiplierList(), dialog->toleranceList()}) {
                QVERIFY(!list->isEditable());
                // A QComboBox selects its first item by itself when filled, so an empty cell takes
                // a deliberate reset to -1.
                QCOMPARE(list->currentIndex(), -1);
                QVERIFY(list->currentText().isEmpty());
            }

            QVERIFY(!dialog->helpLabel()->isVisible());
            QCOMPARE(dialog->expander()->text(), QString::fromUtf8("Yardım"));
            const auto* buttons = dialog->findChild<QDialogButtonBox*>();
            // Also guards the front() below. With OK as the single button, Escape and the close
            // box are the ways to leave without entering.
            QCOMPARE(buttons->buttons().size(), 1);
            QCOMPARE(buttons->standardButton(buttons->buttons().front()), QDialogButtonBox::Ok);
            QVERIFY(dialog->okButton()->isDefault());

            QVERIFY(dialog->isModal());
            QVERIFY(dialog->windowFlags() & Qt::WindowStaysOnTopHint);
            // Centred up to the window frame, which is known only once shown.
            const QPoint offCentre =
                dialog->frameGeometry().center() - form_->screen()->availableGeometry().center();
            // The frame's total thickness is the permitted error. With 2-pixel borders and a
            // 20-pixel title bar, 4 across and 22 down are allowed; without a frame the centres
            // must coincide.
            const QSize frame = dialog->frameGeometry().size() - dialog->geometry().size();
            QVERIFY2(qAbs(offCentre.x()) <= frame.width() && qAbs(offCentre.y()) <= frame.height(),
                     qPrintable(QStringLiteral("%1,%2").arg(offCentre.x()).arg(offCentre.y())));
        });
    }

    // The texts are fetched at each opening: a language or caption changed in between shows.
    void textsFollowTheLanguageAtEachOpening() {
        // This first opening shows the Turkish texts, so the second one has to replace them in a
        // dialog that already exists.
        openDialog([](ValueEntryDialog*) {});
        LocalizedConstants::setCurrentText("deger", QStringLiteral("Value"));
        LocalizedConstants::setCurrentText("carpan", QStringLiteral("Multiplier"));
        LocalizedConstants::setCurrentText("tol", QStringLiteral("Tolerance"));
        LocalizedConstants::setCurrentText("Baslik", QStringLiteral("Enter resistance"));
        LocalizedConstants::setCurrentText("Yardim2", QStringLiteral("Pick the multiplier."));
        form_->setWindowTitle(QStringLiteral("Zorvant - English"));
        openDialog([](ValueEntryDialog* dialog) {
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Zorvant - English"));
            QCOMPARE(dialog->instruction(), QStringLiteral("Enter resistance"));
            QCOMPARE(dialog->headerText(0), QStringLiteral("Value"));
            QCOMPARE(dialog->headerText(1), QStringLiteral("Multiplier"));
            QCOMPARE(dialog->headerText(2), QStringLiteral("Tolerance"));
            QCOMPARE(dialog->expandedText().split(u'\r').value(1),
                     QStringLiteral("Pick the multiplier."));
            QCOMPARE(AccessibleNames(dialog),
                     (QStringList{"Enter resistance", "Value", "Multiplier", "Tolerance"}));
        });
    }

    void helpAndValueLengthFollowTheResistorType_data() {
        QTest::addColumn<int>("bandCount");
        QTest::addColumn<QStringList>("help");
        QTest::addColumn<QString>("typed");
        // The first and last help lines depend on the type; the three between are shared.
        const auto lines = [](const char* first, const char* last) {
            QStringList help;
            for (const char* name : {first, "Yardim2", "Yardim3", "Yardim4", last}) {
                // Qt Test calls this data function before init() runs for the rows, so the look-up
                // takes place without a window and uses the texts cleanup() left behind.
                help << LookupConstant(name);
            }
            return help;
        };
        QTest::newRow("4 bands") << 4 << lines("Yardim14", "Yardim54") << "47";
        QTest::newRow("5 bands") << 5 << lines("Yardim15", "Yardim55") << "473";
        // Same expectations as for five bands: both types have three digit bands, and the sixth
        // band has no part in the entry.
        QTest::newRow("6 bands") << 6 << lines("Yardim15", "Yardim55") << "473";
    }
    void helpAndValueLengthFollowTheResistorType() {
        QFETCH(int, bandCount);
        QFETCH(QStringList, help);
        QFETCH(QString, typed);
        // Through six bands first, so that each row's type is a change.
        typeItem(6)->trigger();
        typeItem(4)->trigger();
        // The row for 6 thus goes 6, 4, 6, and the row for 4 stops at the second step.
        if (bandCount != 4) typeItem(bandCount)->trigger();
        openDialog([&](ValueEntryDialog* dialog) {
            QCOMPARE(dialog->expandedText(), help.join(u'\r'));
            // The help text separates its lines with carriage returns, while the label shows the
            // same lines separated by line feeds.
            QVERIFY(!dialog->expandedText().contains(u'\n'));
            QCOMPARE(dialog->helpLabel()->text().split(u'\n'), help);

            // Help folds out and back with the expander, which keeps its label.
            QVERIFY(!dialog->helpLabel()->isVisible());
            dialog->expander()->click();
            QVERIFY(dialog->helpLabel()->isVisible());
            QCOMPARE(dialog->expander()->text(), QString::fromUtf8("Yardım"));
            dialog->expander()->click();
            QVERIFY(!dialog->helpLabel()->isVisible());

            // Only decimal digits, and no more than the type has digit bands.
            QTest::keyClicks(dialog->valueEditor(), QStringLiteral("4 x7-31"));
            // The keys hold the digits 4, 7, 3, 1. The blank, "x" and "-" are dropped one by one
            // without ending the input, so two digit bands keep "47" and three keep "473".
            QCOMPARE(dialog->valueEditor()->text(), typed);
            // Digits of other scripts are refused as well.
            QString arabicIndicThree = QStringLiteral("\u0663");
            // validate() takes text and position by non-const reference, hence the two variables.
            // U+0663 is a decimal digit to Unicode, so a general digit test would accept it.
            // Invalid is the result that makes a line edit refuse a keystroke; Intermediate would
            // let it in.
            int position = 0;
            QCOMPARE(dialog->valueEditor()->validator()->validate(arabicIndicThree, position),
                     QValidator::Invalid);
        });
    }

    // Typed the way a user would: digits, Tab, arrow keys in the lists, Enter.
    void keyboardEntryRollsTheBandsToTheReadout() {
        spyOnBands();
        openDialog([](ValueEntryDialog* dialog) {
            QTest::keyClicks(dialog->focusWidget(), QStringLiteral("47"));
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
            QCOMPARE(dialog->focusWidget(), dialog->multiplierList());
            // The first Down goes from no selection (-1) to item 0, so five presses end on item 4,
            // and the seven in the next list on item 6.
            for (int i = 0; i < 5; ++i) QTest::keyClick(dialog->focusWidget(), Qt::Key_Down);
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab);
            QCOMPARE(dialog->focusWidget(), dialog->toleranceList());
            for (int i = 0; i < 7; ++i) QTest::keyClick(dialog->focusWidget(), Qt::Key_Down);
            QCOMPARE(dialog->multiplierText(), QStringLiteral("00 Ohm"));
            QCOMPARE(dialog->toleranceText(), Tol("5"));
            // Return reaches OK because it is the dialog's default button.
            QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
            QVERIFY(!dialog->isVisible());
        });
        // The entry only starts the glides; the readout follows as they end.
        QVERIFY(!atRest());
        QTRY_VERIFY(atRest());
        // 47 followed by "00 Ohm" is 47 x 100 = 4700 Ohm, shown as 4,7 KOhm with a decimal comma.
        // The closing blank belongs to the readout.
        QCOMPARE(readoutLabel()->text(), QString::fromUtf8("4,7 KOhm ± %5 "));
        // 4 and 7 are the digits, 2 the multiplier's position, 6 the tolerance's. The closing 1
        // and 0 are where the third digit and the coefficient already stood.
        QCOMPARE(values(), (std::array<double, 6>{4, 7, 2, 6, 1, 0}));
        // Each band that moved reported once; the untouched ones did not.
        for (int band : {0, 1, 2, 3}) QCOMPARE(moves(band), 1);
        QCOMPARE(moves(4) + moves(5), 0);
        QVERIFY(messages_.empty());
    }

    void emptyCellsAreRefusedOnce_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("multiplier");
        QTest::addColumn<QString>("tolerance");
        QTest::newRow("all empty") << ""
                                   << ""
                                   << "";
        // From here on each row leaves at least one cell filled, so a check that looked for a
        // wholly empty dialog would not pass.
        QTest::newRow("only the value") << "47"
                                        << ""
                                        << "";
        QTest::newRow("no tolerance") << "47"
                                      << "KOhm"
                                      << "";
        QTest::newRow("no value") << ""
                                  << "KOhm" << Tol("5");
        // Blanks count as empty, since the value is trimmed first.
        QTest::newRow("only blanks in the value") << "   "
                                                  << "KOhm" << Tol("5");
    }
    void emptyCellsAreRefusedOnce() {
        QFETCH(QString, value);
        QFETCH(QString, multiplier);
        QFETCH(QString, tolerance);
        const auto before = values();
        const QString readoutBefore = readoutLabel()->text();
        spyOnBands();
        enter(value, multiplier, tolerance);
        // One message however many cells are empty: the first row has three and still expects a
        // single refusal.
        QCOMPARE(messages_.size(), std::size_t(1));
        QCOMPARE(messages_.front().text, kEksik);
        QCOMPARE(messages_.front().caption, form_->caption());
        QCOMPARE(messages_.front().flags, MB_OK | MB_SETFOREGROUND);
        // Checked without waiting on purpose: a refusal must not start a glide at all, and a wait
        // would let one finish unnoticed.
        QVERIFY(atRest());
        QCOMPARE(values(), before);
        QCOMPARE(allMoves(), 0);
        QCOMPARE(readoutLabel()->text(), readoutBefore);
        // The value was trimmed in place before the check.
        QCOMPARE(form_->findChild<ValueEntryDialog*>()->valueText(), value.trimmed());
    }

    void closingWithoutOkChangesNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("close box") << false;
    }
    void closingWithoutOkChangesNothing() {
        QFETCH(bool, escape);
        const auto before = values();
        const QString readoutBefore = readoutLabel()->text();
        spyOnBands();
        bool closed = false;
        openDialog([&](ValueEntryDialog* dialog) {
            // A complete entry, so that closing mistaken for OK would show as moving bands rather
            // than as a refusal.
            dialog->valueEditor()->setText(QStringLiteral("47"));
            Pick(dialog->multiplierList(), QStringLiteral("KOhm"));
            Pick(dialog->toleranceList(), Tol("5"));
            if (escape) {
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
            } else {
                dialog->close();
            }
            // Noted inside the callback, because openDialog() rejects a dialog still open right
            // afterwards and would hide one that ignored the key.
            closed = !dialog->isVisible();
        });
        QVERIFY(closed);
        QVERIFY(atRest());
        QCOMPARE(values(), before);
        QCOMPARE(allMoves(), 0);
        QCOMPARE(readoutLabel()->text(), readoutBefore);
        QVERIFY(messages_.empty());
    }

    void aSecondOpeningIsEmpty() {
        openDialog([](ValueEntryDialog* dialog) {
            // Every state that could survive is changed first: help unfolded, value typed, both
            // lists set, and the entry confirmed.
            dialog->expander()->click();
            dialog->valueEditor()->setText(QStringLiteral("22"));
            Pick(dialog->multiplierList(), QStringLiteral("0 Ohm"));
            Pick(dialog->toleranceList(), Tol("10"));
            dialog->okButton()->click();
        });
        QTRY_VERIFY(atRest());
        // "0 Ohm" appends one zero: 22 becomes 220.
        QCOMPARE(readoutLabel()->text(), QString::fromUtf8("220 Ohm ± %10 "));
        openDialog([](ValueEntryDialog* dialog) {
            QVERIFY(dialog->valueText().isEmpty());
            QCOMPARE(dialog->multiplierList()->currentIndex(), -1);
            QCOMPARE(dialog->toleranceList()->currentIndex(), -1);
            QVERIFY(!dialog->helpLabel()->isVisible());
            QCOMPARE(dialog->headerText(0), QString::fromUtf8("Değer"));
        });
        // One and the same dialog served both openings, so the empty cells come from a reset and
        // not from a new object.
        QCOMPARE(form_->findChildren<ValueEntryDialog*>().size(), 1);
    }

    // The first two digits are never both 0: whichever reports first while the other stands on
    // 0 steps on to 1, so the bands end one step off the typed value.
    void twoLeadingZerosEndWithOneOfThemOnOne_data() {
        QTest::addColumn<int>("bandCount");
        QTest::addColumn<QString>("value");
        // A short value is filled with zeros from the left: "5" on three digit bands is 0, 0, 5,
        // the same target as the "005" of the next row.
        QTest::newRow("5 bands, 5") << 5 << "5";
        QTest::newRow("6 bands, 005") << 6 << "005";
        QTest::newRow("4 bands, 0") << 4 << "0";
    }
    void twoLeadingZerosEndWithOneOfThemOnOne() {
        QFETCH(int, bandCount);
        QFETCH(QString, value);
        if (bandCount != 4) typeItem(bandCount)->trigger();
        // Both leading digits start away from 0 and glide different distances.
        setBands(4, 7, 0, 0);
        enter(value, QStringLiteral("Ohm"), Tol("1"));
        QTRY_VERIFY(atRest());
        const double first = drum(Band::FirstDigit)->SelectedValue();
        const double second = drum(Band::SecondDigit)->SelectedValue();
        QVERIFY2((first == 1 && second == 0) || (first == 0 && second == 1),
                 qPrintable(QStringLiteral("%1 %2").arg(first).arg(second)));
        // With the first digit on 1, two digit bands read 10 and three read 105; with the second
        // on 1 they read 01 and 015, shown as 1 and 15. The longer types compare the beginning
        // alone, as a six-band readout goes on with the coefficient.
        if (bandCount == 4) {
            QCOMPARE(readoutLabel()->text(),
                     QString::fromUtf8(first == 1 ? "10 Ohm ± %1 " : "1 Ohm ± %1 "));
        } else {
            QCOMPARE(drum(Band::ThirdDigit)->SelectedValue(), 5.0);
            QVERIFY2(
                readoutLabel()->text().startsWith(first == 1 ? "105 Ohm ± %1 " : "15 Ohm ± %1 "),
                qPrintable(readoutLabel()->text()));
        }
        QVERIFY(messages_.empty());
    }

    // Bands that already hold their targets neither move nor report.
    void targetsAlreadyHeldMoveNothing() {
        setBands(4, 7, 2, 6);
        const QString readoutBefore = readoutLabel()->text();
        // Confirms the starting point: these positions are exactly what "47", "00 Ohm" and 5
        // percent ask for.
        QCOMPARE(readoutBefore, QString::fromUtf8("4,7 KOhm ± %5 "));
        spyOnBands();
        enter(QStringLiteral("47"), QStringLiteral("00 Ohm"), Tol("5"));
        QVERIFY(atRest());
        QCOMPARE(allMoves(), 0);
        QCOMPARE(readoutLabel()->text(), readoutBefore);
        QVERIFY(messages_.empty());
    }

    void sixBandsKeepTheTemperatureCoefficient() {
        typeItem(6)->trigger();
        // The dialog has no cell for this band. It is moved off its starting 0, so an entry that
        // reset it would be noticed.
        drum(Band::TempCo)->RollTo(false, 4, 2);
        QTRY_VERIFY(atRest());
        spyOnBands();
        enter(QStringLiteral("470"), QStringLiteral("KOhm"), Tol("10"));
        QTRY_VERIFY(atRest());
        // 470 splits into 4 and 7 in front and 0 in the fifth place; multiplier position 3 makes
        // 470 x 1000. The last 2 is the coefficient set above.
        QCOMPARE(values(), (std::array<double, 6>{4, 7, 3, 7, 0, 2}));
        QCOMPARE(moves(5), 0);
        QVERIFY2(readoutLabel()->text().startsWith(QString::fromUtf8("470 KOhm ± %10 ")),
                 qPrintable(readoutLabel()->text()));
        QVERIFY(readoutLabel()->text().contains(QStringLiteral("15 ppm")));
    }

    // A blank between the digits cannot be read: reported by the application-wide handler
    // before any band moves.
    void anUnreadableValueIsReportedAndMovesNothing() {
        // "4 7" has three characters, as many as the five-band type takes.
        typeItem(5)->trigger();
        // A glide begun by the change of type must end before the values are noted.
        QTRY_VERIFY(atRest());
        const auto before = values();
        spyOnBands();
        enter(QStringLiteral("4 7"), QStringLiteral("KOhm"), Tol("5"));
        QCOMPARE(messages_.size(), std::size_t(1));
        // Trimming removes blanks at the ends only, so the inner one remains, and the message
        // quotes that character alone.
        QCOMPARE(messages_.front().text, QStringLiteral("' ' is not a valid integer value."));
        // The handler titles its message with the application's name and an error icon, unlike the
        // refusal of empty cells, which carries the window's caption and no icon.
        QCOMPARE(messages_.front().caption, kApplicationTitle);
        QCOMPARE(messages_.front().flags, MB_ICONERROR | MB_SETFOREGROUND);
        QVERIFY(atRest());
        QCOMPARE(values(), before);
        // Not even the first band moves, although its digit 4 is readable: the whole value has to
        // be read before the first roll.
        QCOMPARE(allMoves(), 0);
    }
};

// Supplies main() with a QApplication, which the widgets need.
QTEST_MAIN(ValueEntryTest)

#include "value_entry_test.moc"
