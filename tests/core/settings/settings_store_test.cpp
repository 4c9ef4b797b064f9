#include "core/settings/settings_store.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include "core/errors/app_error.h"
#include "support/scoped_environment.h"

namespace zorvant {
namespace {

class SettingsStoreTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString folder() const { return dir_.filePath(QStringLiteral("Velmora/Zorvant")); }
    QString path() const { return folder() + QStringLiteral("/s2.1.ini"); }

    // The file as a user or another tool might have left it.
    void writeRaw(const QByteArray& content) const {
        ASSERT_TRUE(QDir().mkpath(folder()));
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(content), content.size());
    }

    QByteArray readRaw() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList folderEntries() const {
        return QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                        QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir_;
    SettingsStore store_{path()};
};

TEST_F(SettingsStoreTest, NothingStoredReadsAsTheDefaults) {
    EXPECT_EQ(store_.ReadInteger("Sol", 0), 0);
    EXPECT_EQ(store_.ReadInteger("Dil", 77), 77);
    EXPECT_TRUE(store_.ReadBoolean("Guncelle", true));
    EXPECT_FALSE(store_.ReadBoolean("Guncelle", false));
    EXPECT_FALSE(QFileInfo::exists(folder())) << "reading must not create anything";
}

TEST_F(SettingsStoreTest, IntegerReadFromStoredText) {
    constexpr qint32 kDefault = 77;
    const struct {
        const char* stored;  // nullptr: no "Sol" line at all
        std::optional<qint32> expected;
    } table[] = {
        {"120", 120},
        {"abc", std::nullopt},
        {"0x78", 120},
        {"$FF", 255},
        {"-300", -300},
        {"1,2", std::nullopt},
        {"", std::nullopt},
        {"  120  ", 120},  // blanks around a value are not part of it
        {"\"120\"", std::nullopt},
        {"4294967295", std::nullopt},
        {"120 px", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.stored ? row.stored : "(missing)");
        writeRaw(row.stored ? QByteArray("Sol=") + row.stored + '\n' : QByteArray("Ust=5\n"));
        EXPECT_EQ(store_.ReadInteger("Sol", kDefault), row.expected.value_or(kDefault));
    }
}

TEST_F(SettingsStoreTest, BooleanReadFromStoredText) {
    const struct {
        const char* stored;            // nullptr: no "Guncelle" line at all
        std::optional<bool> expected;  // none: the caller's default
    } table[] = {
        {"yes", true},
        {"Y", true},
        {"True", true},
        {"TRUE", true},
        {"no", false},
        {"n", false},
        {"FALSE", false},
        {"fAlSe", false},
        {"1", true},
        {"0", false},
        {"-1", true},
        {"$10", true},
        {"0x0", false},
        {"maybe", std::nullopt},
        {"", std::nullopt},
        {"yes no", std::nullopt},
        {"TRUE,YES", std::nullopt},
        {"1.0", std::nullopt},
        {nullptr, std::nullopt},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.stored ? row.stored : "(missing)");
        writeRaw(row.stored ? QByteArray("Guncelle=") + row.stored + '\n' : QByteArray("Sol=1\n"));
        for (const bool defaultValue : {true, false}) {
            EXPECT_EQ(store_.ReadBoolean("Guncelle", defaultValue),
                      row.expected.value_or(defaultValue))
                << "default " << defaultValue;
        }
    }
}

TEST_F(SettingsStoreTest, HandWrittenFileLayouts) {
    const struct {
        const char* content;
        qint32 expected;
    } table[] = {
        {"Sol=120\n", 120},
        {"Sol=120", 120},
        {"\xEF\xBB\xBFSol=120\r\nUst=3\r\n", 120},
        {"; Sol=5\n# Sol=6\nSol=120\n", 120},
        {"sol = 120\n", 120},
        {"Sol=120\nSol=5\n", 120},
        {"Solx=5\nXSol=6\nSol=120\n", 120},
        {"[General]\n\nSol=120\n", 120},
        {"Sol\n=5\nUst=120\n", 0},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.content);
        writeRaw(row.content);
        EXPECT_EQ(store_.ReadInteger("Sol", 0), row.expected);
    }
}

