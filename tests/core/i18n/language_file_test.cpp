#include "core/i18n/language_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <clocale>
#include <string>
#include <string_view>

#include "core/errors/app_error.h"

namespace zorvant {
namespace {

using namespace std::string_view_literals;

const QString kFixtures = QStringLiteral(ZORVANT_LANGUAGE_FIXTURES);

QString fixture(const char* name) {
    return kFixtures + u'/' + QLatin1String(name);
}

// The message of the AppError that `read` throws; empty when it throws none.
template <typename Read>
QString errorOf(Read read) {
    try {
        read();
    } catch (const AppError& error) {
        return error.message();
    }
    return {};
}

// A UTF-16LE file with its byte-order mark.
QByteArray utf16Le(std::u16string_view text) {
    QByteArray bytes("\xFF\xFE");
    for (char16_t unit : text) {
        bytes.append(char(unit & 0xFF));
        bytes.append(char(unit >> 8));
    }
    return bytes;
}

Translations parse(const char* text, bool headerOnly = false) {
    return ParseLanguageData(QByteArray(text), headerOnly);
}

TEST(LanguageFile, ReadsHeaderConstantsAndSectionsOfAn8BitFile) {
    const Translations t = ReadLanguageFile(fixture("sample_cp1252.lng"), false);

    const QMap<QString, QString> header{{"LANGID", "1031"}, {"Author", "Velmora\\nTeam"}};
    EXPECT_EQ(t.header, header) << "header values are taken as written, without unescaping";

    const QMap<QString, QString> constants{
        {"srenk3", "Rot"},
        {"srenk10", QString::fromUtf8("Weiß")},
        {"yardim2", "Erste Zeile\r\nZweite Zeile"},
        {"baslik", " Eingabe "},
        {"eksik", "a=b"},
        {"nosuchconstant", "read, but names no constant"},
        // After "[not a section" and "[]", which are skipped, the constants go on.
        {"dil", "Sprache"},
        // A second [$CONSTANTS] section continues the first.
        {"srenk1", "Schwarz"},
    };
    EXPECT_EQ(t.constants, constants);

    // "[ TntForm1 ]" and "[TNTFORM1]" are one section; keys 0, -1 and "Caption" are skipped.
    const PropertyTranslations mainWindow{{1, "Fenstertitel"},
                                          {44, "Widerstandstyp"},
                                          {45, QString::fromUtf8("Versionsprüfung\tTab")}};
    ASSERT_NE(t.section(u"TntForm1"), nullptr);
    EXPECT_EQ(*t.section(u"TntForm1"), mainWindow);
    ASSERT_NE(t.section(u"other"), nullptr);
    EXPECT_EQ(*t.section(u"OTHER"), (PropertyTranslations{{1, "another window's caption"}}));
    EXPECT_EQ(t.sections.size(), 2);
    EXPECT_EQ(t.section(u"Missing"), nullptr);

    ASSERT_NE(t.constant(u"SRENK3"), nullptr);
    EXPECT_EQ(*t.constant(u"SRENK3"), "Rot");
    EXPECT_EQ(t.constant(u"SRenk2"), nullptr);
}

TEST(LanguageFile, HeaderOnlyStopsAtTheFirstBracketLine) {
    const Translations t = ReadLanguageFile(fixture("sample_cp1252.lng"), true);
    EXPECT_EQ(t.header.size(), 2);
    EXPECT_EQ(HeaderLanguageId(t), 1031);
    EXPECT_TRUE(t.constants.isEmpty());
    EXPECT_TRUE(t.sections.isEmpty());

    // Reading stops at any line that begins with "[", also one that is no section line.
    const Translations stopped = parse("A=1\n[no section\nLANGID=1033\n", true);
    EXPECT_EQ(stopped.header, (QMap<QString, QString>{{"A", "1"}}));
    // Read whole, such a line is only skipped and the header goes on.
    EXPECT_EQ(HeaderLanguageId(parse("A=1\n[no section\nLANGID=1033\n")), 1033);

    // The lines after the header are not looked at, errors included.
    EXPECT_EQ(HeaderLanguageId(ReadLanguageFile(fixture("invalid_constant.lng"), true)), 1033);
}

// Bytes this process has read so far, by any means (the kernel's count).
qint64 BytesReadByThisProcess() {
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return -1;
    const QByteArray counts = io.readAll();
    const qsizetype at = counts.indexOf("rchar: ");
    return at < 0 ? -1 : counts.mid(at + 7, counts.indexOf('\n', at) - at - 7).toLongLong();
}

void WriteFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(content), content.size());
}

