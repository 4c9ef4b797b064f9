#pragma once
// The update window's page as rich text, for a system without the web engine: the HTML and its
// pictures, each fetched within the same bounds as the page, without scripts, video or sound.

#include <QHash>
#include <QTextBrowser>
#include <memory>
#include <vector>

#include "core/update/http_client.h"
#include "gui/update/page_view.h"

namespace zorvant {

class RichTextPageView : public QTextBrowser, public PageView {
    Q_OBJECT

public:
    explicit RichTextPageView(QWidget* parent);

    QWidget* widget() override { return this; }
    bool ShowPage(const QByteArray& html, const QUrl& baseUrl) override;
    void ShowHtml(const QString& html) override;

protected:
    // Pictures come from what has been fetched; a missing one is fetched and the page laid out
    // again when it arrives.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void display(const QString& html, const QUrl& baseUrl);

    QUrl page_;
    QString html_;
    QHash<QUrl, QByteArray> pictures_;
    // The pictures asked for, by address; released with the page they belong to.
    QHash<QUrl, std::shared_ptr<HttpRequest>> requests_;
};

}  // namespace zorvant