TEST_F(SettingsStoreTest, UnreadableFileReadsAsTheDefaults) {
    ASSERT_TRUE(QDir().mkpath(path()));  // a folder where the file should be
    EXPECT_EQ(store_.ReadInteger("Sol", 9), 9);
    EXPECT_TRUE(store_.ReadBoolean("Guncelle", true));
}

// A pipe in place of the file (left by another program, or put there on purpose) would block a
// plain open until someone writes to it: it reads as no file at once, and a save leaves it there.
TEST_F(SettingsStoreTest, PipeInPlaceOfTheFileReadsAsNoneWithoutWaiting) {
    ASSERT_TRUE(QDir().mkpath(folder()));
    ASSERT_EQ(mkfifo(QFile::encodeName(path()).constData(), 0600), 0);

    EXPECT_EQ(store_.ReadInteger("Sol", 9), 9);
    EXPECT_TRUE(store_.ReadBoolean("Guncelle", true));
    try {
        store_.save({{setting::Sol, 5}});
        ADD_FAILURE() << "the save did not throw";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.message().contains("not a regular file")) << error.what();
    }
    const QFileInfo left(path());
    EXPECT_TRUE(left.exists() && !left.isFile()) << "the pipe was replaced";
}

// A file beyond the bound is no settings file of the program's (another program's data, a log
// written to the wrong name): it reads as none, and a save throws rather than rewrite it.
TEST_F(SettingsStoreTest, FileBeyondTheBoundReadsAsNoneAndIsLeftAsItIs) {
    QByteArray content("Sol=120\nGuncelle=FALSE\n; ");
    content += QByteArray(kSettingsFileSizeLimit + 1 - content.size() - 1, 'x') + '\n';
    ASSERT_EQ(content.size(), kSettingsFileSizeLimit + 1);
    writeRaw(content);

    EXPECT_EQ(store_.ReadInteger("Sol", 9), 9);
    EXPECT_TRUE(store_.ReadBoolean("Guncelle", true));
    try {
        store_.save({{setting::Sol, 5}, {setting::Ust, 6}});
        ADD_FAILURE() << "the save did not throw";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.message().contains(QLatin1Char('\'') + path() + QLatin1Char('\'')))
            << error.what();
    }
    EXPECT_EQ(readRaw(), content);
    EXPECT_EQ(folderEntries(), (QStringList{"s2.1.ini", "s2.1.ini.lock"}));
}

// A file of exactly the bound is still read and saved, with every other line kept.
TEST_F(SettingsStoreTest, FileOfTheBoundIsReadAndKeptWhole) {
    const QByteArray comment = "; " + QByteArray(kSettingsFileSizeLimit - 11, 'x');
    writeRaw("Sol=120\n" + comment + '\n');
    ASSERT_EQ(readRaw().size(), kSettingsFileSizeLimit);

    EXPECT_EQ(store_.ReadInteger("Sol", 9), 120);
    store_.WriteInteger("Sol", 5);
    EXPECT_EQ(readRaw(), "Sol=5\n" + comment + '\n');
}

// A save that would take the file beyond the bound throws and leaves it as it was: the next start
// would read it as none. A save that keeps it within the bound writes.
TEST_F(SettingsStoreTest, SaveThatWouldPassTheBoundLeavesTheFileAsItWas) {
    const QByteArray comment = "; " + QByteArray(kSettingsFileSizeLimit - 12, 'x');
    const QByteArray content = "Sol=1\n" + comment + "\nU\n";
    writeRaw(content);
    ASSERT_EQ(readRaw().size(), kSettingsFileSizeLimit - 1);

    EXPECT_THROW(store_.WriteInteger("Ust", 2), AppError);
    EXPECT_EQ(readRaw(), content);
    store_.WriteInteger("Sol", 7);
    EXPECT_EQ(readRaw(), "Sol=7\n" + comment + "\nU\n");
    EXPECT_EQ(SettingsStore(path()).ReadInteger("Sol", 0), 7);
}

