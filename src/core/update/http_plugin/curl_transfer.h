#pragma once
// One HTTP GET on libcurl, with the bounds the update service keeps against a server that may be
// anyone on the path: plain HTTP/1.1 (or HTTPS with a trusted certificate) straight to the server,
// whatever proxy the environment names; the status looked at before any of the body is taken; a
// head of at most kHeadSizeLimit; redirects, where followed, to HTTP and HTTPS only, never from
// HTTPS back to plain HTTP, at most kRedirectLimit of them; a time bound that closes the
// connection when it passes. The connection is never kept for another request.

#include <curl/curl.h>

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <functional>

#include "core/update/http_backend.h"

namespace zorvant {

// The status lines and headers of one answer, its interim answers ("100 Continue") included;
// each redirect's count apart. A program's server sends a few hundred bytes. The bound is
// libcurl's own on one line (100 KiB), which it holds before a line reaches this side.
inline constexpr qint64 kHeadSizeLimit = CURL_MAX_HTTP_HEADER;
// Redirects followed for one request, as a browser would follow them.
inline constexpr int kRedirectLimit = 10;

// What a transfer follows and how long it may take.
struct TransferRules {
    Redirects redirects = Redirects::NotFollowed;
    // The whole request, redirects included; or, when idle is set, the longest wait for more
    // of the answer.
    std::chrono::milliseconds time{};
    bool idle = false;
    // An answer that announces a longer body fails at once; 0: none is refused by its length.
    qint64 announcedSizeLimit = 0;
    // The body as the server sent it, or decoded: a page may come compressed with gzip or
    // deflate (whose decoding holds 32 KiB at a time).
    bool decoded = false;
};

// Why the redirect from `from` to `to`, the request's redirect number `redirect` (from 1), is
// not followed; empty when it is.
QString RedirectRefusal(const QUrl& from, const QUrl& to, int redirect);

// How a transfer ended.
struct TransferEnd {
    QUrl url;         // where the last answer came from
    QString failure;  // empty for a 2xx answer read to its end, or to where the sink stopped it
    bool stopped = false;  // the sink took no more
};

class CurlTransfer {
public:
    // Takes the body as it comes, in pieces; false: no more is read, and the connection closed.
    using Sink = std::function<bool(QByteArrayView piece)>;
    using Ended = std::function<void(const TransferEnd&)>;

    // Starts at once; `ended` is called once, from the event loop. The sink may not destroy the
    // transfer; `ended` may, as its last act.
    CurlTransfer(const QUrl& url, const TransferRules& rules, Sink sink, Ended ended);
    // Ends a running transfer without calling `ended`, closing its connection.
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    // Ends a running transfer now, closing its connection, without calling `ended`.
    void abort();
    // The body's length as the answer announced it; 0 while unknown.
    qint64 announcedLength() const;

private:
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);

    void start(const QUrl& url);
    void restartIdleTime();
    void transferEnded(CURLcode code);
    void timedOut();
    // The failure the last answer stands for; empty when it is none.
    QString failureOf(CURLcode code, long status) const;
    // Follows a redirect to `target`; the failure it stands for when it is refused.
    QString followRedirect(const QUrl& target);
    void finish(const QString& failure);

    CURL* easy_;
    TransferRules rules_;
    Sink sink_;
    Ended ended_;
    QUrl url_;
    QTimer deadline_;
    char detail_[CURL_ERROR_SIZE] = {};
    int redirects_ = 0;
    bool running_ = false;
    // Of the answer under way.
    qint64 headSize_ = 0;
    bool headTooLarge_ = false;
    bool headEnded_ = false;  // the head of the final answer (not an interim one) came whole
    bool stopped_ = false;
    QByteArray statusLine_;  // the last one, cut at 256 bytes
    QByteArray location_;    // of the last status line's answer
};

}  // namespace zorvant
