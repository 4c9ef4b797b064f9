/*
 * Turns what the backend reports into returned values and thrown AppErrors for the two blocking
 * calls, and into a callback for HttpRequest. The blocking calls fetch the backend first, so a
 * plugin that cannot be loaded throws before any request starts. The time limit is shared by the
 * whole process and handed over by value: a new one leaves running requests alone.
 */
#include "core/update/http_client.h"

#include <QEventLoop>
#include <optional>

#include "core/errors/app_error.h"

namespace zorvant {
namespace {

using namespace std::chrono_literals;

std::chrono::milliseconds& TimeLimit() {
    static std::chrono::milliseconds limit = 15s;
    return limit;
}

// What a wait reports when the program left its event loops before the reply ended.
const QString kNotFinished = QStringLiteral("Operation canceled");

}  // namespace

std::chrono::milliseconds RequestTimeLimit() {
    return TimeLimit();
}

void SetRequestTimeLimit(std::chrono::milliseconds limit) {
    TimeLimit() = limit;
}

HttpRequest::HttpRequest(const QUrl& url, qint64 sizeLimit, Redirects redirects,
                         std::function<void(const HttpAnswer&)> done) {
    try {
        // TheHttpBackend() is evaluated before the arguments: when it throws, done has not been
        // moved from and the handler can still use it.
        pending_ =
            TheHttpBackend().get(url, sizeLimit, redirects, RequestTimeLimit(), std::move(done));
    } catch (const AppError& error) {
        // Answered as a failed request, from the event loop as any answer.
        HttpAnswer answer;
        answer.url = url;
        answer.failure = error.message();
        // Queued on this object, so destroying the request first drops the call.
        QMetaObject::invokeMethod(
            this, [done = std::move(done), answer] { done(answer); }, Qt::QueuedConnection);
    }
}

HttpRequest::~HttpRequest() = default;

BoundedBody HttpGet(const QUrl& url, qint64 sizeLimit) {
    HttpBackend& backend = TheHttpBackend();
    QEventLoop loop;
    std::optional<HttpAnswer> answer;
    // Declared after loop and answer, hence destroyed before them: its callback refers to both.
    const std::unique_ptr<QObject> request = backend.get(
        url, sizeLimit, Redirects::NotFollowed, RequestTimeLimit(), [&](const HttpAnswer& a) {
            answer = a;
            loop.quit();
        });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!answer) throw AppError(kNotFinished);
    if (!answer->failure.isEmpty()) throw AppError(answer->failure);
    return answer->body;
}

DownloadOutcome HttpDownload(const QUrl& url, const QString& path, qint64 sizeLimit,
                             const DownloadProgressReport& progress,
                             DownloadCancellation* cancellation) {
    const AppError failed(QStringLiteral("Error downloading URL: %1").arg(url.toString()));
    HttpBackend& backend = TheHttpBackend();
    QObject context;  // ends the cancellation's link to the download with this call
    const auto onAbort = [&](std::function<void()> abort) {
        if (cancellation != nullptr) {
            QObject::connect(cancellation, &DownloadCancellation::cancelled, &context,
                             std::move(abort));
        }
    };
    // The backend asks this after its loop and before the rename: a cancellation wins even over a
    // transfer that has just completed.
    const auto cancelled = [cancellation] {
        return cancellation != nullptr && cancellation->requested();
    };
    // Here the limit bounds the silence between data: at 15 s, a download may take minutes while
    // bytes keep arriving.
    const std::optional<DownloadOutcome> outcome =
        backend.download(url, path, sizeLimit, progress, onAbort, cancelled, RequestTimeLimit());
    if (!outcome) throw failed;
    return *outcome;
}

}  // namespace zorvant
