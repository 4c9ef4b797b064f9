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

// The anonymous memory, private and shared, without the libraries; each field by its whole
// name and in kibibytes, else not counted.
TEST(ProcessMemory, AnonymousAndSharedMemoryWithoutTheLibraries) {
    struct Case {
        const char* what;
        QByteArray status;
        qint64 kib;
    };
    const Case cases[] = {
        {"a renderer",
         "Name:\tQtWebEngineProc\nVmRSS:\t   82020 kB\nRssAnon:\t   14412 kB\n"
         "RssFile:\t   67032 kB\nRssShmem:\t     576 kB\n",
         14412 + 576},
        {"no shared memory", "RssAnon:\t 50012 kB\nRssFile:\t 162668 kB\n", 50012},
        {"another unit", "RssAnon:\t 12 MB\nRssShmem:\t 4 kB\n", 4},
        {"no number", "RssAnon:\t many kB\n", 0},
        {"only a longer name", "RssAnonymous:\t 116 kB\n", 0},
        {"gone", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AnonymousResidentBytesOf(c.status), c.kib * 1024);
    }
}

// The pids of the processes, sorted.
QList<pid_t> Pids(const QList<ProcessPlace>& places) {
    QList<pid_t> pids;
    for (const ProcessPlace& place : places) pids.append(place.pid);
    std::sort(pids.begin(), pids.end());
    return pids;
}

// Looks until the tree has as many processes, for five seconds at most.
QList<pid_t> LookFor(ProcessGroupTree& tree, qsizetype count) {
    QList<pid_t> found;
    for (int i = 0; i < 250; ++i) {
        found = Pids(tree.look());
        if (found.size() == count) break;
        QThread::msleep(20);
    }
    return found;
}

// A group of its own with a process in it and one that made a session of its own: both are found
// with the leader, each with memory, and both once the leader has ended and they have no parent
// of the group's left, which a tree that had not seen them before could not tell.
TEST(ProcessTree, FindsTheGroupAndWhatLeftItAlsoOnceTheLeaderHasEnded) {
    int argc = 1;
    char name[] = "process_tree_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QProcess leader;
    leader.setProgram(QStringLiteral("/bin/sh"));
    leader.setArguments(
        {QStringLiteral("-c"),
         QStringLiteral("sleep 30 & echo $!; setsid sleep 30 & echo $!; read line")});
    leader.setChildProcessModifier([] { setpgid(0, 0); });
    leader.start();
    ASSERT_TRUE(leader.waitForStarted());
    QList<pid_t> children;
    while (children.size() < 2 && leader.waitForReadyRead(5000)) {
        while (leader.canReadLine()) children.append(leader.readLine().trimmed().toInt());
    }
    ASSERT_EQ(children.size(), 2);
    const auto group = static_cast<pid_t>(leader.processId());
    std::sort(children.begin(), children.end());
    ProcessGroupTree tree(group);
    QList<pid_t> expected = children;
    expected.append(group);
    std::sort(expected.begin(), expected.end());
    // setsid runs in the child a moment after its fork.
    EXPECT_EQ(LookFor(tree, 3), expected);
    for (const pid_t pid : expected) EXPECT_GT(AnonymousResidentBytes(pid), 0) << pid;

    leader.closeWriteChannel();
    ASSERT_TRUE(leader.waitForFinished());
    EXPECT_EQ(LookFor(tree, 2), children);
    EXPECT_EQ(ProcessGroupTree(group).look().size(), 1);

    for (const pid_t pid : children) kill(pid, SIGKILL);
    EXPECT_EQ(LookFor(tree, 0), QList<pid_t>());
    EXPECT_EQ(AnonymousResidentBytes(children[0]), 0);
}

}  // namespace
}  // namespace zorvant
