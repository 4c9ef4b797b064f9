#include "core/shell/single_instance.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>

#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "support/qt_printers.h"
#include "support/scoped_environment.h"

namespace zorvant {
namespace {

class SingleInstanceTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(runtime_.isValid()); }

    QString folder() const { return runtime_.path(); }

    // Counts the requests to show that `instance` hears.
    static std::shared_ptr<int> countShows(SingleInstance& instance) {
        auto heard = std::make_shared<int>(0);
        QObject::connect(&instance, &SingleInstance::showRequested, [heard] { ++*heard; });
        return heard;
    }

    // Runs the event loop until `count` requests were heard, or for a while; true when they were.
    static bool heard(const std::shared_ptr<int>& shows, int count) {
        const QDeadlineTimer deadline(5000);
        while (*shows < count && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        return *shows == count;
    }

    int argc_ = 1;
    char name_[8] = "zorvant";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication app_{argc_, argv_};
    QTemporaryDir runtime_;
};

TEST_F(SingleInstanceTest, ALaterStartReachesTheRunningCopy) {
    SingleInstance running(folder(), "zorvant-xcb-_0");
    ASSERT_EQ(running.claim(), SingleInstance::Claim::Running);
    const auto shows = countShows(running);
    // A start while the running copy is still starting is answered once it serves.
    SingleInstance early(folder(), "zorvant-xcb-_0");
    EXPECT_EQ(early.claim(), SingleInstance::Claim::RunsAlready);
    EXPECT_TRUE(early.askToShow(5000));
    QCoreApplication::processEvents();
    EXPECT_EQ(*shows, 0) << "heard before it serves";
    running.serve();
    EXPECT_TRUE(heard(shows, 1)) << "the early start";

    for (int start = 2; start <= 3; ++start) {
        SingleInstance later(folder(), "zorvant-xcb-_0");
        EXPECT_EQ(later.claim(), SingleInstance::Claim::RunsAlready);
        EXPECT_TRUE(later.askToShow(5000));
        EXPECT_TRUE(heard(shows, start));
    }
}

TEST_F(SingleInstanceTest, CopiesOnOtherDisplaysAreNoConcern) {
    SingleInstance first(folder(), "zorvant-xcb-_0");
    SingleInstance second(folder(), "zorvant-xcb-_1");
    EXPECT_EQ(first.claim(), SingleInstance::Claim::Running);
    EXPECT_EQ(second.claim(), SingleInstance::Claim::Running);
}

TEST_F(SingleInstanceTest, AfterTheRunningCopyEndsTheNextStartRuns) {
    {
        SingleInstance ended(folder(), "zorvant-xcb-_0");
        ASSERT_EQ(ended.claim(), SingleInstance::Claim::Running);
    }
    SingleInstance next(folder(), "zorvant-xcb-_0");
    EXPECT_EQ(next.claim(), SingleInstance::Claim::Running);
}

// A copy that crashed leaves its socket file and its lock file, but no lock: neither stops the
// next start, and the starts after it reach the new copy.
TEST_F(SingleInstanceTest, WhatACrashedCopyLeftStopsNoStart) {
    SingleInstance probe(folder(), "zorvant-xcb-_0");
    const QByteArray socketPath = QFile::encodeName(probe.socketPath());
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_NE(stale, -1);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(std::size_t(socketPath.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketPath.constData(), socketPath.size());
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(stale, 1), 0);
    ::close(stale);  // the socket file stays, with nobody behind it
    QFile lockFile(folder() + "/zorvant-xcb-_0.lock");
    ASSERT_TRUE(lockFile.open(QIODevice::WriteOnly));
    lockFile.close();

    EXPECT_FALSE(probe.askToShow(200)) << "nobody listens";
    SingleInstance next(folder(), "zorvant-xcb-_0");
    ASSERT_EQ(next.claim(), SingleInstance::Claim::Running);
    const auto shows = countShows(next);
    next.serve();
    SingleInstance later(folder(), "zorvant-xcb-_0");
    EXPECT_EQ(later.claim(), SingleInstance::Claim::RunsAlready);
    EXPECT_TRUE(later.askToShow(5000));
    EXPECT_TRUE(heard(shows, 1));
}

// The socket is the user's alone, and a connection that sends anything but the request (or
// goes away half-way) shows nothing.
TEST_F(SingleInstanceTest, OnlyTheRequestOfTheUsersOwnStartsIsHeard) {
    SingleInstance running(folder(), "zorvant-xcb-_0");
    ASSERT_EQ(running.claim(), SingleInstance::Claim::Running);
    const QByteArray socketPath = QFile::encodeName(running.socketPath());
    struct stat status {};
    ASSERT_EQ(::stat(socketPath.constData(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 077, 0u) << "others may connect";

    const auto shows = countShows(running);
    running.serve();
    for (const char* sent : {"hide\n", "sh", "", "shows\n"}) {
        const int client = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_NE(client, -1);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, socketPath.constData(), socketPath.size());
        ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ASSERT_EQ(::send(client, sent, std::strlen(sent), MSG_NOSIGNAL),
                  ssize_t(std::strlen(sent)));
        ::close(client);
    }
    SingleInstance later(folder(), "zorvant-xcb-_0");
    EXPECT_TRUE(later.askToShow(5000));
    EXPECT_TRUE(heard(shows, 1)) << "only the last start asked properly";
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(*shows, 1);
}

// Without a usable runtime folder the program still starts; it just cannot be reached.
TEST_F(SingleInstanceTest, WithoutItsFolderACopyRunsOnItsOwn) {
    SingleInstance alone(folder() + "/missing", "zorvant-xcb-_0");
    EXPECT_EQ(alone.claim(), SingleInstance::Claim::Unshared);
}

// Where the copies of a display meet.
class InstancePlaceTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root_.isValid()); }

    QString path(const QString& name) const { return root_.filePath(name); }
    QString folder(const QString& name, mode_t mode) const {
        const QString made = path(name);
        EXPECT_TRUE(QDir().mkpath(made));
        EXPECT_EQ(::chmod(QFile::encodeName(made).constData(), mode), 0);
        return made;
    }
    static mode_t ModeOf(const QString& path) {
        struct stat status {};
        return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
    }

    QTemporaryDir root_;
};

