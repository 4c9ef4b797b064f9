#include "core/text/ascii_text.h"

#include <gtest/gtest.h>

namespace zorvant {
namespace {

TEST(TrimBlanksAndControls, RemovesCodesUpToBlankAtBothEndsOnly) {
    EXPECT_EQ(TrimBlanksAndControls(u" \t\x01 4 7\x1f "), QStringLiteral("4 7"));
    EXPECT_EQ(TrimBlanksAndControls(u"   "), QString());
    EXPECT_EQ(TrimBlanksAndControls(u""), QString());
    // A no-break space (U+00A0) is above the blank and stays.
    EXPECT_EQ(TrimBlanksAndControls(u"\u00A07 "), QStringLiteral("\u00A07"));
}

TEST(AsciiCase, OnlyAsciiLettersHaveACase) {
    EXPECT_EQ(AsciiLower(u"SRenk1_AZ"), QStringLiteral("srenk1_az"));
    // The Turkish dotted capital I and other non-ASCII letters are left alone.
    EXPECT_EQ(AsciiLower(u"İÇĞ"), QStringLiteral("İÇĞ"));

    EXPECT_TRUE(EqualsIgnoringAsciiCase("YardimYok", "yardimyok"));
    EXPECT_TRUE(EqualsIgnoringAsciiCase("", ""));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("SRenk1", "SRenk12"));
    EXPECT_FALSE(EqualsIgnoringAsciiCase("a@", "A`"));  // '@' and '`' are 32 apart, not letters
    EXPECT_FALSE(EqualsIgnoringAsciiCase("\xC4\xB0", "\xC4\xB1"));
}

TEST(WithoutFirstAmpersand, TakesOutOnlyTheFirstMarker) {
    EXPECT_EQ(WithoutFirstAmpersand(u"&Hakkında"_qs), QStringLiteral("Hakkında"));
    EXPECT_EQ(WithoutFirstAmpersand(u"Ab&out && m&ore"_qs), QStringLiteral("About && m&ore"));
    EXPECT_EQ(WithoutFirstAmpersand(u"Sürüm Kontrol"_qs), QStringLiteral("Sürüm Kontrol"));
}

}  // namespace
}  // namespace zorvant
