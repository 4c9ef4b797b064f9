/*
 * Exercises the whole path of a language file: written into a temporary folder, found and listed
 * by a scan, then read by a switch of language. What a switch did shows in three places: the
 * manager's list and active language, the constants that LookupConstant gives, and the property
 * texts handed to the sink. The constants belong to the whole process, so they are reset after
 * every test. A scan has to come before a switch, because a language without an entry stands for
 * the default, Turkish (1055), whose texts are built in.
 */
#include "core/i18n/language_manager.h"
#include "core/i18n/translatable_properties.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>
#include <vector>

#include "core/errors/app_error.h"
#include "core/i18n/language_name.h"
#include "core/i18n/localized_constants.h"

namespace zorvant {
namespace {

// GoogleTest makes a new fixture for every test, so folder, manager and recorded properties start
// empty; the constants do not and need TearDown.
class LanguageManagerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        folder_ = dir_.filePath("Dil");
        ASSERT_TRUE(QDir().mkpath(folder_));
        // Stands in for the windows: it keeps the latest text under the property's number and
        // counts the calls. It has to be set before the first switch, or that switch would go
        // unrecorded.
        manager_.setPropertySink([this](PropertyId id, const QString& text) {
            properties_.insert(static_cast<int>(id), text);
            ++propertyCalls_;
        });
    }
    // Without this, a test that ends in English would leave its texts to the next one, whose new
    // manager takes Turkish to be active already.
    void TearDown() override { LocalizedConstants::resetToDefaults(); }

    // Creates missing folders on the way, so a name like "sub/deeper.lng" works, and replaces an
    // existing file completely. A failed ASSERT leaves only this helper; the calling test goes on.
    void write(const QString& name, const QByteArray& content) {
        const QString path = folder_ + u'/' + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        ASSERT_EQ(file.write(content), content.size());
    }

    // A language file that translates the colour name red and the caption of the exit command.
    static QByteArray languageFile(int id, const char* red = "Red") {
        // One word shows up in both kinds of text: languageFile(1031, "Rot") gives the constant
        // SRenk3 the text "Rot" and property 38 the text "Exit Rot".
        return "LANGID=" + QByteArray::number(id) + "\r\n[$CONSTANTS]\r\nSRenk3=" + red +
               "\r\n[TntForm1]\r\n38=Exit " + red + "\r\n";
    }

    // Returns the number of language files counted, which can differ from the entries listed: a
    // Turkish file counts without adding an entry, and two files for one language count twice.
    int scan() { return manager_.ScanLanguageFiles(folder_, "*.lng", false); }

    // The default language comes first, at index 0, followed by the languages found.
    std::vector<int> listedIds() const {
        std::vector<int> ids;
        for (int i = 0; i < manager_.LanguageListSize(); ++i)
            ids.push_back(manager_.LanguageIdAt(i));
        return ids;
    }

    // The names in the order the file system lists them.
    QStringList osOrder() const {
        QStringList names;
        DIR* dir = opendir(QFile::encodeName(folder_).constData());
        // readdir does not sort, so the order is known only by asking. It matches the scan's order
        // as long as the folder is not changed in between.
        while (const dirent* entry = readdir(dir)) {
            const QString name = QFile::decodeName(entry->d_name);
            if (name != "." && name != "..") names.append(name);
        }
        closedir(dir);
        return names;
    }

    QTemporaryDir dir_;
    QString folder_;
    LanguageManager manager_;
    // A later text for the same property replaces the earlier one, so the size is the number of
    // different properties set.
    QMap<int, QString> properties_;
    // Shows that a switch applied nothing, which the texts alone cannot when the same ones are set
    // again.
    int propertyCalls_ = 0;
};

TEST_F(LanguageManagerTest, WithoutFilesOnlyTheDefaultLanguageIsListed) {
    // A folder that does not exist counts as one without files; it is no error.
    EXPECT_EQ(manager_.ScanLanguageFiles(dir_.filePath("NoSuchFolder"), "*.lng", false), 0);
    EXPECT_EQ(scan(), 0);  // the empty folder
    EXPECT_EQ(listedIds(), std::vector<int>{1055});
    EXPECT_EQ(manager_.ActiveLanguage(), 1055);
    EXPECT_EQ(manager_.ActiveLanguageIndex(), 0);
    EXPECT_TRUE(manager_.scanErrors().isEmpty());
}

