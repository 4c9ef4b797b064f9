#include "core/entry/pasted_value.h"

#include <QRegularExpression>
#include <algorithm>

#include "core/bands/band_reading.h"
#include "core/bands/colour_code.h"
#include "core/errors/app_error.h"
#include "core/i18n/localized_constants.h"
#include "core/text/ascii_text.h"

namespace zorvant {
namespace {

// The multiplier band's range.
constexpr int kLowestExponent = -2;
constexpr int kHighestExponent = 9;

// The whole grammar, anchored. Blanks (also the no-break and thin spaces that number formats put
// between digit groups) may stand between the parts; inside a number only between groups of three.
const QRegularExpression& PastedValuePattern() {
    static const QRegularExpression pattern = [] {
        const QString blank = QStringLiteral("[\\t \\x{00A0}\\x{2007}\\x{2009}\\x{202F}]");
        const QString number = QStringLiteral("[0-9]+(?:[.,][0-9]+)?");
        // IEC 60062: the letter stands for the decimal separator and gives the unit.
        const QString letterCode = QStringLiteral(
            "(?<lead>[0-9]*)(?<letter>[RrKkMmGgTt])(?<trail>[0-9]*)"
            "(?<toleranceLetter>[BbCcDdFfGgJjKkMmWw])?");
        const QString si = QStringLiteral(
                               "(?<whole>[0-9]{1,3}(?:%1[0-9]{3})+|[0-9]+)?(?:(?<separator>[.,])"
                               "(?<fraction>[0-9]+))?%1*(?<prefix>[kKMmGgTt\\x{00B5}\\x{03BC}])?%1*"
                               "(?<ohm>[\\x{03A9}\\x{2126}]|[Oo][Hh][Mm][Ss]?)?")
                               .arg(blank);
        const QString tolerance =
            QStringLiteral(
                "(?:(?:\\x{00B1}|\\+/-|\\+-)%1*)?(?:%%1*(?<toleranceAfter>%2)|"
                "(?<toleranceBefore>%2)%1*%)")
                .arg(blank, number);
        const QString tempCo = QStringLiteral(
                                   "\\(?%1*(?:\\x{00B1}%1*)?(?<ppm>[0-9]+)%1*[Pp][Pp][Mm]"
                                   "(?:%1*/%1*(?:[Kk]|\\x{00B0}?C))?%1*\\)?")
                                   .arg(blank);
        return QRegularExpression(QStringLiteral("^(?:%1|%2)%3*(?:%4)?%3*(?:%5)?$")
                                      .arg(letterCode, si, blank, tolerance, tempCo));
    }();
    return pattern;
}

int PrefixExponent(QChar prefix) {
    switch (prefix.unicode()) {
        case u'R':
        case u'r':
            return 0;
        case u'k':
        case u'K':
            return 3;
        case u'M':
            return 6;
        case u'm':
            return -3;
        case u'G':
        case u'g':
            return 9;
        case u'T':
        case u't':
            return 12;
        default:  // µ
            return -6;
    }
}

// The tolerance letters of IEC 60062 with their tolerances in hundredths of a percent.
constexpr std::array<std::pair<char16_t, int>, 9> kToleranceLetters{{
    {u'B', 10},
    {u'C', 25},
    {u'D', 50},
    {u'F', 100},
    {u'G', 200},
    {u'J', 500},
    {u'K', 1000},
    {u'M', 2000},
    {u'W', 5},
}};

int ToleranceLetterCode(QChar letter) {
    const char16_t upper = letter.toUpper().unicode();
    return std::ranges::find(kToleranceLetters, upper, &std::pair<char16_t, int>::first)->second;
}

std::optional<int> TolerancePositionOf(int hundredthsOfPercent) {
    const auto found = std::ranges::find(ToleranceItems, hundredthsOfPercent, &BandItem::code);
    if (found == ToleranceItems.end()) return std::nullopt;
    return int(found - ToleranceItems.begin());
}

// "5", "0,5", "0.10" as hundredths of a percent; none for finer steps or absurd numbers.
std::optional<int> HundredthsOfPercent(QStringView number) {
    qsizetype separator = number.indexOf(u'.');
    if (separator < 0) separator = number.indexOf(u',');
    QStringView whole = separator < 0 ? number : number.left(separator);
    QStringView fraction = separator < 0 ? QStringView() : number.mid(separator + 1);
    while (fraction.endsWith(u'0')) fraction.chop(1);
    while (whole.size() > 1 && whole.startsWith(u'0')) whole = whole.mid(1);
    if (fraction.size() > 2 || whole.size() > 6) return std::nullopt;
    return whole.toInt() * 100 + (fraction.toString() + QStringLiteral("00")).left(2).toInt();
}

std::optional<int> TempCoPositionOf(QStringView ppmText) {
    QStringView ppm = ppmText;
    while (ppm.size() > 1 && ppm.startsWith(u'0')) ppm = ppm.mid(1);
    if (ppm.size() > 6) return std::nullopt;
    const int value = ppm.toInt();
    const auto found = std::ranges::find_if(
        TempCoItems, [value](const BandItem& item) { return PpmPerKelvin(item) == value; });
    if (found == TempCoItems.end()) return std::nullopt;
    return int(found - TempCoItems.begin());
}

// A decimal as its significant digits (no leading or trailing zeros; empty for 0) and the power of
// ten of the last of them.
struct Decimal {
    QString digits;
    int exponent = 0;
};

Decimal Normalized(QString digits, int exponent) {
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == u'0') ++first;
    digits.remove(0, first);
    while (digits.endsWith(u'0')) {
        digits.chop(1);
        ++exponent;
    }
    return {digits, exponent};
}

// The value's digits and power of ten, from whichever form matched; none when it has no digit or
// reads as well with grouped digits.
std::optional<Decimal> ValueOf(const QRegularExpressionMatch& match) {
    if (match.hasCaptured(u"letter")) {
        const QString lead = match.captured(u"lead");
        const QString trail = match.captured(u"trail");
        if (lead.isEmpty() && trail.isEmpty()) return std::nullopt;
        return Normalized(lead + trail,
                          PrefixExponent(match.captured(u"letter").front()) - int(trail.size()));
    }
    const QString whole = match.captured(u"whole");
    const QString fraction = match.captured(u"fraction");
    if (whole.isEmpty() && fraction.isEmpty()) return std::nullopt;
    QString wholeDigits = whole;
    wholeDigits.removeIf([](QChar c) { return !c.isDigit(); });
    const bool hasPrefix = match.hasCaptured(u"prefix");
    // "4.700" and "2,200" may be grouped thousands; "0.470", "4 700,5", "4700.5" and "4.700 k"
    // (a prefix keeps the number below a thousand) may not.
    const bool mayBeGrouped =
        !hasPrefix && whole.size() <= 3 && wholeDigits.count(u'0') < wholeDigits.size();
    if (mayBeGrouped && fraction.size() == 3) return std::nullopt;
    const int prefix = hasPrefix ? PrefixExponent(match.captured(u"prefix").front()) : 0;
    return Normalized(wholeDigits + fraction, prefix - int(fraction.size()));
}

// The multiplier exponent that shows the value on the type's digit bands with its digits as far
// left as the exponent's range allows; none when the type cannot show it exactly.
std::optional<int> ExponentOn(const ResistorType& type, ExactOhms value) {
    if (value.isZero()) return std::nullopt;
    const int places = type.significantDigits;
    const int digits = value.significantDigits();
    const int exponent = value.normalized().exponent;
    if (digits > places) return std::nullopt;
    const int m = std::max(kLowestExponent, exponent - (places - digits));
    if (m > exponent || m > kHighestExponent) return std::nullopt;
    // The digits fill `digits + exponent - m` places from the right; the leading two bands are
    // never both 0, so they must reach at least the second place.
    if (digits + exponent - m < places - 1) return std::nullopt;
    return m;
}

// The first type of the table that shows the value, among those with a temperature-coefficient
// band only when asked; none when there is none.
const ResistorType* FirstTypeShowing(ExactOhms value, bool withTempCoBand = false) {
    const auto found = std::ranges::find_if(kResistorTypes, [&](const ResistorType& type) {
        return (type.hasTempCoBand || !withTempCoBand) && ExponentOn(type, value);
    });
    return found == kResistorTypes.end() ? nullptr : &*found;
}

constexpr ExactOhms kLowestValue{1, -2};
constexpr ExactOhms kHighestValue{999, 9};
constexpr int kMostSignificantDigits =
    std::ranges::max(kResistorTypes, {}, &ResistorType::significantDigits).significantDigits;

// The checks in the order a user needs them: a value at all, then within the bands' range, then
// shown exactly.
std::variant<PasteRefusal, ExactOhms> Accepted(const Decimal& decimal) {
    const int leading = int(decimal.digits.size()) - 1 + decimal.exponent;
    if (decimal.digits.isEmpty() || leading < kLowestValue.leadingExponent()) {
        return PasteRefusal::OutOfRange;
    }
    // With the same leading power of ten, the digits compare as texts: "9995" is above "999".
    if (leading > kHighestValue.leadingExponent() ||
        (leading == kHighestValue.leadingExponent() &&
         decimal.digits > QString::number(kHighestValue.significand))) {
        return PasteRefusal::OutOfRange;
    }
    if (decimal.digits.size() > kMostSignificantDigits) return PasteRefusal::NotExact;
    const ExactOhms value{decimal.digits.toInt(), decimal.exponent};
    if (!FirstTypeShowing(value)) return PasteRefusal::NotExact;
    return value;
}

// The text as a message quotes it: on one line, cut at 40 characters.
QString Quoted(QStringView text) {
    constexpr qsizetype kQuotedLength = 40;
    QString line = text.toString().simplified();
    if (line.size() <= kQuotedLength) return line;
    qsizetype cut = kQuotedLength;
    if (line[cut - 1].isHighSurrogate()) --cut;  // never half a character
    return line.left(cut) + u'…';
}

}  // namespace

