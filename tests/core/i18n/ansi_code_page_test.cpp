#include "core/i18n/ansi_code_page.h"

#include <unicode/ucnv.h>

#include <set>
#include <string>

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>

namespace zorvant {
namespace {

// Every row of the .NET runtime's table of locale IDs and their ANSI code pages (the fixture says
// where it comes from). A locale ID's sort order (bits 16 to 19) is no part of a language ID.
TEST(AnsiCodePage, AgreesWithEveryLocaleOfTheRuntimeTable) {
    QFile table(QStringLiteral(ZORVANT_LANGUAGE_FIXTURES "/lcid-ansi-code-pages.txt"));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly | QIODevice::Text)) << "no fixture";
    int rows = 0;
    QStringList wrong;
    while (!table.atEnd()) {
        const QString line = QString::fromLatin1(table.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
        ASSERT_EQ(fields.size(), 3) << line.toStdString();
        bool idRead = false;
        bool codePageRead = false;
        const uint locale = fields[0].toUInt(&idRead, 16);
        const int codePage = fields[1].toInt(&codePageRead, 16);
        ASSERT_TRUE(idRead && codePageRead) << line.toStdString();
        const int found = AnsiCodePageOf(LanguageId(locale & 0xFFFF));
        if (found != codePage) {
            wrong.append(QStringLiteral("%1 %2: %3, not %4")
                             .arg(fields[0], fields[2])
                             .arg(codePage)
                             .arg(found));
        }
        ++rows;
    }
    EXPECT_EQ(rows, 439);
    EXPECT_TRUE(wrong.isEmpty()) << wrong.size() << " rows differ:\n"
                                 << wrong.join(u'\n').toStdString();
}

TEST(AnsiCodePage, FollowsTheLanguageAndItsScript) {
    const struct {
        LanguageId id;
        int codePage;
    } cases[] = {
        {1055, 1254},    // Turkish
        {0x042C, 1254},  // Azerbaijani, Latin
        {0x082C, 1251},  // Azerbaijani, Cyrillic
        {1049, 1251},    // Russian
        {0x0819, 1251},  // Russian (Moldova): any sublanguage
        {1058, 1251},    // Ukrainian
        {1026, 1251},    // Bulgarian
        {0x041A, 1250},  // Croatian
        {0x081A, 1250},  // Serbian, Latin
        {0x0C1A, 1251},  // Serbian, Cyrillic
        {0x281A, 1251},  // Serbian, Cyrillic (Serbia)
        {1045, 1250},    // Polish
        {1029, 1250},    // Czech
        {1038, 1250},    // Hungarian
        {1032, 1253},    // Greek
        {1063, 1257},    // Lithuanian
        {1061, 1257},    // Estonian
        {1025, 1256},    // Arabic (Saudi Arabia)
        {0x0C01, 1256},  // Arabic (Egypt)
        {1065, 1256},    // Persian
        {1037, 1255},    // Hebrew
        {1066, 1258},    // Vietnamese
        {1054, 874},     // Thai
        {1041, 932},     // Japanese
        {2052, 936},     // Chinese (PRC)
        {4100, 936},     // Chinese (Singapore)
        {1028, 950},     // Chinese (Taiwan)
        {3076, 950},     // Chinese (Hong Kong)
        {1042, 949},     // Korean
        {0x0480, 1256},  // Uyghur
        {0x048C, 1256},  // Dari
        {0x0492, 1256},  // Central Kurdish
        {0x0859, 1256},  // Sindhi, Arabic script
        {0x0846, 1256},  // Punjabi, Arabic script (Pakistan)
        {0x0820, 1256},  // Urdu (India)
        {0x6C1A, 1251},  // Serbian, Cyrillic, any country
        {0x641A, 1251},  // Bosnian, Cyrillic, any country
        {0x742C, 1251},  // Azerbaijani, Cyrillic, any country
        {0x7843, 1251},  // Uzbek, Cyrillic, any country
        {0x0050, 1251},
        {0x7850, 1251},  // Mongolian, Cyrillic
        {1033, 1252},    // English and the other Western languages
        {1031, 1252},
        {3082, 1252},
        {9999, 1252},
        {0, 1252},
        // Languages Windows writes only in Unicode: 0, the user's own character set.
        {1081, 0},    // Hindi
        {0x042B, 0},  // Armenian
        {0x0437, 0},  // Georgian
        {0x0445, 0},
        {0x0449, 0},
        {0x045E, 0},  // Bengali, Tamil, Amharic
        {0x0446, 0},  // Punjabi, Gurmukhi script
        {0x0459, 0},  // Sindhi, Devanagari script
        {0x0850, 0},  // Mongolian, traditional script
        {1087, 0},    // Kazakh, though written in Cyrillic
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnsiCodePageOf(c.id), c.codePage) << "language " << c.id;
    }
}

