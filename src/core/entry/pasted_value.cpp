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

// The values the bands show, and the most significant digits a type holds.
constexpr ExactOhms kLowestValue{1, -2};
constexpr ExactOhms kHighestValue{999, 9};
constexpr int kMostSignificantDigits =
    std::ranges::max(kResistorTypes, {}, &ResistorType::significantDigits).significantDigits;

// The grammar of one value with its tolerance and coefficient: as the whole text (whole), or as
// the tokens of a description line (token): a value ("value"), a tolerance ("tolerance") or a
// coefficient ("tempCo") that stands apart from the words around it, so that "RES" or a part
// number such as "CFR-25JB-4K7" holds none.
struct Grammar {
    QRegularExpression whole;
    QRegularExpression token;
};

const Grammar& PastedValueGrammar() {
    static const Grammar grammar = [] {
        // IEC 60062: the letter stands for the decimal separator and gives the unit.
        const QString letterCode = QStringLiteral(
            "(?<lead>[0-9]*)(?<letter>[RrKkMmGgTt])(?<trail>[0-9]*)(?:{b}*(?<codeOhm>{ohm}))?"
            "(?:{b}*(?<toleranceLetter>[BbCcDdFfGgJjKkMmWw]))?");
        const QString si = QStringLiteral(
            "(?=[.,]?[0-9])(?<whole>[0-9]{1,3}(?:{b}[0-9]{3})+|[0-9]+)?"
            "(?:(?<separator>[.,])(?<fraction>[0-9]+))?(?:[Ee](?<exponent>[+-]?[0-9]+))?"
            "{b}*(?<prefix>[Mm][Ee][Gg]|[kKMmGgTt\\x{00B5}\\x{03BC}])?{b}*(?<ohm>{ohm})?");
        const QString tolerance = QStringLiteral(
            "(?<tolerance>(?:(?:\\x{00B1}|\\+/-|\\+-){b}*)?"
            "(?:%{b}*(?<toleranceAfter>{number})|(?<toleranceBefore>{number}){b}*%))");
        const QString tempCo = QStringLiteral(
            "\\(?{b}*(?<tempCo>(?:\\x{00B1}{b}*)?(?<ppm>{number}){b}*[Pp][Pp][Mm]"
            "(?:{b}*/{b}*(?:[Kk]|\\x{00B0}?C))?){b}*\\)?");
        const QString value = QStringLiteral("(?:") + letterCode + u'|' + si + u')';
        const QString whole = QStringLiteral("^") + value + QStringLiteral("{b}*(?:") + tolerance +
                              QStringLiteral(")?{b}*(?:") + tempCo + QStringLiteral(")?$");
        // A token begins the line or follows a blank or an opening bracket, and never with a
        // list's comma; it ends the line or stands before a blank, a closing bracket, or a list's
        // comma, semicolon or full stop (never a decimal separator).
        const QString token = QStringLiteral("(?<![^\\s{blanks}(\\[])(?!,)(?:(?<value>") + value +
                              QStringLiteral(")|") + tolerance + u'|' + tempCo +
                              QStringLiteral(")(?=$|[\\s{blanks})\\];]|[.,](?![0-9]))");
        const auto expanded = [](QString pattern) {
            // Blanks (also the no-break and thin spaces that number formats put between digit
            // groups) may stand between the parts; inside a number only between groups of three.
            return QRegularExpression(
                pattern.replace(QStringLiteral("{b}"), QStringLiteral("[{blanks}]"))
                    .replace(QStringLiteral("{blanks}"),
                             QStringLiteral("\\t \\x{00A0}\\x{2007}\\x{2009}\\x{202F}"))
                    .replace(QStringLiteral("{number}"), QStringLiteral("[0-9]+(?:[.,][0-9]+)?"))
                    .replace(QStringLiteral("{ohm}"),
                             QStringLiteral("(?:[\\x{03A9}\\x{2126}]|[Oo][Hh][Mm][Ss]?)")));
        };
        return Grammar{expanded(whole), expanded(token)};
    }();
    return grammar;
}

// Characters a copy brings along that no one sees: blanks and line breaks, control characters,
// and format characters such as the zero-width space and the byte-order mark.
bool IsFormatCharacter(QChar c) {
    return c.category() == QChar::Other_Format;
}

bool IsInvisible(QChar c) {
    return c.isSpace() || c.category() == QChar::Other_Control || IsFormatCharacter(c);
}

