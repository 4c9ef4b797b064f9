#pragma once
// The update service's HTTP requests on libcurl: what the plugin zorvant_http.so provides, and
// what the tests of the requests link directly.

#include "core/update/http_backend.h"

namespace zorvant {

class CurlHttpBackend : public HttpBackend {
public:
    std::unique_ptr<QObject> get(const QUrl& url, qint64 sizeLimit, Redirects redirects,
                                 std::chrono::milliseconds timeLimit,
                                 std::function<void(const HttpAnswer&)> done) override;
    std::optional<DownloadOutcome> download(
        const QUrl& url, const QString& path, qint64 sizeLimit,
        const DownloadProgressReport& progress,
        const std::function<void(std::function<void()> abort)>& onAbort,
        const std::function<bool()>& cancelled, std::chrono::milliseconds idleLimit) override;
};

// The one backend of the process.
CurlHttpBackend& TheCurlHttpBackend();

}  // namespace zorvant
