// A pasted value: the forms it may take, the texts refused and why, what the user sees after
// pasting them, and the targets it gives the bands of each resistor type.

#include "core/entry/pasted_value.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/bands/readout.h"
#include "core/errors/app_error.h"
#include "core/i18n/localized_constants.h"

namespace zorvant {

// GoogleTest finds this through argument-dependent lookup, so it has to stand in zorvant beside
// the type; inside the unnamed namespace below it would not be found. For 4K7J it prints {47e2,
// tolerance 6, tempco -}.
void PrintTo(const PastedValue& v, std::ostream* os) {
    // An absent position prints as "-" and not as a number, because 0 is a real position: 1 % in
    // the tolerance list and 100 ppm in the coefficient list.
    const auto optional = [](std::optional<int> o) { return o ? std::to_string(*o) : "-"; };
    *os << "{" << v.ohms.significand << "e" << v.ohms.exponent << ", tolerance "
        << optional(v.tolerancePosition) << ", tempco " << optional(v.tempCoPosition) << "}";
}

// A pasted text reads as one of three alternatives, and the tests below are exclusive: one of them
// matches and writes its own form. The reason of a refusal comes out as its number, to be looked
// up in the enum.
void PrintTo(const PastedText& t, std::ostream* os) {
    if (std::holds_alternative<NothingToPaste>(t)) *os << "nothing";
    // get_if gives null for another alternative, so this asks for the type and fetches the refusal
    // in one step, with no exception to fear.
    if (const auto* r = std::get_if<PasteRefusal>(&t)) {
        *os << "refusal " << int(r->reason) << " \"" << r->part.toStdString() << "\" "
            << r->readings.size() << " readings";
    }
    // Hands over to the overload above, which must be declared before this function for the call
    // to find it.
    if (const auto* v = std::get_if<PastedValue>(&t)) PrintTo(*v, os);
}

// Prints the band count in front, since a paste may change the type as well as the digits. The
// type pointer is followed unchecked, so targets must name a type. 4K7 with 1 % and 50 ppm on six
// bands prints as 6 bands {4, 7, 0, 1, 0} tempco 1.
void PrintTo(const PasteTargets& t, std::ostream* os) {
    *os << t.type->bandCount << " bands {" << t.bands.firstDigit << ", " << t.bands.secondDigit
        << ", " << (t.bands.thirdDigit ? std::to_string(*t.bands.thirdDigit) : "-") << ", "
        << t.bands.multiplierExponent << ", " << t.bands.tolerancePosition << "} tempco "
        << (t.tempCoPosition ? std::to_string(*t.tempCoPosition) : "-");
}

namespace {

// Stands in the tables for what the text does not say. It must not be written as 0, which would
// claim that the text named 1 % or 100 ppm.
constexpr std::optional<int> kNone = std::nullopt;

// Tolerance positions in ToleranceItems and temperature-coefficient positions in TempCoItems.
constexpr int kPercent1 = 0, kPercent2 = 1, kPercent05 = 2, kPercent01 = 4, kPercent005 = 5,
              kPercent5 = 6, kPercent10 = 7, kPercent20 = 8;
// The positions follow the list and not the size of the coefficient: 15 ppm is 2 and 25 ppm is 3.
// They can index TempCoItems but not be compared to find the smaller coefficient.
constexpr int kPpm100 = 0, kPpm50 = 1, kPpm15 = 2, kPpm25 = 3;

// One text that must read, with the value it must give. The suites below share this type and one
// test body, so a new form of writing needs a row and no new code.
struct FormCase {
    // Becomes the end of the test's name, so it may hold letters, digits and underscores and must
    // be unique within its suite. Another suite may use it again, as Mega does under SI and
    // LetterCode, because the suite's prefix keeps the two apart.
    const char* name;
    QString text;
    // Nested as {{significand, exponent}, tolerance position, coefficient position}. The
    // resistance is significand times ten to the exponent, with trailing zeros moved into the
    // exponent: 4700 is {47, 2} and a million is {1, 6}.
    PastedValue expected;

    // Makes GoogleTest print the case's name beside the test. Without it the parameter would
    // appear as a dump of its bytes.
    friend void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }
};

// Holds no state of its own; it ties the test body to its parameter type, so that several suites
// with different prefixes can feed the same check.
class PastedForms : public testing::TestWithParam<FormCase> {};

// Reading takes neither a resistor type nor a locale, so what is checked here is the text's own
// meaning, before any band or drum comes into it.
TEST_P(PastedForms, ReadAsValueToleranceAndCoefficient) {
    const FormCase& c = GetParam();
    // The expected value is wrapped into a PastedText and the two variants are compared whole. A
    // text that is refused then shows up as an ordinary mismatch, where taking the value out with
    // std::get would throw.
    EXPECT_EQ(ReadPastedValue(c.text), PastedText(c.expected)) << c.text.toStdString();
}

// The forms the program itself writes. The percent sign stands before the number and a line
// without a coefficient ends in a blank, and neither may get in the way. 411 GOhm is 411 times
// 10^9, 0,01 Ohm is 1 times 10^-2, and a tolerance of 0.10 has to land on the same position as
// 0,1.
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

// The prefix adds to the exponent and the decimals take from it: 4.7k is 47 with 3 - 1 = 2, and
// 220m is 22 with 1 - 3 = -2. Case decides between M and m but not in the word ohm, and a small g
// is still giga. Three decimals after a leading zero, as in 0.470, cannot be grouped thousands, so
// they are read where 4.700 is refused.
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
        FormCase{"BlanksAroundAndBeforeTheUnit", u" \t 4,7 k Ω \r\n"_qs, {{47, 2}, kNone, kNone}},
        // A blank before the prefix: SI, kilo, however the letter code reads "47K K".
        FormCase{"BlankBeforeKilo", u"47 K"_qs, {{47, 3}, kNone, kNone}},
        // The circuit simulators' mega, in any case; a lone m stays milli.
        FormCase{"Meg", u"1Meg"_qs, {{1, 6}, kNone, kNone}},
        FormCase{"MegSmall", u"1meg"_qs, {{1, 6}, kNone, kNone}},
        FormCase{"MegCapitalsWithUnit", u"2.2 MEG ohm"_qs, {{22, 5}, kNone, kNone}},
        FormCase{"Exponent", u"1e3"_qs, {{1, 3}, kNone, kNone}},
        FormCase{"ExponentWithFraction", u"4.7e3"_qs, {{47, 2}, kNone, kNone}},
        // As a spreadsheet writes it in a comma locale.
        FormCase{"ExponentSignedWithUnit", u"4,7E+03 Ω"_qs, {{47, 2}, kNone, kNone}},
        FormCase{"NegativeExponent", u"2.2e-1"_qs, {{22, -2}, kNone, kNone}}),
    [](const testing::TestParamInfo<FormCase>& info) { return info.param.name; });

