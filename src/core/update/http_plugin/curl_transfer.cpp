#include "core/update/http_plugin/curl_transfer.h"

#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <future>
#include <memory>
#include <thread>
#include <utility>

#include "core/update/http_plugin/curl_event_loop.h"
#include "core/update/socket_error.h"

namespace zorvant {
namespace {

// What of a status line is kept: the version, the code and more of the reason than is quoted.
constexpr qsizetype kStatusLineKept = 256;

bool IsSuccess(long status) {
    return status >= 200 && status <= 299;
}

// The status line as a failure quotes it ("HTTP/1.1 404 Not Found"): the version as the server
// wrote it, the code as libcurl read it, and the reason, which the server words, cut at 60
// characters, so that the message stays of a size a screen can show.
QString QuotedStatusLine(QByteArrayView line, long status) {
    constexpr qsizetype kVersionLength = 16;
    constexpr qsizetype kQuotedLength = 60;
    const qsizetype space = line.indexOf(' ');
    const qsizetype versionEnd = std::min(space < 0 ? line.size() : space, kVersionLength);
    const QByteArray code = QByteArray::number(status);
    QByteArrayView rest = line.sliced(versionEnd).trimmed();
    if (rest.startsWith(code)) rest = rest.sliced(code.size());
    const QString reason = QString::fromLatin1(rest).trimmed();
    QString quoted = QString::fromLatin1(line.first(versionEnd)) + u' ' + QString::fromLatin1(code);
    if (reason.isEmpty()) return quoted;
    quoted += u' ' + reason.left(kQuotedLength);
    return reason.size() <= kQuotedLength ? quoted : quoted + u'…';
}

// What the resolver says about a name libcurl could not look up: its own code and text. Asked
// again here, since libcurl keeps only that the lookup failed; but the user-interface thread
// waits no longer than this for the answer (a name server that does not answer holds a lookup
// for many seconds): unanswered by then, the failure is a temporary one, as the resolver's own
// time-out would say.
constexpr std::chrono::milliseconds kResolverAskAgainLimit{500};

QString ResolverFailure(const QString& host) {
    struct Answer {
        int code = 0;
        int systemError = 0;
    };
    // The lookup runs on a thread of its own, which outlives the wait when it must.
    auto answer = std::make_shared<std::promise<Answer>>();
    std::future<Answer> asked = answer->get_future();
    std::thread([name = QUrl::toAce(host), answer] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        const int code = getaddrinfo(name.constData(), nullptr, &hints, &found);
        const int systemError = errno;
        if (found != nullptr) freeaddrinfo(found);
        answer->set_value({code, systemError});
    }).detach();
    if (asked.wait_for(kResolverAskAgainLimit) != std::future_status::ready) {
        return SocketErrorMessage(EAI_AGAIN, true);
    }
    const Answer got = asked.get();
    if (got.code == EAI_SYSTEM) return SocketErrorMessage(got.systemError);
    // Resolved on the second asking: the first failure stands, as "no such name".
    return SocketErrorMessage(got.code == 0 ? EAI_NONAME : got.code, true);
}

}  // namespace

QString RedirectRefusal(const QUrl& from, const QUrl& to, int redirect) {
    if (redirect > kRedirectLimit) {
        return QStringLiteral("Redirect refused: more than %1 redirects").arg(kRedirectLimit);
    }
    const QString scheme = to.scheme();
    if (scheme != u"http" && scheme != u"https") {
        return QStringLiteral("Redirect refused: only to HTTP or HTTPS");
    }
    if (from.scheme() == u"https" && scheme == u"http") {
        return QStringLiteral("Redirect refused: from HTTPS to plain HTTP");
    }
    return {};
}

CurlTransfer::CurlTransfer(const QUrl& url, const TransferRules& rules, Sink sink, Ended ended)
    : easy_(curl_easy_init()), rules_(rules), sink_(std::move(sink)), ended_(std::move(ended)) {
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_HTTP_VERSION, long(CURL_HTTP_VERSION_1_1));
    // An empty proxy: none, whatever http_proxy and its kin say.
    curl_easy_setopt(easy_, CURLOPT_PROXY, "");
    // Each request has its connection to itself, closed at its end.
    curl_easy_setopt(easy_, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    // A request ended while a name is being looked up does not wait for the look-up's thread.
    curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, detail_);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    if (rules_.decoded) curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    if (rules_.announcedSizeLimit > 0) {
        curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(rules_.announcedSizeLimit));
    }
    deadline_.setSingleShot(true);
    QObject::connect(&deadline_, &QTimer::timeout, [this] { timedOut(); });
    if (!rules_.idle) deadline_.start(rules_.time);
    start(url);
}

CurlTransfer::~CurlTransfer() {
    abort();
    curl_easy_cleanup(easy_);
}

void CurlTransfer::abort() {
    deadline_.stop();
    if (!running_) return;
    running_ = false;
    CurlEventLoop::instance().remove(easy_);
}

