#include "core/update/http_plugin/network_http_backend.h"

#include <netdb.h>
#include <sys/socket.h>

#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QTimer>
#include <cerrno>
#include <cstdio>

#include "core/update/socket_error.h"

namespace zorvant {
namespace {

// How much of a reply Qt holds before it is read: the rest waits in the socket, not in memory.
constexpr qint64 kReadBufferSize = 64 * 1024;

// Sends a GET over HTTP/1.1 straight to the server: the proxy settings of the environment do not
// apply. The caller takes the reply.
QNetworkReply* DirectGet(QNetworkAccessManager& manager, const QUrl& url,
                         QNetworkRequest::RedirectPolicy redirects,
                         std::chrono::milliseconds idleLimit = {}) {
    manager.setProxy(QNetworkProxy::NoProxy);
    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(idleLimit.count()));
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, redirects);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    QNetworkReply* reply = manager.get(request);
    reply->setReadBufferSize(kReadBufferSize);
    return reply;
}

// What the resolver says about a name Qt could not look up: its own code and text. Asked again
// here, since Qt keeps only that the lookup failed.
QString ResolverFailure(const QString& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int code = getaddrinfo(QUrl::toAce(host).constData(), nullptr, &hints, &found);
    if (found != nullptr) freeaddrinfo(found);
    if (code == EAI_SYSTEM) return SocketErrorMessage(errno);
    // Resolved on the second asking: the first failure stands, as "no such name".
    if (code == 0) code = EAI_NONAME;
    return SocketErrorMessage(code, true);
}

// A failure before or instead of an answer, in the system's terms where Qt's kind of error
// stands for exactly one system error; otherwise in Qt's words.
QString NetworkFailure(const QNetworkReply& reply, bool timedOut) {
    if (timedOut) return SocketErrorMessage(ETIMEDOUT);
    switch (reply.error()) {
        case QNetworkReply::ConnectionRefusedError:
            return SocketErrorMessage(ECONNREFUSED);
        case QNetworkReply::TimeoutError:
            return SocketErrorMessage(ETIMEDOUT);
        case QNetworkReply::HostNotFoundError:
            return ResolverFailure(reply.url().host());
        default:
            return reply.errorString();
    }
}

// The reason phrase of a status line as a message quotes it: the server words it, so it is cut
// at 60 characters, and the message stays of a size a screen can show.
QString QuotedReason(const QByteArray& phrase) {
    constexpr qsizetype kQuotedLength = 60;
    const QString reason = QString::fromLatin1(phrase).trimmed();
    if (reason.size() <= kQuotedLength) return reason;
    return reason.left(kQuotedLength) + u'…';
}

// The failure an ended reply stands for; empty for a 2xx answer, complete or cut at our bound.
QString FailureOf(const QNetworkReply& reply, bool timedOut, bool cut) {
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!timedOut && status.isValid()) {
        const int code = status.toInt();
        if (code < 200 || code > 299) {
            // Qt does not tell the answer's protocol version; the request's is HTTP/1.1.
            const QString reason = QuotedReason(
                reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
            return QStringLiteral("HTTP/1.1 %1 %2").arg(code).arg(reason).trimmed();
        }
        // A body cut short by the server is no body.
        if (cut || reply.error() == QNetworkReply::NoError) return {};
    }
    return NetworkFailure(reply, timedOut);
}

// One bounded GET; done runs once from the event loop. Destroying it ends the request without an
// answer.
class BoundedGet : public QObject {
public:
    BoundedGet(const QUrl& url, qint64 sizeLimit, Redirects redirects,
               std::chrono::milliseconds timeLimit, std::function<void(const HttpAnswer&)> done)
        : sizeLimit_(sizeLimit), done_(std::move(done)) {
        reply_.reset(DirectGet(manager_, url,
                               redirects == Redirects::Followed
                                   ? QNetworkRequest::NoLessSafeRedirectPolicy
                                   : QNetworkRequest::ManualRedirectPolicy));
        connect(reply_.get(), &QNetworkReply::readyRead, this, &BoundedGet::readAvailable);
        connect(reply_.get(), &QNetworkReply::finished, this, &BoundedGet::finish);
        deadline_.setSingleShot(true);
        connect(&deadline_, &QTimer::timeout, this, [this] {
            timedOut_ = true;
            reply_->abort();
        });
        deadline_.start(timeLimit);
    }