TEST_F(LanguageManagerTest, ListsFilesInTheFileSystemsOrder) {
    const int ids[] = {1033, 1031, 1036, 3082, 1049, 1040, 1043, 1053};
    for (int id : ids) write(QString::number(id) + "_lang.lng", languageFile(id));
    EXPECT_EQ(scan(), 8);

    std::vector<int> expected{1055};
    // Each file name begins with its language ID, so the listing can be turned into IDs:
    // "1033_lang.lng" gives 1033.
    for (const QString& name : osOrder()) expected.push_back(name.section(u'_', 0, 0).toInt());
    EXPECT_EQ(listedIds(), expected);
}

TEST_F(LanguageManagerTest, FilesThatAreNoLanguageFilesAreNotListed) {
    write("turkish.lng", languageFile(1055));              // counted, not listed
    write("zero.lng", languageFile(0));                    // not counted
    // 0x10000 has only bit 16 set, so the language ID left in the low 16 bits is 0, as if there
    // were none.
    write("high_bits_only.lng", languageFile(0x10000));    // low 16 bits 0: not counted
    write("missing.lng", "[$CONSTANTS]\r\nSRenk3=x\r\n");  // not counted
    write("word.lng", "LANGID=English\r\n");               // not counted
    write("late.lng", "[$CONSTANTS]\r\nLANGID=1033\r\n");  // not counted
    write("wrong_mask.txt", languageFile(1036));           // not matched
    write("folder.lng/inner.lng", languageFile(1040));     // a folder, and a file in it
    write("sub/deeper.lng", languageFile(1043));
    // 0x10407 & 0xFFFF is 0x0407, which is 1031.
    write("high_bits.lng", languageFile(0x10407));  // 1031
    write("CAPITALS.LNG", languageFile(3082));      // masks ignore letter case
    ASSERT_TRUE(QFile::link(folder_ + "/nowhere", folder_ + "/dangling.lng"));
    // Opening a pipe for reading waits until someone writes to it, so a scan that opened this one
    // like an ordinary file would hang here.
    ASSERT_EQ(mkfifo(QFile::encodeName(folder_ + "/pipe.lng").constData(), 0600), 0);

    // Counted are turkish.lng, high_bits.lng and CAPITALS.LNG. The list has three entries as well,
    // but different ones: the default and the last two files.
    EXPECT_EQ(scan(), 3);
    std::vector<int> ids = listedIds();
    // The file system's order cannot be foretold, so the found IDs are sorted; the default stays
    // out of it, to show that it is first.
    std::sort(ids.begin() + 1, ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1055, 1031, 3082}));
    EXPECT_TRUE(manager_.scanErrors().isEmpty()) << manager_.scanErrors().join('\n').toStdString();
}

TEST_F(LanguageManagerTest, RecursiveScanDescendsIntoFolders) {
    write("sub/deeper.lng", languageFile(1043));
    write("folder.lng/inner.lng", languageFile(1040));
    // The link leads back to the folder above it. Followed without a check, it would bring up the
    // same files again and raise the count above 2.
    ASSERT_TRUE(QFile::link(folder_, folder_ + "/sub/loop"));
    EXPECT_EQ(manager_.ScanLanguageFiles(folder_ + u'/', "*.lng", true), 2);
    std::vector<int> ids = listedIds();
    std::sort(ids.begin() + 1, ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1055, 1040, 1043}));
}

TEST_F(LanguageManagerTest, AnUnreadableFileIsSkippedAndTheScanGoesOn) {
    write("a.lng", languageFile(1033));
    // Opens, but reading fails, even for root.
    ASSERT_TRUE(QFile::link("/proc/self/mem", folder_ + "/unreadable.lng"));
    write("z.lng", languageFile(1031));
    // Root may read a file whatever its mode, so the locked file is an error only for other users.
    if (geteuid() != 0) {
        write("locked.lng", languageFile(1036));
        ASSERT_EQ(chmod(QFile::encodeName(folder_ + "/locked.lng").constData(), 0), 0);
    }

    EXPECT_EQ(scan(), 2);
    std::vector<int> ids = listedIds();
    std::sort(ids.begin() + 1, ids.end());
    EXPECT_EQ(ids, (std::vector<int>{1055, 1031, 1033}));
    ASSERT_EQ(manager_.scanErrors().size(), geteuid() != 0 ? 2 : 1);
    EXPECT_TRUE(manager_.scanErrors().join('\n').contains(folder_ + "/unreadable.lng"));
}