// The power of ten of a prefix or a letter of the letter code.
int PrefixExponent(QStringView prefix) {
    if (prefix.size() > 1) return 6;  // "Meg"
    switch (prefix.front().unicode()) {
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

// "5", "0,5", "0.10" in hundredths (of a percent, of a ppm); none for finer steps or absurd
// numbers.
std::optional<int> InHundredths(QStringView number) {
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
    const std::optional<int> hundredths = InHundredths(ppmText);
    if (!hundredths || *hundredths % 100 != 0) return std::nullopt;  // whole ppm only
    const int value = *hundredths / 100;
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

PasteRefusal Refused(PasteRefusalReason reason) {
    return PasteRefusal{reason, {}, {}};
}

// A written exponent, "3", "+03", "-2"; beyond four digits it lies far outside every range.
int ExponentValue(QStringView text) {
    const bool negative = text.startsWith(u'-');
    if (text.startsWith(u'-') || text.startsWith(u'+')) text = text.mid(1);
    while (text.size() > 1 && text.startsWith(u'0')) text = text.mid(1);
    const int magnitude = text.size() > 4 ? 99999 : text.toInt();
    return negative ? -magnitude : magnitude;
}

// The letter code writes at most three significant figures, so "10k10k" is 10 kΩ twice, not
// 10,10 kΩ with the tolerance letter K.
bool IsTwoLetterCodes(const QRegularExpressionMatch& value) {
    if (!value.hasCaptured(u"toleranceLetter")) return false;
    const QChar letter = value.captured(u"toleranceLetter").front().toUpper();
    if (letter != u'K' && letter != u'M' && letter != u'G') return false;
    QString written = value.captured(u"lead") + value.captured(u"trail");
    while (written.startsWith(u'0')) written.remove(0, 1);
    return written.size() > kMostSignificantDigits;
}

// The value's digits and power of ten, from whichever form matched; refused when it has no digit,
// reads as well with grouped digits, or is two letter codes in one.
std::variant<PasteRefusal, Decimal> ValueOf(const QRegularExpressionMatch& match) {
    if (match.hasCaptured(u"letter")) {
        const QString lead = match.captured(u"lead");
        const QString trail = match.captured(u"trail");
        if (lead.isEmpty() && trail.isEmpty()) return Refused(PasteRefusalReason::NotAValue);
        if (IsTwoLetterCodes(match)) return Refused(PasteRefusalReason::SeveralValues);
        return Normalized(lead + trail,
                          PrefixExponent(match.captured(u"letter")) - int(trail.size()));
    }
    const QString whole = match.captured(u"whole");
    const QString fraction = match.captured(u"fraction");
    QString wholeDigits = whole;
    wholeDigits.removeIf([](QChar c) { return !c.isDigit(); });
    const bool hasPrefix = match.hasCaptured(u"prefix");
    const bool hasExponent = match.hasCaptured(u"exponent");
    if (hasPrefix && hasExponent) return Refused(PasteRefusalReason::NotAValue);
    // "4.700" and "2,200" may be grouped thousands; "0.470", "4 700,5", "4700.5", "4.700 k"
    // (a prefix keeps the number below a thousand) and "4.700e3" may not.
    const bool mayBeGrouped = !hasPrefix && !hasExponent && whole.size() <= 3 &&
                              wholeDigits.count(u'0') < wholeDigits.size();
    if (mayBeGrouped && fraction.size() == 3) {
        const std::int64_t digits = (wholeDigits + fraction).toLongLong();
        return PasteRefusal{
            PasteRefusalReason::AmbiguousSeparator, {}, {{digits, -3}, {digits, 0}}};
    }
    const int prefix = hasPrefix ? PrefixExponent(match.captured(u"prefix")) : 0;
    const int exponent = hasExponent ? ExponentValue(match.captured(u"exponent")) : 0;
    return Normalized(wholeDigits + fraction, prefix + exponent - int(fraction.size()));
}

// Whether a value token of a description counts as a resistance: one with a digit and a prefix,
// a unit or the letter code's letter; a bare number ("0805", the "0.25" of "0.25 W") does not.
bool IsResistanceLike(const QRegularExpressionMatch& value) {
    if (value.hasCaptured(u"letter")) {
        return !value.captured(u"lead").isEmpty() || !value.captured(u"trail").isEmpty();
    }
    return value.hasCaptured(u"prefix") || value.hasCaptured(u"ohm");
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

// An out-of-range refusal that names the value read, so that "2m2" shows it was read as
// milliohms; a value beyond the prefixes from nano to tera (or of absurdly many digits) is not
// named.
PasteRefusal OutOfRange(const Decimal& decimal) {
    constexpr int kNamedDigits = 15;   // exact in a double
    constexpr int kLowestNamed = -9;   // 1 nΩ
    constexpr int kHighestNamed = 14;  // 999 TΩ
    PasteRefusal refusal = Refused(PasteRefusalReason::OutOfRange);
    const int leading = int(decimal.digits.size()) - 1 + decimal.exponent;
    if (decimal.digits.isEmpty()) {
        refusal.readings = {ExactOhms{0, 0}};
    } else if (decimal.digits.size() <= kNamedDigits && leading >= kLowestNamed &&
               leading <= kHighestNamed) {
        refusal.readings = {ExactOhms{decimal.digits.toLongLong(), decimal.exponent}};
    }
    return refusal;
}

// The checks in the order a user needs them: a value at all, then within the bands' range, then
// shown exactly.
std::variant<PasteRefusal, ExactOhms> Accepted(const Decimal& decimal) {
    const int leading = int(decimal.digits.size()) - 1 + decimal.exponent;
    if (decimal.digits.isEmpty() || leading < kLowestValue.leadingExponent()) {
        return OutOfRange(decimal);
    }
    // With the same leading power of ten, the digits compare as texts: "9995" is above "999".
    if (leading > kHighestValue.leadingExponent() ||
        (leading == kHighestValue.leadingExponent() &&
         decimal.digits > QString::number(kHighestValue.significand))) {
        return OutOfRange(decimal);
    }
    if (decimal.digits.size() > kMostSignificantDigits) {
        return Refused(PasteRefusalReason::NotExact);
    }
    const ExactOhms value{decimal.digits.toInt(), decimal.exponent};
    if (!FirstTypeShowing(value)) return Refused(PasteRefusalReason::NotExact);
    return value;
}

// The text as a message quotes it: on one line, each run of blanks and line breaks one blank,
// without its format characters, cut at 40 characters.
QString Quoted(QStringView text) {
    constexpr qsizetype kQuotedLength = 40;
    QString line;
    for (QChar c : TrimmedPastedText(text)) {
        if (IsFormatCharacter(c)) continue;
        const QChar shown = IsInvisible(c) ? QChar(u' ') : c;
        if (shown == u' ' && line.endsWith(u' ')) continue;
        line += shown;
        if (line.size() > kQuotedLength) break;
    }
    if (line.size() <= kQuotedLength) return line;
    line.truncate(kQuotedLength);
    if (line.back().isHighSurrogate()) line.chop(1);  // never half a character
    return line + u'…';
}

// The value, tolerance and coefficient of a text, each from its own match: one match of the whole
// grammar, or the tokens of a description line.
struct Parts {
    QRegularExpressionMatch value;
    QRegularExpressionMatch tolerance;
    QRegularExpressionMatch tempCo;
};

// A description line or a parts-list row: its one resistance-like token, with at most one
// tolerance and one coefficient; the words around them are left aside.
std::variant<PasteRefusal, Parts> PartsOfDescription(const QString& text) {
    Parts parts;
    int values = 0;
    int tolerances = 0;
    int tempCos = 0;
    QRegularExpressionMatchIterator tokens = PastedValueGrammar().token.globalMatch(text);
    while (tokens.hasNext()) {
        const QRegularExpressionMatch token = tokens.next();
        if (token.hasCaptured(u"value")) {
            if (!IsResistanceLike(token)) continue;
            ++values;
            parts.value = token;
        } else if (token.hasCaptured(u"tolerance")) {
            ++tolerances;
            parts.tolerance = token;
        } else {
            ++tempCos;
            parts.tempCo = token;
        }
    }
    if (values > 1) return Refused(PasteRefusalReason::SeveralValues);
    // Of several lines (a column of a spreadsheet, a paragraph) only one value is read, and only
    // when the lines around it hold nothing else.
    const bool oneLine = !text.contains(u'\n') && !text.contains(u'\r');
    if (values == 0 || !oneLine || tolerances > 1 || tempCos > 1) {
        return Refused(PasteRefusalReason::NotAValue);
    }
    return parts;
}

std::variant<PasteRefusal, Parts> PartsOf(const QString& text) {
    const QRegularExpressionMatch match = PastedValueGrammar().whole.match(text);
    if (match.hasMatch()) return Parts{match, match, match};
    return PartsOfDescription(text);
}

PastedText ValueOfParts(const Parts& parts) {
    const QRegularExpressionMatch& value = parts.value;
    const bool hasToleranceLetter = value.hasCaptured(u"toleranceLetter");
    const bool hasTolerance = parts.tolerance.hasCaptured(u"tolerance");
    if (hasToleranceLetter && hasTolerance) return Refused(PasteRefusalReason::NotAValue);

    const std::variant<PasteRefusal, Decimal> decimal = ValueOf(value);
    if (const auto* refusal = std::get_if<PasteRefusal>(&decimal)) return *refusal;
    const std::variant<PasteRefusal, ExactOhms> accepted = Accepted(std::get<Decimal>(decimal));
    if (const auto* refusal = std::get_if<PasteRefusal>(&accepted)) return *refusal;
    PastedValue pasted{std::get<ExactOhms>(accepted).normalized(), std::nullopt, std::nullopt};

    if (hasToleranceLetter) {
        pasted.tolerancePosition =
            TolerancePositionOf(ToleranceLetterCode(value.captured(u"toleranceLetter").front()));
    } else if (hasTolerance) {
        const QRegularExpressionMatch& tolerance = parts.tolerance;
        const std::optional<int> code = InHundredths(tolerance.hasCaptured(u"toleranceAfter")
                                                         ? tolerance.captured(u"toleranceAfter")
                                                         : tolerance.captured(u"toleranceBefore"));
        pasted.tolerancePosition = code ? TolerancePositionOf(*code) : std::nullopt;
        if (!pasted.tolerancePosition) {
            return PasteRefusal{
                PasteRefusalReason::ToleranceNoBandHas, tolerance.captured(u"tolerance"), {}};
        }
    }
    if (parts.tempCo.hasCaptured(u"tempCo")) {
        pasted.tempCoPosition = TempCoPositionOf(parts.tempCo.captured(u"ppm"));
        if (!pasted.tempCoPosition) {
            return PasteRefusal{
                PasteRefusalReason::TempCoNoBandHas, parts.tempCo.captured(u"tempCo"), {}};
        }
        if (!FirstTypeShowing(pasted.ohms, true)) {
            return Refused(PasteRefusalReason::TempCoNeedsSixBands);
        }
    }
    return pasted;
}

}  // namespace

QStringView TrimmedPastedText(QStringView text) {
    return TrimmedAtBothEnds(text, IsInvisible);
}

PastedText ReadPastedValue(QStringView text) {
    const QStringView trimmed = TrimmedPastedText(text);
    if (trimmed.size() > kMaxPastedLength) return Refused(PasteRefusalReason::NotAValue);
    if (trimmed.isEmpty()) return NothingToPaste{};
    QString visible = trimmed.toString();
    visible.removeIf(IsFormatCharacter);  // "4\u200BK7" from a web page is 4K7

    const std::variant<PasteRefusal, Parts> parts = PartsOf(visible);
    if (const auto* refusal = std::get_if<PasteRefusal>(&parts)) return *refusal;
    return ValueOfParts(std::get<Parts>(parts));
}

QString PasteRefusalMessage(const PasteRefusal& refusal, QStringView text, const QLocale& locale) {
    const QString quoted = Quoted(text);
    const auto named = [&](std::size_t reading) {
        return FormatOhmsWithPrefix(refusal.readings[reading], locale, BelowOneOhm::Milliohms);
    };
    switch (refusal.reason) {
        case PasteRefusalReason::SeveralValues:
            return LookupConstant(Constant::PasteSeveralValues).arg(quoted);
        case PasteRefusalReason::AmbiguousSeparator:
            return LookupConstant(Constant::PasteAmbiguousSeparator)
                .arg(quoted, named(0), named(1));
        case PasteRefusalReason::OutOfRange: {
            const QString lowest = FormatOhmsWithPrefix(kLowestValue, locale);
            const QString highest = FormatOhmsWithPrefix(kHighestValue, locale);
            if (refusal.readings.empty()) {
                return LookupConstant(Constant::PasteOutOfRange).arg(quoted, lowest, highest);
            }
            return LookupConstant(Constant::PasteOutOfRangeRead)
                .arg(quoted, lowest, highest, named(0));
        }
        case PasteRefusalReason::NotExact:
            return LookupConstant(Constant::PasteNotExact).arg(quoted);
        case PasteRefusalReason::ToleranceNoBandHas:
            return LookupConstant(Constant::PasteToleranceNoBandHas)
                .arg(quoted, Quoted(refusal.part));
        case PasteRefusalReason::TempCoNoBandHas:
            return LookupConstant(Constant::PasteTempCoNoBandHas).arg(quoted, Quoted(refusal.part));
        case PasteRefusalReason::TempCoNeedsSixBands:
            return LookupConstant(Constant::PasteTempCoNeedsSixBands).arg(quoted);
        case PasteRefusalReason::NotAValue:
            break;
    }
    return LookupConstant(Constant::PasteNotAValue).arg(quoted);
}

PasteTargets PasteTargetsFor(const PastedValue& value, const ResistorType& current,
                             int currentTolerancePosition) {
    const bool withTempCo = value.tempCoPosition.has_value();
    const ResistorType* type = &current;
    if (!ExponentOn(current, value.ohms) || (withTempCo && !current.hasTempCoBand)) {
        type = FirstTypeShowing(value.ohms, withTempCo);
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
    targets.tempCoPosition = value.tempCoPosition;
    return targets;
}

}  // namespace zorvant
