#pragma once
// The fifteen texts of the main window that a language file translates, by numeric ID, and the
// application of a language's translations to them and to the localized constants.

#include <QString>

#include <array>
#include <functional>

#include "core/i18n/language_file.h"

namespace zorvant {

// The IDs a language file knows the window's texts by; the numbers are the files' and never
// change. The popup menu's items name their caption's ID here.
enum class PropertyId : int {
    Caption = 1,  // the main window's caption, which titles its messages and dialogs
    ValueEntryHelpExpander = 33,   // the value entry's "show help" control
    ValueEntryHelpCollapser = 34,  // and its "hide help" control
    SixBandsItem = 35,
    FiveBandsItem = 36,
    FourBandsItem = 37,
    ExitItem = 38,
    AboutItem = 39,
    HelpItem = 40,
    LanguageItem = 41,
    CopyItem = 42,
    EnterValueItem = 43,
    ResistorTypeMenu = 44,
    ReleaseCheckItem = 45,
    PasteItem = 46,
};

struct TranslatableProperty {
    PropertyId id;
    const char* defaultText;  // UTF-8; the text the window is built with
};

inline constexpr auto kTranslatableProperties = std::to_array<TranslatableProperty>({
    {PropertyId::Caption, "Zorvant 2.0 - Velmora"},
    {PropertyId::ValueEntryHelpExpander, "Yardım"},
    {PropertyId::ValueEntryHelpCollapser, "Yardım"},
    {PropertyId::SixBandsItem, "6 Renkli"},
    {PropertyId::FiveBandsItem, "5 Renkli"},
    {PropertyId::FourBandsItem, "4 Renkli"},
    {PropertyId::ExitItem, "Çıkış"},
    {PropertyId::AboutItem, "Hakkında"},
    {PropertyId::HelpItem, "Yardım"},
    {PropertyId::LanguageItem, "Dil"},
    {PropertyId::CopyItem, "Pano'ya Yapıştır"},
    {PropertyId::EnterValueItem, "Direnç Değeri Gir"},
    {PropertyId::ResistorTypeMenu, "Direnç Türü"},
    {PropertyId::ReleaseCheckItem, "Sürüm Kontrol"},
    {PropertyId::PasteItem, "Panodan Değer Al"},
});

// Language files translate the main window's properties in the section named after it.
inline constexpr QStringView kMainWindowSection = u"TntForm1";

// The default text of the property with this ID; an empty text for an ID not in the table.
QString DefaultPropertyText(PropertyId id);

// Receives the new text of a translatable property; the main window binds IDs to its texts.
using PropertySink = std::function<void(PropertyId id, const QString& text)>;

// Applies a language. With no translations (the default language) every constant and every
// property gets its default text. With a file's translations, each constant the file names takes
// its text while the others keep their current texts, and each property takes the file's text
// for its ID in the main window's section or else its default. An empty sink skips the
// properties.
void ApplyTranslations(const Translations* translations, const PropertySink& sink);

}  // namespace zorvant
