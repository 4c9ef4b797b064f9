#include "core/entry/entered_value.h"

#include <algorithm>

#include "core/settings/integer_text.h"
#include "core/text/ascii_text.h"

namespace zorvant {
namespace {

template <std::size_t N>
int IndexIn(const std::array<std::u16string_view, N>& texts, QStringView text) {
    const auto found = std::find_if(texts.begin(), texts.end(), [text](std::u16string_view t) {
        return QStringView(t.data(), static_cast<qsizetype>(t.size())) == text;
    });
    if (found == texts.end()) ThrowNotAnInteger(text);
    return static_cast<int>(found - texts.begin());
}

// The value of the digit at `index` (0-based). A place beyond the text reads as an empty text.
int DigitAt(QStringView text, qsizetype index) {
    if (index >= text.size()) ThrowNotAnInteger(QStringView());
    const QChar c = text[index];
    // Only the ASCII digits: other scripts' digits are not part of the entry.
    if (c < u'0' || c > u'9') ThrowNotAnInteger(text.mid(index, 1));
    return c.unicode() - u'0';
}

}  // namespace

int MultiplierExponentOf(QStringView text) {
    return IndexIn(MultiplierTexts, text) - 2;
}

int ToleranceIndexOf(QStringView text) {
    return IndexIn(ToleranceTexts, text);
}

EnteredTargets ComputeEnteredTargets(QStringView valueText, QStringView multiplierText,
                                     QStringView toleranceText, const ResistorType& type) {
    QString digits = TrimBlanksAndControls(valueText).toString();
    // An empty value stays empty: its first digit is reported missing.
    const qsizetype places = type.significantDigits;
    if (!digits.isEmpty() && digits.size() < places)
        digits.prepend(QString(places - digits.size(), u'0'));

    EnteredTargets targets;
    targets.firstDigit = DigitAt(digits, 0);
    targets.secondDigit = DigitAt(digits, 1);
    if (places == 3) targets.thirdDigit = DigitAt(digits, 2);
    targets.multiplierExponent = MultiplierExponentOf(multiplierText);
    targets.tolerancePosition = ToleranceIndexOf(toleranceText);
    return targets;
}

}  // namespace zorvant
