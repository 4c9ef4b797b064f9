#pragma once
// The update window's page as rich text, for a system without the web engine: the HTML and its
// pictures fetched over HTTP (straight, without a proxy), without scripts, video or sound.

#include <QHash>
#include <QNetworkAccessManager>
#include <QSet>
#include <QTextBrowser>

#include "gui/guncelleform/page_view.h"

namespace zorvant {

class RichTextPageView : public QTextBrowser, public PageView {
    Q_OBJECT

public:
    explicit RichTextPageView(QWidget* parent);

    QWidget* widget() override { return this; }
    void Navigate(const QUrl& url) override;
    void ShowHtml(const QString& html) override;

protected:
    // Pictures come from what has been fetched; a missing one is fetched and the page laid out
    // again when it arrives.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QNetworkAccessManager network_;
    QUrl page_;
    QString html_;
    QHash<QUrl, QByteArray> pictures_;
    QSet<QUrl> requested_;
};

}  // namespace zorvant