// NUL bytes, as a crash in the middle of a write may leave them: the line that holds one reads as
// no value, and a save keeps it byte for byte.
TEST_F(SettingsStoreTest, LinesWithNulBytesAreKeptAsTheyAre) {
    static constexpr char kWithNuls[] =
        "Sol=1\0"
        "2\n\0\0\0\nUst=4\n";
    const QByteArray content(kWithNuls, sizeof kWithNuls - 1);
    writeRaw(content);
    EXPECT_EQ(store_.ReadInteger("Sol", 9), 9);
    EXPECT_EQ(store_.ReadInteger("Ust", 9), 4);
    store_.WriteBoolean("Guncelle", false);
    EXPECT_EQ(readRaw(), content + "Guncelle=FALSE\n");
}

TEST_F(SettingsStoreTest, IntegersSurviveARoundTrip) {
    for (const qint32 value : {0, 120, -300, 1055, std::numeric_limits<qint32>::max(),
                               std::numeric_limits<qint32>::min()}) {
        store_.WriteInteger("Sol", value);
        EXPECT_EQ(SettingsStore(path()).ReadInteger("Sol", 77), value);
    }
    store_.WriteInteger("Sol", -300);
    EXPECT_EQ(readRaw(), "Sol=-300\n");
}

TEST_F(SettingsStoreTest, ClosingWritesLeaveOneLinePerSetting) {
    store_.WriteText("Surum", "2.1");
    store_.WriteText("SonGncl", "01.02.2009");
    store_.WriteInteger("Dil", 1055);
    store_.WriteInteger("Sol", -300);
    store_.WriteInteger("Ust", 25);
    store_.WriteBoolean("Guncelle", false);
    EXPECT_EQ(readRaw(),
              "Surum=2.1\nSonGncl=01.02.2009\nDil=1055\nSol=-300\nUst=25\nGuncelle=FALSE\n");

    const SettingsStore next(path());
    EXPECT_EQ(next.ReadInteger("Dil", 0), 1055);
    EXPECT_EQ(next.ReadInteger("Sol", 0), -300);
    EXPECT_EQ(next.ReadInteger("Ust", 0), 25);
    EXPECT_FALSE(next.ReadBoolean("Guncelle", true));

    store_.WriteInteger("Dil", 1033);
    store_.WriteBoolean("Guncelle", true);
    EXPECT_EQ(readRaw(),
              "Surum=2.1\nSonGncl=01.02.2009\nDil=1033\nSol=-300\nUst=25\nGuncelle=TRUE\n");
    EXPECT_TRUE(next.ReadBoolean("Guncelle", false));
}

TEST_F(SettingsStoreTest, WriteKeepsEveryOtherLine) {
    writeRaw("; kept comment\r\nGuncelle=no\nsol = 1\nOther=x,y\n\nSol=2\n[Later]\n");
    store_.WriteInteger("Sol", 5);
    EXPECT_EQ(readRaw(), "; kept comment\nGuncelle=no\nSol=5\nOther=x,y\n\n[Later]\n");
    store_.WriteText("Surum", "2.1");
    EXPECT_EQ(readRaw(), "; kept comment\nGuncelle=no\nSol=5\nOther=x,y\n\n[Later]\nSurum=2.1\n");
    EXPECT_FALSE(store_.ReadBoolean("Guncelle", true));
}

