#include "core/shell/help_book.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/qt_printers.h"

namespace zorvant {
namespace {

constexpr LanguageId kEnglish = 1033;
constexpr LanguageId kGerman = 1031;

TEST(HelpBookName, TurkishIsTheBareNameOtherLanguagesCarryTheirId) {
    EXPECT_EQ(HelpBookName(kDefaultLanguage), "Yardim");
    EXPECT_EQ(HelpBookName(kEnglish), "Yardim-1033");
    EXPECT_EQ(HelpBookName(3082), "Yardim-3082");
}

// A program folder holding some of the books, each compiled, as pages, or both.
class HelpBookFolder : public testing::Test {
protected:
    void compiled(const QString& book) { write(book + ".chm"); }
    void pages(const QString& book) {
        ASSERT_TRUE(QDir(folder_.path()).mkpath(book));
        write(book + "/index.html");
    }
    void write(const QString& name) {
        QFile file(folder_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The names found, relative to the folder; "-" for none.
    std::pair<QString, QString> find(LanguageId language) const {
        const HelpBookFiles found = FindHelpBook(folder_.path(), language);
        const auto relative = [&](const QString& path) {
            return path.isEmpty() ? QStringLiteral("-")
                                  : QDir(folder_.path()).relativeFilePath(path);
        };
        return {relative(found.compiled), relative(found.contentsPage)};
    }

    QTemporaryDir folder_;
};

TEST_F(HelpBookFolder, EachLanguageOpensItsOwnBook) {
    for (const QString book : {"Yardim", "Yardim-1033", "Yardim-1031"}) {
        compiled(book);
        pages(book);
    }
    using Found = std::pair<QString, QString>;
    EXPECT_EQ(find(kDefaultLanguage), Found("Yardim.chm", "Yardim/index.html"));
    EXPECT_EQ(find(kEnglish), Found("Yardim-1033.chm", "Yardim-1033/index.html"));
    EXPECT_EQ(find(kGerman), Found("Yardim-1031.chm", "Yardim-1031/index.html"));
}

TEST_F(HelpBookFolder, ALanguageWithoutABookGetsTheEnglishOneThenTheTurkishOne) {
    using Found = std::pair<QString, QString>;
    compiled("Yardim");
    pages("Yardim");
    // Before the English book is installed: the Turkish one, as for every language.
    EXPECT_EQ(find(kGerman), Found("Yardim.chm", "Yardim/index.html"));
    EXPECT_EQ(find(kEnglish), Found("Yardim.chm", "Yardim/index.html"));

    compiled("Yardim-1033");
    pages("Yardim-1033");
    EXPECT_EQ(find(kGerman), Found("Yardim-1033.chm", "Yardim-1033/index.html"));
    EXPECT_EQ(find(3082), Found("Yardim-1033.chm", "Yardim-1033/index.html"));
    EXPECT_EQ(find(kDefaultLanguage), Found("Yardim.chm", "Yardim/index.html"));
}

// Each form is looked for on its own: a book that lacks one form lends the other.
TEST_F(HelpBookFolder, EachFormIsTheFirstThereIs) {
    using Found = std::pair<QString, QString>;
    compiled("Yardim-1031");
    pages("Yardim-1033");
    compiled("Yardim");
    EXPECT_EQ(find(kGerman), Found("Yardim-1031.chm", "Yardim-1033/index.html"));
    EXPECT_EQ(find(kDefaultLanguage), Found("Yardim.chm", "Yardim-1033/index.html"));
}

TEST_F(HelpBookFolder, FoldersAndEmptyFoldersAreNoBook) {
    using Found = std::pair<QString, QString>;
    EXPECT_EQ(find(kDefaultLanguage), Found("-", "-"));
    // A folder named as the compiled book, and a pages folder without its contents page.
    ASSERT_TRUE(QDir(folder_.path()).mkpath("Yardim.chm"));
    ASSERT_TRUE(QDir(folder_.path()).mkpath("Yardim-1033"));
    ASSERT_TRUE(QDir(folder_.path()).mkpath("Yardim/index.html"));
    EXPECT_EQ(find(kDefaultLanguage), Found("-", "-"));
    EXPECT_EQ(find(kEnglish), Found("-", "-"));
}

}  // namespace
}  // namespace zorvant
