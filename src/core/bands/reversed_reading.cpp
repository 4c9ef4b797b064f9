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
std::string_view RoleNameConstant(Band role) {
    switch (role) {
        case Band::FirstDigit:
            return "BantBasamak1";
        case Band::SecondDigit:
            return "BantBasamak2";
        case Band::ThirdDigit:
            return "BantBasamak3";
        case Band::Multiplier:
            return "BantCarpan";
        case Band::Tolerance:
            return "BantTolerans";
        case Band::TempCo:
            break;
    }
    return "BantSicaklik";
}

// The reading as the readout writes its tolerance and temperature coefficient, after the value in
// the details' form: "2.100 Ω (2,1 kΩ) ± %2".
QString ReadingText(const ResistorType& type, const BandReading& reading,
                    const ResistanceFacts& facts, const QLocale& locale) {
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
    const std::vector<Band> roles = BandsLeftToRight(type);
    if (leftToRight.size() != roles.size()) {
        throw AppError(QStringLiteral("A resistor of %1 bands cannot have %2 colours.")
                           .arg(type.bandCount)
                           .arg(leftToRight.size()));
    }
    BandReading reading;
    for (std::size_t i = 0; i < roles.size(); ++i) {
        const BandColour colour = leftToRight[roles.size() - 1 - i];
        const std::optional<int> value = ValueInRole(roles[i], colour);
        if (!value) return NoReading{colour, roles[i]};
        reading[roles[i]] = *value;
    }
    return reading;
}

QString ReversedReadingDetails(const ResistorType& type, const BandReading& shown,
                               const QLocale& locale) {
    const std::optional<std::vector<BandColour>> colours = ColoursLeftToRight(type, shown);
    if (!colours) return {};
    const ReversedReading reversed = ReadFromOtherEnd(type, *colours);
    if (const auto* none = std::get_if<NoReading>(&reversed)) {
        return LookupConstant("IpucuTersYok")
            .arg(LookupConstant(InfoOf(none->colour).nameConstant),
                 LookupConstant(RoleNameConstant(none->role)));
    }

    const BandReading& reading = std::get<BandReading>(reversed);
    const ResistanceFacts facts = FactsOf(type, reading);
    const QString text = ReadingText(type, reading, facts, locale);
    const std::optional<ESeries> series = SmallestSeriesHolding(facts.value);
    QStringList lines{series ? LookupConstant("IpucuTersSeri").arg(text, Latin1(NameOf(*series)))
                             : LookupConstant("IpucuTersSeriDisi").arg(text)};
    const bool shownIsStandard = SmallestSeriesHolding(FactsOf(type, shown).value).has_value();
    if (shownIsStandard != series.has_value()) {
        lines << LookupConstant(shownIsStandard ? "IpucuUcBu" : "IpucuUcOburu");
    }
    return lines.join(u'\n');
}

}  // namespace zorvant
