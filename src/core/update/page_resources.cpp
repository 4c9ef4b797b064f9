#include "core/update/page_resources.h"

#include "core/update/http_client.h"
#include "core/update/page_bounds.h"

namespace zorvant {

PageResources::PageResources(const QUrl& page, QObject* parent) : QObject(parent), page_(page) {
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        tooLate_ = true;
        current_.reset();
        if (currentDone_) finish(std::exchange(currentDone_, {}), {});
        giveUpPending(Outcome::Failed);
    });
    deadline_.start(PageResourceTimeLimit());
}

PageResources::~PageResources() = default;

int PageResources::WebPort(const QUrl& url) {
    return url.port(url.scheme() == u"https" ? 443 : 80);
}

bool PageResources::onPageServer(const QUrl& url) const {
    return (url.scheme() == u"http" || url.scheme() == u"https") &&
           url.scheme() == page_.scheme() && url.host() == page_.host() &&
           WebPort(url) == WebPort(page_);
}

void PageResources::fetch(const QUrl& url, Done done) {
    if (overBudget_) return finish(std::move(done), {Outcome::OverBudget, {}});
    if (tooLate_ || !onPageServer(url)) return finish(std::move(done), {});
    if (asked_ == kPageResourceCountLimit) {
        exceed();
        return finish(std::move(done), {Outcome::OverBudget, {}});
    }
    ++asked_;
    queue_.push_back({url, std::move(done)});
    if (current_ == nullptr) startNext();
}

void PageResources::startNext() {
    if (queue_.empty()) return;
    Pending next = std::move(queue_.front());
    queue_.pop_front();
    currentDone_ = std::move(next.done);
    // Whatever is left of the budget: a resource cut there is more than the page may pull in.
    // Redirects are not followed, so nothing is fetched from another server.
    current_ = std::make_unique<HttpRequest>(
        next.url, kPageResourceSizeLimit - received_, Redirects::NotFollowed,
        [this](const HttpAnswer& answer) {
            // The request goes once this answer has been handled.
            current_.release()->deleteLater();
            Done done = std::exchange(currentDone_, {});
            if (answer.body.cut) {
                exceed();
                finish(std::move(done), {Outcome::OverBudget, {}});
                return;
            }
            if (answer.failure.isEmpty()) {
                received_ += answer.body.data.size();
                finish(std::move(done), {Outcome::Fetched, answer.body.data});
            } else {
                finish(std::move(done), {});
            }
            startNext();
        });
}

void PageResources::finish(Done done, Resource resource) {
    QMetaObject::invokeMethod(
        this, [done = std::move(done), resource = std::move(resource)] { done(resource); },
        Qt::QueuedConnection);
}

void PageResources::exceed() {
    if (overBudget_) return;
    overBudget_ = true;
    current_.reset();
    if (currentDone_) finish(std::exchange(currentDone_, {}), {Outcome::OverBudget, {}});
    giveUpPending(Outcome::OverBudget);
    // From the event loop, as the answers: the view may be laying its page out now.
    QMetaObject::invokeMethod(this, &PageResources::budgetExceeded, Qt::QueuedConnection);
}

void PageResources::giveUpPending(Outcome outcome) {
    while (!queue_.empty()) {
        finish(std::move(queue_.front().done), {outcome, {}});
        queue_.pop_front();
    }
}

}  // namespace zorvant