// Looking at a file's header costs the header, not the file: a start with many or large
// language files stays quick. A header longer than any first look is still read whole.
TEST(LanguageFile, TheHeaderIsReadWithoutTheRestOfTheFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray body = "[$CONSTANTS]\r\n";
    body += QByteArray("SRenk3=Red\r\n").repeated(800'000);  // about 9.6 MB
    const QByteArray longComments = QByteArray("; a comment of the header\r\n").repeated(20'000);
    const struct {
        const char* name;
        QByteArray content;
    } files[] = {
        {"8-bit.lng", "LANGID=1031\r\n" + body},
        {"utf-16.lng", utf16Le(u"LANGID=1049\r\n[$CONSTANTS]\r\n") + body},
        {"long-header.lng", longComments + "LANGID=1036\r\n" + body},
    };
    const int ids[] = {1031, 1049, 1036};
    for (std::size_t i = 0; i < std::size(files); ++i) {
        SCOPED_TRACE(files[i].name);
        const QString path = dir.filePath(QLatin1String(files[i].name));
        WriteFile(path, files[i].content);
        const qint64 before = BytesReadByThisProcess();
        ASSERT_GE(before, 0) << "no /proc/self/io";
        EXPECT_EQ(HeaderLanguageId(ReadLanguageFile(path, true)), ids[i]);
        EXPECT_LT(BytesReadByThisProcess() - before, 2 * 1024 * 1024);
    }
}

// A language file is small; one larger than 16 MB is no language file but a mistake (or a
// sparse file of gigabytes), and reading it could exhaust the memory.
TEST(LanguageFile, AFileLargerThan16MegabytesIsAnError) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr qint64 kLimit = 16 * 1024 * 1024;
    for (const qint64 size : {kLimit, kLimit + 1}) {
        SCOPED_TRACE(size);
        const QString path = dir.filePath(QStringLiteral("large.lng"));
        WriteFile(path, "LANGID=1031\r\n[$CONSTANTS]\r\nSRenk3=Rot\r\n");
        ASSERT_TRUE(QFile::resize(path, size));  // sparse: no disk space taken
        if (size <= kLimit) {
            EXPECT_EQ(HeaderLanguageId(ReadLanguageFile(path, true)), 1031);
            continue;
        }
        for (const bool headerOnly : {true, false}) {
            const QString error = errorOf([&] { ReadLanguageFile(path, headerOnly); });
            EXPECT_EQ(error, "Cannot open file \"" + path + "\". File too large");
        }
    }
}

// Only a regular file is read: a device could block the program or never end (a pipe at the
// switch: LanguageManagerTest).
TEST(LanguageFile, WhatIsNoRegularFileIsNotRead) {
    for (const bool headerOnly : {true, false}) {
        const QString error =
            errorOf([&] { ReadLanguageFile(QStringLiteral("/dev/null"), headerOnly); });
        EXPECT_EQ(error, "Cannot open file \"/dev/null\". Not a regular file") << headerOnly;
    }
}

TEST(LanguageFile, LanguageIdAfterTheFirstSectionIsNoHeaderEntry) {
    const Translations t = parse("[$CONSTANTS]\nLANGID=1033\n");
    EXPECT_FALSE(t.header.contains("LANGID"));
    EXPECT_EQ(HeaderLanguageId(t), 0);
    EXPECT_EQ(HeaderLanguageId(parse("[$CONSTANTS]\nLANGID=1033\n", true)), 0);
}

TEST(LanguageFile, HeaderLanguageIdIsADecimalInteger) {
    const struct {
        const char* file;
        int id;
    } cases[] = {
        {"LANGID=1033", 1033},
        {"LANGID=01031", 1031},
        {"LANGID=+1049", 1049},
        {"LANGID=-1", -1},
        {"LANGID=66569", 66569},  // callers take the low 16 bits: 1033
        {"LANGID=0", 0},
        {"", 0},
        {"LANGID=", 0},
        {"LANGID=English", 0},
        {"LANGID=1033x", 0},
        {"LANGID=0x409", 0},
        {"LANGID=10 33", 0},
        {"LANGID=99999999999", 0},
        {"langid=1033", 0},  // the key is LANGID as written
        {"LANGID=1031\nLANGID=1049", 1049},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(HeaderLanguageId(parse(c.file, true)), c.id) << c.file;
    }
}

TEST(LanguageFile, ValuesAreUnescaped) {
    const struct {
        const char* written;
        std::u16string_view text;
    } cases[] = {
        {R"(one\ntwo)", u"one\r\ntwo"},
        {R"(a\tb)", u"a\tb"},
        {R"(a\\b)", u"a\\b"},
        {R"(\\n)", u"\\n"},  // an escaped backslash does not start another escape
        {R"(\\\n)", u"\\\r\n"},
        {R"(x\32)", u"x "},  // after trimming, so a blank can end a text
        {R"(\32x)", u" x"},
        {R"(\65\66)", u"AB"},
        {R"(\99)", u"c"},
        {R"(\123)",
         u"\x0c"
         u"3"},  // two digits only
        {R"(\00end)", u"\0end"sv},
        {R"(\x)", u"\\x"},  // unknown escapes stay as they are
        {R"(\N)", u"\\N"},
        {R"(\3x)", u"\\3x"},
        {R"(end\)", u"end\\"},
    };
    for (const auto& c : cases) {
        const QByteArray file = QByteArray("[$CONSTANTS]\nBaslik=") + c.written +
                                "\n[TntForm1]\n43=" + c.written + "\n";
        const Translations t = ParseLanguageData(file, false);
        const QString expected = QString::fromUtf16(c.text.data(), c.text.size());
        EXPECT_EQ(t.constants.value("baslik"), expected) << c.written;
        EXPECT_EQ(t.section(u"TntForm1")->value(43), expected) << c.written;
    }
}

TEST(LanguageFile, LinesAreTrimmedOfBlanksAndControlCharacters) {
    const Translations t =
        parse("\t LANGID\t=\x01 1033 \x1f\r\n[$CONSTANTS]\r\n\x0b SRenk1 \t= \tBlack \x7f\r\n");
    EXPECT_EQ(HeaderLanguageId(t), 1033);
    // U+007F is above U+0020 and stays.
    EXPECT_EQ(t.constants.value("srenk1"), "Black \x7f");
}

// Where a malformed line stops the reading, with the line counted from 0.
TEST(LanguageFile, MalformedLinesStopTheReadingWithTheLineNumber) {
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"LANGID=1033\n[$CONSTANTS]\n1SRenk=x\n", "Line 2: Invalid constant name (\"1SRenk\")"},
        {"[$CONSTANTS]\nS-Renk=x\n", "Line 1: Invalid constant name (\"S-Renk\")"},
        {"[$CONSTANTS]\nS Renk=x\n", "Line 1: Invalid constant name (\"S Renk\")"},
        {"[$CONSTANTS]\n\xDC"
         "ber=x\n",
         "Line 1: Invalid constant name (\"Über\")"},
        {"[$CONSTANTS]\nSRenk1=a\n; note\n\nsrenk1=b\n",
         "Line 4: Duplicate constant name (\"srenk1\")"},
        {"[$CONSTANTS]\nDil=a\n[TntForm1]\n1=x\n[$constants]\nDIL=b\n",
         "Line 5: Duplicate constant name (\"DIL\")"},
        {"[TntForm1]\n1=a\n001=b\n", "Line 2: Duplicate property value translation ID (1)"},
        {"[TntForm1]\n45=a\n[Other]\n45=b\n[tntform1]\n45=c\n",
         "Line 5: Duplicate property value translation ID (45)"},
        {"[Other]\n7=a\n7=b\n", "Line 2: Duplicate property value translation ID (7)"},
        // CR LF, CR and LF each end one line.
        {"A=1\r\n[$CONSTANTS]\rB=2\n\r\n9=x\r\n", "Line 4: Invalid constant name (\"9\")"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            errorOf([&] { parse(c.file); }),
            QString::fromUtf8("Loading translations failed.\n") + QString::fromUtf8(c.message))
            << c.file;
    }
}