TEST_F(InstancePlaceTest, TheRuntimeFolderWhenItIsTheUsersAlone) {
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", folder("runtime", 0700).toUtf8());
    const InstancePlace place = InstancePlaceFor("zorvant-xcb-_0");
    EXPECT_EQ(place.folder, path("runtime"));
    EXPECT_EQ(place.name, "zorvant-xcb-_0");
}

// Otherwise a folder in the cache made for the user alone, whose name tells the host (a home
// folder may be shared by several machines): never the root folder, never a folder of someone
// else's making.
TEST_F(InstancePlaceTest, OtherwiseAFolderOfTheUsersAloneInTheCache) {
    const QString host = QSysInfo::machineHostName();
    ASSERT_FALSE(host.isEmpty());
    ASSERT_TRUE(QFile::link(folder("owned", 0700), path("link")));
    QFile file(path("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const bool asRoot = ::geteuid() == 0;
    const QString othersFolder = folder("others", 0700);
    if (asRoot) {
        ASSERT_EQ(::chown(QFile::encodeName(othersFolder).constData(), 65534, 65534), 0);
    }
    const QByteArray cache = path("cache").toUtf8();
    const ScopedEnvironment cacheHome("XDG_CACHE_HOME", cache);
    struct Case {
        const char* name;
        std::optional<QByteArray> runtime;
    };
    const std::vector<Case> table{
        {"unset", std::nullopt},
        {"relative", "runtime"},
        {"missing", path("missing").toUtf8()},
        {"a file", path("file").toUtf8()},
        {"open to others", folder("open", 0755).toUtf8()},
        {"a link", path("link").toUtf8()},
        {"someone else's (as root)", (asRoot ? othersFolder : path("missing")).toUtf8()},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        const ScopedEnvironment runtime("XDG_RUNTIME_DIR", c.runtime ? &*c.runtime : nullptr);
        const InstancePlace place = InstancePlaceFor("zorvant-xcb-_0");
        EXPECT_EQ(place.folder, cache + "/Velmora/Zorvant");
        EXPECT_EQ(place.name, "zorvant-xcb-_0-" + host);
        EXPECT_EQ(ModeOf(place.folder), S_IFDIR | 0700);
        SingleInstance instance(place.folder, place.name);
        EXPECT_EQ(instance.claim(), SingleInstance::Claim::Running);
    }
}

TEST_F(InstancePlaceTest, ACacheFolderOpenToOthersIsNarrowedAndSomeoneElsesIsNone) {
    const ScopedEnvironment runtime("XDG_RUNTIME_DIR", nullptr);
    const ScopedEnvironment cacheHome("XDG_CACHE_HOME", path("cache").toUtf8());
    const QString own = folder("cache/Velmora/Zorvant", 0755);
    EXPECT_EQ(InstancePlaceFor("zorvant-xcb-_0").folder, own);
    EXPECT_EQ(ModeOf(own), S_IFDIR | 0700);

    if (::geteuid() != 0) GTEST_SKIP() << "only root can give the folder to someone else";
    ASSERT_EQ(::chown(QFile::encodeName(own).constData(), 65534, 65534), 0);
    const InstancePlace none = InstancePlaceFor("zorvant-xcb-_0");
    EXPECT_EQ(none.folder, QString());
    SingleInstance alone(none.folder, none.name);
    EXPECT_EQ(alone.claim(), SingleInstance::Claim::Unshared);
    EXPECT_FALSE(QFileInfo::exists(u'/' + none.name + QStringLiteral(".lock")));
}

// A socket's address holds at most 107 bytes of path: a longer name is cut and ends in a hash of
// the whole, so that two names alike up to the cut stay apart.
TEST_F(InstancePlaceTest, ANameTooLongForASocketIsCutWithAHash) {
    // A folder of 60 bytes leaves room for 22 of the name beside its hash.
    ASSERT_LT(root_.path().size(), 59);
    const QString runtime = folder(QString(59 - root_.path().size(), u'r'), 0700);
    ASSERT_EQ(runtime.size(), 60);
    const ScopedEnvironment runtimeDir("XDG_RUNTIME_DIR", runtime.toUtf8());
    const QString common = QStringLiteral("zorvant-xcb-") + QString(40, u'h');
    const InstancePlace first = InstancePlaceFor(common + u'1');
    const InstancePlace second = InstancePlaceFor(common + u'2');
    EXPECT_NE(first.name, second.name);
    for (const InstancePlace& place : {first, second}) {
        EXPECT_EQ(place.folder, runtime);
        EXPECT_TRUE(place.name.startsWith(QStringLiteral("zorvant-xcb-hhh")))
            << place.name.toStdString();
        SingleInstance instance(place.folder, place.name);
        EXPECT_EQ(QFile::encodeName(instance.socketPath()).size(), 107);
    }
    SingleInstance running(first.folder, first.name);
    ASSERT_EQ(running.claim(), SingleInstance::Claim::Running);
    SingleInstance other(second.folder, second.name);
    EXPECT_EQ(other.claim(), SingleInstance::Claim::Running);
    SingleInstance later(first.folder, first.name);
    EXPECT_EQ(later.claim(), SingleInstance::Claim::RunsAlready);
    EXPECT_TRUE(later.askToShow(1000));
}

TEST(InstanceName, NamesTheDisplayWithoutItsScreen) {
    const struct {
        const char* platform;
        const char* display;
        const char* name;
    } table[] = {
        {"xcb", ":0", "zorvant-xcb-_0"},
        {"xcb", ":0.1", "zorvant-xcb-_0"},  // another screen of the same display
        {"xcb", "localhost:10.0", "zorvant-xcb-localhost_10"},
        {"xcb", "/tmp/launch-x/org.x:0", "zorvant-xcb-_tmp_launch-x_org.x_0"},
        {"wayland", "wayland-0", "zorvant-wayland-wayland-0"},
        {"offscreen", "", "zorvant-offscreen-"},
        {"xcb", "host.example:0", "zorvant-xcb-host.example_0"},  // a dot before the display
        {"xcb", ":0.", "zorvant-xcb-_0."},                        // no screen number after it
        {"xcb", ":1.2.3", "zorvant-xcb-_1.2.3"},                  // not a screen number
        {"xcb", ":\xc3\xa7", "zorvant-xcb-__"},                   // one character, one underscore
    };
    for (const auto& row : table) {
        EXPECT_EQ(InstanceName("zorvant", QLatin1String(row.platform), row.display),
                  QLatin1String(row.name))
            << row.display;
    }
}

}  // namespace
}  // namespace zorvant
