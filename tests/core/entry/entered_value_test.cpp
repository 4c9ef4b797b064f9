/*
 * Checks how a typed value, a picked multiplier text and a picked tolerance text become band
 * targets. Two parameterized tables drive ComputeEnteredTargets: one compares the whole result
 * with the expected targets, the other catches the AppError and compares the text its message
 * quotes. Two plain tests in between walk the multiplier and tolerance lists that the lookups
 * search. PrintTo stands outside the unnamed namespace because GoogleTest finds it by
 * argument-dependent lookup in the namespace of EnteredTargets.
 */
#include "core/entry/entered_value.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/bands/colour_code.h"
#include "core/errors/app_error.h"

namespace zorvant {

// Readable targets in a failed comparison.
void PrintTo(const EnteredTargets& t, std::ostream* os) {
    *os << "{" << t.firstDigit << ", " << t.secondDigit << ", "
        << (t.thirdDigit ? std::to_string(*t.thirdDigit) : "-") << ", " << t.multiplierExponent
        << ", " << t.tolerancePosition << "}";
}

namespace {

// U+00B1 and a blank open every tolerance text.
QString Tol(const char* number) {
    // The percent sign goes before the number, so Tol("0.5") gives "± %0.5". The number may hold
    // Latin-1 characters only.
    return QStringLiteral("\u00B1 %") + QString::fromLatin1(number);
}

struct TargetCase {
    // Becomes the last part of the test's name, so it must be unique in its table and made of
    // letters and digits, without blanks.
    const char* name;
    int bandCount;
    QString value;
    QString multiplier;
    QString tolerance;
    // An empty third digit differs from a 0 there: four bands have no such digit, while "470" on
    // five bands ends in a real 0.
    EnteredTargets expected;
};

class EnteredTargetsTable : public testing::TestWithParam<TargetCase> {};

// The last typed digit goes to the last digit band and missing ones in front become 0: "47" on
// five bands gives 0, 4, 7. Surplus digits drop off the end instead: "473" on four bands gives 4,
// 7.
TEST_P(EnteredTargetsTable, DigitsAreRightAlignedAndTheListsLookedUp) {
    const TargetCase& c = GetParam();
    EXPECT_EQ(ComputeEnteredTargets(c.value, c.multiplier, c.tolerance,
                                    ResistorTypeWithBands(c.bandCount)),
              c.expected);
}

// Targets: first, second, third digit (none for four bands), exponent, tolerance position.
INSTANTIATE_TEST_SUITE_P(
    ValueEntry, EnteredTargetsTable,
    testing::Values(
        TargetCase{"OneDigitFourBands", 4, "7", "KOhm", Tol("5"), {0, 7, {}, 3, 6}},
        TargetCase{"TwoDigitsFourBands", 4, "47", "0 KOhm", Tol("1"), {4, 7, {}, 4, 0}},
        TargetCase{"ThirdDigitUnusedWithFourBands", 4, "473", "Ohm", Tol("1"), {4, 7, {}, 0, 0}},
        TargetCase{"TwoDigitsFiveBands", 5, "47", "Ohm", Tol("1"), {0, 4, 7, 0, 0}},
        TargetCase{"ThreeDigitsFiveBands", 5, "470", "KOhm", Tol("2"), {4, 7, 0, 3, 1}},
        TargetCase{"OneDigitSixBands", 6, "5", "MOhm", Tol("20"), {0, 0, 5, 6, 8}},
        TargetCase{"FourthDigitUnusedWithSixBands", 6, "4701", "Ohm", Tol("1"), {4, 7, 0, 0, 0}},
        TargetCase{"LeadingBlank", 4, " 7", "KOhm", Tol("5"), {0, 7, {}, 3, 6}},
        TargetCase{
            "BlanksAndControlsAroundFiveBands", 5, "\t 12\r\n ", "Ohm", Tol("1"), {0, 1, 2, 0, 0}},
        TargetCase{"LowestMultiplier", 4, "10", "x 0,01 Ohm", Tol("1"), {1, 0, {}, -2, 0}},
        TargetCase{"HighestMultiplier", 4, "10", "GOhm", Tol("1"), {1, 0, {}, 9, 0}},
        TargetCase{"ToleranceWithTrailingZero", 4, "10", "Ohm", Tol("0.10"), {1, 0, {}, 0, 4}}),
    [](const testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

TEST(ValueEntryLists, MultiplierExponentsRunFromMinusTwoToNine) {
    ASSERT_EQ(MultiplierTexts.size(), 12u);
    for (std::size_t i = 0; i < MultiplierTexts.size(); ++i) {
        const QString text = QString::fromUtf16(MultiplierTexts[i].data(),
                                                static_cast<qsizetype>(MultiplierTexts[i].size()));
        // The index is cast before the subtraction, as an unsigned 0 - 2 would wrap round. Index 0
        // must give -2 and index 11 must give 9.
        EXPECT_EQ(MultiplierExponentOf(text), static_cast<int>(i) - 2) << text.toStdString();
    }
    // The loop only ties exponents to places in the list. These two literal texts tie them to the
    // meaning too: ten times ten to the seventh, written "00 MOhm", is 100 million, hence 8.
    EXPECT_EQ(MultiplierExponentOf(QStringLiteral("x 0,1 Ohm")), -1);
    EXPECT_EQ(MultiplierExponentOf(QStringLiteral("00 MOhm")), 8);
}

// The tolerance texts write decimals with a point and a trailing zero, the band's items with a
// comma: each text must land on the band item of the same tolerance.
TEST(ValueEntryLists, EachToleranceTextLandsOnTheSameToleranceItem) {
    const char* bandItemOf[] = {"%1", "%2", "%0,5", "%0,25", "%0,1", "%0,05", "%5", "%10", "%20"};
    const char* numbers[] = {"1", "2", "0.5", "0.25", "0.10", "0.05", "5", "10", "20"};
    ASSERT_EQ(ToleranceTexts.size(), ToleranceItems.size());
    // The loop runs over the rows above, not over the lists, so a tolerance added to both lists
    // needs a row here as well.
    for (std::size_t i = 0; i < std::size(numbers); ++i) {
        const int position = ToleranceIndexOf(Tol(numbers[i]));
        // The comparison goes through the returned position, so the rows need not stand in the
        // order of ToleranceItems.
        EXPECT_EQ(ToleranceItems[position].text, bandItemOf[i]) << numbers[i];
    }
}

struct FailureCase {
    const char* name;
    int bandCount;
    QString value;
    QString multiplier;
    QString tolerance;
    QString named;  // the text the message names
};

class EnteredTargetsFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(EnteredTargetsFailure, NamesTheTextThatCannotBeRead) {
    const FailureCase& c = GetParam();
    try {
        // The result is dropped on purpose, since only the exception counts. If none comes, FAIL
        // records the failure and leaves the test.
        ComputeEnteredTargets(c.value, c.multiplier, c.tolerance,
                              ResistorTypeWithBands(c.bandCount));
        FAIL() << "no failure";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(),
                  QStringLiteral("'") + c.named + QStringLiteral("' is not a valid integer value"));
    }
}

// The value is trimmed before it is read, but the two picked texts must match a list entry
// exactly, case and blanks included: " 7" passes as a value, while "Ohm " and "kOhm" fail as
// multipliers.
INSTANTIATE_TEST_SUITE_P(
    ValueEntry, EnteredTargetsFailure,
    testing::Values(
        FailureCase{"BlankBetweenDigitsFiveBands", 5, "4 7", "Ohm", Tol("1"), " "},
        FailureCase{"EmptyFourBands", 4, "", "Ohm", Tol("1"), ""},
        FailureCase{"EmptyFiveBands", 5, "", "Ohm", Tol("1"), ""},
        FailureCase{"OnlyBlanksSixBands", 6, "   ", "Ohm", Tol("1"), ""},
        FailureCase{"LetterInSecondPlace", 4, "4a", "Ohm", Tol("1"), "a"},
        FailureCase{"SignIsNoDigit", 4, "+7", "Ohm", Tol("1"), "+"},
        // Digits of other scripts are not decimal digits of the entry.
        FailureCase{"ArabicIndicDigit", 4, "\u0664\u0667", "Ohm", Tol("1"), "\u0664"},
        // The first digit is read before the second: the message names the first bad one.
        FailureCase{"FirstBadCharacterIsNamed", 5, "a-7", "Ohm", Tol("1"), "a"},
        // The digits are read before the lists: a bad value hides a bad multiplier.
        FailureCase{"DigitsBeforeLists", 4, "x7", "Ohms", Tol("1"), "x"},
        // Texts in neither list, read multiplier first.
        FailureCase{"MultiplierNotInList", 4, "47", "kOhm", Tol("1"), "kOhm"},
        FailureCase{"MultiplierWithTrailingBlank", 4, "47", "Ohm ", Tol("1"), "Ohm "},
        FailureCase{"MultiplierWithDecimalPoint", 4, "47", "x 0.1 Ohm", Tol("1"), "x 0.1 Ohm"},
        FailureCase{"EmptyMultiplier", 4, "47", "", Tol("1"), ""},
        FailureCase{"MultiplierBeforeTolerance", 4, "47", "Ohms", "5", "Ohms"},
        FailureCase{"ToleranceWithComma", 4, "47", "Ohm", Tol("0,5"), Tol("0,5")},
        FailureCase{"ToleranceAsBandItem", 4, "47", "Ohm", "%5", "%5"},
        FailureCase{"ToleranceWithoutTrailingZero", 4, "47", "Ohm", Tol("0.1"), Tol("0.1")},
        FailureCase{"ToleranceWithPlusMinusAsciiPair", 4, "47", "Ohm", "+- %5", "+- %5"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zorvant
