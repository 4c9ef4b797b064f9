// libFuzzer target for the pasted-value parser: whatever lies on the clipboard, reading it
// ends quickly with nothing, a refusal or a value some resistor type shows exactly, and the
// bands' targets for that value lie on the bands of every type it may be pasted on, with its
// tolerance and coefficient on their bands.
//
// The input is the clipboard's text as UTF-8; an input that begins with 0xFF 0xFE is UTF-16
// (lone surrogates and all) after those two bytes.

#include <cstddef>
#include <cstdint>
#include <variant>

#include <QLocale>
#include <QString>

#include "core/bands/colour_code.h"
#include "core/bands/resistor_type.h"
#include "core/entry/pasted_value.h"
#include "fuzz_check.h"

namespace {

using zorvant::fuzz::Check;

QString ClipboardText(const std::uint8_t* data, std::size_t size) {
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        return QString(reinterpret_cast<const QChar*>(data + 2), qsizetype((size - 2) / 2));
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
}

void CheckTargets(const zorvant::PastedValue& value) {
    for (const zorvant::ResistorType& current : zorvant::kResistorTypes) {
        const zorvant::PasteTargets targets = zorvant::PasteTargetsFor(value, current, 3);
        const zorvant::EnteredTargets& bands = targets.bands;
        Check(bands.firstDigit >= 0 && bands.firstDigit <= 9 && bands.secondDigit >= 0 &&
                  bands.secondDigit <= 9,
              "the digit bands hold digits");
        Check(bands.firstDigit != 0 || bands.secondDigit != 0,
              "the leading digits are never both 0");
        Check(bands.multiplierExponent >= -2 && bands.multiplierExponent <= 9,
              "the multiplier lies on its band");
        Check(bands.thirdDigit.has_value() == (targets.type->significantDigits == 3),
              "a third digit exactly on a type with three");
        Check(bands.tolerancePosition >= 0 &&
                  bands.tolerancePosition < qsizetype(zorvant::ToleranceItems.size()),
              "the tolerance lies on its band");
        Check(!targets.tempCoPosition ||
                  (targets.type->hasTempCoBand && *targets.tempCoPosition >= 0 &&
                   *targets.tempCoPosition < qsizetype(zorvant::TempCoItems.size())),
              "a coefficient only on its band");
        Check(targets.tempCoPosition == value.tempCoPosition,
              "a pasted coefficient is never left out");
        Check(!value.tolerancePosition || bands.tolerancePosition == *value.tolerancePosition,
              "a pasted tolerance is never left out");
    }
}

void CheckRefusal(const zorvant::PasteRefusal& refusal) {
    using enum zorvant::PasteRefusalReason;
    const bool namesAPart =
        refusal.reason == ToleranceNoBandHas || refusal.reason == TempCoNoBandHas;
    Check(namesAPart != refusal.part.isEmpty(), "a part is named when no band shows it");
    const std::size_t readings = refusal.readings.size();
    if (refusal.reason == AmbiguousSeparator) {
        Check(readings == 2 && refusal.readings[1] == refusal.readings[0].scaled(1, 3),
              "an ambiguous separator gives two readings a thousand times apart");
    } else {
        Check(readings <= (refusal.reason == OutOfRange ? 1u : 0u),
              "only a value out of range is named");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = ClipboardText(data, size);
    const qsizetype trimmed = zorvant::TrimmedPastedText(text).size();
    const zorvant::PastedText pasted = zorvant::ReadPastedValue(text);
    if (const auto* value = std::get_if<zorvant::PastedValue>(&pasted)) {
        Check(trimmed <= zorvant::kMaxPastedLength, "only a short text is a value");
        Check(value->ohms.significantDigits() <= 3, "a value has at most three significant digits");
        CheckTargets(*value);
    } else if (const auto* refusal = std::get_if<zorvant::PasteRefusal>(&pasted)) {
        Check(trimmed <= zorvant::kMaxPastedLength ||
                  refusal->reason == zorvant::PasteRefusalReason::NotAValue,
              "a long text is no value");
        CheckRefusal(*refusal);
        // The message quotes the text on one line, cut at 40 characters.
        const QString message = zorvant::PasteRefusalMessage(*refusal, text, QLocale::c());
        const QString empty = zorvant::PasteRefusalMessage(*refusal, QString(), QLocale::c());
        Check(message.size() <= empty.size() + 41, "a refusal quotes at most 40 characters");
        Check(message.count(u'\n') == empty.count(u'\n'), "a refusal quotes the text on one line");
    } else {
        Check(trimmed == 0, "only invisible characters are nothing to paste");
    }
    return 0;
}