// Found by fuzzing: a line ending in a carriage return lost it at every save, since the line
// feed written after it made the two one line end.
TEST_F(SettingsStoreTest, WriteKeepsALineEndingInACarriageReturn) {
    writeRaw("\xB7\xA6\r\r");
    store_.WriteInteger("Sol", 1);
    EXPECT_EQ(readRaw(), "\xB7\xA6\r\r\nSol=1\n");
    writeRaw("; note\r\r\nSol=1\r\n");
    store_.WriteInteger("Sol", 2);
    store_.WriteInteger("Sol", 3);
    EXPECT_EQ(readRaw(), "; note\r\r\nSol=3\n");
}

TEST_F(SettingsStoreTest, WriteCreatesTheMissingFolders) {
    ASSERT_FALSE(QFileInfo::exists(dir_.filePath(QStringLiteral("Velmora"))));
    store_.WriteBoolean("Guncelle", false);
    EXPECT_EQ(readRaw(), "Guncelle=FALSE\n");
}

TEST_F(SettingsStoreTest, NoTemporaryFilesAreLeftBehind) {
    for (int i = 0; i < 5; ++i) {
        store_.WriteInteger("Sol", i);
        store_.WriteText("Surum", "2.1");
        store_.WriteBoolean("Guncelle", i % 2 == 0);
    }
    // The lock file beside it stays: it is the same file for every save.
    EXPECT_EQ(folderEntries(), (QStringList{"s2.1.ini", "s2.1.ini.lock"}));
}

// A save killed before its rename leaves its temporary file beside the settings; the next save,
// holding the lock, removes every such file, and nothing else.
TEST_F(SettingsStoreTest, ASaveRemovesTheTemporaryFilesOfKilledSaves) {
    writeRaw("Sol=1\n");
    const auto create = [this](const QString& name) {
        QFile file(folder() + u'/' + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    for (const char* stale : {"s2.1.ini.AbC123", "s2.1.ini.zzzzzz", "s2.1.ini.000000"}) {
        create(QString::fromLatin1(stale));
    }
    const QStringList others{"notes.txt",        "s2.0.ini.AbC123", "s2.1.ini.AbC12",
                             "s2.1.ini.AbC1234", "s2.1.ini.Ab-123", "s2.1.ini.bak",
                             "s2.1.ini.lock"};
    for (const QString& other : others) create(other);
    ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("s2.1.ini.Dir123")));
    const QString elsewhere = dir_.filePath(QStringLiteral("elsewhere"));
    create(QStringLiteral("../../elsewhere"));
    ASSERT_TRUE(QFile::link(elsewhere, folder() + QStringLiteral("/s2.1.ini.Lnk123")));

    store_.WriteInteger("Sol", 2);
    QStringList expected = others + QStringList{"s2.1.ini", "s2.1.ini.Dir123", "s2.1.ini.Lnk123"};
    expected.sort();
    QStringList left = folderEntries();
    left.sort();
    EXPECT_EQ(left.join(u' ').toStdString(), expected.join(u' ').toStdString());
    EXPECT_TRUE(QFileInfo::exists(elsewhere));
    EXPECT_EQ(readRaw(), "Sol=2\n");
}

// Copies killed in the middle of their saves (SIGKILL at logout's end, a crash): the file is
// always one whole save, and once another save has run nothing else of theirs is left.
TEST_F(SettingsStoreTest, SavesKilledMidwayLeaveAWholeFileAndNoLeftovers) {
    store_.save({{setting::Sol, 0}, {setting::Ust, 0}});
    int leftovers = 0;
    for (int kill = 0; kill < 60; ++kill) {
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            SettingsStore store(path());
            for (qint32 i = 1;; ++i) store.save({{setting::Sol, i}, {setting::Ust, i}});
        }
        usleep(1000 + 137 * (kill % 20));
        ::kill(pid, SIGKILL);
        ASSERT_EQ(waitpid(pid, nullptr, 0), pid);
        leftovers = int(folderEntries().size()) - 2;
        EXPECT_EQ(store_.ReadInteger("Sol", -1), store_.ReadInteger("Ust", -2)) << readRaw().data();
    }
    store_.WriteInteger("Dil", 1055);
    EXPECT_EQ(folderEntries(), (QStringList{"s2.1.ini", "s2.1.ini.lock"}))
        << leftovers << " left beside the file by the killed saves before";
}

