#pragma once
// Keeps the web engine's own network code from fetching anything: an address on the page's
// server is led to the helper's scheme, which fetches it within the page's bounds; any other
// is refused. Addresses that fetch nothing (data:, blob:) pass.

#include <QWebEngineUrlRequestInterceptor>

namespace zorvant {

class UpdatePageScheme;

class OutsideRequestBlocker : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT

public:
    explicit OutsideRequestBlocker(const UpdatePageScheme& scheme, QObject* parent = nullptr);
    void interceptRequest(QWebEngineUrlRequestInfo& info) override;

private:
    const UpdatePageScheme& scheme_;
};

}  // namespace zorvant
