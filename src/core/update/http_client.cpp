#include "core/update/http_client.h"

#include <netdb.h>
#include <sys/socket.h>

#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <optional>

#include "core/errors/app_error.h"

namespace zorvant {
namespace {

using namespace std::chrono_literals;

// How much of a reply Qt holds before it is read: the rest waits in the socket, not in memory.
constexpr qint64 kReadBufferSize = 64 * 1024;

std::chrono::milliseconds& TimeLimit() {
    static std::chrono::milliseconds limit = 15s;
    return limit;
}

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

// Runs a libc call that words an error under the C locale, so the text is the same in every
// language, as the program's other messages of the platform's making are.
template <typename Describe>
QString InCLocale(Describe describe) {
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    const locale_t previous = cLocale != locale_t{} ? uselocale(cLocale) : locale_t{};
    const QString text = QString::fromLocal8Bit(describe());
    if (cLocale != locale_t{}) {
        uselocale(previous);
        freelocale(cLocale);
    }
    return text;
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

// What a wait reports when the program left its event loops before the reply ended.
const QString kNotFinished = QStringLiteral("Operation canceled");

}  // namespace

std::chrono::milliseconds RequestTimeLimit() {
    return TimeLimit();
}

void SetRequestTimeLimit(std::chrono::milliseconds limit) {
    TimeLimit() = limit;
}

QString SocketErrorMessage(int code, bool resolverCode) {
    const QString text =
        InCLocale([&] { return resolverCode ? gai_strerror(code) : strerror(code); });
    return QStringLiteral("Socket Error # %1\n%2").arg(code).arg(text);
}

HttpRequest::HttpRequest(const QUrl& url, qint64 sizeLimit, Redirects redirects,
                         std::function<void(const HttpAnswer&)> done)
    : manager_(std::make_unique<QNetworkAccessManager>()),
      sizeLimit_(sizeLimit),
      done_(std::move(done)) {
    reply_.reset(DirectGet(*manager_, url,
                           redirects == Redirects::Followed
                               ? QNetworkRequest::NoLessSafeRedirectPolicy
                               : QNetworkRequest::ManualRedirectPolicy));
    connect(reply_.get(), &QNetworkReply::readyRead, this, &HttpRequest::readAvailable);
    connect(reply_.get(), &QNetworkReply::finished, this, &HttpRequest::finish);
    deadline_.setSingleShot(true);
    connect(&deadline_, &QTimer::timeout, this, [this] {
        timedOut_ = true;
        reply_->abort();
    });
    deadline_.start(RequestTimeLimit());
}

HttpRequest::~HttpRequest() {
    reply_->disconnect(this);
    reply_->abort();
}

void HttpRequest::readAvailable() {
    // The bound and one byte more: that byte tells a body of exactly the bound from a longer one.
    QByteArray& data = answer_.body.data;
    data += reply_->read(sizeLimit_ + 1 - data.size());
    if (data.size() > sizeLimit_) {
        data.truncate(sizeLimit_);
        answer_.body.cut = true;
        reply_->abort();
    }
}

void HttpRequest::finish() {
    deadline_.stop();
    if (!answer_.body.cut && !timedOut_) readAvailable();
    answer_.url = reply_->url();
    answer_.failure = FailureOf(*reply_, timedOut_, answer_.body.cut);
    if (!answer_.failure.isEmpty()) answer_.body = {};
    // Not from within the reply's own signal: the receiver may release the request.
    QMetaObject::invokeMethod(
        this, [this] { done_(answer_); }, Qt::QueuedConnection);
}

BoundedBody HttpGet(const QUrl& url, qint64 sizeLimit) {
    QEventLoop loop;
    std::optional<HttpAnswer> answer;
    const HttpRequest request(url, sizeLimit, Redirects::NotFollowed, [&](const HttpAnswer& a) {
        answer = a;
        loop.quit();
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!answer) throw AppError(kNotFinished);
    if (!answer->failure.isEmpty()) throw AppError(answer->failure);
    return answer->body;
}

DownloadOutcome HttpDownload(const QUrl& url, const QString& path,
                             const DownloadProgressReport& progress,
                             DownloadCancellation* cancellation) {
    const AppError failed(QStringLiteral("Error downloading URL: %1").arg(url.toString()));
    // Created anew with a name of its own (never through an existing file or link); removed
    // again unless it becomes the target.
    QTemporaryFile partial(QFileInfo(path).absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!partial.open()) throw failed;

    QNetworkAccessManager manager;
    const std::unique_ptr<QNetworkReply> reply(
        DirectGet(manager, url, QNetworkRequest::NoLessSafeRedirectPolicy, RequestTimeLimit()));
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
    if (cancellation != nullptr) {
        QObject::connect(cancellation, &DownloadCancellation::cancelled, reply.get(),
                         &QNetworkReply::abort);
    }
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished()) loop.exec();

    if (cancellation != nullptr && cancellation->requested()) return DownloadOutcome::Cancelled;
    if (!reply->isFinished()) throw failed;
    if (written) write();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (!written || reply->error() != QNetworkReply::NoError || status < 200 || status > 299) {
        throw failed;
    }
    // rename(2) replaces the directory entry at the name, whatever it is, and never follows it.
    if (std::rename(QFile::encodeName(partial.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0) {
        throw failed;
    }
    partial.setAutoRemove(false);
    return DownloadOutcome::Landed;
}

}  // namespace zorvant
