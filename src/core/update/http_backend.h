#pragma once
// What the update service's HTTP requests are made with. The program does not link a network
// library: the requests live in a plugin beside it (zorvant_http.so), loaded at the first request,
// so that a start that asks no server never maps one.
//
// The plugin only reports; the failures are worded and thrown on this side (http_client.h).

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zorvant {

// A body read up to a bound.
struct BoundedBody {
    QByteArray data;   // at most the bound
    bool cut = false;  // the server had more to send: the rest was never read
};

// Whether a request follows the redirects of the server.
enum class Redirects { NotFollowed, Followed };

// What a request without waiting ends with.
struct HttpAnswer {
    QUrl url;          // where the answer came from, after any redirect
    BoundedBody body;  // of a 2xx answer
    QString failure;   // empty for a 2xx answer; otherwise worded as HttpGet throws it
};

enum class DownloadOutcome { Landed, Cancelled };

using DownloadProgressReport = std::function<void(qint64 received, qint64 total)>;

class HttpBackend {
public:
    virtual ~HttpBackend() = default;

    // Starts a GET: done runs once, from the event loop, with the answer; the whole request is
    // bounded by timeLimit. Destroying the returned object ends the request without an answer.
    virtual std::unique_ptr<QObject> get(const QUrl& url, qint64 sizeLimit, Redirects redirects,
                                         std::chrono::milliseconds timeLimit,
                                         std::function<void(const HttpAnswer&)> done) = 0;

    // Downloads url into the file at path, at most sizeLimit bytes, waiting in a local event
    // loop that takes user input (see HttpDownload). onAbort is handed, once, the call that ends
    // the download early. None: the download failed.
    virtual std::optional<DownloadOutcome> download(
        const QUrl& url, const QString& path, qint64 sizeLimit,
        const DownloadProgressReport& progress,
        const std::function<void(std::function<void()> abort)>& onAbort,
        const std::function<bool()>& cancelled, std::chrono::milliseconds idleLimit) = 0;
};

// The plugin's one exported function, by this name; it returns a backend that lives as long as
// the process.
inline constexpr char kHttpBackendEntry[] = "ZorvantHttpBackend";
using HttpBackendEntry = HttpBackend* (*)();

// The backend, from the plugin at the first call. Throws AppError when the plugin cannot be
// loaded: the request then fails as any other.
HttpBackend& TheHttpBackend();

// Where the plugin is looked for: beside the program unless set otherwise (tests); a new place is
// looked at by the next request.
QString HttpPluginPath();
void SetHttpPluginPath(const QString& path);
// Makes the requests with `backend` instead of the plugin's (tests that link the plugin's code);
// nullptr goes back to the plugin.
void UseHttpBackend(HttpBackend* backend);

}  // namespace zorvant
