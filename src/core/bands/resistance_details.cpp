/*
 * Builds a multi-line explanation of a resistance from localized templates. ResistanceDetails
 * normalizes the value, then adds the tolerance limits, the drift if a coefficient is present, and
 * the standard-series line. A zero value ends after two lines.
 */
#include "core/bands/resistance_details.h"

#include <QStringList>

#include "core/bands/e_series.h"
#include "core/i18n/localized_constants.h"
#include "core/text/ascii_text.h"

namespace zorvant {
namespace {

// The value must be above 0, as NeighboursIn requires; ResistanceDetails returns early for zero.
QString StandardValueLine(ExactOhms value, const QLocale& locale) {
    if (const std::optional<ESeries> series = SmallestSeriesHolding(value)) {
        return LookupConstant(Constant::DetailsInSeries).arg(Latin1(NameOf(*series)));
    }
    const SeriesNeighbours e24 = NeighboursIn(ESeries::E24, value);
    const SeriesNeighbours e96 = NeighboursIn(ESeries::E96, value);
    return LookupConstant(Constant::DetailsOutsideSeries)
        .arg(FormatOhmsWithPrefix(e24.below, locale), FormatOhmsWithPrefix(e24.above, locale),
             FormatOhmsWithPrefix(e96.below, locale), FormatOhmsWithPrefix(e96.above, locale));
}

}  // namespace

QString ResistanceDetails(const ResistanceFacts& facts, const QLocale& locale) {
    const ExactOhms value = facts.value.normalized();
    QStringList lines{
        LookupConstant(Constant::DetailsValue).arg(ValueInDetailsForm(value, locale))};
    if (value.isZero()) {
        lines << LookupConstant(Constant::DetailsZeroOhm);
        return lines.join(u'\n');
    }

    const int tolerance = facts.toleranceHundredthsOfPercent;
    // In hundredths of a percent the whole is 10000: 4700 Ω with tolerance 500 is multiplied by
    // 9500 and 10500, then by 10^-4, giving 4465 Ω and 4935 Ω.
    lines << LookupConstant(Constant::DetailsToleranceRange)
                 .arg(FormatOhmsWithPrefix(value.scaled(10000 - tolerance, -4), locale),
                      FormatOhmsWithPrefix(value.scaled(10000 + tolerance, -4), locale));
    if (facts.tempCoPpmPerKelvin) {
        const int ppm = *facts.tempCoPpmPerKelvin;
        // The change per kelvin is the value times ppm times 10^-6: 4700 Ω at 100 ppm gives 0.47
        // Ω.
        lines << LookupConstant(Constant::DetailsTempCo)
                     .arg(locale.toString(ppm),
                          FormatOhmsWithPrefix(value.scaled(ppm, -6), locale));
    }
    lines << StandardValueLine(value, locale);
    return lines.join(u'\n');
}

QString ValueInDetailsForm(ExactOhms value, const QLocale& locale) {
    QString shown = FormatOhms(value, locale);
    const QString prefixed = FormatOhmsWithPrefix(value, locale);
    // 470 Ω reads the same in both forms, so it gets no parentheses.
    if (prefixed != shown) shown += QStringLiteral(" (") + prefixed + u')';
    return shown;
}

}  // namespace zorvant
