// A pasted value: the forms it may take, the texts refused and why, and the targets it gives the
// bands of each resistor type.

#include "core/entry/pasted_value.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/errors/app_error.h"
#include "core/i18n/localized_constants.h"

namespace zorvant {

// Has to stay outside the unnamed namespace below, or GoogleTest's argument-dependent lookup would
// miss it and a failed comparison would show something less readable.
void PrintTo(const PastedValue& v, std::ostream* os) {
    // Position 0 is a real band item, so an absent position prints as "-" and not as 0.
    const auto optional = [](std::optional<int> o) { return o ? std::to_string(*o) : "-"; };
    *os << "{" << v.ohms.significand << "e" << v.ohms.exponent << ", tolerance "
        << optional(v.tolerancePosition) << ", tempco " << optional(v.tempCoPosition) << "}";
}

// The alternatives exclude one another, so at most one of these lines writes. A refusal shows as
// the number of its enumerator.
void PrintTo(const PastedText& t, std::ostream* os) {
    if (std::holds_alternative<NothingToPaste>(t)) *os << "nothing";
    if (const auto* r = std::get_if<PasteRefusal>(&t)) *os << "refusal " << int(*r);
    if (const auto* v = std::get_if<PastedValue>(&t)) PrintTo(*v, os);
}

// Follows the type pointer without a check, so the targets printed must carry a type.
void PrintTo(const PasteTargets& t, std::ostream* os) {
    *os << t.type->bandCount << " bands {" << t.bands.firstDigit << ", " << t.bands.secondDigit
        << ", " << (t.bands.thirdDigit ? std::to_string(*t.bands.thirdDigit) : "-") << ", "
        << t.bands.multiplierExponent << ", " << t.bands.tolerancePosition << "} tempco "
        << (t.tempCoPosition ? std::to_string(*t.tempCoPosition) : "-");
}

namespace {

// Stands for two outcomes: the text named no tolerance or coefficient, or it named one that no
// band has. Either way the value itself was read.
constexpr std::optional<int> kNone = std::nullopt;

// Tolerance positions in ToleranceItems and temperature-coefficient positions in TempCoItems.
constexpr int kPercent1 = 0, kPercent2 = 1, kPercent05 = 2, kPercent01 = 4, kPercent005 = 5,
              kPercent5 = 6, kPercent10 = 7, kPercent20 = 8;
// The positions follow the item list and not the size: 15 ppm stands at 2, ahead of 25 ppm at 3.
constexpr int kPpm100 = 0, kPpm50 = 1, kPpm15 = 2, kPpm25 = 3;

// The expected value is a significand times a power of ten, with trailing zeros moved into the
// exponent: 4700 is {47, 2} and 10 is {1, 1}. A row written as {470, 1} would not compare equal.
struct FormCase {
    const char* name;
    QString text;
    PastedValue expected;