    ~BoundedGet() override {
        reply_->disconnect(this);
        reply_->abort();
    }

private:
    void readAvailable() {
        // The bound and one byte more: that byte tells a body of exactly the bound from a longer
        // one.
        QByteArray& data = answer_.body.data;
        data += reply_->read(sizeLimit_ + 1 - data.size());
        if (data.size() > sizeLimit_) {
            data.truncate(sizeLimit_);
            answer_.body.cut = true;
            reply_->abort();
        }
    }

    void finish() {
        deadline_.stop();
        if (!answer_.body.cut && !timedOut_) readAvailable();
        answer_.url = reply_->url();
        answer_.failure = FailureOf(*reply_, timedOut_, answer_.body.cut);
        if (!answer_.failure.isEmpty()) answer_.body = {};
        // Not from within the reply's own signal: the receiver may release the request.
        QMetaObject::invokeMethod(
            this, [this] { done_(answer_); }, Qt::QueuedConnection);
    }

    QNetworkAccessManager manager_;
    std::unique_ptr<QNetworkReply> reply_;
    QTimer deadline_;
    qint64 sizeLimit_;
    bool timedOut_ = false;
    HttpAnswer answer_;
    std::function<void(const HttpAnswer&)> done_;
};

}  // namespace

std::unique_ptr<QObject> NetworkHttpBackend::get(const QUrl& url, qint64 sizeLimit,
                                                 Redirects redirects,
                                                 std::chrono::milliseconds timeLimit,
                                                 std::function<void(const HttpAnswer&)> done) {
    return std::make_unique<BoundedGet>(url, sizeLimit, redirects, timeLimit, std::move(done));
}

std::optional<DownloadOutcome> NetworkHttpBackend::download(
    const QUrl& url, const QString& path, const DownloadProgressReport& progress,
    const std::function<void(std::function<void()> abort)>& onAbort,
    const std::function<bool()>& cancelled, std::chrono::milliseconds idleLimit) {
    // Created anew with a name of its own (never through an existing file or link); removed
    // again unless it becomes the target.
    QTemporaryFile partial(QFileInfo(path).absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!partial.open()) return std::nullopt;

    QNetworkAccessManager manager;
    const std::unique_ptr<QNetworkReply> reply(
        DirectGet(manager, url, QNetworkRequest::NoLessSafeRedirectPolicy, idleLimit));
    // Written as it arrives. A write that fails (a full disk) ends the download there, rather
    // than receiving on for nothing.
    bool written = true;
    const auto write = [&] {
        const QByteArray data = reply->readAll();
        if (written && (partial.write(data) != data.size() || !partial.flush())) {
            written = false;
            reply->abort();
        }
    };
    QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), write);
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [&](qint64 received, qint64 total) {
                         if (progress) progress(received, std::max<qint64>(total, 0));
                     });
    QNetworkReply* const running = reply.get();
    onAbort([running] { running->abort(); });
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();

    if (cancelled()) return DownloadOutcome::Cancelled;
    if (!reply->isFinished()) return std::nullopt;
    if (written) write();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!written || reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        return std::nullopt;
    }
    // rename(2) replaces the directory entry at the name, whatever it is, and never follows it.
    if (std::rename(QFile::encodeName(partial.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0) {
        return std::nullopt;
    }
    partial.setAutoRemove(false);
    return DownloadOutcome::Landed;
}

NetworkHttpBackend& TheNetworkHttpBackend() {
    static NetworkHttpBackend backend;
    return backend;
}

}  // namespace zorvant