// Root is not stopped by file modes, so the file is made unreachable instead: its folder would
// have to be created below a regular file, or the file's place is taken by a folder.
TEST_F(SettingsStoreTest, FailedWritesThrowNamingTheFile) {
    QFile blocker(dir_.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(QDir().mkpath(dir_.filePath(QStringLiteral("taken/s2.1.ini"))));

    const QString unreachable[] = {
        dir_.filePath(QStringLiteral("blocker/Velmora/Zorvant/s2.1.ini")),
        dir_.filePath(QStringLiteral("taken/s2.1.ini")),
    };
    for (const QString& target : unreachable) {
        SettingsStore store(target);
        const auto expectFailure = [&](const char* what, auto&& write) {
            try {
                write();
                ADD_FAILURE() << what << " did not throw for " << target.toStdString();
            } catch (const AppError& error) {
                EXPECT_TRUE(
                    error.message().contains(QLatin1Char('\'') + target + QLatin1Char('\'')))
                    << what << ": " << error.what();
            }
        };
        expectFailure("WriteInteger", [&] { store.WriteInteger("Sol", 1); });
        expectFailure("WriteText", [&] { store.WriteText("Surum", "2.1"); });
        expectFailure("WriteBoolean", [&] { store.WriteBoolean("Guncelle", true); });
    }
    EXPECT_EQ(QDir(dir_.filePath(QStringLiteral("taken")))
                  .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"s2.1.ini", "s2.1.ini.lock"}));
}

