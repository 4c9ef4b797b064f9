// The update window's side of its page helper, with stand-ins for the helper written as shell
// scripts: what it hands over, what it makes of each answer and each end, and that the helper's
// whole process group ends past the page's bounds and with the object.

#include "core/update/page_helper.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "core/shell/process_tree.h"
#include "core/update/http_client.h"
#include "core/update/page_bounds.h"
#include "support/core_application.h"
#include "support/qt_printers.h"

namespace zorvant {
namespace {

using namespace std::chrono_literals;
using Outcome = PageHelper::Outcome;

const QUrl kPage(QStringLiteral("http://127.0.0.1:47631/programlar/guncelleme/zorvant.html"));
const QByteArray kHtml = "<p>G\xc3\xbcncelsiniz</p>";

class PageHelperTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureCoreApplication(); }
    void TearDown() override { SetRequestTimeLimit(15s); }

    // A helper that runs the script; it notes its process id in pids.
    QString helper(const QByteArray& script) {
        const QString path = folder_.filePath(QStringLiteral("helper%1").arg(++helpers_));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho $$ >> " + pids().toUtf8() + "\n" + script + "\n");
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    QString pids() const { return folder_.filePath(QStringLiteral("pids")); }
    QString file(const char* name) const { return folder_.filePath(QString::fromLatin1(name)); }

    // Every process id the helpers and the processes they started noted.
    QList<pid_t> notedProcesses() const {
        QFile file(pids());
        QList<pid_t> found;
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : file.readAll().split('\n')) {
                if (!line.isEmpty()) found.append(line.toInt());
            }
        }
        return found;
    }
    static bool Alive(pid_t pid) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) return false;
        const std::optional<ProcessPlace> place = ParseProcessStat(stat.readAll());
        return place && !place->exited;
    }
    // Waits a little for what was noted to be gone (killed processes are reaped by init).
    bool allGone() const {
        const QList<pid_t> noted = notedProcesses();
        for (int i = 0; i < 100 && std::any_of(noted.begin(), noted.end(), Alive); ++i) {
            QThread::msleep(20);
        }
        return !noted.isEmpty() && std::none_of(noted.begin(), noted.end(), Alive);
    }

    // What the helper reports until `until` outcomes have come, or the time runs out.
    static std::vector<Outcome> Reports(PageHelper& page, size_t until,
                                        std::chrono::milliseconds time = 10s) {
        std::vector<Outcome> seen;
        QEventLoop loop;
        QObject::connect(&page, &PageHelper::outcome, &loop, [&](Outcome outcome) {
            seen.push_back(outcome);
            if (seen.size() == until) loop.quit();
        });
        QTimer::singleShot(time, &loop, &QEventLoop::quit);
        loop.exec();
        return seen;
    }

    QTemporaryDir folder_;
    int helpers_ = 0;
};

// The helper is handed the window, the page's address and the request time bound as options and
// the page's bytes on its standard input, which then ends.
TEST_F(PageHelperTest, TheHelperGetsThePageAndSaysWhenItIsShown) {
    SetRequestTimeLimit(1234ms);
    const QByteArray script = "printf '%s\\n' \"$@\" > " + file("options").toUtf8() + "\ncat > " +
                              file("page").toUtf8() + "\necho loaded\nsleep 30";
    PageHelper page(helper(script), 0x1c00005, kHtml, kPage);
    EXPECT_EQ(Reports(page, 1), std::vector<Outcome>{Outcome::Loaded});
    QFile options(file("options")), html(file("page"));
    ASSERT_TRUE(options.open(QIODevice::ReadOnly));
    EXPECT_EQ(options.readAll(), "--into\n29360133\n--address\n" + kPage.toEncoded() +
                                     "\n--request-time-limit\n1234\n");
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    EXPECT_EQ(html.readAll(), kHtml);
}