// The first letter stands where the decimal separator would: 4K7 is 47 with 3 - 1 = 2, and R47 is
// 47 with -2. A letter after the figures is the tolerance, so K, M and G mean two things by their
// place: 10KK is 10 kΩ ±10 %, and 1M5M is 1,5 MΩ ±20 %. Changing the order in which the letters
// are taken would mix the two up.
INSTANTIATE_TEST_SUITE_P(
    LetterCode, PastedForms,
    testing::Values(
        FormCase{"Kilo", u"4K7"_qs, {{47, 2}, kNone, kNone}},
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
        FormCase{"WithCoefficient", u"4K7F 50ppm"_qs, {{47, 2}, kPercent1, kPpm50}},
        FormCase{"UnitSign", u"4k7Ω"_qs, {{47, 2}, kNone, kNone}},
        FormCase{"UnitWord", u"4K7 ohm"_qs, {{47, 2}, kNone, kNone}},
        FormCase{"BlankBeforeToleranceLetter", u"4K7 J"_qs, {{47, 2}, kPercent5, kNone}},
        FormCase{"UnitAndToleranceLetter", u"4K7 ohm F"_qs, {{47, 2}, kPercent1, kNone}},
        FormCase{"ToleranceBelowOneOhm", u"R47F"_qs, {{47, -2}, kPercent1, kNone}},
        FormCase{"ToleranceKAfterMega", u"1M5K"_qs, {{15, 5}, kPercent10, kNone}},
        // Three significant figures, the most a letter code writes, and a K.
        FormCase{"ThreeFiguresAndK", u"4K75K"_qs, {{475, 1}, kPercent10, kNone}}),
    [](const testing::TestParamInfo<FormCase>& info) { return info.param.name; });

// The percent sign may stand on either side of the number, and the plus-minus sign may be missing.
// Tolerance and coefficient are independent: 100R 15 ppm leaves the tolerance empty. They are
// matched as numbers and not as text, since 50.0 ppm must find the 50 ppm item.
INSTANTIATE_TEST_SUITE_P(
    ToleranceAndCoefficient, PastedForms,
    testing::Values(
        FormCase{"PlusMinusAfter", u"4.7k ±5%"_qs, {{47, 2}, kPercent5, kNone}},
        FormCase{"PercentAfter", u"4.7k 5%"_qs, {{47, 2}, kPercent5, kNone}},
        FormCase{"PercentBefore", u"4.7k %5"_qs, {{47, 2}, kPercent5, kNone}},
        FormCase{"NoBlanks", u"4K7±10%"_qs, {{47, 2}, kPercent10, kNone}},
        FormCase{"AsciiPlusMinus", u"4K7 +/-0,5 %"_qs, {{47, 2}, kPercent05, kNone}},
        FormCase{"DecimalTolerance", u"1k 0.05%"_qs, {{1, 3}, kPercent005, kNone}},
        FormCase{"Coefficient", u"100R 15 ppm"_qs, {{1, 2}, kNone, kPpm15}},
        FormCase{"CoefficientPerKelvin", u"1k ±1% ±25ppm/K"_qs, {{1, 3}, kPercent1, kPpm25}},
        FormCase{"CoefficientWithZeroDecimals", u"1k 50.0 ppm"_qs, {{1, 3}, kNone, kPpm50}}),
    [](const testing::TestParamInfo<FormCase>& info) { return info.param.name; });

// What copying leaves around a value: blanks, line breaks, and format characters no one sees.
INSTANTIATE_TEST_SUITE_P(
    Invisible, PastedForms,
    testing::Values(
        FormCase{"ManyTrailingBlanks", u"4K7"_qs + QString(198, u' '), {{47, 2}, kNone, kNone}},
        FormCase{"SpreadsheetColumn", u"4K7"_qs + QString(250, u'\n'), {{47, 2}, kNone, kNone}},
        FormCase{"ZeroWidthSpaceAfter", u"4K7\u200B"_qs, {{47, 2}, kNone, kNone}},
        FormCase{"ByteOrderMarkBefore", u"\uFEFF4K7J"_qs, {{47, 2}, kPercent5, kNone}},
        FormCase{"ZeroWidthSpaceInside", u"4\u200BK7"_qs, {{47, 2}, kNone, kNone}},
        FormCase{"LineSeparatorAfter", u"10k\u2028\u00A0"_qs, {{1, 4}, kNone, kNone}}),
    [](const testing::TestParamInfo<FormCase>& info) { return info.param.name; });

