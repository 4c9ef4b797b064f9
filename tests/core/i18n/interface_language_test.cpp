#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

#include "core/i18n/language_manager.h"

namespace zorvant {
namespace {

// Run by CTest once per interface language (LANGUAGE), with the names it must give for Turkish
// and German, separated by "|".
TEST(InterfaceLanguage, LanguagesAreNamedInTheUsersInterfaceLanguage) {
    const char* expected = std::getenv("ZORVANT_EXPECTED_NAMES");
    if (expected == nullptr) GTEST_SKIP() << "run through CTest, which sets the language";
    const QStringList names = QString::fromUtf8(expected).split(u'|');
    ASSERT_EQ(names.size(), 2);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath("de.lng"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("LANGID=1031\r\n");
    file.close();

    LanguageManager manager;
    manager.ScanLanguageFiles(dir.path(), "*.lng", false);
    ASSERT_EQ(manager.LanguageListSize(), 2);
    EXPECT_EQ(manager.LanguageNameAt(0), names[0]) << "LANGUAGE=" << std::getenv("LANGUAGE");
    EXPECT_EQ(manager.LanguageNameAt(1), names[1]) << "LANGUAGE=" << std::getenv("LANGUAGE");
}

}  // namespace
}  // namespace zorvant
