#pragma once
// The fourteen texts of the main window that a language file translates, by numeric ID, and the
// application of a language's translations to them and to the localized constants.

#include <QString>

#include <array>
#include <functional>
#include <string_view>

#include "core/i18n/language_file.h"

namespace zorvant {

struct TranslatableProperty {
    int id;
    std::string_view component;
    std::string_view property;
    const char* defaultText;  // UTF-8; the text the window is built with
};

inline constexpr std::array<TranslatableProperty, 14> kTranslatableProperties{{
    {1, "TntForm1", "Caption", "Zorvant 2.0 - Velmora"},
    {33, "AdvInputTaskDialog1", "ExpandControlText", "Yardım"},
    {34, "AdvInputTaskDialog1", "CollapsControlText", "Yardım"},
    {35, "N6Renkli1", "Caption", "6 Renkli"},
    {36, "N5Renkli1", "Caption", "5 Renkli"},
    {37, "N4Renkli1", "Caption", "4 Renkli"},
    {38, "k1", "Caption", "Çıkış"},
    {39, "Hakknda1", "Caption", "Hakkında"},
    {40, "Yardm1", "Caption", "Yardım"},
    {41, "Dil1", "Caption", "Dil"},
    {42, "Panoya1", "Caption", "Pano'ya Yapıştır"},
    {43, "DeerGir1", "Caption", "Direnç Değeri Gir"},
    {44, "DirenTr1", "Caption", "Direnç Türü"},
    {45, "SrmKontrol1", "Caption", "Sürüm Kontrol"},
}};

// Language files translate the main window's properties in the section named after it.
inline constexpr QStringView kMainWindowSection = u"TntForm1";

// The default text of the property with this ID; an empty text for an ID not in the table.
QString DefaultPropertyText(int id);

// Receives the new text of a translatable property; the main window binds IDs to its texts.
using PropertySink = std::function<void(int id, const QString& text)>;

// Applies a language. With no translations (the default language) every constant and every
// property gets its default text. With a file's translations, each constant the file names takes
// its text while the others keep their current texts, and each property takes the file's text
// for its ID in the main window's section or else its default. An empty sink skips the
// properties.
void ApplyTranslations(const Translations* translations, const PropertySink& sink);

}  // namespace zorvant
