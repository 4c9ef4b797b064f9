#include "core/shell/single_instance.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>
#include <memory>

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
        ASSERT_EQ(::send(client, sent, std::strlen(sent), MSG_NOSIGNAL), ssize_t(std::strlen(sent)));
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
        {"xcb", ":0.", "zorvant-xcb-_0."},                         // no screen number after it
        {"xcb", ":1.2.3", "zorvant-xcb-_1.2.3"},                   // not a screen number
        {"xcb", ":\xc3\xa7", "zorvant-xcb-__"},  // one character, one underscore
    };
    for (const auto& row : table) {
        EXPECT_EQ(InstanceName("zorvant", QLatin1String(row.platform), row.display),
                  QLatin1String(row.name))
            << row.display;
    }
}

}  // namespace
}  // namespace zorvant
