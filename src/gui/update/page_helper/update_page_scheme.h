#pragma once
// The page and everything it pulls in, served to the web engine under a scheme of the helper's
// own: the page from the bytes the update window handed over, the rest fetched with the bounded
// client within the page's budget (core/update/page_resources.h). The engine's own network code
// fetches nothing: it could count requests but not bound their bytes.

#include <QByteArray>
#include <QUrl>
#include <QWebEngineUrlSchemeHandler>

#include "core/update/page_resources.h"

namespace zorvant {

class UpdatePageScheme : public QWebEngineUrlSchemeHandler {
    Q_OBJECT

public:
    static constexpr char kName[] = "zorvant-page";
    // Makes the scheme known to the engine; before the application is made.
    static void Register();
    // The address under this scheme of a real one on the page's server: the same host, port,
    // path and query.
    static QUrl Served(const QUrl& real);

    // page: the page's real address; html: its bytes.
    UpdatePageScheme(const QUrl& page, const QByteArray& html, QObject* parent = nullptr);

    void requestStarted(QWebEngineUrlRequestJob* job) override;

    // Whether a real address lies on the page's server (and so may be served).
    bool onPageServer(const QUrl& real) const { return resources_.onPageServer(real); }
    // The real address on the page's server of a served one (empty for another host), its
    // fragment kept.
    QUrl real(const QUrl& served) const;

signals:
    // The page asks for more than its budget.
    void budgetExceeded();

private:
    const QUrl page_;
    const QByteArray html_;
    PageResources resources_;
};

}  // namespace zorvant
