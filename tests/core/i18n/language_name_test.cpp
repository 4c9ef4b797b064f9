#include "core/i18n/language_name.h"

#include <gtest/gtest.h>

namespace zorvant {
namespace {

// Names stand alone in a list: each begins as a list item does in that language, with a capital
// even where the language writes its names in lower case mid-sentence.
TEST(LanguageName, IsTheSystemsNameInTheGivenLanguage) {
    const struct {
        LanguageId id;
        const char* displayLocale;
        const char* name;  // UTF-8, as ICU 72 gives it
    } cases[] = {
        {1031, "en", "German (Germany)"},
        {1031, "en_US", "German (Germany)"},
        {1031, "tr", "Almanca (Almanya)"},
        {1031, "de_DE", "Deutsch (Deutschland)"},
        {1055, "tr_TR", "Türkçe (Türkiye)"},
        {1055, "en", "Turkish (Turkey)"},
        {1049, "ru", "Русский (Россия)"},
        {3082, "fr", "Espagnol (Espagne)"},
        {1031, "fr", "Allemand (Allemagne)"},
        {1036, "es", "Francés (Francia)"},
        {1028, "en", "Chinese (Traditional, Taiwan)"},
        {0x0C1A, "en", "Serbian (Cyrillic, Serbia)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageDisplayName(c.id, c.displayLocale), QString::fromUtf8(c.name))
            << c.id << " in " << c.displayLocale;
    }
}

TEST(LanguageName, IsTheDecimalIdWhenTheSystemKnowsNone) {
    EXPECT_EQ(LanguageDisplayName(9999, "en"), "9999");
    EXPECT_EQ(LanguageDisplayName(65535, "tr"), "65535");
    // ICU maps these to its root locale, which is no language: 0, and 1024 (the neutral
    // language with its default sublanguage).
    EXPECT_EQ(LanguageDisplayName(0, "en"), "0");
    EXPECT_EQ(LanguageDisplayName(1024, "en"), "1024");
    EXPECT_EQ(LanguageDisplayName(1024, "tr"), "1024");
}

TEST(LanguageName, TheInterfaceLocaleIsTheFirstInterfaceLanguage) {
    const struct {
        QStringList uiLanguages;
        const char* locale;
    } cases[] = {
        {{"de", "de-Latn-DE", "de-DE"}, "de"},
        {{"tr-TR", "tr-Latn-TR", "tr"}, "tr_TR"},
        {{"pt-BR", "pt-Latn-BR", "pt", "de"}, "pt_BR"},
        {{"zh-Hant-TW"}, "zh_Hant_TW"},
        {{"C"}, "en"},
        {{}, "en"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IcuLocaleOf(c.uiLanguages), c.locale) << c.uiLanguages.join(',').toStdString();
    }
}

}  // namespace
}  // namespace zorvant
