/*
 * Starts the helper, feeds it the page, and judges it by its answer lines, its exit, its memory
 * and the time it takes to load. These events arrive from the event loop in no fixed order and can
 * overlap, so they meet in two functions that bear repeated calls: endGroup() kills whatever
 * group_ still names, and report() lets nothing through once an end was reported.
 */
#include "core/update/page_helper.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <utility>

#include "core/update/http_client.h"
#include "core/update/page_bounds.h"
#include "core/update/page_helper_protocol.h"
#include "core/update/page_link.h"

namespace zorvant {
namespace {

// A line longer than this is none of the helper's answers: the longest is a link's.
constexpr qsizetype kAnswerLineLimit = kHelperOpenLink.size() + 1 + kPageLinkSizeLimit;

QString Option(QStringView name) {
    return QStringLiteral("--") + name.toString();
}

}  // namespace

PageHelper::PageHelper(const QString& program, quintptr window, const QByteArray& html,
                       const QUrl& address, QObject* parent)
    : QObject(parent) {
    process_.setProgram(program);
    process_.setArguments({Option(kHelperIntoOption), QString::number(window),
                           Option(kHelperAddressOption), address.toString(QUrl::FullyEncoded),
                           Option(kHelperRequestTimeOption),
                           QString::number(RequestTimeLimit().count())});
    // The engine's own messages go where this program's go.
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.setChildProcessModifier([] {
        // A group of its own, which everything it starts joins, to be ended as one; and its end
        // should this program die without ending it.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
    });
    connect(&process_, &QProcess::readyReadStandardOutput, this, &PageHelper::readAnswers);
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;
        group_ = 0;  // no process, no group
        processes_.reset();
        report(Outcome::Ended);
    });
    connect(&process_, &QProcess::finished, this, [this](int status, QProcess::ExitStatus how) {
        // What it started may outlive it.
        endGroup();
        // Status 127 after Loaded is an ordinary end: a page already shown means the libraries
        // were there.
        const bool noEngine =
            !loaded_ && how == QProcess::NormalExit && status == kHelperLibraryMissing;
        report(noEngine ? Outcome::NoWebEngine : Outcome::Ended);
    });

    watch_.setInterval(kPageHelperWatchInterval);
    connect(&watch_, &QTimer::timeout, this, &PageHelper::watch);
    showDeadline_.setSingleShot(true);
    connect(&showDeadline_, &QTimer::timeout, this, [this] {
        endGroup();
        report(Outcome::Ended);
    });

    process_.start();
    // The child's setpgid(0, 0) makes its process id the group's id too, so this one number serves
    // the process tree and kill() alike.
    group_ = process_.processId();
    if (group_ != 0) processes_.emplace(static_cast<pid_t>(group_));
    // Only queued here; the channel closes once all of it is written, which tells the helper the
    // page is complete.
    process_.write(html);
    process_.closeWriteChannel();
    watch_.start();
    showDeadline_.start(PageShowTimeLimit());
}

void PageHelper::end() {
    over_ = true;
    endGroup();
}

PageHelper::~PageHelper() {
    process_.disconnect(this);
    end();
    process_.waitForFinished(1000);
}

void PageHelper::readAnswers() {
    answers_ += process_.readAllStandardOutput();
    qsizetype end;
    while ((end = answers_.indexOf('\n')) >= 0) {
        const QByteArray line = answers_.left(end).trimmed();
        answers_.remove(0, end + 1);
        // This is the tail of a line whose start was dropped below. With a limit of 4 + 1 + 2048 =
        // 2053 bytes, 2054 without a newline are cleared, and what follows up to the next newline
        // is skipped, not taken for an answer.
        if (std::exchange(overlongLine_, false)) continue;
        if (line == kHelperLoaded) {
            report(Outcome::Loaded);
        } else if (line == kHelperTooLarge) {
            endGroup();
            report(Outcome::TooLarge);
        } else if (line.startsWith(kHelperOpenLink) &&
                   line.indexOf(' ') == kHelperOpenLink.size()) {
            // Only a page on screen has links to follow.
            const std::optional<QUrl> link =
                OpenablePageLink(QByteArrayView(line).sliced(kHelperOpenLink.size() + 1));
            if (link && loaded_ && !over_) emit linkFollowed(*link);
        }
    }
    if (answers_.size() > kAnswerLineLimit) {
        answers_.clear();
        overlongLine_ = true;
    }
}

void PageHelper::watch() {
    if (group_ == 0) return;
    constexpr int kWatchesPerListing = kPageHelperListInterval / kPageHelperWatchInterval;
    // 100 ms / 25 ms = 4: ticks 0, 4, 8 look for new processes, the three between reuse the last
    // list.
    const QList<ProcessPlace> processes =
        watches_++ % kWatchesPerListing == 0 ? processes_->look() : processes_->found();
    qint64 resident = 0;
    for (const ProcessPlace& process : processes) resident += AnonymousResidentBytes(process.pid);
    // The sum counts, not each process: two at 90 MiB make 180 and end the group, while exactly
    // 160 passes.
    if (resident > kPageHelperMemoryLimit) {
        endGroup();
        report(Outcome::Ended);
    }
}

void PageHelper::endGroup() {
    watch_.stop();
    showDeadline_.stop();
    // Also guards the kill below: a process id of 0 there would signal this program's own group.
    if (group_ == 0) return;
    // Each of them, those that left the group too, then the group.
    for (const ProcessPlace& process : processes_->look()) kill(process.pid, SIGKILL);
    kill(-static_cast<pid_t>(group_), SIGKILL);
    group_ = 0;
    processes_.reset();
}

void PageHelper::report(Outcome outcome) {
    // After TooLarge, the killed helper's finished signal still arrives and would report Ended; it
    // stops here.
    if (over_) return;
    if (outcome == Outcome::Loaded) {
        if (loaded_) return;
        loaded_ = true;
        showDeadline_.stop();
    } else {
        over_ = true;
    }
    emit this->outcome(outcome);
}

}  // namespace zorvant