    // Without this, GoogleTest would print the parameter as raw bytes.
    friend void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }
};

class PastedForms : public testing::TestWithParam<FormCase> {};

TEST_P(PastedForms, ReadAsValueToleranceAndCoefficient) {
    const FormCase& c = GetParam();
    // The expected value is wrapped in a PastedText so that whole results are compared. A refusal
    // then shows up as a plain mismatch, and no std::get can throw.
    EXPECT_EQ(ReadPastedValue(c.text), PastedText(c.expected)) << c.text.toStdString();
}

// The program's own lines, with the percent sign in front of the number and either decimal
// separator. "4,7 KOhm" is 4.7 × 10^3, which becomes 47 × 10^2.
INSTANTIATE_TEST_SUITE_P(
    Readout, PastedForms,
    testing::Values(
        FormCase{"Comma", u"4,7 KOhm ± %5 "_qs, {{47, 2}, kPercent5, kNone}},
        FormCase{"Point", u"4.7 KOhm ± %5 "_qs, {{47, 2}, kPercent5, kNone}},
        FormCase{"SixBands", u"411 GOhm ± %20 (100 ppm)"_qs, {{411, 9}, kPercent20, kPpm100}},
        FormCase{"Smallest", u"0,01 Ohm ± %1 "_qs, {{1, -2}, kPercent1, kNone}},
        FormCase{"Largest", u"999 GOhm ± %1 "_qs, {{999, 9}, kPercent1, kNone}},
        FormCase{"ItemWithComma", u"2,2 KOhm ± %0,5 (50 ppm)"_qs, {{22, 2}, kPercent05, kPpm50}},
        // The value entry's pick list writes "± %0.10".
        FormCase{"EntryTolerance", u"10 Ohm ± %0.10"_qs, {{1, 1}, kPercent01, kNone}}),
    [](const testing::TestParamInfo<FormCase>& info) { return info.param.name; });

// Blanks may group digits only by thousands: "4 700" is read, while "4 7" is refused further down.
// Letter case decides between mega and milli alone: "2,2 MOHM" is 22 × 10^5 and "220 mohm" is 22 ×
// 10^-2, but "1g" is still giga. In "0.470" the leading 0 rules out grouped thousands, so three
// decimals are accepted there.
INSTANTIATE_TEST_SUITE_P(
    SI, PastedForms,
    testing::Values(
        FormCase{"KiloPoint", u"4.7k"_qs, {{47, 2}, kNone, kNone}},
        FormCase{"KiloCommaOhmSign", u"4,7 kΩ"_qs, {{47, 2}, kNone, kNone}},
        FormCase{"Plain", u"4700"_qs, {{47, 2}, kNone, kNone}},
        FormCase{"GroupedByBlank", u"4 700 Ω"_qs, {{47, 2}, kNone, kNone}},
        FormCase{"GroupedByNoBreakSpace", u"1\u00A0000\u00A0000 Ω"_qs, {{1, 6}, kNone, kNone}},
        FormCase{"Mega", u"2.2MΩ"_qs, {{22, 5}, kNone, kNone}},
        FormCase{"MegaInCapitals", u"2,2 MOHM"_qs, {{22, 5}, kNone, kNone}},
        FormCase{"OhmsWord", u"470 ohms"_qs, {{47, 1}, kNone, kNone}},
        FormCase{"OhmWordCapitals", u"470 OHM"_qs, {{47, 1}, kNone, kNone}},
        FormCase{"BelowOneOhm", u"0.22 Ohm"_qs, {{22, -2}, kNone, kNone}},
        FormCase{"ThreeDecimalsAfterZero", u"0.470"_qs, {{47, -2}, kNone, kNone}},
        FormCase{"OhmSignU2126", u"100\u2126"_qs, {{1, 2}, kNone, kNone}},
        // As in SI, a small m is milli.
        FormCase{"Milli", u"220mΩ"_qs, {{22, -2}, kNone, kNone}},
        FormCase{"MilliWord", u"220 mohm"_qs, {{22, -2}, kNone, kNone}},
        FormCase{"Giga", u"1g"_qs, {{1, 9}, kNone, kNone}},
        FormCase{"ThreeDigits", u"4.75 kohm"_qs, {{475, 1}, kNone, kNone}},
        FormCase{"TrailingZerosAreNoDigits", u"4700.00"_qs, {{47, 2}, kNone, kNone}},
        FormCase{"BlanksAroundAndBeforeTheUnit", u" \t 4,7 k Ω \r\n"_qs, {{47, 2}, kNone, kNone}}),
    [](const testing::TestParamInfo<FormCase>& info) { return info.param.name; });

// The first letter marks both the decimal point and the multiplier: "4R7" is 4.7, or 47 × 10^-1,
// and "R47" is 0.47. A letter after the last digits can then be a tolerance, even when it repeats
// the first: in "10KK" the first K is kilo and the second is 10 %.
INSTANTIATE_TEST_SUITE_P(
    LetterCode, PastedForms,
    testing::Values(FormCase{"Kilo", u"4K7"_qs, {{47, 2}, kNone, kNone}},
                    FormCase{"Ohm", u"4R7"_qs, {{47, -1}, kNone, kNone}},
                    FormCase{"LeadingLetter", u"R47"_qs, {{47, -2}, kNone, kNone}},
                    FormCase{"LeadingZero", u"0R22"_qs, {{22, -2}, kNone, kNone}},
                    FormCase{"Mega", u"1M5"_qs, {{15, 5}, kNone, kNone}},
                    FormCase{"Giga", u"2G2"_qs, {{22, 8}, kNone, kNone}},
                    FormCase{"TrailingLetter", u"47R"_qs, {{47, 0}, kNone, kNone}},
                    FormCase{"ToleranceJ", u"4K7J"_qs, {{47, 2}, kPercent5, kNone}},
                    FormCase{"SmallLetters", u"4k7f"_qs, {{47, 2}, kPercent1, kNone}},
                    FormCase{"ToleranceW", u"1K0W"_qs, {{1, 3}, kPercent005, kNone}},
                    FormCase{"ToleranceKAfterK", u"10KK"_qs, {{1, 4}, kPercent10, kNone}},
                    FormCase{"ToleranceMAfterM", u"1M5M"_qs, {{15, 5}, kPercent20, kNone}},
                    FormCase{"ToleranceGAfterG", u"2G2G"_qs, {{22, 8}, kPercent2, kNone}},
                    FormCase{"WithCoefficient", u"4K7F 50ppm"_qs, {{47, 2}, kPercent1, kPpm50}}),
    [](const testing::TestParamInfo<FormCase>& info) { return info.param.name; });

// The percent sign may stand on either side of the number, and the plus-minus sign may be left
// out. Tolerances are matched exactly and not rounded to the nearest item: 0.125 % gives none,
// although 0.1 % exists.
INSTANTIATE_TEST_SUITE_P(
    ToleranceAndCoefficient, PastedForms,
    testing::Values(FormCase{"PlusMinusAfter", u"4.7k ±5%"_qs, {{47, 2}, kPercent5, kNone}},
                    FormCase{"PercentAfter", u"4.7k 5%"_qs, {{47, 2}, kPercent5, kNone}},
                    FormCase{"PercentBefore", u"4.7k %5"_qs, {{47, 2}, kPercent5, kNone}},
                    FormCase{"NoBlanks", u"4K7±10%"_qs, {{47, 2}, kPercent10, kNone}},
                    FormCase{"AsciiPlusMinus", u"4K7 +/-0,5 %"_qs, {{47, 2}, kPercent05, kNone}},
                    FormCase{"DecimalTolerance", u"1k 0.05%"_qs, {{1, 3}, kPercent005, kNone}},
                    FormCase{"Coefficient", u"100R 15 ppm"_qs, {{1, 2}, kNone, kPpm15}},
                    FormCase{
                        "CoefficientPerKelvin", u"1k ±1% ±25ppm/K"_qs, {{1, 3}, kPercent1, kPpm25}},
                    // A tolerance or coefficient that no band has leaves its band alone.
                    FormCase{"ToleranceNoBandHas", u"4.7k 3%"_qs, {{47, 2}, kNone, kNone}},
                    FormCase{"FinerToleranceNoBandHas", u"4.7k 0.125%"_qs, {{47, 2}, kNone, kNone}},
                    FormCase{"CoefficientNoBandHas", u"4.7k 200 ppm"_qs, {{47, 2}, kNone, kNone}}),
    [](const testing::TestParamInfo<FormCase>& info) { return info.param.name; });

struct RefusalCase {
    const char* name;
    QString text;
    PasteRefusal expected;

    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

class PastedRefusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(PastedRefusals, MoveNoBand) {
    const RefusalCase& c = GetParam();
    // A refusal is an ordinary result of ReadPastedValue and not an exception, unlike the failures
    // of ComputeEnteredTargets.
    EXPECT_EQ(ReadPastedValue(c.text), PastedText(c.expected)) << c.text.toStdString();
}

// One separator followed by exactly three digits is ambiguous when the text has no prefix and no
// leading 0: "4.700 Ω" could be 4.7 or 4700. With a prefix it is a decimal, so "1.234k" gets as
// far as the check for exactness. Tolerance letters belong to the letter code only, which is why
// "4.7kJ" fails where "4K7J" is read.
INSTANTIATE_TEST_SUITE_P(
    NotAValue, PastedRefusals,
    testing::Values(RefusalCase{"Words", u"resistor"_qs, PasteRefusal::NotAValue},
                    RefusalCase{"UnitOnly", u"kΩ"_qs, PasteRefusal::NotAValue},
                    RefusalCase{"LetterOnly", u"R"_qs, PasteRefusal::NotAValue},
                    RefusalCase{"Negative", u"-4.7k"_qs, PasteRefusal::NotAValue},
                    RefusalCase{"TwoSeparators", u"1,234.5"_qs, PasteRefusal::NotAValue},
                    RefusalCase{"BlankBetweenDigits", u"4 7"_qs, PasteRefusal::NotAValue},
                    // A quantity in front: "2 pieces of 4.7k" is not 24.7k.
                    RefusalCase{"QuantityInFront", u"2 4.7k"_qs, PasteRefusal::NotAValue},
                    RefusalCase{"Exponent", u"1e3"_qs, PasteRefusal::NotAValue},
                    RefusalCase{"OtherScriptDigits", u"\u0664\u0667"_qs, PasteRefusal::NotAValue},
                    RefusalCase{"PercentlessTolerance", u"4K7 5"_qs, PasteRefusal::NotAValue},
                    RefusalCase{"ToleranceLetterAfterSiForm", u"4.7kJ"_qs, PasteRefusal::NotAValue},
                    RefusalCase{"TwoTolerances", u"4K7J ±5%"_qs, PasteRefusal::NotAValue},
                    // Grouped thousands or a decimal? A thousand times apart: not guessed.
                    RefusalCase{"MaybeGroupedPoint", u"4.700 Ω"_qs, PasteRefusal::NotAValue},
                    RefusalCase{"MaybeGroupedComma", u"2,200"_qs, PasteRefusal::NotAValue},
                    RefusalCase{"BlankBeforeSeparator", u"4 ,7k"_qs, PasteRefusal::NotAValue},
                    RefusalCase{"TwoLines", u"4K7\n10K"_qs, PasteRefusal::NotAValue}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// These texts are understood and lie within the range, but need more than three significant digits
// or an exponent below -2. 47 mΩ is 47 × 10^-3 and fails, while 220 mΩ reduces to 22 × 10^-2 and
// passes.
INSTANTIATE_TEST_SUITE_P(
    NotExact, PastedRefusals,
    testing::Values(RefusalCase{"FourDigits", u"4701"_qs, PasteRefusal::NotExact},
                    RefusalCase{"FourDigitsWithPrefix", u"1.234k"_qs, PasteRefusal::NotExact},
                    RefusalCase{"FourDigitsLetterCode", u"1K234"_qs, PasteRefusal::NotExact},
                    // The smallest step of the bands is 0,01 Ω: 0,015 Ω would need ×0,001.
                    RefusalCase{"FinerThanHundredths", u"0.015"_qs, PasteRefusal::NotExact},
                    RefusalCase{"ThreeDigitsBelowOneOhm", u"0,123 Ohm"_qs, PasteRefusal::NotExact},
                    RefusalCase{"MilliohmsBetweenSteps", u"47 mΩ"_qs, PasteRefusal::NotExact}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// The range is decided before exactness: "999.5G" has four significant digits and "0,009" needs an
// exponent of -3, yet both count as out of range. The two long texts go far beyond what a 64-bit
// integer or a few decimals can hold, so the reader must neither overflow nor round them to 0.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, PastedRefusals,
    testing::Values(
        // A zero-ohm link has one black band; the leading digits here are never both 0.
        RefusalCase{"Zero", u"0"_qs, PasteRefusal::OutOfRange},
        RefusalCase{"ZeroOhm", u"0 Ohm"_qs, PasteRefusal::OutOfRange},
        RefusalCase{"ZeroReadout", u"0  ± %1 "_qs, PasteRefusal::OutOfRange},
        RefusalCase{"BelowHundredth", u"0,009"_qs, PasteRefusal::OutOfRange},
        RefusalCase{"Milliohm", u"1 mΩ"_qs, PasteRefusal::OutOfRange},
        RefusalCase{"Microohm", u"47µΩ"_qs, PasteRefusal::OutOfRange},
        RefusalCase{"Teraohm", u"1T"_qs, PasteRefusal::OutOfRange},
        RefusalCase{"AThousandGiga", u"1000 GOhm"_qs, PasteRefusal::OutOfRange},
        RefusalCase{"JustAbove", u"999.5G"_qs, PasteRefusal::OutOfRange},
        RefusalCase{"LongAbove", u"99900000000000000000000000000000000"_qs,
                    PasteRefusal::OutOfRange},
        RefusalCase{"LongBelow", u"0.00000000000000000000000000000001"_qs,
                    PasteRefusal::OutOfRange}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// Blanks, tabs and line breaks alone get an alternative of their own, apart from the NotAValue
// that words get.
TEST(PastedText, EmptyOrBlankIsNothingToDo) {
    for (const QString& text : {QString(), u""_qs, u"   "_qs, u"\t\r\n"_qs}) {
        EXPECT_EQ(ReadPastedValue(text), PastedText(NothingToPaste{}));
    }
}

TEST(PastedText, TextsBeyondTheBoundAreRefusedUnread) {
    const QString value = u"4K7J"_qs;
    // Pads the four characters with blanks to exactly kMaxPastedLength, the longest text that is
    // still read.
    QString atBound = value + QString(kMaxPastedLength - value.size(), u' ');
    EXPECT_EQ(ReadPastedValue(atBound), PastedText(PastedValue{{47, 2}, kPercent5, kNone}));
    // One blank more is refused although trimming would bring the text back under the bound: the
    // length is checked on the text as pasted.
    EXPECT_EQ(ReadPastedValue(atBound + u' '), PastedText(PasteRefusal::NotAValue));
    // Blanks alone would be NothingToPaste. The refusal shows that the length check comes before
    // the check for blanks.
    EXPECT_EQ(ReadPastedValue(QString(100000, u' ')), PastedText(PasteRefusal::NotAValue));
}

// The message texts live in LocalizedConstants, which all tests of the process share. Resetting on
// both sides gives each test the defaults and keeps a changed text from reaching later tests.
class PasteRefusalMessages : public testing::Test {
protected:
    void SetUp() override { LocalizedConstants::resetToDefaults(); }
    void TearDown() override { LocalizedConstants::resetToDefaults(); }
    // Decides how numbers are written, here with a decimal comma. The wording comes from
    // LocalizedConstants, so a test can set the two apart.
    const QLocale turkish_{QLocale::Turkish, QLocale::Turkey};
};

TEST_F(PasteRefusalMessages, QuoteTheTextOnOneLineCutAtFortyCharacters) {
    EXPECT_EQ(PasteRefusalMessage(PasteRefusal::NotAValue, u"direnç"_qs, turkish_),
              u"Panodaki metin bir direnç değeri değil: \"direnç\""_qs);
    // Forty characters stay whole; beyond them the text is cut and marked.
    const QString forty(40, u'x');
    EXPECT_EQ(PasteRefusalMessage(PasteRefusal::NotAValue, forty, turkish_),
              u"Panodaki metin bir direnç değeri değil: \""_qs + forty + u'"');
    // 42 characters go in; the first 40 and the ellipsis come out, so the mark is not counted in
    // the forty.
    EXPECT_EQ(PasteRefusalMessage(PasteRefusal::NotAValue, forty + u"yz"_qs, turkish_),
              u"Panodaki metin bir direnç değeri değil: \""_qs + forty + u"…\""_qs);
    // Line breaks and runs of blanks become one blank.
    EXPECT_EQ(PasteRefusalMessage(PasteRefusal::NotAValue, u" 4K7\n\n10K  x "_qs, turkish_),
              u"Panodaki metin bir direnç değeri değil: \"4K7 10K x\""_qs);
    // Never half of a character outside the basic plane.
    const QString emoji = u"\U0001F600"_qs;
    // Each emoji takes two UTF-16 units, so the text has 39 + 4 = 43. A cut after 40 would split
    // the first pair, so it has to fall back to 39.
    const QString message =
        PasteRefusalMessage(PasteRefusal::NotAValue, QString(39, u'x') + emoji + emoji, turkish_);
    EXPECT_TRUE(message.endsWith(QString(39, u'x') + u"…\""_qs)) << message.toStdString();
}

TEST_F(PasteRefusalMessages, SayWhatTheBandsCanShow) {
    EXPECT_EQ(PasteRefusalMessage(PasteRefusal::NotExact, u"4701"_qs, turkish_),
              u"Bantlar bu değeri tam olarak gösteremez: \"4701\""_qs);
    // The values keep their units on the same line: a no-break space.
    EXPECT_EQ(PasteRefusalMessage(PasteRefusal::OutOfRange, u"1T"_qs, turkish_),
              u"Bantlar 0,01\u00A0Ω ile 999\u00A0GΩ arasındaki değerleri gösterir: \"1T\""_qs);
}

TEST_F(PasteRefusalMessages, FollowTheLanguage) {
    // %1 is the quoted text, %2 and %3 are the limits, and a translation may put them in any
    // order. If the quoted text were inserted first and the limits afterwards, the "%2 %3" inside
    // it would be replaced too. The expected text uses plain blanks, hence the swap of the
    // no-break spaces below.
    LocalizedConstants::setCurrentText("YapistirAralik",
                                       u"The bands show values from %2 to %3: \"%1\""_qs);
    // A text that looks like a placeholder is quoted as it is.
    EXPECT_EQ(PasteRefusalMessage(PasteRefusal::OutOfRange, u"%2 %3"_qs,
                                  QLocale(QLocale::English, QLocale::UnitedStates))
                  .replace(u'\u00A0', u' '),
              u"The bands show values from 0.01 Ω to 999 GΩ: \"%2 %3\""_qs);
}

struct TargetCase {
    const char* name;
    QString text;
    int currentBands;
    // Where the tolerance drum stands before the paste. It comes back as the target when the text
    // names no usable tolerance.
    int currentTolerance;
    int expectedBands;
    EnteredTargets expected;
    // None means that the coefficient band gets no target, either because the text gave no usable
    // coefficient or because the chosen type has no such band.
    std::optional<int> expectedTempCo;

    friend void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }
};

class PasteTargetsTable : public testing::TestWithParam<TargetCase> {};

// The significand is padded with zeros to fill the digit bands, and the exponent drops by one for
// each: 47 × 10^2 on five bands becomes 470 × 10^1. Padding stops at exponent -2, so 0,01 on four
// bands stays 0, 1. The type changes only if it cannot show the value: 990G on four bands would
// need 99 × 10^10, beyond the top exponent 9, so five bands show 990 × 10^9.
TEST_P(PasteTargetsTable, KeepTheTypeWhenItShowsTheValue) {
    const TargetCase& c = GetParam();
    const PastedText read = ReadPastedValue(c.text);
    // Must stop the test here, because std::get below throws if the text was refused.
    ASSERT_TRUE(std::holds_alternative<PastedValue>(read)) << c.text.toStdString();
    // The address outlives this statement, so ResistorTypeWithBands has to return a reference to a
    // lasting object.
    const PasteTargets expected{&ResistorTypeWithBands(c.expectedBands), c.expected,
                                c.expectedTempCo};
    EXPECT_EQ(PasteTargetsFor(std::get<PastedValue>(read), ResistorTypeWithBands(c.currentBands),
                              c.currentTolerance),
              expected);
}

// Targets: first, second, third digit (none for four bands), exponent, tolerance position.
INSTANTIATE_TEST_SUITE_P(
    Cases, PasteTargetsTable,
    testing::Values(
        TargetCase{"FourBands", u"4K7J"_qs, 4, kPercent1, 4, {4, 7, {}, 2, kPercent5}, kNone},
        TargetCase{"NoToleranceKeepsTheBand",
                   u"4K7"_qs,
                   4,
                   kPercent10,
                   4,
                   {4, 7, {}, 2, kPercent10},
                   kNone},
        TargetCase{
            "FiveBandsFillThreeDigits", u"4K7"_qs, 5, kPercent1, 5, {4, 7, 0, 1, kPercent1}, kNone},
        // The first digit is not 0 where the exponent allows: brown, black, red for 1 kΩ.
        TargetCase{"DigitsStandLeft", u"1k"_qs, 4, kPercent1, 4, {1, 0, {}, 2, kPercent1}, kNone},
        TargetCase{
            "DigitsStandLeftOnFive", u"1k"_qs, 5, kPercent1, 5, {1, 0, 0, 1, kPercent1}, kNone},
        TargetCase{"LowestExponentLeavesALeadingZero",
                   u"0,01 Ohm"_qs,
                   4,
                   kPercent1,
                   4,
                   {0, 1, {}, -2, kPercent1},
                   kNone},
        TargetCase{"TenthOnFive", u"0,1 Ohm"_qs, 5, kPercent1, 5, {0, 1, 0, -2, kPercent1}, kNone},
        TargetCase{"SixBandsTakeTheCoefficient",
                   u"4K7 (50 ppm)"_qs,
                   6,
                   kPercent1,
                   6,
                   {4, 7, 0, 1, kPercent1},
                   kPpm50},
        TargetCase{"SixBandsWithoutCoefficientKeepIt",
                   u"4K7"_qs,
                   6,
                   kPercent1,
                   6,
                   {4, 7, 0, 1, kPercent1},
                   kNone},
        TargetCase{"CoefficientAloneSwitchesNothing",
                   u"4K7 50 ppm"_qs,
                   4,
                   kPercent1,
                   4,
                   {4, 7, {}, 2, kPercent1},
                   kNone},
        // Three significant digits on four bands: five bands, or six with a coefficient.
        TargetCase{"ThreeDigitsSwitchToFive",
                   u"4.75k ±1%"_qs,
                   4,
                   kPercent5,
                   5,
                   {4, 7, 5, 1, kPercent1},
                   kNone},
        TargetCase{"ThreeDigitsWithCoefficientSwitchToSix",
                   u"411 GOhm ± %20 (100 ppm)"_qs,
                   4,
                   kPercent1,
                   6,
                   {4, 1, 1, 9, kPercent20},
                   kPpm100},
        TargetCase{"CoefficientNoBandHasSwitchesToFive",
                   u"4.75k 200 ppm"_qs,
                   4,
                   kPercent1,
                   5,
                   {4, 7, 5, 1, kPercent1},
                   kNone},
        // Beyond ×10^9 two digits need a third band; below ×0,01 three digits need fewer.
        TargetCase{
            "HighValueSwitchesToFive", u"990G"_qs, 4, kPercent1, 5, {9, 9, 0, 9, kPercent1}, kNone},
        TargetCase{
            "HighestOnFourBands", u"99G"_qs, 4, kPercent1, 4, {9, 9, {}, 9, kPercent1}, kNone},
        // 0, 0, 1 on five bands would break the leading-digit rule: four bands show it.
        TargetCase{"SmallestSwitchesFiveToFour",
                   u"0,01 Ohm ± %1 "_qs,
                   5,
                   kPercent5,
                   4,
                   {0, 1, {}, -2, kPercent1},
                   kNone},
        TargetCase{"SmallSwitchesSixToFourEvenWithCoefficient",
                   u"0,05 Ohm (50 ppm)"_qs,
                   6,
                   kPercent1,
                   4,
                   {0, 5, {}, -2, kPercent1},
                   kNone}),
    [](const testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

TEST(PasteTargets, AValueNoTypeShowsIsAnError) {
    // Built by hand because the reader never yields it: "0.015" is refused as NotExact. Its
    // exponent -3 lies below the lowest multiplier and 15 has no trailing zero to give up, so no
    // number of bands helps.
    const PastedValue tooFine{{15, -3}, kNone, kNone};
    EXPECT_THROW(PasteTargetsFor(tooFine, ResistorTypeWithBands(4), 0), AppError);
}

}  // namespace
}  // namespace zorvant