// Each way a helper ends, before and after the page is shown: one report of the end, and
// nothing of what it started is left.
TEST_F(PageHelperTest, EachEndIsReportedOnceAndLeavesNothing) {
    struct Case {
        const char* what;
        QByteArray script;
        std::vector<Outcome> reports;
    };
    // A process that stays in the helper's group and one that has left it, which the watch
    // sees before the helper ends (it is then no longer below the helper).
    const QByteArray children = "sleep 30 & echo $! >> " + pids().toUtf8() +
                                "\nsetsid sh -c 'echo $$ >> " + pids().toUtf8() +
                                "; sleep 30' &\nsleep 0.5\n";
    const std::vector<Case> cases = {
        {"the page too large", children + "echo too-large\nsleep 30", {Outcome::TooLarge}},
        {"too large once shown",
         children + "echo loaded\nsleep 0.2\necho too-large\nsleep 30",
         {Outcome::Loaded, Outcome::TooLarge}},
        {"the web engine missing", children + "exit 127", {Outcome::NoWebEngine}},
        {"status 127 once shown",
         children + "echo loaded\nexit 127",
         {Outcome::Loaded, Outcome::Ended}},
        {"a failure", children + "exit 1", {Outcome::Ended}},
        {"killed", children + "kill -9 $$", {Outcome::Ended}},
        {"killed once shown",
         children + "echo loaded\nsleep 0.2\nkill -9 $$",
         {Outcome::Loaded, Outcome::Ended}},
        {"unknown words", children + "echo LOADED\necho x\nexit 0", {Outcome::Ended}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(pids());
        PageHelper page(helper(c.script), 1, kHtml, kPage);
        EXPECT_EQ(Reports(page, c.reports.size()), c.reports);
        EXPECT_TRUE(allGone());
        // Nothing more.
        EXPECT_TRUE(Reports(page, 1, 300ms).empty());
    }
}

TEST_F(PageHelperTest, AHelperThatCannotStartIsAnEnd) {
    PageHelper page(folder_.filePath(QStringLiteral("missing")), 1, kHtml, kPage);
    EXPECT_EQ(Reports(page, 1), std::vector<Outcome>{Outcome::Ended});
}

// The links the user follows on the shown page reach the window when they are web addresses
// within their bound; nothing else the helper writes opens anything.
TEST_F(PageHelperTest, OnlyLinksOfTheShownPageToWebAddressesAreFollowed) {
    const QByteArray overlong = "http://example.org/" + QByteArray(kPageLinkSizeLimit, 'a');
    const QByteArray script =
        "echo open http://127.0.0.1/before-shown\n"
        "echo loaded\n"
        "echo open http://127.0.0.1:47631/programlar/notlar.html\n"
        "echo open file:///etc/passwd\n"
        "echo 'open javascript:alert(1)'\n"
        "echo opener http://127.0.0.1/word\n"
        "echo open\n"
        "echo open " +
        overlong +
        "\n"
        "echo open https://example.org/son#yeni\n"
        "sleep 30";
    PageHelper page(helper(script), 1, kHtml, kPage);
    QList<QUrl> followed;
    QEventLoop loop;
    QObject::connect(&page, &PageHelper::linkFollowed, &loop, [&](const QUrl& link) {
        followed.append(link);
        if (followed.size() == 2) QTimer::singleShot(300ms, &loop, &QEventLoop::quit);
    });
    QTimer::singleShot(10s, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(followed, (QList<QUrl>{QUrl("http://127.0.0.1:47631/programlar/notlar.html"),
                                     QUrl("https://example.org/son#yeni")}));
}

// Past its memory bound, counted over the whole group, shown or not, the helper is ended.
TEST_F(PageHelperTest, PastItsMemoryBoundTheGroupIsEnded) {
    // Each child takes a little over half the bound: only the two together pass it.
    const qint64 half = kPageHelperMemoryLimit / 2 + (8 << 20);
    const QByteArray take = QByteArray("python3 -c \"import os, time; ") +
                            "print(os.getpid(), flush=True); b = bytearray(b'x') * " +
                            QByteArray::number(half) + "; time.sleep(30)\" >> " + pids().toUtf8() +
                            " &\n";
    for (const bool shownFirst : {false, true}) {
        SCOPED_TRACE(shownFirst);
        QFile::remove(pids());
        const QByteArray script =
            (shownFirst ? "echo loaded\n" : "") + take + "sleep 1\n" + take + "sleep 30";
        PageHelper page(helper(script), 1, kHtml, kPage);
        const std::vector<Outcome> expected =
            shownFirst ? std::vector{Outcome::Loaded, Outcome::Ended} : std::vector{Outcome::Ended};
        EXPECT_EQ(Reports(page, expected.size()), expected);
        EXPECT_EQ(notedProcesses().size(), 3);
        EXPECT_TRUE(allGone());
    }
}

// A helper that never shows the page is ended at the page's time bound; one that has shown it
// may stay.
TEST_F(PageHelperTest, AHelperThatNeverShowsThePageIsEndedInTime) {
    SetRequestTimeLimit(100ms);
    PageHelper silent(helper("sleep 30"), 1, kHtml, kPage);
    EXPECT_EQ(Reports(silent, 1), std::vector<Outcome>{Outcome::Ended});
    EXPECT_TRUE(allGone());

    QFile::remove(pids());
    PageHelper shown(helper("echo loaded\nsleep 30"), 1, kHtml, kPage);
    EXPECT_EQ(Reports(shown, 2, PageShowTimeLimit() * 3), std::vector<Outcome>{Outcome::Loaded});
    const QList<pid_t> noted = notedProcesses();
    EXPECT_TRUE(!noted.isEmpty() && std::all_of(noted.begin(), noted.end(), Alive));
}

// Gone, or ended, the helper takes everything it started with it, at once and without a report.
TEST_F(PageHelperTest, EndingItEndsEverythingItStarted) {
    const QByteArray script = "sleep 30 & echo $! >> " + pids().toUtf8() +
                              "\nsetsid sh -c 'echo $$ >> " + pids().toUtf8() +
                              "; sleep 30' &\nsleep 0.2\necho loaded\nsleep 30";
    for (const bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed);
        QFile::remove(pids());
        auto page = std::make_unique<PageHelper>(helper(script), 1, kHtml, kPage);
        EXPECT_EQ(Reports(*page, 1), std::vector<Outcome>{Outcome::Loaded});
        EXPECT_EQ(notedProcesses().size(), 3);
        if (destroyed) {
            page.reset();
        } else {
            page->end();
            EXPECT_TRUE(Reports(*page, 1, 300ms).empty());
        }
        EXPECT_TRUE(allGone());
    }
}

}  // namespace
}  // namespace zorvant
