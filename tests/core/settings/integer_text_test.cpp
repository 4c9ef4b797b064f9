/*
 * Checks ParseInteger, which turns a text into a signed 32-bit number or into no value. The whole
 * text must fit: leading blanks if allowed, at most one sign, an optional hexadecimal introducer,
 * then digits up to the end. Each test runs a table of cases through ExpectParses, which prints
 * the text of a case that fails. Only the last test varies the LeadingBlanks setting; the others
 * use SpacesAndTabs.
 */
#include "core/settings/integer_text.h"

#include <gtest/gtest.h>

#include <QString>
#include <limits>
#include <optional>

namespace zorvant {
namespace {

constexpr qint32 kMax = std::numeric_limits<qint32>::max();
constexpr qint32 kMin = std::numeric_limits<qint32>::min();

struct Case {
    const char16_t* text;
    std::optional<qint32> expected;
};

void ExpectParses(const Case& c, LeadingBlanks blanks) {
    // A view, not QString::fromUtf16, which would drop a leading byte-order mark.
    const QStringView text(c.text);
    // Optionals are compared, so "no number" and a parsed 0 stay apart.
    EXPECT_EQ(ParseInteger(text, blanks), c.expected)
        << '"' << text.toString().toStdString() << '"';
}

// The digits of kMin, 2147483648, are one above kMax, so the range check has to take the sign into
// account.
TEST(IntegerText, DecimalWithSign) {
    const Case table[] = {
        {u"0", 0},
        {u"120", 120},
        {u"+7", 7},
        {u"-300", -300},
        {u"007", 7},
        {u"-0", 0},
        {u"+0", 0},
        {u"2147483647", kMax},
        {u"-2147483648", kMin},
        {u"0000000000000000000000042", 42},  // leading zeros are no overflow
    };
    for (const Case& c : table) ExpectParses(c, LeadingBlanks::SpacesAndTabs);
}

// The sign comes before the introducer, and the digits are a magnitude, not a bit pattern: "-$10"
// is -16, and kMin is written "-$80000000".
TEST(IntegerText, HexadecimalInEveryIntroducedForm) {
    const Case table[] = {
        {u"$FF", 255},
        {u"$ff", 255},
        {u"xFF", 255},
        {u"XfF", 255},
        {u"0x1A", 26},
        {u"0X1a", 26},
        {u"-$10", -16},
        {u"+0x10", 16},
        {u"$0", 0},
        {u"0x0", 0},
        {u"$7FFFFFFF", kMax},
        {u"-$80000000", kMin},
        {u"-0x80000000", kMin},
        {u"$000000000000000001", 1},
    };
    for (const Case& c : table) ExpectParses(c, LeadingBlanks::SpacesAndTabs);
}

// "$FFFFFFFF" is 4294967295 and must not be read as -1. The longest texts pass 32 bits many times
// over, so a total left to wrap could land back inside the range.
TEST(IntegerText, OutsideTheSigned32BitRangeIsNoNumber) {
    const Case table[] = {
        {u"2147483648", std::nullopt},          {u"-2147483649", std::nullopt},
        {u"$80000000", std::nullopt},           {u"$FFFFFFFF", std::nullopt},
        {u"-$80000001", std::nullopt},          {u"99999999999999999999", std::nullopt},
        {u"0x1FFFFFFFFFFFFFFFF", std::nullopt},
    };
    for (const Case& c : table) ExpectParses(c, LeadingBlanks::SpacesAndTabs);
}

// Blanks are accepted only at the start, so "42 " and "- 5" fail. "FF" fails for want of an
// introducer, and "0x" for want of digits. Only ASCII digits count, whereas QChar::isDigit would
// also accept the Arabic-Indic and fullwidth ones.
TEST(IntegerText, AnythingBesideTheNumberIsRejected) {
    const Case table[] = {
        {u"", std::nullopt},
        {u"   ", std::nullopt},
        {u"-", std::nullopt},
        {u"+", std::nullopt},
        {u"$", std::nullopt},
        {u"x", std::nullopt},
        {u"0x", std::nullopt},
        {u"-$", std::nullopt},
        {u"42 ", std::nullopt},
        {u"42\n", std::nullopt},
        {u"4 2", std::nullopt},
        {u"- 5", std::nullopt},
        {u"--5", std::nullopt},
        {u"+-5", std::nullopt},
        {u"1,2", std::nullopt},
        {u"1.0", std::nullopt},
        {u"1e3", std::nullopt},
        {u"abc", std::nullopt},
        {u"12abc", std::nullopt},
        {u"$G", std::nullopt},
        {u"$ FF", std::nullopt},
        {u"0x-5", std::nullopt},
        {u"$-5", std::nullopt},
        {u"0b101", std::nullopt},
        {u"FF", std::nullopt},
        {u"0xx1", std::nullopt},
        {u"$$1", std::nullopt},
        {u"\u0661\u0662", std::nullopt},  // Arabic-Indic digits
        {u"\uFF11\uFF12", std::nullopt},  // fullwidth digits
    };
    for (const Case& c : table) ExpectParses(c, LeadingBlanks::SpacesAndTabs);
}

// With SpacesOnly a tab ends the skipping and is then no digit, so " \t 42" fails there. A line
// feed and a no-break space fail under both settings, although QChar::isSpace accepts them.
TEST(IntegerText, LeadingBlanksBySetting) {
    const struct {
        const char16_t* text;
        std::optional<qint32> spacesAndTabs;
        std::optional<qint32> spacesOnly;
    } table[] = {
        {u"  42", 42, 42},
        {u" -$10", -16, -16},
        {u"\t42", 42, std::nullopt},
        {u" \t 42", 42, std::nullopt},
        {u"\n42", std::nullopt, std::nullopt},
        {u"\u00A042", std::nullopt, std::nullopt},             // no-break space
        {u"\uFEFF42", std::nullopt, std::nullopt},             // byte-order mark
        {u"\u00EF\u00BB\u00BF3", std::nullopt, std::nullopt},  // UTF-8 mark read as Latin-1
    };
    for (const auto& row : table) {
        ExpectParses({row.text, row.spacesAndTabs}, LeadingBlanks::SpacesAndTabs);
        ExpectParses({row.text, row.spacesOnly}, LeadingBlanks::SpacesOnly);
    }
}

}  // namespace
}  // namespace zorvant
