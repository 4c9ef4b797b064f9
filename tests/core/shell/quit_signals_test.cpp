#include "core/shell/quit_signals.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <csignal>
#include <vector>

namespace zorvant {
namespace {

class QuitSignalsTest : public testing::Test {
protected:
    static void (*handlerOf(int signalNumber))(int) {
        struct sigaction action {};
        sigaction(signalNumber, nullptr, &action);
        return action.sa_handler;
    }

    int argc_ = 1;
    char name_[8] = "zorvant";
    char* argv_[2] = {name_, nullptr};
    QCoreApplication app_{argc_, argv_};
};

// Each signal that asks the program to end reaches the event loop instead of ending the
// process; once caught, the next one of its kind has its default effect again.
TEST_F(QuitSignalsTest, EachSignalReachesTheEventLoopOnce) {
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(signalNumber);
        QuitSignals watcher;
        std::vector<int> heard;
        QObject::connect(&watcher, &QuitSignals::quitRequested, &app_, [&](int number) {
            heard.push_back(number);
            QCoreApplication::quit();
        });
        QTimer::singleShot(0, &app_, [signalNumber] { std::raise(signalNumber); });
        QTimer::singleShot(5000, &app_, &QCoreApplication::quit);
        QCoreApplication::exec();
        EXPECT_EQ(heard, std::vector<int>{signalNumber});
        EXPECT_EQ(handlerOf(signalNumber), SIG_DFL);
    }
}

TEST_F(QuitSignalsTest, AnIgnoredSignalStaysIgnoredAndTheDefaultsComeBack) {
    std::signal(SIGINT, SIG_IGN);  // as for a program a shell starts in the background
    {
        const QuitSignals watcher;
        EXPECT_EQ(handlerOf(SIGINT), SIG_IGN);
        EXPECT_NE(handlerOf(SIGTERM), SIG_DFL);
        EXPECT_NE(handlerOf(SIGHUP), SIG_DFL);
    }
    EXPECT_EQ(handlerOf(SIGINT), SIG_IGN);
    EXPECT_EQ(handlerOf(SIGTERM), SIG_DFL);
    EXPECT_EQ(handlerOf(SIGHUP), SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
}

}  // namespace
}  // namespace zorvant