TEST(LanguageFile, KeysThatAreNoErrors) {
    // The same ID in two sections, the same name in the header and among the constants, and
    // property keys that are no positive number. A plus sign still writes a positive number.
    const Translations t = parse(
        "Dil=header\n[$CONSTANTS]\nDil=Language\n_x1=y\n[TntForm1]\n1=a\n0=b\n-1=c\n+38=d\n"
        "Caption=e\n99999999999=f\n00045=g\n+0=i\n+-3=j\n++4=k\n+=l\n[Other]\n1=h\n");
    EXPECT_EQ(t.header.value("Dil"), "header");
    EXPECT_EQ(t.constants.value("dil"), "Language");
    EXPECT_EQ(t.constants.value("_x1"), "y");
    EXPECT_EQ(*t.section(u"TntForm1"), (PropertyTranslations{{1, "a"}, {38, "d"}, {45, "g"}}));
    EXPECT_EQ(*t.section(u"Other"), (PropertyTranslations{{1, "h"}}));
}

TEST(LanguageFile, ErrorInAFileNamesTheLine) {
    EXPECT_EQ(errorOf([] { ReadLanguageFile(fixture("invalid_constant.lng"), false); }),
              "Loading translations failed.\nLine 3: Invalid constant name (\"1SRenk2\")");
}

