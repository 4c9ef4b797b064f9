#pragma once
// The HTTP requests of the update service, plain HTTP/1.1 straight to the server (no proxy,
// whatever the environment says). The server is anyone on the path, so every read is bounded:
// in size by the caller, in time by RequestTimeLimit(), and the status line and headers by the
// plugin (kHeadSizeLimit, http_plugin/curl_transfer.h). Each bound holds whatever the answer's
// framing claims (its length, its chunks), and a request that reaches one ends there and closes
// its connection.
//
// The blocking requests wait on the calling thread in a local event loop that keeps windows
// painted and timers running: the program waits for the answer as for a blocking call, without
// looking dead meanwhile.

#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>

#include "core/update/http_backend.h"
#include "core/update/socket_error.h"

namespace zorvant {

// One GET with redirects not followed. A 2xx answer gives its body, read up to sizeLimit bytes: a
// longer one is cut there and the connection closed at once. Any other answer throws AppError
// with its status line ("HTTP/1.1 404 Not Found"); a network failure throws
// "Socket Error # <code>\n<the system's text>"; a body cut short or broken by the server fails
// in the words of the HTTP library. The whole request is bounded by RequestTimeLimit(); its end
// is reported as the system's connection time-out. The wait takes no user input.
// Bound: at most sizeLimit + 1 bytes of the body are taken, for at most RequestTimeLimit(); the
// body given is at most sizeLimit bytes, and a failure's status line quotes at most 60
// characters of the server's reason phrase.
BoundedBody HttpGet(const QUrl& url, qint64 sizeLimit);

// The bounded GET of HttpGet without waiting: for a page and its pictures, which follow
// redirects as a browser would. done runs once, from the event loop, with the answer;
// destroying the request before ends it without an answer.
class HttpRequest : public QObject {
    Q_OBJECT

public:
    HttpRequest(const QUrl& url, qint64 sizeLimit, Redirects redirects,
                std::function<void(const HttpAnswer&)> done);
    ~HttpRequest() override;

private:
    std::unique_ptr<QObject> pending_;  // the backend's request
};

// Ends a running download from outside it: the user closed its window.
class DownloadCancellation : public QObject {
    Q_OBJECT

public:
    void cancel() {
        requested_ = true;
        emit cancelled();
    }
    bool requested() const { return requested_; }

signals:
    void cancelled();

private:
    bool requested_ = false;
};

// Downloads url into the file at path, reporting (received, total) as data arrives; total is 0
// while unknown. The data goes to a new file beside the target that replaces the target by a
// rename only once it is complete: a failed or cancelled download leaves no half file, and
// whatever stood at the name (a symbolic link too) is replaced, never written through. Plain
// HTTP as for HttpGet, except that redirects are followed as a browser would. Only a 2xx answer
// is written, and none of another's body is read; a body shorter than its length, a broken
// chunk, or more than sizeLimit bytes (announced or sent) fail. A download that receives nothing
// for RequestTimeLimit() ends, and so does one whose data cannot be written (a full disk), at
// once. Every failure throws AppError "Error downloading URL: <url>"; a cancellation, or the
// program's quitting meanwhile, returns Cancelled.
//
// The wait takes user input, so that a window can offer to cancel: the caller keeps its other
// controls from reacting meanwhile.
[[nodiscard]] DownloadOutcome HttpDownload(const QUrl& url, const QString& path, qint64 sizeLimit,
                                           const DownloadProgressReport& progress,
                                           DownloadCancellation* cancellation = nullptr);

// 15 s unless set otherwise (tests shorten it).
std::chrono::milliseconds RequestTimeLimit();
void SetRequestTimeLimit(std::chrono::milliseconds limit);

}  // namespace zorvant