// A file name that is not valid UTF-8 still names its file: the scan finds it, and a switch to
// its language reads it, by the name's own bytes.
TEST_F(LanguageManagerTest, AFileWhoseNameIsNotUtf8IsListedAndRead) {
    // The bytes FF and FE occur in no valid UTF-8 text.
    const QByteArray path = QFile::encodeName(folder_) + "/Deutsch-\xFF\xFE.lng";
    const QByteArray content = languageFile(1031, "Rot");
    // The bytes go straight to fopen, so the name on disk does not depend on a conversion from
    // QString.
    std::FILE* file = std::fopen(path.constData(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(std::fwrite(content.constData(), 1, content.size(), file),
              std::size_t(content.size()));
    std::fclose(file);

    EXPECT_EQ(scan(), 1);
    EXPECT_EQ(listedIds(), (std::vector<int>{1055, 1031}));
    EXPECT_TRUE(manager_.scanErrors().isEmpty()) << manager_.scanErrors().join('\n').toStdString();
    manager_.SetActiveLanguage(1031);
    EXPECT_EQ(LookupConstant("SRenk3"), "Rot");
    EXPECT_EQ(properties_.value(38), "Exit Rot");
}

// Two files for one language: one entry, where the first was found, reading the last found.
TEST_F(LanguageManagerTest, TheLastFileFoundForALanguageWinsAtTheFirstOnesPlace) {
    write("a.lng", languageFile(1033, "Red from a"));
    write("b.lng", languageFile(1031, "Rot"));
    write("c.lng", languageFile(1033, "Red from c"));
    EXPECT_EQ(scan(), 3);

    const QStringList order = osOrder();
    // The two English files in the order the scan meets them. If the folder lists c, b, a, the
    // English entry comes before the German one (c was first) but reads a.lng (a was last).
    const QStringList english = order.filter(QRegularExpression("^[ac]"));
    const bool englishFirst = order.indexOf(english.first()) < order.indexOf("b.lng");
    EXPECT_EQ(listedIds(), englishFirst ? (std::vector<int>{1055, 1033, 1031})
                                        : (std::vector<int>{1055, 1031, 1033}));

    manager_.SetActiveLanguage(1033);
    EXPECT_EQ(LookupConstant("SRenk3"), english.last() == "a.lng" ? "Red from a" : "Red from c");
    EXPECT_EQ(manager_.LanguageIdAt(manager_.ActiveLanguageIndex()), 1033);
}

TEST_F(LanguageManagerTest, IndexesOutsideTheListAreErrors) {
    write("en.lng", languageFile(1033));
    scan();
    EXPECT_EQ(manager_.LanguageIdAt(1), 1033);
    EXPECT_THROW(manager_.LanguageIdAt(2), AppError);
    EXPECT_THROW(manager_.LanguageIdAt(-1), AppError);
    EXPECT_THROW(manager_.LanguageNameAt(2), AppError);
}

TEST_F(LanguageManagerTest, NamesComeFromTheSystemNotFromTheFile) {
    // Both the header and the window caption claim a name, and neither may reach the list.
    write("de.lng", "LANGID=1031\r\nName=Klingon\r\n[TntForm1]\r\n1=Klingon\r\n");
    write("unknown.lng", languageFile(9999));
    scan();
    ASSERT_EQ(manager_.LanguageListSize(), 3);
    // Expected names are asked for in the locale of this run, so the test holds in whichever
    // interface language it is started.
    const QByteArray locale = InterfaceLocale();
    for (int i = 0; i < 3; ++i) {
        const LanguageId id = manager_.LanguageIdAt(i);
        if (id == 9999) {
            // An ID the system knows no name for is shown as its number.
            EXPECT_EQ(manager_.LanguageNameAt(i), "9999");
        } else {
            EXPECT_EQ(manager_.LanguageNameAt(i), LanguageDisplayName(id, locale));
            EXPECT_FALSE(manager_.LanguageNameAt(i).contains("Klingon"));
        }
    }
}

TEST_F(LanguageManagerTest, SwitchingThroughTheDefaultLanguageLeavesNoOldTexts) {
    write("en.lng",
          "LANGID=1033\r\n[$CONSTANTS]\r\nSRenk1=Black\r\nSRenk3=Red\r\nEksik=Missing\r\n"
          "[TntForm1]\r\n1=Caption\r\n38=Exit\r\n");
    write("red_only.lng", "LANGID=1031\r\n[$CONSTANTS]\r\nSRenk3=Rot\r\n");
    scan();

    manager_.SetActiveLanguage(1055);
    EXPECT_EQ(propertyCalls_, 0) << "Turkish is already active";
    manager_.SetActiveLanguage(1033);
    EXPECT_EQ(LookupConstant("Eksik"), "Missing");
    EXPECT_EQ(properties_.value(38), "Exit");
    EXPECT_EQ(manager_.ActiveLanguage(), 1033);

    // Going back to Turkish restores the built-in texts. The German file translates SRenk3 alone,
    // so SRenk1 must then be "Siyah" and not the English "Black".
    manager_.SetActiveLanguage(1055);
    manager_.SetActiveLanguage(1031);
    EXPECT_EQ(manager_.ActiveLanguage(), 1031);
    EXPECT_EQ(LookupConstant("SRenk3"), "Rot");
    EXPECT_EQ(LookupConstant("SRenk1"), "Siyah");
    EXPECT_EQ(LookupConstant("Eksik"),
              QString::fromUtf8("Bir ya da daha fazla alanı boş bıraktınız."));
    EXPECT_EQ(properties_.value(1), "Zorvant 2.0 - Velmora");
    EXPECT_EQ(properties_.value(38), QString::fromUtf8("Çıkış"));
    // The files name just properties 1 and 38, so a full set here shows that the switch to Turkish
    // passed on every translatable property.
    EXPECT_EQ(properties_.size(), qsizetype(kTranslatableProperties.size()));
}

TEST_F(LanguageManagerTest, ChoosingTheActiveLanguageAgainReadsItsFileAgain) {
    write("en.lng", languageFile(1033, "Red"));
    scan();
    manager_.SetActiveLanguage(1033);
    EXPECT_EQ(LookupConstant("SRenk3"), "Red");

    // No new scan follows: the list remembers the file, and its texts are read at the switch.
    write("en.lng", languageFile(1033, "Crimson"));
    manager_.SetActiveLanguage(1055);
    manager_.SetActiveLanguage(1033);
    EXPECT_EQ(LookupConstant("SRenk3"), "Crimson");

    // Already active: read (so a broken file is reported), but nothing is applied.
    const int calls = propertyCalls_;
    // A constant's name cannot begin with a digit, so reading this file fails.
    write("en.lng", "LANGID=1033\r\n[$CONSTANTS]\r\n1x=y\r\n");
    EXPECT_THROW(manager_.SetActiveLanguage(1033), AppError);
    write("en.lng", languageFile(1033, "Scarlet"));
    manager_.SetActiveLanguage(1033);
    EXPECT_EQ(LookupConstant("SRenk3"), "Crimson");
    EXPECT_EQ(propertyCalls_, calls);
}

TEST_F(LanguageManagerTest, AFileThatCannotBeReadLeavesEverythingAsItWas) {
    write("en.lng", languageFile(1033, "Red"));
    write("de.lng", languageFile(1031, "Rot"));
    scan();
    manager_.SetActiveLanguage(1033);
    const int calls = propertyCalls_;

    write("de.lng", "LANGID=1031\r\n[TntForm1]\r\n1=a\r\n1=b\r\n");
    try {
        manager_.SetActiveLanguage(1031);
        FAIL() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(
            error.message(),
            "Loading translations failed.\nLine 3: Duplicate property value translation ID (1)");
    }
    // The second way to fail: the file is gone, though the list still has its entry.
    ASSERT_TRUE(QFile::remove(folder_ + "/de.lng"));
    EXPECT_THROW(manager_.SetActiveLanguage(1031), AppError);

    EXPECT_EQ(manager_.ActiveLanguage(), 1033);
    EXPECT_EQ(manager_.LanguageIdAt(manager_.ActiveLanguageIndex()), 1033);
    EXPECT_EQ(LookupConstant("SRenk3"), "Red");
    EXPECT_EQ(propertyCalls_, calls);
    EXPECT_EQ(manager_.LanguageListSize(), 3) << "the list still offers the language";
}

// Writes a language file into the pipe whenever someone opens it for reading: a reader that
// blocked on the pipe then reads a language file, which shows as a wrong result rather than
// a test that never ends.
class PipeFeeder {
public:
    // The members are initialized in the order they are declared: SIGPIPE is ignored and done_ is
    // set before the thread starts. With the signal's default action, a reader that closes the
    // pipe before the write would end the whole test program.
    PipeFeeder(const QString& pipe, const QByteArray& content)
        : previous_(std::signal(SIGPIPE, SIG_IGN)), thread_([this, pipe, content] {
              const QByteArray path = QFile::encodeName(pipe);
              while (!done_) {
                  // With O_NONBLOCK, opening a pipe that has no reader fails at once. Without it
                  // the thread would wait here, miss done_, and the destructor's join would not
                  // return.
                  const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0) {
                      // A failed or partial write does not matter, as the loop tries again.
                      [[maybe_unused]] const auto written =
                          ::write(fd, content.constData(), content.size());
                      ::close(fd);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
              }
          }) {}
    // The old signal handler comes back only after the join, since until then the thread may still
    // write.
    ~PipeFeeder() {
        done_ = true;
        thread_.join();
        std::signal(SIGPIPE, previous_);
    }

private:
    void (*previous_)(int);
    std::atomic<bool> done_{false};
    // Has to stay the last member, because the running thread uses done_.
    std::thread thread_;
};

// A language file replaced by a pipe after the start: choosing its language is an error, at
// once, and the program goes on in the language it had.
TEST_F(LanguageManagerTest, APipeInPlaceOfALanguageFileIsAnErrorAtTheSwitch) {
    write("en.lng", languageFile(1033, "Red"));
    write("de.lng", languageFile(1031, "Rot"));
    scan();
    manager_.SetActiveLanguage(1033);
    const QString pipe = folder_ + "/de.lng";
    ASSERT_TRUE(QFile::remove(pipe));
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    // Started only once the pipe exists; on a regular file the open would succeed and the thread
    // would write into it.
    const PipeFeeder feeder(pipe, languageFile(1031, "Rot"));

    try {
        manager_.SetActiveLanguage(1031);
        // Unlike FAIL, this does not leave the test, so the state below is checked too.
        ADD_FAILURE() << "no error";
    } catch (const AppError& error) {
        EXPECT_EQ(error.message(), "Cannot open file \"" + pipe + "\". Not a regular file");
    }
    EXPECT_EQ(manager_.ActiveLanguage(), 1033);
    EXPECT_EQ(LookupConstant("SRenk3"), "Red");
}

// A file larger than any language file is skipped at the scan like an unreadable one, without
// being read.
TEST_F(LanguageManagerTest, AFileLargerThan16MegabytesIsSkipped) {
    write("en.lng", languageFile(1033));
    write("huge.lng", languageFile(1031));
    // One byte over the limit: 16 << 20 is 16777216. The file still begins with a valid header, so
    // its size alone keeps it off the list.
    ASSERT_TRUE(QFile::resize(folder_ + "/huge.lng", (16 << 20) + 1));
    EXPECT_EQ(scan(), 1);
    EXPECT_EQ(listedIds(), (std::vector<int>{1055, 1033}));
    EXPECT_EQ(manager_.scanErrors(),
              QStringList{"Cannot open file \"" + folder_ + "/huge.lng\". File too large"});
}

TEST_F(LanguageManagerTest, ALanguageWithoutAnEntryStandsForTheDefault) {
    write("en.lng", languageFile(1033));
    scan();
    manager_.SetActiveLanguage(1033);
    // No file was found for 1049, so this leaves English and brings back the built-in Turkish
    // texts instead of failing.
    manager_.SetActiveLanguage(1049);
    EXPECT_EQ(manager_.ActiveLanguage(), 1055);
    EXPECT_EQ(manager_.ActiveLanguageIndex(), 0);
    EXPECT_EQ(LookupConstant("SRenk3"), QString::fromUtf8("Kırmızı"));
    EXPECT_EQ(properties_.value(38), QString::fromUtf8("Çıkış"));
}

TEST_F(LanguageManagerTest, TheDefaultLanguageIsEntryZeroAndNeverReadFromAFile) {
    write("tr.lng", languageFile(1055, "Not Turkish"));
    write("en.lng", languageFile(1033));
    manager_.SetDefaultLanguage(1055);
    // Both files count, but tr.lng gets no entry of its own because its language is already entry
    // 0.
    EXPECT_EQ(scan(), 2);
    EXPECT_EQ(listedIds(), (std::vector<int>{1055, 1033}));
    manager_.SetActiveLanguage(1033);
    manager_.SetActiveLanguage(1055);
    EXPECT_EQ(LookupConstant("SRenk3"), QString::fromUtf8("Kırmızı"));

    // Another default does not change the active language.
    manager_.SetDefaultLanguage(1031);
    // Entry 0 and the active language are separate: the list now begins with 1031 while the texts
    // remain Turkish.
    EXPECT_EQ(manager_.ActiveLanguage(), 1055);
    EXPECT_EQ(manager_.LanguageIdAt(0), 1031);
}

}  // namespace
}  // namespace zorvant