qint64 CurlTransfer::announcedLength() const {
    curl_off_t length = -1;
    curl_easy_getinfo(easy_, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    return std::max<qint64>(length, 0);
}

void CurlTransfer::start(const QUrl& url) {
    url_ = url;
    headSize_ = 0;
    headTooLarge_ = false;
    headEnded_ = false;
    stopped_ = false;
    statusLine_.clear();
    location_.clear();
    detail_[0] = '\0';
    curl_easy_setopt(easy_, CURLOPT_URL, url.toEncoded().constData());
    if (rules_.idle) restartIdleTime();
    running_ = true;
    CurlEventLoop::instance().add(easy_, [this](CURLcode code) { transferEnded(code); });
}

void CurlTransfer::restartIdleTime() {
    deadline_.start(rules_.time);
}

size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    const qsizetype length = qsizetype(size * count);
    // Interim answers count too: a server sending "100 Continue" without end is stopped here.
    transfer->headSize_ += length;
    if (transfer->headSize_ > kHeadSizeLimit) {
        transfer->headTooLarge_ = true;
        return CURL_WRITEFUNC_ERROR;
    }
    const QByteArrayView line(data, length);
    if (line == "\r\n" || line == "\n") {
        long status = 0;
        curl_easy_getinfo(transfer->easy_, CURLINFO_RESPONSE_CODE, &status);
        transfer->headEnded_ = status >= 200;
    } else if (line.startsWith("HTTP/")) {
        transfer->statusLine_ =
            line.first(std::min(length, kStatusLineKept)).trimmed().toByteArray();
        transfer->location_.clear();
    } else if (QByteArrayView location = "location:";
               line.size() > location.size() &&
               line.first(location.size()).compare(location, Qt::CaseInsensitive) == 0 &&
               transfer->location_.isEmpty()) {
        transfer->location_ = line.sliced(location.size()).trimmed().toByteArray();
    }
    if (transfer->rules_.idle) transfer->restartIdleTime();
    return length;
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* transfer = static_cast<CurlTransfer*>(self);
    // The status first: the body of any other answer than a 2xx one is not read at all.
    long status = 0;
    curl_easy_getinfo(transfer->easy_, CURLINFO_RESPONSE_CODE, &status);
    if (!IsSuccess(status)) return CURL_WRITEFUNC_ERROR;
    if (transfer->rules_.idle) transfer->restartIdleTime();
    if (!transfer->sink_(QByteArrayView(data, qsizetype(size * count)))) {
        transfer->stopped_ = true;
        return CURL_WRITEFUNC_ERROR;
    }
    return size * count;
}

void CurlTransfer::transferEnded(CURLcode code) {
    running_ = false;
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 300 && status <= 399 && rules_.redirects == Redirects::Followed &&
        !headTooLarge_ && !location_.isEmpty()) {
        const QString refusal = followRedirect(url_.resolved(QUrl::fromEncoded(location_)));
        if (refusal.isEmpty()) return;
        finish(refusal);
        return;
    }
    finish(failureOf(code, status));
}

QString CurlTransfer::followRedirect(const QUrl& target) {
    const QString refusal = RedirectRefusal(url_, target, ++redirects_);
    if (refusal.isEmpty()) start(target);
    return refusal;
}

QString CurlTransfer::failureOf(CURLcode code, long status) const {
    // libcurl refuses a line beyond its bound as if it were short of memory.
    if (headTooLarge_ || (code == CURLE_OUT_OF_MEMORY && !headEnded_)) {
        return QStringLiteral("The server's answer has a head of more than %1 KiB")
            .arg(kHeadSizeLimit / 1024);
    }
    if (status != 0 && !IsSuccess(status)) return QuotedStatusLine(statusLine_, status);
    if (IsSuccess(status) && (code == CURLE_OK || stopped_)) return {};
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return ResolverFailure(url_.host());
        case CURLE_COULDNT_CONNECT:
        case CURLE_SEND_ERROR:
        case CURLE_RECV_ERROR: {
            // In the system's terms where the system failed; libcurl's otherwise (a broken
            // chunk is a receiving error of its own).
            long systemError = 0;
            curl_easy_getinfo(easy_, CURLINFO_OS_ERRNO, &systemError);
            if (systemError != 0) return SocketErrorMessage(int(systemError));
            break;
        }
        default:
            break;
    }
    return QString::fromLatin1(detail_[0] != '\0' ? detail_ : curl_easy_strerror(code));
}

void CurlTransfer::timedOut() {
    if (!running_) return;
    abort();
    finish(SocketErrorMessage(ETIMEDOUT));
}

void CurlTransfer::finish(const QString& failure) {
    deadline_.stop();
    const TransferEnd end{url_, failure, stopped_};
    // Taken out first: the call may destroy this transfer.
    const Ended ended = std::move(ended_);
    ended(end);
}

}  // namespace zorvant
