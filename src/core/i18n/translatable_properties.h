#pragma once
// The fifteen texts of the main window that a language file translates, by numeric ID, and the
// application of a language's translations to them and to the localized constants.

#include <QString>

#include <array>
#include <functional>
#include <string_view>

#include "core/i18n/language_file.h"

namespace zorvant {

// The IDs a language file knows the window's texts by. The popup menu's items name their
// caption's ID here.
enum class PropertyId : int {
    Caption = 1,  // the main window's caption, which titles its messages and dialogs
    ExpandControlText = 33,
    CollapsControlText = 34,
    N6Renkli1 = 35,
    N5Renkli1 = 36,
    N4Renkli1 = 37,
    k1 = 38,
    Hakknda1 = 39,
    Yardm1 = 40,
    Dil1 = 41,
    Panoya1 = 42,
    DeerGir1 = 43,
    DirenTr1 = 44,
    SrmKontrol1 = 45,
    PanodanDeerAl1 = 46,
};

struct TranslatableProperty {
    PropertyId id;
    std::string_view component;
    std::string_view property;
    const char* defaultText;  // UTF-8; the text the window is built with
};

inline constexpr auto kTranslatableProperties = std::to_array<TranslatableProperty>({
    {PropertyId::Caption, "TntForm1", "Caption", "Zorvant 2.0 - Velmora"},
    {PropertyId::ExpandControlText, "AdvInputTaskDialog1", "ExpandControlText", "Yardım"},
    {PropertyId::CollapsControlText, "AdvInputTaskDialog1", "CollapsControlText", "Yardım"},
    {PropertyId::N6Renkli1, "N6Renkli1", "Caption", "6 Renkli"},
    {PropertyId::N5Renkli1, "N5Renkli1", "Caption", "5 Renkli"},
    {PropertyId::N4Renkli1, "N4Renkli1", "Caption", "4 Renkli"},
    {PropertyId::k1, "k1", "Caption", "Çıkış"},
    {PropertyId::Hakknda1, "Hakknda1", "Caption", "Hakkında"},
    {PropertyId::Yardm1, "Yardm1", "Caption", "Yardım"},
    {PropertyId::Dil1, "Dil1", "Caption", "Dil"},
    {PropertyId::Panoya1, "Panoya1", "Caption", "Pano'ya Yapıştır"},
    {PropertyId::DeerGir1, "DeerGir1", "Caption", "Direnç Değeri Gir"},
    {PropertyId::DirenTr1, "DirenTr1", "Caption", "Direnç Türü"},
    {PropertyId::SrmKontrol1, "SrmKontrol1", "Caption", "Sürüm Kontrol"},
    {PropertyId::PanodanDeerAl1, "PanodanDeerAl1", "Caption", "Panodan Değer Al"},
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