// One line of a distributor's description or a parts list: its one resistance, tolerance and
// coefficient; bare numbers (a quantity, a case size), powers and part numbers beside them are
// no resistance.
INSTANTIATE_TEST_SUITE_P(
    Description, PastedForms,
    testing::Values(
        FormCase{"DistributorLine", u"RES 4.7K OHM 5% 1/4W AXIAL"_qs, {{47, 2}, kPercent5, kNone}},
        FormCase{"Words", u"Resistor 10 kOhm 1% 0.25 W"_qs, {{1, 4}, kPercent1, kNone}},
        FormCase{"CaseSize", u"10k 0805"_qs, {{1, 4}, kNone, kNone}},
        FormCase{"ListComma", u"4.7kΩ, 5%"_qs, {{47, 2}, kPercent5, kNone}},
        FormCase{"Semicolons", u"2; 2K2; ±1%; 0603"_qs, {{22, 2}, kPercent1, kNone}},
        FormCase{"WithCoefficient",
                 u"Metal film 100R 0.1% (25 ppm) 0.6W"_qs,
                 {{1, 2}, kPercent01, kPpm25}},
        // "2 pieces of 4.7k" is not 24.7k.
        FormCase{"QuantityInFront", u"2 4.7k"_qs, {{47, 2}, kNone, kNone}},
        FormCase{"BareNumberIsNoTolerance", u"4K7 5"_qs, {{47, 2}, kNone, kNone}},
        FormCase{"PartNumberBeside", u"CFR-25JB-52-4K7 4K7 5%"_qs, {{47, 2}, kPercent5, kNone}},
        FormCase{"SentenceFullStop", u"Use a 4K7."_qs, {{47, 2}, kNone, kNone}}),
    [](const testing::TestParamInfo<FormCase>& info) { return info.param.name; });

// One text that must not move a band, with the reason for it. What else a refusal carries, the
// offending part and the possible readings, is not compared here but through the messages in the
// tests further down.
struct RefusalCase {
    const char* name;
    QString text;
    // The reason matters beyond the refusal itself, because it chooses the message the user gets.
    PasteRefusalReason expected;

    friend void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }
};

// Shared by one suite for each group of reasons, so that a failing test's prefix already tells
// which refusal went wrong.
class PastedRefusals : public testing::TestWithParam<RefusalCase> {};

// Targets are computed from a PastedValue, and a refusal holds none, so a text that ends up here
// has nothing to roll a band to.
TEST_P(PastedRefusals, MoveNoBand) {
    const RefusalCase& c = GetParam();
    const PastedText read = ReadPastedValue(c.text);
    // Has to be an ASSERT: std::get on the next line throws if the text was read as a value or as
    // nothing, and the report would then lack the text.
    ASSERT_TRUE(std::holds_alternative<PasteRefusal>(read)) << c.text.toStdString();
    // Compared as int so that a failure prints two plain numbers for the enum values.
    EXPECT_EQ(int(std::get<PasteRefusal>(read).reason), int(c.expected)) << c.text.toStdString();
}

using enum PasteRefusalReason;

