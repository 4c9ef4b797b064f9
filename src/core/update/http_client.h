#pragma once
// The blocking HTTP requests of the update service. A request waits on the calling thread in a
// local event loop that keeps windows painted and timers running but takes no user input: the
// program waits for the answer as for a blocking call, without looking dead meanwhile.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>

namespace zorvant {

// One GET over HTTP/1.1 straight to the server (no proxy, whatever the environment says), with
// redirects not followed. A 2xx answer gives its body. Any other answer throws AppError with its
// status line ("HTTP/1.1 404 Not Found"); a network failure throws
// "Socket Error # <code>\n<the system's text>". The whole request is bounded by
// RequestTimeLimit(); its end is reported as the system's connection time-out.
QByteArray HttpGet(const QUrl& url);

// Downloads url into the file at path, reporting (received, total) as data arrives; total is 0
// while unknown. The data goes to a new file beside the target that replaces the target by a
// rename only once it is complete: a failed download leaves no half file, and whatever stood at
// the name (a symbolic link too) is replaced, never written through. Plain HTTP as for HttpGet,
// except that redirects are followed as a browser would. A download that receives nothing for
// RequestTimeLimit() ends. Every failure throws AppError "Error downloading URL: <url>".
using DownloadProgressReport = std::function<void(qint64 received, qint64 total)>;
void HttpDownload(const QUrl& url, const QString& path, const DownloadProgressReport& progress);

// 15 s unless set otherwise (tests shorten it).
std::chrono::milliseconds RequestTimeLimit();
void SetRequestTimeLimit(std::chrono::milliseconds limit);

// "Socket Error # <code>\n<text>", the text the system's own for that code, in English whatever
// the locale. resolverCode says whether code is a resolver (getaddrinfo) code or an errno value.
QString SocketErrorMessage(int code, bool resolverCode = false);

}  // namespace zorvant
