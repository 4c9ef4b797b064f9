#include "gui/update/page_helper/update_page_scheme.h"

#include <QBuffer>
#include <QMimeDatabase>
#include <QPointer>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

namespace zorvant {

void UpdatePageScheme::Register() {
    QWebEngineUrlScheme scheme(kName);
    // Host and port, as the page's real address: the page is an origin of its own, and its
    // scripts' requests to it are same-origin.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::HostAndPort);
    scheme.setDefaultPort(80);
    scheme.setFlags(QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

QUrl UpdatePageScheme::Served(const QUrl& real) {
    QUrl served = real;
    served.setScheme(QString::fromLatin1(kName));
    served.setPort(PageResources::WebPort(real));
    served.setUserInfo(QString());
    return served;
}

UpdatePageScheme::UpdatePageScheme(const QUrl& page, const QByteArray& html, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), page_(page), html_(html), resources_(page) {
    connect(&resources_, &PageResources::budgetExceeded, this, &UpdatePageScheme::budgetExceeded);
}

QUrl UpdatePageScheme::real(const QUrl& served) const {
    QUrl real = page_.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment);
    real.setPath(served.path(QUrl::FullyEncoded), QUrl::TolerantMode);
    real.setQuery(served.query(QUrl::FullyEncoded), QUrl::TolerantMode);
    real.setFragment(served.fragment(QUrl::FullyEncoded), QUrl::TolerantMode);
    // Only the path and query come from the engine: whatever host a served address names, the
    // page's own server is the one asked.
    return served.host() == page_.host() ? real : QUrl();
}

void UpdatePageScheme::requestStarted(QWebEngineUrlRequestJob* job) {
    const QUrl address = real(job->requestUrl());
    if (address.isEmpty()) return job->fail(QWebEngineUrlRequestJob::RequestDenied);
    if (address.adjusted(QUrl::RemoveFragment) == page_.adjusted(QUrl::RemoveFragment)) {
        auto* body = new QBuffer(job);
        body->setData(html_);
        return job->reply("text/html", body);
    }
    resources_.fetch(address, [job = QPointer(job), address](const PageResources::Resource& r) {
        if (job == nullptr) return;  // the engine no longer wants it
        if (r.outcome != PageResources::Outcome::Fetched) {
            return job->fail(QWebEngineUrlRequestJob::RequestFailed);
        }
        // The client keeps no headers: the type comes from the name and the bytes, as a
        // browser's sniffing would give it.
        const QByteArray type =
            QMimeDatabase().mimeTypeForFileNameAndData(address.fileName(), r.data).name().toUtf8();
        auto* body = new QBuffer(job.data());
        body->setData(r.data);
        job->reply(type, body);
    });
}

}  // namespace zorvant