PastedText ReadPastedValue(QStringView text) {
    if (text.size() > kMaxPastedLength) return PasteRefusal::NotAValue;
    const QStringView trimmed = TrimBlanksAndControls(text);
    if (trimmed.isEmpty()) return NothingToPaste{};

    const QRegularExpressionMatch match = PastedValuePattern().match(trimmed);
    if (!match.hasMatch()) return PasteRefusal::NotAValue;
    const bool twoTolerances =
        match.hasCaptured(u"toleranceLetter") &&
        (match.hasCaptured(u"toleranceAfter") || match.hasCaptured(u"toleranceBefore"));
    const std::optional<Decimal> decimal = ValueOf(match);
    if (!decimal || twoTolerances) return PasteRefusal::NotAValue;

    const std::variant<PasteRefusal, ExactOhms> accepted = Accepted(*decimal);
    if (const auto* refusal = std::get_if<PasteRefusal>(&accepted)) return *refusal;
    PastedValue value{std::get<ExactOhms>(accepted).normalized(), std::nullopt, std::nullopt};

    if (match.hasCaptured(u"toleranceLetter")) {
        value.tolerancePosition =
            TolerancePositionOf(ToleranceLetterCode(match.captured(u"toleranceLetter").front()));
    } else if (match.hasCaptured(u"toleranceAfter") || match.hasCaptured(u"toleranceBefore")) {
        const QString number = match.hasCaptured(u"toleranceAfter")
                                   ? match.captured(u"toleranceAfter")
                                   : match.captured(u"toleranceBefore");
        if (const std::optional<int> code = HundredthsOfPercent(number)) {
            value.tolerancePosition = TolerancePositionOf(*code);
        }
    }
    if (match.hasCaptured(u"ppm")) value.tempCoPosition = TempCoPositionOf(match.captured(u"ppm"));
    return value;
}