TEST_F(SettingsStoreTest, TextThatWouldNotReadBackIsRefused) {
    writeRaw("Sol=1\n");
    for (const char* text : {"2.1\nSol=5", "2.1\r", " 2.1", "2.1\t"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(store_.WriteText("Surum", text), AppError);
        EXPECT_EQ(readRaw(), "Sol=1\n");
    }
    for (const char* name : {"", "A=B", "Sol\n", "; x"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(store_.WriteInteger(name, 5), AppError);
        EXPECT_EQ(readRaw(), "Sol=1\n");
    }
}

TEST_F(SettingsStoreTest, DefaultPathFollowsTheXdgConfigFolder) {
    const QByteArray config = dir_.filePath(QStringLiteral("config")).toUtf8();
    const QByteArray home = dir_.filePath(QStringLiteral("home")).toUtf8();
    const ScopedEnvironment homeEnv("HOME", &home);
    {
        const ScopedEnvironment xdg("XDG_CONFIG_HOME", &config);
        EXPECT_EQ(SettingsStore::defaultPath(), config + "/Velmora/Zorvant/s2.1.ini");
    }
    {
        const ScopedEnvironment xdg("XDG_CONFIG_HOME", nullptr);
        EXPECT_EQ(SettingsStore::defaultPath(), home + "/.config/Velmora/Zorvant/s2.1.ini");
    }
}

// Without HOME (a service, a cron job, `env -i`) the home folder is the user's own from the
// password database, never the root folder; a relative XDG_CONFIG_HOME counts as none.
TEST_F(SettingsStoreTest, WithoutHomeTheDefaultPathIsInTheUsersHomeFolder) {
    const passwd* user = getpwuid(getuid());
    ASSERT_NE(user, nullptr);
    const QString expected =
        QFile::decodeName(user->pw_dir) + QStringLiteral("/.config/Velmora/Zorvant/s2.1.ini");
    const QByteArray empty;
    const QByteArray relative("config");
    for (const QByteArray* home : {static_cast<const QByteArray*>(nullptr), &empty}) {
        for (const QByteArray* config : {static_cast<const QByteArray*>(nullptr), &relative}) {
            const ScopedEnvironment homeEnv("HOME", home);
            const ScopedEnvironment xdg("XDG_CONFIG_HOME", config);
            EXPECT_EQ(SettingsStore::defaultPath().toStdString(), expected.toStdString())
                << "HOME " << (home ? "empty" : "unset") << ", XDG_CONFIG_HOME "
                << (config ? "relative" : "unset");
        }
    }
}

// Two copies of the program closing at once: each save is whole (its three values together)
// and none is lost (each writer's own mark only ever goes up), and the lines the program does
// not write stay.
TEST_F(SettingsStoreTest, TwoProcessesSavingAtOnceNeitherMixNorLoseASave) {
    constexpr int kSaves = 100;
    writeRaw("; kept comment\nOther=x,y\nGuncelle=FALSE\n");
    const auto saveSets = [this](int writer) {
        SettingsStore store(path());
        const QString mark = QStringLiteral("Writer%1").arg(writer);
        for (int i = 0; i < kSaves; ++i) {
            const qint32 value = writer * 1000 + i;
            store.save({{setting::Sol, value},
                        {setting::Ust, value},
                        {setting::Dil, value},
                        {IntegerSetting{mark, 0}, i}});
        }
    };
    std::vector<pid_t> writers;
    for (int writer : {1, 2}) {
        const pid_t pid = fork();
        ASSERT_NE(pid, -1);
        if (pid == 0) {
            int status = 0;
            try {
                saveSets(writer);
            } catch (...) {
                status = 1;
            }
            _exit(status);
        }
        writers.push_back(pid);
    }

    // Watches the file while they write: every state seen must be one whole set.
    int looks = 0;
    int mixed = 0;
    int lostLines = 0;
    int marksGoneBack = 0;
    std::map<QByteArray, int> lastMark;
    const auto look = [&] {
        const QByteArrayList lines = readRaw().split('\n');
        ++looks;
        for (const char* kept : {"; kept comment", "Other=x,y", "Guncelle=FALSE"}) {
            if (!lines.contains(kept)) ++lostLines;
        }
        std::map<QByteArray, QByteArray> values;
        for (const QByteArray& line : lines) {
            const qsizetype equals = line.indexOf('=');
            if (equals > 0) values[line.left(equals)] = line.mid(equals + 1);
        }
        if (values["Sol"] != values["Ust"] || values["Sol"] != values["Dil"]) ++mixed;
        for (const QByteArray mark : {"Writer1", "Writer2"}) {
            if (!values.contains(mark)) continue;
            const int seen = values[mark].toInt();
            if (lastMark.contains(mark) && seen < lastMark[mark]) ++marksGoneBack;
            lastMark[mark] = std::max(seen, lastMark[mark]);
        }
    };
    for (std::size_t ended = 0; ended < writers.size();) {
        look();
        ended = 0;
        for (pid_t& pid : writers) {
            int status = 0;
            if (pid != 0 && waitpid(pid, &status, WNOHANG) == pid) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed";
                pid = 0;
            }
            if (pid == 0) ++ended;
        }
    }
    look();
    RecordProperty("looks", looks);  // how often the file was seen while they wrote
    EXPECT_EQ(mixed, 0) << "of " << looks << " looks";
    EXPECT_EQ(lostLines, 0) << "of " << looks << " looks";
    EXPECT_EQ(marksGoneBack, 0) << "of " << looks << " looks";
    // Each writer's last save is in the file.
    const QByteArrayList lines = readRaw().split('\n');
    EXPECT_TRUE(lines.contains("Writer1=99") && lines.contains("Writer2=99")) << readRaw().data();
    EXPECT_TRUE(lines.contains("Sol=1099") || lines.contains("Sol=2099")) << readRaw().data();
}

}  // namespace
}  // namespace zorvant
