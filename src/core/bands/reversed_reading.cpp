/*
 * Turns a resistor's colours around, reads them in the same type's roles and words the result for
 * the user. ReversedReadingDetails gets the colours of the shown reading, hands them to
 * ReadFromOtherEnd, and then either explains the NoReading or compares the two readings, first by
 * colours and then by their standing in the E-series. ReadFromOtherEnd works on roles and colours
 * as parallel lists, where equal indexes belong together.
 */
#include "core/bands/reversed_reading.h"

#include <QStringList>
#include <algorithm>

#include "core/bands/e_series.h"
#include "core/errors/app_error.h"
#include "core/i18n/localized_constants.h"
#include "core/text/ascii_text.h"

namespace zorvant {
namespace {

// The localized constant that names a band's role, as in "gold cannot be a first digit".
Constant RoleNameConstant(Band role) {
    // Without a default case a compiler can warn when a new Band is not handled; the return after
    // the switch serves TempCo.
    switch (role) {
        case Band::FirstDigit:
            return Constant::RoleFirstDigit;
        case Band::SecondDigit:
            return Constant::RoleSecondDigit;
        case Band::ThirdDigit:
            return Constant::RoleThirdDigit;
        case Band::Multiplier:
            return Constant::RoleMultiplier;
        case Band::Tolerance:
            return Constant::RoleTolerance;
        case Band::TempCo:
            break;
    }
    return Constant::RoleTempCo;
}

// The reading as the readout writes its tolerance and temperature coefficient, after the value in
// the details' form: "2.100 Ω (2,1 kΩ) ± %2".
QString ReadingText(const ResistorType& type, const BandReading& reading,
                    const ResistanceFacts& facts, const QLocale& locale) {
    // The facts give the tolerance in hundredths of a percent, not as a position, so the item is
    // found by its code: 2000 is ±20 %. The code has to be one that ToleranceItems holds.
    const auto tolerance =
        std::ranges::find(ToleranceItems, facts.toleranceHundredthsOfPercent, &BandItem::code);
    QString text = ValueInDetailsForm(facts.value, locale) + QStringLiteral(" \u00B1 ") +
                   Latin1(tolerance->text);
    if (HasBand(type, Band::TempCo)) {
        text += QStringLiteral(" (") +
                Latin1(TempCoItems[std::size_t(reading[Band::TempCo])].text) + u')';
    }
    return text;
}

}  // namespace

ReversedReading ReadFromOtherEnd(const ResistorType& type,
                                 std::span<const BandColour> leftToRight) {
    std::vector<Band> roles = BandsLeftToRight(type);
    if (leftToRight.size() != roles.size()) {
        throw AppError(QStringLiteral("A resistor of %1 bands cannot have %2 colours.")
                           .arg(type.bandCount)
                           .arg(leftToRight.size()));
    }
    std::vector<BandColour> colours(leftToRight.begin(), leftToRight.end());
    BandReading reading;
    // A colourless tolerance band is no band at all (±20 %): the real bands are read backwards,
    // and the resistor stays ±20 %.
    const auto tolerance = std::ranges::find(roles, Band::Tolerance);
    if (tolerance != roles.end() &&
        colours[std::size_t(tolerance - roles.begin())] == BandColour::None) {
        // Both lists lose the same index, so they stay parallel. The colour goes first because its
        // index comes from the iterator that erasing the role invalidates. Brown, black, red, None
        // becomes red, black, brown: 20 × 10 = 200 Ω instead of 1 kΩ.
        colours.erase(colours.begin() + (tolerance - roles.begin()));
        roles.erase(tolerance);
        // The loop below no longer meets this role, so its value is set here.
        reading[Band::Tolerance] = *ValueInRole(Band::Tolerance, BandColour::None);
    }
    // Only the colours turn round; the roles keep their order from left to right.
    std::ranges::reverse(colours);
    for (std::size_t i = 0; i < roles.size(); ++i) {
        const std::optional<int> value = ValueInRole(roles[i], colours[i]);
        if (!value) return NoReading{colours[i], roles[i]};
        reading[roles[i]] = *value;
    }
    // The leading digits are never both black; only a multiplier read as the first digit can be.
    if (reading[Band::FirstDigit] == 0 && reading[Band::SecondDigit] == 0) {
        return NoReading{BandColour::Black, Band::SecondDigit};
    }
    return reading;
}

QString ReversedReadingDetails(const ResistorType& type, const BandReading& shown,
                               const QLocale& locale) {
    const std::optional<std::vector<BandColour>> colours = ColoursLeftToRight(type, shown);
    if (!colours) return {};
    const ReversedReading reversed = ReadFromOtherEnd(type, *colours);
    if (const auto* none = std::get_if<NoReading>(&reversed)) {
        return LookupConstant(Constant::ReversedUnreadable)
            .arg(LookupConstant(InfoOf(none->colour).name),
                 LookupConstant(RoleNameConstant(none->role)));
    }

    const BandReading& reading = std::get<BandReading>(reversed);
    // Equal colours mean equal readings: red, red, red, None gives itself again, since None keeps
    // its place.
    if (ColoursLeftToRight(type, reading) == colours) return LookupConstant(Constant::ReversedSame);
    const ResistanceFacts facts = FactsOf(type, reading);
    const QString text = ReadingText(type, reading, facts, locale);
    const std::optional<ESeries> series = SmallestSeriesHolding(facts.value);
    // Both texts go into one arg call because the reading may itself contain "%2" as a tolerance;
    // a second, chained call would replace that with the series name.
    QStringList lines{
        series ? LookupConstant(Constant::ReversedInSeries).arg(text, Latin1(NameOf(*series)))
               : LookupConstant(Constant::ReversedOutsideSeries).arg(text)};
    const bool shownIsStandard = SmallestSeriesHolding(FactsOf(type, shown).value).has_value();
    // Two standard values, or none, give no clue to the right end, so no line is added.
    if (shownIsStandard != series.has_value()) {
        lines << LookupConstant(shownIsStandard ? Constant::OnlyThisEndStandard
                                                : Constant::OnlyOtherEndStandard);
    }
    return lines.join(u'\n');
}

}  // namespace zorvant
