#include "core/i18n/language_name.h"

#include <gtest/gtest.h>

namespace zorvant {
namespace {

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
        {1049, "ru", "русский (Россия)"},
        {3082, "fr", "espagnol (Espagne)"},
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
    // ICU names 0 its root locale; 0 is no language.
    EXPECT_EQ(LanguageDisplayName(0, "en"), "0");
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
