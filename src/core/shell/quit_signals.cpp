#include "core/shell/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>

namespace zorvant {
namespace {

constexpr std::array kQuitSignals{SIGTERM, SIGHUP, SIGINT};

// The handler may do next to nothing: it writes the signal's number into this pipe, whose other
// end the event loop watches.
int gPipe[2] = {-1, -1};
// The actions the signals had before; a signal ignored from the start (a program started in
// the background by a shell ignores SIGINT) stays ignored.
std::array<struct sigaction, kQuitSignals.size()> gPrevious{};
std::array<bool, kQuitSignals.size()> gCaught{};

void OnQuitSignal(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request: dropping this one loses nothing.
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &number, 1);
    errno = savedErrno;
}

}  // namespace

QuitSignals::QuitSignals(QObject* parent) : QObject(parent) {
    if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;  // the defaults stay
    const auto* notifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &QuitSignals::readPending);
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        struct sigaction action {};
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        // Back to the default after one: a second signal ends a close that hangs.
        action.sa_flags = SA_RESTART | SA_RESETHAND;
        ::sigaction(kQuitSignals[i], nullptr, &gPrevious[i]);
        gCaught[i] = gPrevious[i].sa_handler != SIG_IGN &&
                     ::sigaction(kQuitSignals[i], &action, nullptr) == 0;
    }
}

QuitSignals::~QuitSignals() {
    for (std::size_t i = 0; i < kQuitSignals.size(); ++i) {
        if (gCaught[i]) ::sigaction(kQuitSignals[i], &gPrevious[i], nullptr);
        gCaught[i] = false;
    }
    for (int& end : gPipe) {
        if (end != -1) ::close(end);
        end = -1;
    }
}

void QuitSignals::readPending() {
    unsigned char numbers[16];
    ssize_t count = 0;
    while ((count = ::read(gPipe[0], numbers, sizeof numbers)) > 0) {
        for (ssize_t i = 0; i < count; ++i) emit quitRequested(numbers[i]);
    }
}

}  // namespace zorvant
