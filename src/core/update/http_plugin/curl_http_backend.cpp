#include "core/update/http_plugin/curl_http_backend.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>
#include <optional>

#include "core/update/http_plugin/curl_transfer.h"

namespace zorvant {
namespace {

// One bounded GET into memory; done runs once from the event loop. Destroying it ends the
// request without an answer.
class BoundedGet : public QObject {
public:
    BoundedGet(const QUrl& url, qint64 sizeLimit, Redirects redirects,
               std::chrono::milliseconds timeLimit, std::function<void(const HttpAnswer&)> done)
        : sizeLimit_(sizeLimit),
          done_(std::move(done)),
          transfer_(
              url, TransferRules{.redirects = redirects, .time = timeLimit, .decoded = true},
              [this](QByteArrayView piece) { return take(piece); },
              [this](const TransferEnd& end) { finish(end); }) {}

private:
    bool take(QByteArrayView piece) {
        // The bound and one byte more: that byte tells a body of exactly the bound from a longer
        // one, whose rest is never read.
        QByteArray& data = answer_.body.data;
        data += piece.first(std::min(piece.size(), sizeLimit_ + 1 - data.size()));
        if (data.size() <= sizeLimit_) return true;
        data.truncate(sizeLimit_);
        answer_.body.cut = true;
        return false;
    }

    void finish(const TransferEnd& end) {
        answer_.url = end.url;
        answer_.failure = end.failure;
        if (!answer_.failure.isEmpty()) answer_.body = {};
        // Not from within the transfer's own call: the receiver may release the request.
        QMetaObject::invokeMethod(
            this, [this] { done_(answer_); }, Qt::QueuedConnection);
    }

    qint64 sizeLimit_;
    HttpAnswer answer_;
    std::function<void(const HttpAnswer&)> done_;
    CurlTransfer transfer_;  // last: it ends before what it hands its body to
};

}  // namespace

std::unique_ptr<QObject> CurlHttpBackend::get(const QUrl& url, qint64 sizeLimit,
                                              Redirects redirects,
                                              std::chrono::milliseconds timeLimit,
                                              std::function<void(const HttpAnswer&)> done) {
    return std::make_unique<BoundedGet>(url, sizeLimit, redirects, timeLimit, std::move(done));
}

std::optional<DownloadOutcome> CurlHttpBackend::download(
    const QUrl& url, const QString& path, qint64 sizeLimit, const DownloadProgressReport& progress,
    const std::function<void(std::function<void()> abort)>& onAbort,
    const std::function<bool()>& cancelled, std::chrono::milliseconds idleLimit) {
    // Created anew with a name of its own (never through an existing file or link); removed
    // again unless it becomes the target.
    QTemporaryFile partial(QFileInfo(path).absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!partial.open()) return std::nullopt;

    QEventLoop loop;
    std::optional<TransferEnd> end;
    std::optional<CurlTransfer> transfer;
    qint64 received = 0;
    // Written as it arrives, up to the bound whatever the answer announced. A write that fails
    // (a full disk) ends the download there, rather than receiving on for nothing.
    const auto take = [&](QByteArrayView piece) {
        if (piece.size() > sizeLimit - received) return false;
        if (partial.write(piece.data(), piece.size()) != piece.size() || !partial.flush()) {
            return false;
        }
        received += piece.size();
        if (progress) progress(received, transfer->announcedLength());
        return true;
    };
    transfer.emplace(url,
                     TransferRules{.redirects = Redirects::Followed,
                                   .time = idleLimit,
                                   .idle = true,
                                   .announcedSizeLimit = sizeLimit},
                     take, [&](const TransferEnd& ended) {
                         end = ended;
                         loop.quit();
                     });
    onAbort([&] {
        transfer->abort();
        loop.quit();
    });
    loop.exec();

    // The loop also ends when the program quits: the download then goes as a cancelled one.
    if (cancelled() || !end) return DownloadOutcome::Cancelled;
    // A body cut short, broken, beyond the bound or not written is no package.
    if (!end->failure.isEmpty() || end->stopped) return std::nullopt;
    // The size is known once the data has ended.
    if (progress) progress(received, received);
    // rename(2) replaces the directory entry at the name, whatever it is, and never follows it.
    if (std::rename(QFile::encodeName(partial.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0) {
        return std::nullopt;
    }
    partial.setAutoRemove(false);
    return DownloadOutcome::Landed;
}

CurlHttpBackend& TheCurlHttpBackend() {
    static CurlHttpBackend backend;
    return backend;
}

}  // namespace zorvant