QString PasteRefusalMessage(PasteRefusal refusal, QStringView text, const QLocale& locale) {
    switch (refusal) {
        case PasteRefusal::NotExact:
            return LookupConstant(Constant::PasteNotExact).arg(Quoted(text));
        case PasteRefusal::OutOfRange:
            return LookupConstant(Constant::PasteOutOfRange)
                .arg(Quoted(text), FormatOhmsWithPrefix(kLowestValue, locale),
                     FormatOhmsWithPrefix(kHighestValue, locale));
        case PasteRefusal::NotAValue:
            break;
    }
    return LookupConstant(Constant::PasteNotAValue).arg(Quoted(text));
}

PasteTargets PasteTargetsFor(const PastedValue& value, const ResistorType& current,
                             int currentTolerancePosition) {
    const ResistorType* type = &current;
    if (!ExponentOn(current, value.ohms)) {
        type = value.tempCoPosition ? FirstTypeShowing(value.ohms, true) : nullptr;
        if (!type) type = FirstTypeShowing(value.ohms);
        if (!type) throw AppError(QStringLiteral("No resistor type shows the value."));
    }

    const ExactOhms ohms = value.ohms.normalized();
    const int exponent = *ExponentOn(*type, ohms);
    std::int64_t digits = ohms.significand;
    for (int e = ohms.exponent; e > exponent; --e) digits *= 10;
    const auto digitAt = [digits](int place) {  // place 0 is the last digit
        std::int64_t d = digits;
        for (int i = 0; i < place; ++i) d /= 10;
        return int(d % 10);
    };

    PasteTargets targets{type, {}, std::nullopt};
    const int places = type->significantDigits;
    targets.bands.firstDigit = digitAt(places - 1);
    targets.bands.secondDigit = digitAt(places - 2);
    if (places == 3) targets.bands.thirdDigit = digitAt(0);
    targets.bands.multiplierExponent = exponent;
    targets.bands.tolerancePosition = value.tolerancePosition.value_or(currentTolerancePosition);
    if (type->hasTempCoBand) targets.tempCoPosition = value.tempCoPosition;
    return targets;
}

}  // namespace zorvant
