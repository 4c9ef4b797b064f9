/*
 * Checks the language files in the ZORVANT_SHIPPED_LANGUAGES folder themselves, not samples made
 * for the test. The first test hands every .lng file found there to expectComplete, so an added
 * file is checked without touching the code. The second pins the encoding mark, language ID and
 * two sample texts of five named files. The third scans the same folder through LanguageManager,
 * so a sixth language needs new numbers there.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>

#include "core/errors/app_error.h"
#include "core/i18n/language_file.h"
#include "core/i18n/language_manager.h"
#include "core/i18n/localized_constants.h"
#include "core/i18n/translatable_properties.h"

namespace zorvant {
namespace {

const QString kShipped = QStringLiteral(ZORVANT_SHIPPED_LANGUAGES);

const char* const kConstantNames[] = {
    "Baslik",
    "deger",
    "carpan",
    "tol",
    "Yardim14",
    "Yardim15",
    "Yardim2",
    "Yardim3",
    "Yardim4",
    "Yardim54",
    "Yardim55",
    "Eksik",
    "Dil",
    "guncelleme",
    "YardimYok",
    "surumcntrl",
    "SRenk1",
    "SRenk2",
    "SRenk3",
    "SRenk4",
    "SRenk5",
    "SRenk6",
    "SRenk7",
    "SRenk8",
    "SRenk9",
    "SRenk10",
    "SRenk11",
    "SRenk12",
    "SRenk13",
    "IpucuDeger",
    "IpucuTolerans",
    "IpucuSicaklik",
    "IpucuSeri",
    "IpucuSeriDisi",
    "IpucuSifir",
    "YardimProgramYok",
    "BaglantiTR",
    "BaglantiINT",
    "BaglantiDilAraci",
    "BaglantiCeviri",
    "SunucuYok",
    "IpucuTersSeri",
    "IpucuTersSeriDisi",
    "IpucuTersYok",
    "IpucuUcBu",
    "IpucuUcOburu",
    "BantBasamak1",
    "BantBasamak2",
    "BantBasamak3",
    "BantCarpan",
    "BantTolerans",
    "BantSicaklik",
    "YapistirDegil",
    "YapistirTam",
    "YapistirAralik",
    "HakkindaMetin",
    "YapistirCokDeger",
    "YapistirAyrac",
    "YapistirAralikDeger",
    "YapistirToleransYok",
    "YapistirSicaklikYok",
    "YapistirAltiBant",
    "IpucuTersAyni",
    "ErisimBasamak1",
    "ErisimBasamak2",
    "ErisimBasamak3",
    "ErisimSicaklik",
    "ErisimIndir",
    "ErisimKapat",
    "TepsiGoster",
    "TepsiGizle",
    "SayfaYukleniyor",
    "SayfaGosterilemedi",
};
// A constant added to LocalizedConstants stops the build until it is listed above. A misspelled
// name still compiles and shows up as a failed lookup in expectComplete.
static_assert(std::size(kConstantNames) == LocalizedConstants::kCount);

// Every shipped file translates every constant and every property, and nothing else.
void expectComplete(const QString& path) {
    SCOPED_TRACE(path.toStdString());
    const Translations t = ReadLanguageFile(path, false);
    // Only the low 16 bits count: 0x10000 is not zero as a whole but fails here.
    EXPECT_NE(HeaderLanguageId(t) & 0xFFFF, 0);
    for (const char* name : kConstantNames) {
        const QString* text = t.constant(QString::fromLatin1(name));
        // Stops before the null pointer is used below. ASSERT returns from this function only, so
        // the caller's loop still goes on to the next file.
        ASSERT_NE(text, nullptr) << name;
        EXPECT_FALSE(text->trimmed().isEmpty()) << name;
    }
    // All 73 names were found above, so a 74th entry can only be one that no constant has.
    EXPECT_EQ(t.constants.size(), LocalizedConstants::kCount) << "a name of no constant";

    const PropertyTranslations* mainWindow = t.section(kMainWindowSection);
    ASSERT_NE(mainWindow, nullptr);
    EXPECT_EQ(mainWindow->size(), qsizetype(kTranslatableProperties.size()));
    for (const TranslatableProperty& property : kTranslatableProperties) {
        const int id = static_cast<int>(property.id);
        // value() gives an empty string for an absent ID, so this tells a missing property from a
        // blank one.
        ASSERT_TRUE(mainWindow->contains(id)) << id;
        const QString text = mainWindow->value(id);
        EXPECT_FALSE(text.trimmed().isEmpty()) << id;
        EXPECT_FALSE(text.contains(u'&')) << id << ": captions carry no access keys";
    }
    // The window title is the same in every language.
    EXPECT_EQ(mainWindow->value(1), "Zorvant 2.0 - Velmora");
    EXPECT_EQ(t.sections.size(), 1);
}

TEST(ShippedLanguageFiles, EachLoadsAndTranslatesEverything) {
    const QStringList files = QDir(kShipped).entryList({"*.lng"}, QDir::Files);
    // Without this, a wrong folder would give an empty list and the loop would pass without
    // checking anything.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) expectComplete(kShipped + u'/' + name);
}

TEST(ShippedLanguageFiles, TheFiveLanguagesInTheirEncodings) {
    const struct {
        const char* file;
        LanguageId id;
        bool utf16;
        const char* red;   // SRenk3, UTF-8
        const char* exit;  // property 38, UTF-8
    } cases[] = {
        {"English.lng", 1033, false, "Red", "Exit"},
        {"German.lng", 1031, false, "Rot", "Beenden"},
        {"French.lng", 1036, true, "Rouge", "Quitter"},
        {"Spanish.lng", 3082, false, "Rojo", "Salir"},
        {"Russian.lng", 1049, false, "Красный", "Выход"},
    };
    for (const auto& c : cases) {
        const QString path = kShipped + u'/' + QLatin1String(c.file);
        SCOPED_TRACE(c.file);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // FF FE is the UTF-16 little-endian byte order mark. A false row only says that the file
        // does not start with it.
        EXPECT_EQ(file.read(2) == "\xFF\xFE", c.utf16);

        const Translations t = ReadLanguageFile(path, false);
        EXPECT_EQ(HeaderLanguageId(t), c.id);
        EXPECT_EQ(*t.constant(u"SRenk3"), QString::fromUtf8(c.red));
        EXPECT_EQ(t.section(kMainWindowSection)->value(38), QString::fromUtf8(c.exit));
    }
}

TEST(ShippedLanguageFiles, EveryLanguageIsOfferedOnce) {
    LanguageManager manager;
    EXPECT_EQ(manager.ScanLanguageFiles(kShipped, "*.lng", false), 5);
    // Five files give six entries: entry 0 comes from no file, so the loop starts at 1. Two files
    // sharing an ID would collapse in the set and leave four, failing the comparison.
    ASSERT_EQ(manager.LanguageListSize(), 6);
    QSet<LanguageId> ids;
    for (int i = 1; i < manager.LanguageListSize(); ++i) ids.insert(manager.LanguageIdAt(i));
    EXPECT_EQ(ids, (QSet<LanguageId>{1033, 1031, 1036, 3082, 1049}));
}

}  // namespace
}  // namespace zorvant