// 8-bit files are decoded in the code page of their LANGID: the same bytes give other letters.
TEST(LanguageFile, EightBitFilesAreReadInTheCodePageOfTheirLanguage) {
    const struct {
        const char* file;
        const char16_t* text;
    } cases[] = {
        {"LANGID=1055\n[$CONSTANTS]\nSRenk5=Sar\xFD\n", u"Sarı"},
        {"LANGID=1031\n[$CONSTANTS]\nSRenk5=Sar\xFD\n", u"Sarý"},
        {"LANGID=1049\n[$CONSTANTS]\nSRenk5=Sar\xFD\n", u"Sarэ"},
        {"LANGID=1049\n[$CONSTANTS]\nSRenk3=\xCA\xF0\xE0\xF1\xED\xFB\xE9\n", u"Красный"},
        {"LANGID=1031\n[$CONSTANTS]\nSRenk10=Wei\xDF\n", u"Weiß"},
        {"LANGID=1055\n[$CONSTANTS]\nSRenk12=G\xFCm\xFC\xFE\n", u"Gümüş"},
        // No LANGID, or one of a Western language: Western.
        {"[$CONSTANTS]\nSRenk5=Sar\xFD\n", u"Sarý"},
        {"LANGID=1033\n[$CONSTANTS]\nSRenk5=Sar\xFD\n", u"Sarý"},
        // The section and key lines are decoded too; only LANGID has to be ASCII.
        {"; \xC8\xEC\xFF\nLANGID=2073\n[$CONSTANTS]\nSRenk3=\xEA\n", u"к"},  // Russian (Moldova)
    };
    for (const auto& c : cases) {
        const Translations t = parse(c.file);
        ASSERT_EQ(t.constants.size(), 1) << c.file;
        EXPECT_EQ(t.constants.first(), QString::fromUtf16(c.text)) << c.file;
    }
}

