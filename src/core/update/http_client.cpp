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
#include <QTimer>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "core/errors/app_error.h"

namespace zorvant {
namespace {

using namespace std::chrono_literals;

std::chrono::milliseconds& TimeLimit() {
    static std::chrono::milliseconds limit = 15s;
    return limit;
}

// A client that speaks HTTP/1.1 straight to the server: the proxy settings of the environment
// do not apply.
class DirectClient {
public:
    DirectClient() { manager_.setProxy(QNetworkProxy::NoProxy); }

    // Sends the GET; the reply is released with the client.
    QNetworkReply* get(const QUrl& url, QNetworkRequest::RedirectPolicy redirects,
                       std::chrono::milliseconds idleLimit = {}) {
        QNetworkRequest request(url);
        request.setTransferTimeout(static_cast<int>(idleLimit.count()));
        request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, redirects);
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::AlwaysNetwork);
        reply_.reset(manager_.get(request));
        return reply_.get();
    }

    // Waits for the reply to finish, in a loop that paints and runs timers but takes no user
    // input. With a deadline the reply is aborted when it passes; the result says whether it did.
    bool waitForFinished(std::optional<std::chrono::milliseconds> deadline) {
        QEventLoop loop;
        QObject::connect(reply_.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        bool timedOut = false;
        QTimer timer;
        if (deadline) {
            timer.setSingleShot(true);
            QObject::connect(&timer, &QTimer::timeout, reply_.get(), [&] {
                timedOut = true;
                reply_->abort();
            });
            timer.start(*deadline);
        }
        if (!reply_->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
        return timedOut;
    }

private:
    QNetworkAccessManager manager_;
    std::unique_ptr<QNetworkReply> reply_;
};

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

QByteArray HttpGet(const QUrl& url) {
    DirectClient client;
    QNetworkReply* reply = client.get(url, QNetworkRequest::ManualRedirectPolicy);
    const bool timedOut = client.waitForFinished(RequestTimeLimit());

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!timedOut && status.isValid()) {
        const int code = status.toInt();
        if (code < 200 || code > 299) {
            // Qt does not tell the answer's protocol version; the request's is HTTP/1.1.
            const QString reason = QString::fromLatin1(
                reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
            throw AppError(QStringLiteral("HTTP/1.1 %1 %2").arg(code).arg(reason).trimmed());
        }
        // A body cut short is no body.
        if (reply->error() == QNetworkReply::NoError) return reply->readAll();
    }
    throw AppError(NetworkFailure(*reply, timedOut));
}

void HttpDownload(const QUrl& url, const QString& path, const DownloadProgressReport& progress) {
    const AppError failed(QStringLiteral("Error downloading URL: %1").arg(url.toString()));
    // Created anew with a name of its own (never through an existing file or link); removed
    // again unless it becomes the target.
    QTemporaryFile partial(QFileInfo(path).absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!partial.open()) throw failed;

    DirectClient client;
    QNetworkReply* reply =
        client.get(url, QNetworkRequest::NoLessSafeRedirectPolicy, RequestTimeLimit());
    bool written = true;
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        const QByteArray data = reply->readAll();
        written = written && partial.write(data) == data.size();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply,
                     [&](qint64 received, qint64 total) {
                         if (progress) progress(received, std::max<qint64>(total, 0));
                     });
    client.waitForFinished(std::nullopt);

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299) throw failed;
    const QByteArray rest = reply->readAll();
    written = written && partial.write(rest) == rest.size();
    if (!written || !partial.flush()) throw failed;
    // rename(2) replaces the directory entry at the name, whatever it is, and never follows it.
    if (std::rename(QFile::encodeName(partial.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0) {
        throw failed;
    }
    partial.setAutoRemove(false);
}

}  // namespace zorvant
