// The processes below a helper and their memory, as /proc tells them: the readers of its texts,
// and a real process group with a process that has left it.

#include "core/shell/process_tree.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>

#include "support/qt_printers.h"

namespace zorvant {
namespace {

TEST(ProcessStat, ThePlaceFollowsTheNameWhateverTheNameHolds) {
    struct Case {
        QByteArray text;
        std::optional<ProcessPlace> place;
    };
    // The fields after the start time (the 22nd) matter not.
    const QByteArray rest = " 0 -1 4194304 103 0 0 0 0 0 0 0 20 0 1 0 825310";
    const Case cases[] = {
        {"4391 (zorvant_page) S 4377 4391 4313" + rest + " 8998912 412 18446744073709551615",
         ProcessPlace{4391, 4377, 4391, 825310}},
        {"17 (a (b) c) ) R 1 9 9" + rest, ProcessPlace{17, 1, 9, 825310}},
        {"5 (QtWebEngineProc) Z 4 4 4" + rest + "\n", ProcessPlace{5, 4, 4, 825310, true}},
        {"5 (x) S 4 4 4 0 -1", std::nullopt},
        {"5 (x) S 4" + rest, std::nullopt},
        {"5 x S 4 4 4" + rest, std::nullopt},
        {"(x) S 4 4 4" + rest, std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.constData());
        const std::optional<ProcessPlace> place = ParseProcessStat(c.text);
        ASSERT_EQ(place.has_value(), c.place.has_value());
        if (!place) continue;
        EXPECT_EQ(place->pid, c.place->pid);
        EXPECT_EQ(place->parent, c.place->parent);
        EXPECT_EQ(place->group, c.place->group);
        EXPECT_EQ(place->started, c.place->started);
        EXPECT_EQ(place->exited, c.place->exited);
    }
}

// The proportional share where it can be read, by its whole name; otherwise what the process
// holds of its own: anonymous and shared memory, without its libraries.
TEST(ProcessMemory, TheShareWhereReadableElseAnonymousAndSharedMemory) {
    const QByteArray status =
        "Name:\tQtWebEngineProc\nVmRSS:\t   82020 kB\n"
        "RssAnon:\t   14412 kB\nRssFile:\t   67032 kB\n"
        "RssShmem:\t     576 kB\n";
    struct Case {
        const char* what;
        QByteArray rollup;
        qint64 kib;
    };
    const Case cases[] = {
        {"the share",
         "55634c3f8000-7fff13bdd000 ---p 00000000 00:00 0  [rollup]\nRss:    1764 kB\n"
         "Pss_Anon:     116 kB\nPss:     450 kB\n",
         450},
        {"unreadable", "", 14412 + 576},
        {"the share in another unit", "Pss: 12 MB\n", 14412 + 576},
        {"no number", "Pss: many kB\n", 14412 + 576},
        {"only a longer name", "Pss_Anon: 116 kB\n", 14412 + 576},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ResidentBytesOf(c.rollup, status), c.kib * 1024);
    }
    EXPECT_EQ(ResidentBytesOf("", "Name:\tgone\n"), 0);
}

// A group of its own with a process in it and one that made a session of its own: both are
// found below the leader, each with memory, and the leader itself.
TEST(ProcessTree, FindsTheGroupAndWhatLeftIt) {
    int argc = 1;
    char name[] = "process_tree_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QProcess leader;
    leader.setProgram(QStringLiteral("/bin/sh"));
    leader.setArguments({QStringLiteral("-c"),
                         QStringLiteral("sleep 30 & echo $!; setsid sleep 30 & echo $!; wait")});
    leader.setChildProcessModifier([] { setpgid(0, 0); });
    leader.start();
    ASSERT_TRUE(leader.waitForStarted());
    QList<pid_t> children;
    while (children.size() < 2 && leader.waitForReadyRead(5000)) {
        while (leader.canReadLine()) children.append(leader.readLine().trimmed().toInt());
    }
    ASSERT_EQ(children.size(), 2);
    const auto group = static_cast<pid_t>(leader.processId());
    // setsid runs in the child a moment after its fork.
    QList<ProcessPlace> places;
    for (int i = 0; i < 100; ++i) {
        places = ProcessesOf(group);
        if (places.size() == 3) break;
        QThread::msleep(20);
    }
    QList<pid_t> found;
    for (const ProcessPlace& place : places) found.append(place.pid);
    std::sort(found.begin(), found.end());
    QList<pid_t> expected{group, children[0], children[1]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected);
    for (const ProcessPlace& place : places) {
        EXPECT_GT(ResidentBytes(place.pid), 0) << place.pid;
        EXPECT_TRUE(StillRuns(place));
        // Another process given the same id later is not the same.
        ProcessPlace later = place;
        ++later.started;
        EXPECT_FALSE(StillRuns(later));
    }

    for (const pid_t pid : found) kill(pid, SIGKILL);
    ASSERT_TRUE(leader.waitForFinished());
    for (int i = 0; i < 100 && std::any_of(places.begin(), places.end(), StillRuns); ++i) {
        QThread::msleep(20);
    }
    EXPECT_TRUE(ProcessesOf(group).isEmpty());
    EXPECT_EQ(ResidentBytes(group), 0);
}

}  // namespace
}  // namespace zorvant