// Windows gives some languages no 8-bit code page at all (Hindi, Armenian, Georgian): their 8-bit
// files are read in the user's own character set, the one the locale names.
TEST(LanguageFile, EightBitFilesOfALanguageWithoutCodePageAreReadInTheUsersCharacterSet) {
    const std::string saved = setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    const struct {
        const char* file;
        const char16_t* text;
    } cases[] = {
        {"LANGID=1081\n[$CONSTANTS]\nSRenk3=\xE0\xA4\xB2\xE0\xA4\xBE\xE0\xA4\xB2\n", u"लाल"},
        {"LANGID=1067\n[$CONSTANTS]\nSRenk3=\xD5\xAF\xD5\xA1\xD6\x80\xD5\xB4\xD5\xAB\xD6\x80\n",
         u"կարմիր"},
        {"LANGID=1079\n[$CONSTANTS]\nSRenk3=\xE1\x83\xac\xE1\x83\x98\xE1\x83\x97\xE1\x83\x94"
         "\xE1\x83\x9A\xE1\x83\x98\n",
         u"წითელი"},
    };
    for (const auto& c : cases) {
        const Translations t = parse(c.file);
        ASSERT_EQ(t.constants.size(), 1) << c.file;
        EXPECT_EQ(t.constants.first(), QString::fromUtf16(c.text)) << c.file;
    }
    setlocale(LC_CTYPE, saved.c_str());
}

TEST(LanguageFile, Utf16FilesIgnoreTheCodePage) {
    const Translations t = ReadLanguageFile(fixture("sample_utf16.lng"), false);
    EXPECT_EQ(HeaderLanguageId(t), 1055);
    EXPECT_EQ(t.constants.value("srenk3"), QString::fromUtf8("Kırmızı"));
    EXPECT_EQ(t.constants.value("srenk9"), QString::fromUtf8("Серый"));
    EXPECT_EQ(t.constants.value("yardim4"), QString::fromUtf8("İki\r\nsatır"));
    EXPECT_EQ(t.section(u"TntForm1")->value(1), QString::fromUtf8("Zorvant — \U0001F3A8"));

    // Only FF FE marks UTF-16: without it, or in the other byte order, the text is 8-bit.
    QFile file(fixture("sample_utf16.lng"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray withoutMark = file.readAll().mid(2);
    EXPECT_EQ(HeaderLanguageId(ParseLanguageData(withoutMark, true)), 0);
    QByteArray bigEndian("\xFE\xFF");
    for (qsizetype i = 0; i + 1 < withoutMark.size(); i += 2) {
        bigEndian.append(withoutMark[i + 1]).append(withoutMark[i]);
    }
    EXPECT_EQ(HeaderLanguageId(ParseLanguageData(bigEndian, true)), 0);
}

TEST(LanguageFile, BrokenUtf16IsReadWithReplacementCharacters) {
    // A lone surrogate, and an odd byte at the end.
    QByteArray bytes = utf16Le(
        u"LANGID=1033\n[$CONSTANTS]\nSRenk1=a\xD800"
        u"b\n");
    bytes.append('x');
    const Translations t = ParseLanguageData(bytes, false);
    EXPECT_EQ(HeaderLanguageId(t), 1033);
    EXPECT_EQ(t.constants.value("srenk1"), u"a\uFFFDb");
}

TEST(LanguageFile, FilesThatCannotBeReadAreErrorsNamingThem) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath("missing.lng");
    const QString missingError = errorOf([&] { ReadLanguageFile(missing, true); });
    EXPECT_TRUE(missingError.startsWith("Cannot open file \"" + missing + "\". "))
        << missingError.toStdString();

    const QString folderError = errorOf([&] { ReadLanguageFile(dir.path(), true); });
    EXPECT_TRUE(folderError.startsWith("Cannot open file \"" + dir.path() + "\". "))
        << folderError.toStdString();

    // Opens, but every read fails (even for root).
    const QString unreadable = dir.filePath("unreadable.lng");
    ASSERT_TRUE(QFile::link("/proc/self/mem", unreadable));
    const QString readError = errorOf([&] { ReadLanguageFile(unreadable, true); });
    EXPECT_TRUE(readError.startsWith("Cannot read file \"" + unreadable + "\". "))
        << readError.toStdString();
}

TEST(LanguageFile, EmptyFilesHaveNoTranslations) {
    for (const char* bytes : {"", "\xFF\xFE", "\n\n", "\xFF"}) {
        const Translations t = parse(bytes);
        EXPECT_TRUE(t.header.isEmpty() && t.constants.isEmpty() && t.sections.isEmpty());
    }
}

}  // namespace
}  // namespace zorvant
