/*
 * Looks up a window text's default and pushes a language's texts out, first into the localized
 * constants, then through the sink, once per table row and in table order. Both functions walk the
 * same table, so a new row there reaches both.
 */
#include "core/i18n/translatable_properties.h"

#include "core/i18n/localized_constants.h"

namespace zorvant {

QString DefaultPropertyText(PropertyId id) {
    for (const TranslatableProperty& property : kTranslatableProperties) {
        if (property.id == id) return QString::fromUtf8(property.defaultText);
    }
    return {};
}

void ApplyTranslations(const Translations* translations, const PropertySink& sink) {
    if (translations == nullptr) {
        LocalizedConstants::resetToDefaults();
    } else {
        for (auto it = translations->constants.cbegin(); it != translations->constants.cend();
             ++it) {
            // The reader only lets ASCII identifiers through; names of no constant are ignored.
            const QByteArray name = it.key().toLatin1();
            // The view points into `name`, so that array must stay alive until the call returns.
            LocalizedConstants::setCurrentText(std::string_view(name.constData(), name.size()),
                                               it.value());
        }
    }
    if (!sink) return;
    // Null without translations or without that section; each property then gets its default.
    const PropertyTranslations* section =
        translations != nullptr ? translations->section(kMainWindowSection) : nullptr;
    for (const TranslatableProperty& property : kTranslatableProperties) {
        const QString defaultText = QString::fromUtf8(property.defaultText);
        sink(property.id, section != nullptr
                              ? section->value(static_cast<int>(property.id), defaultText)
                              : defaultText);
    }
}

}  // namespace zorvant