TEST(AnsiCodePage, DecodesEveryCodePageOfTheTable) {
    // One letter of each code page's own script, from bytes that differ from Latin-1.
    const struct {
        int codePage;
        QByteArray bytes;
        const char* text;  // UTF-8
    } cases[] = {
        {1250, "\x8A\xB9", "Šą"},     {1251, "\xC4\xE0", "Да"},
        {1252, "\x80\x9C", "€œ"},     {1253, "\xC1\xE2", "Αβ"},
        {1254, "\xD0\xFE", "Ğş"},     {1255, "\xE0", "א"},
        {1256, "\xC7", "ا"},          {1257, "\xC0\xE8", "Ąč"},
        {1258, "a\xCC", "a\xCC\x80"},  // a combining grave accent
        {874, "\xA1", "ก"},           {932, "\x82\xA0", "あ"},
        {936, "\xD6\xD0", "中"},      {949, "\xC7\xD1", "한"},
        {950, "\xA4\xA4", "中"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DecodeCodePage(c.bytes, c.codePage), QString::fromUtf8(c.text))
            << "code page " << c.codePage;
    }
    // A byte the code page lacks is no error.
    EXPECT_EQ(DecodeCodePage("a\xFFz", 1255), QString::fromUtf16(u"a\uFFFDz"));
}

}  // namespace
}  // namespace zorvant

namespace zorvant {
namespace {

// Broken UTF-16 as a converter reads it: each unpaired half of a surrogate pair, and a byte left
// over at the end, become one replacement character.
TEST(AnsiCodePage, DecodesUtf16WithReplacementsForBrokenUnits) {
    const struct {
        const char* name;
        QByteArray bytes;
        std::u16string text;
    } table[] = {
        {"empty", QByteArray(), u""},
        {"plain", QByteArray("a\0\xE7\0", 4), u"a\u00E7"},
        {"a pair", QByteArray("\x3D\xD8\x00\xDE", 4), u"\U0001F600"},
        {"a lone high half",
         QByteArray("\x3D\xD8"
                    "b\0",
                    4),
         u"\uFFFDb"},
        {"a lone low half",
         QByteArray("\x00\xDE"
                    "b\0",
                    4),
         u"\uFFFDb"},
        {"halves the wrong way round", QByteArray("\x00\xDE\x3D\xD8", 4), u"\uFFFD\uFFFD"},
        {"a high half at the end", QByteArray("b\0\x3D\xD8", 4), u"b\uFFFD"},
        {"an odd byte at the end", QByteArray("b\0x", 3), u"b\uFFFD"},
        {"a high half, then an odd byte", QByteArray("\x3D\xD8x", 3), u"\uFFFD"},
    };
    for (const auto& row : table) {
        EXPECT_EQ(DecodeUtf16Le(row.bytes), QString::fromStdU16String(row.text)) << row.name;
    }
}

// Every code page the program decodes gives exactly what ICU's converter of that name gives, for
// every byte in one text and for the bytes in reverse order (a converter with state would differ).
TEST(AnsiCodePage, DecodesAsIcuDoesForEveryByte) {
    std::set<int> codePages;
    for (int id = 0; id <= 0xFFFF; ++id) codePages.insert(AnsiCodePageOf(LanguageId(id)));
    codePages.erase(kNoCodePage);
    ASSERT_TRUE(codePages.contains(1254) && codePages.contains(874) && codePages.contains(932));

    QByteArray everyByte;
    QByteArray reversed;
    for (int byte = 0; byte < 256; ++byte) {
        everyByte += char(byte);
        reversed.prepend(char(byte));
    }
    for (const int codePage : codePages) {
        const QByteArray name = "windows-" + QByteArray::number(codePage);
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(name.constData(), &status);
        ASSERT_TRUE(U_SUCCESS(status)) << name.constData();
        for (const QByteArray& bytes : {everyByte, reversed}) {
            std::u16string expected(bytes.size() * 2 + 8, u'\0');
            status = U_ZERO_ERROR;
            ucnv_reset(converter);
            const int32_t length =
                ucnv_toUChars(converter, expected.data(), int32_t(expected.size()),
                              bytes.constData(), int32_t(bytes.size()), &status);
            ASSERT_TRUE(U_SUCCESS(status)) << name.constData();
            expected.resize(length);
            EXPECT_EQ(DecodeCodePage(bytes, codePage), QString::fromStdU16String(expected))
                << name.constData();
        }
        ucnv_close(converter);
    }
}

}  // namespace
}  // namespace zorvant