INSTANTIATE_TEST_SUITE_P(
    NotAValue, PastedRefusals,
    testing::Values(RefusalCase{"Words", u"resistor"_qs, NotAValue},
                    RefusalCase{"UnitOnly", u"kΩ"_qs, NotAValue},
                    RefusalCase{"LetterOnly", u"R"_qs, NotAValue},
                    RefusalCase{"Negative", u"-4.7k"_qs, NotAValue},
                    RefusalCase{"NegativeInWords", u"Resistor -4.7k"_qs, NotAValue},
                    RefusalCase{"TwoSeparators", u"1,234.5"_qs, NotAValue},
                    RefusalCase{"TwoSeparatorsWithPrefix", u"1,234.5k"_qs, NotAValue},
                    RefusalCase{"BlankBetweenDigits", u"4 7"_qs, NotAValue},
                    RefusalCase{"BareNumbersOnly", u"Qty 10 0805"_qs, NotAValue},
                    RefusalCase{"PartNumberOnly", u"CFR-25JB-52-4K7"_qs, NotAValue},
                    RefusalCase{"PowerOnly", u"1/4W"_qs, NotAValue},
                    RefusalCase{"PrefixAndExponent", u"1e3k"_qs, NotAValue},
                    RefusalCase{"OtherScriptDigits", u"\u0664\u0667"_qs, NotAValue},
                    RefusalCase{"ToleranceLetterAfterSiForm", u"4.7kJ"_qs, NotAValue},
                    RefusalCase{"TwoTolerances", u"4K7J ±5%"_qs, NotAValue},
                    RefusalCase{"TwoTolerancesInWords", u"RES 4K7 5% 1%"_qs, NotAValue},
                    RefusalCase{"TwoCoefficients", u"4K7 50ppm 25ppm"_qs, NotAValue},
                    RefusalCase{"BlankBeforeSeparator", u"4 ,7k"_qs, NotAValue},
                    // Of several lines, only a value alone: not one picked from a paragraph.
                    RefusalCase{"OneValueAmongLines", u"Resistor\n4K7 J\nsee page 12"_qs,
                                NotAValue}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// Neither the first nor the last of several resistances is picked. What counts is whether a second
// one can be read as a resistance: the bare 2 in "2 4.7k" cannot and is passed over, while 4k7
// beside 10k can. Two lines that are both values give this reason, whereas one value among lines
// of prose is no value at all.
INSTANTIATE_TEST_SUITE_P(
    SeveralValues, PastedRefusals,
    testing::Values(RefusalCase{"TwoTokens", u"10k 4k7"_qs, SeveralValues},
                    // Not 10,1 kΩ ±10 %: a letter code writes at most three figures.
                    RefusalCase{"DoubledLetterCode", u"10k10k"_qs, SeveralValues},
                    RefusalCase{"DoubledInWords", u"RES 4.7K 10K OHM"_qs, SeveralValues},
                    RefusalCase{"TwoLines", u"4K7\n10K"_qs, SeveralValues},
                    // R1 is 0,1 Ω in letter code, whatever else it names in a parts list.
                    RefusalCase{"DesignatorLikeALetterCode", u"R1 10k"_qs, SeveralValues}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// Grouped thousands or a decimal? A thousand times apart: not guessed.
INSTANTIATE_TEST_SUITE_P(
    AmbiguousSeparator, PastedRefusals,
    testing::Values(RefusalCase{"Point", u"4.700 Ω"_qs, AmbiguousSeparator},
                    RefusalCase{"Comma", u"2,200"_qs, AmbiguousSeparator},
                    RefusalCase{"InWords", u"Resistor 1,000 ohm 5%"_qs, AmbiguousSeparator}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// A part no band shows is never left out while the rest moves.
INSTANTIATE_TEST_SUITE_P(
    NoBandShows, PastedRefusals,
    testing::Values(
        RefusalCase{"Tolerance", u"4.7k 3%"_qs, ToleranceNoBandHas},
        RefusalCase{"FinerTolerance", u"4.7k 0.125%"_qs, ToleranceNoBandHas},
        RefusalCase{"AbsurdTolerance", u"10k ±1000000%"_qs, ToleranceNoBandHas},
        RefusalCase{"ToleranceInWords", u"RES 4.7K OHM 3% 1/4W"_qs, ToleranceNoBandHas},
        RefusalCase{"Coefficient", u"4.7k 200 ppm"_qs, TempCoNoBandHas},
        RefusalCase{"FractionalCoefficient", u"4.7k 12.5 ppm"_qs, TempCoNoBandHas},
        RefusalCase{"CoefficientOnThreeDigits", u"4.75k 200 ppm"_qs, TempCoNoBandHas},
        // Six bands show a coefficient, and they cannot show 0,01 Ω to 0,09 Ω.
        RefusalCase{"CoefficientBesideSmallValue", u"0.01 50ppm"_qs, TempCoNeedsSixBands},
        RefusalCase{"ReadoutOfASmallValue", u"0,05 Ohm (50 ppm)"_qs, TempCoNeedsSixBands}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// These lie within the range but between the steps of the bands, which show at most three digits
// and no exponent below -2. 4701 has four digits. 0,123 Ω has three but would need 123 times
// 10^-3, and 47 mΩ likewise needs an exponent of -3.
INSTANTIATE_TEST_SUITE_P(
    NotExact, PastedRefusals,
    testing::Values(RefusalCase{"FourDigits", u"4701"_qs, NotExact},
                    RefusalCase{"FourDigitsWithPrefix", u"1.234k"_qs, NotExact},
                    RefusalCase{"FourDigitsLetterCode", u"1K234"_qs, NotExact},
                    // The smallest step of the bands is 0,01 Ω: 0,015 Ω would need ×0,001.
                    RefusalCase{"FinerThanHundredths", u"0.015"_qs, NotExact},
                    RefusalCase{"ThreeDigitsBelowOneOhm", u"0,123 Ohm"_qs, NotExact},
                    RefusalCase{"MilliohmsBetweenSteps", u"47 mΩ"_qs, NotExact}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// Both sides of the range share this reason, and it goes before NotExact: 999.5G has four digits
// too, yet it is reported as too large, which helps the user more. The long numbers and huge
// exponents would overflow an int or a double's precision if they were simply computed, so they
// check that size is judged without that.
INSTANTIATE_TEST_SUITE_P(
    OutOfRange, PastedRefusals,
    testing::Values(
        // A zero-ohm link has one black band; the leading digits here are never both 0.
        RefusalCase{"Zero", u"0"_qs, OutOfRange}, RefusalCase{"ZeroOhm", u"0 Ohm"_qs, OutOfRange},
        RefusalCase{"ZeroReadout", u"0  ± %1 "_qs, OutOfRange},
        RefusalCase{"BelowHundredth", u"0,009"_qs, OutOfRange},
        RefusalCase{"Milliohm", u"1 mΩ"_qs, OutOfRange},
        RefusalCase{"Microohm", u"47µΩ"_qs, OutOfRange},
        RefusalCase{"Teraohm", u"1T"_qs, OutOfRange},
        RefusalCase{"AThousandGiga", u"1000 GOhm"_qs, OutOfRange},
        RefusalCase{"JustAbove", u"999.5G"_qs, OutOfRange},
        RefusalCase{"LongAbove", u"99900000000000000000000000000000000"_qs, OutOfRange},
        RefusalCase{"LongBelow", u"0.00000000000000000000000000000001"_qs, OutOfRange},
        // The letter code's m is milli, as in SI.
        RefusalCase{"MilliLetterCode", u"2m2"_qs, OutOfRange},
        RefusalCase{"HugeExponent", u"1e99999999"_qs, OutOfRange},
        RefusalCase{"TinyExponent", u"1e-99999999"_qs, OutOfRange}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// Nothing to paste is an outcome of its own, apart from a refusal, so an empty clipboard need not
// be answered with a message.
TEST(PastedText, EmptyOrInvisibleIsNothingToDo) {
    // A null QString, an empty one and one of invisible characters must all come to the same
    // result, and so must a very long run of blanks, which shows that trimming comes before any
    // judgement on the length.
    for (const QString& text : {QString(), u""_qs, u"   "_qs, u"\t\r\n"_qs,
                                u"\u200B\uFEFF \u00A0"_qs, QString(100000, u' ')}) {
        EXPECT_EQ(ReadPastedValue(text), PastedText(NothingToPaste{}));
    }
}

// The bound counts the text without what surrounds it: however many blanks a copy brings along,
// the value inside is read, and a long text is refused unread.
TEST(PastedText, TheBoundCountsTheTrimmedText) {
    // The J gives 5 %, position 6, and makes the expected value more than a bare resistance: a
    // reading that lost the last character of the text would differ.
    const PastedText fourK7J = PastedValue{{47, 2}, kPercent5, kNone};
    // The blanks behind the value are dropped before the length is measured.
    EXPECT_EQ(ReadPastedValue(u"4K7J"_qs + QString(100000, u' ')), fourK7J);
    // The same in front, and with line breaks: they must not turn the text into one of several
    // lines, where a value beside other lines is refused.
    EXPECT_EQ(ReadPastedValue(QString(100000, u'\n') + u"4K7J"_qs), fourK7J);
    // A description line of exactly the bound's length, and one character more.
    const QString atBound = u"4K7J"_qs + QString(kMaxPastedLength - 5, u' ') + u'x';
    // Checks the test's own arithmetic: 4 characters, the bound less 5 blanks, and one x make
    // exactly the bound. The x at the end keeps the blanks from being trimmed. If this did not
    // hold, the two checks after it would say nothing about the limit.
    ASSERT_EQ(TrimmedPastedText(atBound).size(), kMaxPastedLength);
    // The bound itself is still allowed. The x counts as a word beside the value, as in a parts
    // description.
    EXPECT_EQ(ReadPastedValue(atBound), fourK7J);
    // One more x makes the text one character too long and changes nothing else: a second letter
    // in the last word would not stop the value from being read, so the refusal comes from the
    // length.
    const PastedText beyond = ReadPastedValue(atBound + u'x');
    ASSERT_TRUE(std::holds_alternative<PasteRefusal>(beyond));
    // A text that is too long has no reason of its own and is reported like any text without a
    // value.
    EXPECT_EQ(std::get<PasteRefusal>(beyond).reason, NotAValue);
}

// The same trimming serves the length bound, so what it takes away decides which texts are read at
// all.
TEST(PastedText, TrimmingTakesInvisibleCharactersFromBothEndsOnly) {
    // The blank between 4 and K7 stays, because inside a text it carries meaning: 47 K is kilo,
    // while 10KK has a tolerance. The ends mix byte order mark, zero-width space, tab, no-break
    // space, paragraph separator and direction mark, so trimming has to go on through any sequence
    // of them.
    EXPECT_EQ(TrimmedPastedText(u"\uFEFF\u200B \t4 K7\u00A0\r\n\u2029\u200E"), u"4 K7"_qs);
    EXPECT_EQ(TrimmedPastedText(u"4K7"), u"4K7"_qs);
    // QString treats null and empty as equal, so this asks for no characters and does not settle
    // which of the two comes back.
    EXPECT_EQ(TrimmedPastedText(u"\u200B"), QString());
}

// The expected messages are the Turkish default texts, so these tests depend on the language state
// that LocalizedConstants keeps for the whole process.
class PasteRefusalMessages : public testing::Test {
protected:
    // Clears whatever an earlier test in the same process may have set, so that the order of the
    // tests does not matter.
    void SetUp() override { LocalizedConstants::resetToDefaults(); }
    // FollowTheLanguage replaces texts. Without this reset, tests outside this fixture that expect
    // the defaults would see the English ones.
    void TearDown() override { LocalizedConstants::resetToDefaults(); }
    // Passes on to PasteRefusalMessage and supplies the Turkish locale, which decides the form of
    // the numbers; the wording comes from LocalizedConstants and is set separately.
    static QString Message(PasteRefusal refusal, QStringView text,
                           QLocale locale = QLocale(QLocale::Turkish, QLocale::Turkey)) {
        return PasteRefusalMessage(refusal, text, locale);
    }
    // A refusal with neither a part nor readings, for messages that quote just the pasted text.
    // Out of range then gives the wording without the value that was read.
    static PasteRefusal Because(PasteRefusalReason reason) { return {reason, {}, {}}; }
};

// The quoted text comes from the clipboard and may be of any length and shape, while the message
// has to stay a single short line.
TEST_F(PasteRefusalMessages, QuoteTheTextOnOneLineCutAtFortyCharacters) {
    EXPECT_EQ(Message(Because(NotAValue), u"direnç"),
              u"Panodaki metin bir direnç değeri değil: \"direnç\""_qs);
    // Forty characters stay whole; beyond them the text is cut and marked.
    const QString forty(40, u'x');
    // Exactly forty characters get no ellipsis: the mark says that something was left out, and
    // here nothing was.
    EXPECT_EQ(Message(Because(NotAValue), forty),
              u"Panodaki metin bir direnç değeri değil: \""_qs + forty + u'"');
    // 42 characters are cut to the first forty, and the ellipsis comes on top of them, so the
    // quotation is 41 characters long.
    EXPECT_EQ(Message(Because(NotAValue), forty + u"yz"_qs),
              u"Panodaki metin bir direnç değeri değil: \""_qs + forty + u"…\""_qs);
    // Line breaks and runs of blanks become one blank; invisible characters are left out.
    EXPECT_EQ(Message(Because(NotAValue), u" 4K7\n\n10K \u200B x \u200B"),
              u"Panodaki metin bir direnç değeri değil: \"4K7 10K x\""_qs);
    // However long the run of blanks.
    EXPECT_EQ(Message(Because(NotAValue), u"4K7"_qs + QString(100000, u' ') + u"10K"_qs),
              u"Panodaki metin bir direnç değeri değil: \"4K7 10K\""_qs);
    // Never half of a character outside the basic plane.
    const QString emoji = u"\U0001F600"_qs;
    // The emoji takes two UTF-16 units, so the text has 39 + 2 + 2 = 43 and a cut at 40 would fall
    // in the middle of the first one. The cut moves back to 39, as half a surrogate pair is no
    // valid character.
    const QString message = Message(Because(NotAValue), QString(39, u'x') + emoji + emoji);
    // Looks at the end of the message, where the ellipsis must follow the last x directly with no
    // stray unit in between.
    EXPECT_TRUE(message.endsWith(QString(39, u'x') + u"…\""_qs)) << message.toStdString();
}

// Each message keeps the pasted text at its end in quotation marks, so the user can tell which
// clipboard content it speaks of.
TEST_F(PasteRefusalMessages, SayWhatTheBandsCanShow) {
    EXPECT_EQ(Message(Because(NotExact), u"4701"),
              u"Bantlar bu değeri tam olarak gösteremez: \"4701\""_qs);
    // The values keep their units on the same line: a no-break space.
    EXPECT_EQ(Message(Because(OutOfRange), u"99999999999999999999"),
              u"Bantlar 0,01\u00A0Ω ile 999\u00A0GΩ arasındaki değerleri gösterir: "
              u"\"99999999999999999999\""_qs);
    // With a reading in the refusal, the message begins with the value that was understood: {1,
    // 12} is 1 times 10^12 Ω and appears as 1 TΩ. That shows the user how the text was taken,
    // which the text alone may not.
    EXPECT_EQ(Message({OutOfRange, {}, {{1, 12}}}, u"1T"),
              u"Okunan değer 1\u00A0TΩ; bantlar 0,01\u00A0Ω ile 999\u00A0GΩ arasındaki değerleri "
              u"gösterir: \"1T\""_qs);
}

// Language and locale are two separate inputs: the sentence comes from the text set here, and the
// decimal point in 0.01 comes from the QLocale.
TEST_F(PasteRefusalMessages, FollowTheLanguage) {
    // An older language file translates the range without the value read: still used where the
    // value is not named.
    LocalizedConstants::setCurrentText("YapistirAralik",
                                       u"The bands show values from %2 to %3: \"%1\""_qs);
    // In the range text %1 is the pasted text and %2 and %3 are the limits. A translation may put
    // them in any order, as the one above does by quoting the text last.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    // A text that looks like a placeholder is quoted as it is.
    EXPECT_EQ(Message(Because(OutOfRange), u"%2 %3", english).replace(u'\u00A0', u' '),
              u"The bands show values from 0.01 Ω to 999 GΩ: \"%2 %3\""_qs);
    // Here %2 and %3 are the two possible readings and not limits, so the placeholders have to be
    // looked up message by message.
    LocalizedConstants::setCurrentText("YapistirAyrac",
                                       u"Ambiguous separator: %2 or %3? \"%1\""_qs);
    // Both readings of 1,000 in the order they are shown: as a decimal it is 1000 times 10^-3 = 1
    // Ω, as grouped thousands 1000 times 10^0 = 1 kΩ. The no-break spaces between number and unit
    // are turned into blanks so that the expected text can be typed plainly.
    EXPECT_EQ(Message({AmbiguousSeparator, {}, {{1000, -3}, {1000, 0}}}, u"1,000", english)
                  .replace(u'\u00A0', u' '),
              u"Ambiguous separator: 1 Ω or 1 kΩ? \"1,000\""_qs);
}

// What the user sees after pasting a text on a resistor: the readout line the bands roll to, or
// the message while every band stays. The resistor stands on 100 ppm before.
struct SeenCase {
    // Used as the test name's ending, under the same rules as in FormCase.
    const char* name;
    QString text;
    // The band count before pasting. The readout may belong to another type afterwards, for
    // instance six bands when the text has a coefficient.
    int bands;
    // Where the tolerance band stands before. It shows up in the readout when the text names no
    // tolerance; rows that do name one can start elsewhere to prove that the band moved, as 4K7F
    // does from 5 % to 1 %.
    int tolerancePosition;
    // Either a readout line or a whole message, in UTF-8 because of the Turkish letters and the Ω.
    // Readout lines without a coefficient keep their final blank.
    const char* seen;

    friend void PrintTo(const SeenCase& c, std::ostream* os) { *os << c.name; }
};

// Sets the default texts beforehand because the messages are compared word for word. The test
// changes no text itself, so there is nothing to put back afterwards.
class WhatTheUserSees : public testing::TestWithParam<SeenCase> {
protected:
    void SetUp() override { LocalizedConstants::resetToDefaults(); }
};

// Runs the steps of a paste one after another: reading the text, then either wording the refusal,
// or choosing targets for the current resistor and writing the line they stand for.
TEST_P(WhatTheUserSees, AfterPasting) {
    const SeenCase& c = GetParam();
    const PastedText read = ReadPastedValue(c.text);
    // Stays empty if the text counts as nothing to paste. Every row expects some text, so such a
    // result fails the comparison at the end.
    QString seen;
    if (const auto* refusal = std::get_if<PasteRefusal>(&read)) {
        // The message puts no-break spaces between numbers and units; they become blanks here so
        // that the table can be written with ordinary ones.
        seen = PasteRefusalMessage(*refusal, c.text, QLocale(QLocale::Turkish, QLocale::Turkey))
                   .replace(u'\u00A0', u' ');
    } else if (const auto* value = std::get_if<PastedValue>(&read)) {
        // Needs the current type and tolerance besides the value: the type is kept where it can
        // show the value, and the tolerance fills in when the text has none.
        const PasteTargets t =
            PasteTargetsFor(*value, ResistorTypeWithBands(c.bands), c.tolerancePosition);
        // Uses the type from the targets and not the one in the row, as the paste may have
        // switched it. ReadoutText wants a third digit and a coefficient for every type, so
        // missing ones are passed as 0 and as the 100 ppm the resistor stood on.
        seen = ReadoutText(*t.type, t.bands.firstDigit, t.bands.secondDigit,
                           t.bands.thirdDigit.value_or(0), t.bands.multiplierExponent,
                           ToleranceItems[std::size_t(t.bands.tolerancePosition)].text,
                           TempCoItems[std::size_t(t.tempCoPosition.value_or(kPpm100))].text, u',');
    }
    // The row's text is UTF-8, so it is decoded explicitly; the pasted text is printed on failure
    // because the case's name alone does not tell it.
    EXPECT_EQ(seen, QString::fromUtf8(c.seen)) << c.text.toStdString();
}

// The rows repeat many texts of the suites above, this time up to what appears on screen. 1,05k 50
// ppm on four bands shows the way: 105 times 10^1 needs three digits, the coefficient needs six
// bands, and the tolerance stays on 1 %, which gives "1,05 KOhm ± %1 (50 ppm)".
INSTANTIATE_TEST_SUITE_P(
    Cases, WhatTheUserSees,
    testing::Values(
        // What no band shows is refused by name, and nothing moves.
        SeenCase{"ToleranceNoBandHas", u"4K7 3%"_qs, 4, kPercent1,
                 "Tolerans bandında 3% yok: \"4K7 3%\""},
        SeenCase{"AbsurdTolerance", u"10k ±1000000%"_qs, 4, kPercent1,
                 "Tolerans bandında ±1000000% yok: \"10k ±1000000%\""},
        SeenCase{"CoefficientNoBandHas", u"10k ±1% 200ppm"_qs, 6, kPercent1,
                 "Sıcaklık katsayısı bandında 200ppm yok: \"10k ±1% 200ppm\""},
        // A coefficient means six bands.
        SeenCase{"CoefficientOnFour", u"10k 50ppm"_qs, 4, kPercent1, "10 KOhm ± %1 (50 ppm)"},
        SeenCase{"SixBandLineOnFive", u"4,7 KOhm ± %1 (25 ppm)"_qs, 5, kPercent5,
                 "4,7 KOhm ± %1 (25 ppm)"},
        SeenCase{"ThreeDigitsAndCoefficient", u"1,05k 50 ppm"_qs, 4, kPercent1,
                 "1,05 KOhm ± %1 (50 ppm)"},
        SeenCase{"CoefficientBesideSmallValue", u"0.01 50ppm"_qs, 4, kPercent1,
                 "Sıcaklık katsayısını yalnız 6 bant gösterir; 6 bant bu değeri gösteremez: "
                 "\"0.01 50ppm\""},
        // Blanks and invisible characters around the value.
        SeenCase{"ManyBlanks", u"4K7"_qs + QString(198, u' '), 4, kPercent1, "4,7 KOhm ± %1 "},
        SeenCase{"ManyLineBreaks", u"4K7"_qs + QString(250, u'\n'), 4, kPercent1, "4,7 KOhm ± %1 "},
        SeenCase{"ZeroWidthSpace", u"4K7\u200B"_qs, 4, kPercent1, "4,7 KOhm ± %1 "},
        // The forms of parts lists and circuit tools.
        SeenCase{"LetterCodeAndUnitSign", u"4k7Ω"_qs, 4, kPercent1, "4,7 KOhm ± %1 "},
        SeenCase{"LetterCodeAndUnitWord", u"4K7 ohm"_qs, 4, kPercent1, "4,7 KOhm ± %1 "},
        SeenCase{"BlankBeforeToleranceLetter", u"4K7 J"_qs, 4, kPercent1, "4,7 KOhm ± %5 "},
        SeenCase{"BlankBeforeKilo", u"47 K"_qs, 4, kPercent1, "47 KOhm ± %1 "},
        SeenCase{"Meg", u"1Meg"_qs, 4, kPercent1, "1 MOhm ± %1 "},
        SeenCase{"MegSmall", u"1meg"_qs, 4, kPercent1, "1 MOhm ± %1 "},
        SeenCase{"MilliStaysMilli", u"1m"_qs, 4, kPercent1,
                 "Okunan değer 1 mΩ; bantlar 0,01 Ω ile 999 GΩ arasındaki değerleri gösterir: "
                 "\"1m\""},
        SeenCase{"Exponent", u"1e3"_qs, 4, kPercent1, "1 KOhm ± %1 "},
        SeenCase{"ExponentWithFraction", u"4.7e3"_qs, 4, kPercent1, "4,7 KOhm ± %1 "},
        SeenCase{"DistributorLine", u"RES 4.7K OHM 5% 1/4W AXIAL"_qs, 4, kPercent1,
                 "4,7 KOhm ± %5 "},
        SeenCase{"DescriptionWords", u"Resistor 10 kOhm 1% 0.25 W"_qs, 4, kPercent5,
                 "10 KOhm ± %1 "},
        SeenCase{"CaseSize", u"10k 0805"_qs, 4, kPercent1, "10 KOhm ± %1 "},
        SeenCase{"ListComma", u"4.7kΩ, 5%"_qs, 4, kPercent1, "4,7 KOhm ± %5 "},
        SeenCase{"TwoTokens", u"10k 4k7"_qs, 4, kPercent1,
                 "Panodaki metinde birden çok direnç değeri var: \"10k 4k7\""},
        SeenCase{"DoubledLetterCode", u"10k10k"_qs, 4, kPercent1,
                 "Panodaki metinde birden çok direnç değeri var: \"10k10k\""},
        // Ambiguous thousands, and milli where mega may have been meant.
        SeenCase{"AmbiguousComma", u"1,000"_qs, 4, kPercent1,
                 "Ayırıcı belirsiz: 1 Ω ya da 1 kΩ? \"1,000\""},
        SeenCase{"AmbiguousPoint", u"2.200"_qs, 4, kPercent1,
                 "Ayırıcı belirsiz: 2,2 Ω ya da 2,2 kΩ? \"2.200\""},
        SeenCase{"MilliLetterCode", u"2m2"_qs, 4, kPercent1,
                 "Okunan değer 2,2 mΩ; bantlar 0,01 Ω ile 999 GΩ arasındaki değerleri gösterir: "
                 "\"2m2\""},
        SeenCase{"AboveTheRange", u"1000 GOhm"_qs, 4, kPercent1,
                 "Okunan değer 1 TΩ; bantlar 0,01 Ω ile 999 GΩ arasındaki değerleri gösterir: "
                 "\"1000 GOhm\""},
        SeenCase{"Zero", u"0R"_qs, 4, kPercent1,
                 "Okunan değer 0 Ω; bantlar 0,01 Ω ile 999 GΩ arasındaki değerleri gösterir: "
                 "\"0R\""},
        // The forms that were read right before stay so.
        SeenCase{"LetterCodeAndTolerance", u"4K7F"_qs, 4, kPercent5, "4,7 KOhm ± %1 "},
        SeenCase{"BelowOneOhm", u"R47F"_qs, 4, kPercent5, "0,47 Ohm ± %1 "},
        SeenCase{"MegaAndTolerance", u"1M5K"_qs, 4, kPercent5, "1,5 MOhm ± %10 "},
        SeenCase{"UnitSign", u"4,7 kΩ"_qs, 4, kPercent5, "4,7 KOhm ± %5 "},
        SeenCase{"GroupedByBlank", u"1 000"_qs, 4, kPercent5, "1 KOhm ± %5 "}),
    [](const testing::TestParamInfo<SeenCase>& info) { return info.param.name; });

// One paste seen from the bands: the resistor before it and the drum positions after it. Unlike
// the readout line, this tells apart settings that show the same value, such as 1, 0, 0 with
// exponent 1 and 0, 1, 0 with exponent 2.
struct TargetCase {
    const char* name;
    QString text;
    int currentBands;
    // Expected again in the targets when the text names no tolerance, so a row about keeping it
    // uses 10 %, which could not come from a default of position 0.
    int currentTolerance;
    // Differs from currentBands in the rows where the present type cannot show the text's value or
    // coefficient.
    int expectedBands;
    EnteredTargets expected;
    // Empty when the text names no coefficient, even on six bands: it means that the band is left
    // where it is, not that it goes to 100 ppm.
    std::optional<int> expectedTempCo;

    friend void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }
};

// Needs no language set-up, since targets are numbers and no text is compared.
class PasteTargetsTable : public testing::TestWithParam<TargetCase> {};

// The current type is preferred, even where another would do: 4K7 on five bands becomes 470 times
// 10^1, that is 4, 7, 0 and exponent 1, and does not fall back to four bands.
TEST_P(PasteTargetsTable, KeepTheTypeWhenItShowsTheValue) {
    const TargetCase& c = GetParam();
    const PastedText read = ReadPastedValue(c.text);
    // The rows are about targets, so the text must read as a value first; stopping here keeps a
    // reading error from looking like a wrong target.
    ASSERT_TRUE(std::holds_alternative<PastedValue>(read)) << c.text.toStdString();
    // The type is held as a pointer to its row in the table. That works because
    // ResistorTypeWithBands returns a reference to the row itself, so two calls with the same
    // count give the same address.
    const PasteTargets expected{&ResistorTypeWithBands(c.expectedBands), c.expected,
                                c.expectedTempCo};
    // Compares type, digits, exponent, tolerance and coefficient in one go, and PrintTo above
    // writes both sides out when they differ.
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
        TargetCase{"CoefficientSwitchesFourToSix",
                   u"4K7 50 ppm"_qs,
                   4,
                   kPercent1,
                   6,
                   {4, 7, 0, 1, kPercent1},
                   kPpm50},
        TargetCase{"CoefficientSwitchesFiveToSix",
                   u"4,7 KOhm ± %1 (25 ppm)"_qs,
                   5,
                   kPercent5,
                   6,
                   {4, 7, 0, 1, kPercent1},
                   kPpm25},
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
        TargetCase{"SmallestOnSixSwitchesToFour",
                   u"0,05 Ohm"_qs,
                   6,
                   kPercent1,
                   4,
                   {0, 5, {}, -2, kPercent1},
                   kNone}),
    [](const testing::TestParamInfo<TargetCase>& info) { return info.param.name; });

// ReadPastedValue refuses such values, as the NotExact and NoBandShows suites check, so they are
// built by hand here. Getting this far with one is an error in the calling code and not in the
// user's text, hence an exception and no message.
TEST(PasteTargets, AValueNoTypeShowsIsAnError) {
    // 0,015 Ω is 15 times 10^-3. Padding with a zero would push the exponent lower still, and the
    // bands stop at -2.
    const PastedValue tooFine{{15, -3}, kNone, kNone};
    // Starts from four bands, but the value fits no other type either, so switching cannot help.
    EXPECT_THROW(PasteTargetsFor(tooFine, ResistorTypeWithBands(4), 0), AppError);
    // Four bands show 0,05 Ω, but not its coefficient.
    const PastedValue smallWithCoefficient{{5, -2}, kNone, kPpm50};
    // The coefficient asks for six bands, where 5 times 10^-2 would need the digits 0, 0, 5, and
    // the two leading digits may not both be 0. Dropping the coefficient to make the value fit
    // would lose a part of the text silently, so this throws.
    EXPECT_THROW(PasteTargetsFor(smallWithCoefficient, ResistorTypeWithBands(4), 0), AppError);
}

}  // namespace
}  // namespace zorvant
