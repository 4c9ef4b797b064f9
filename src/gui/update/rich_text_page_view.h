#pragma once
// The update window's page as rich text, where the web engine cannot show it: the HTML and its
// pictures, without scripts, video or sound. The pictures are fetched one at a time within the
// page's budget (core/update/page_resources.h), and the page is laid out again at most once per
// kRelayoutInterval while they arrive, however many there are.

#include <QHash>
#include <QTextBrowser>
#include <QTimer>
#include <chrono>
#include <memory>

#include "gui/update/page_view.h"

namespace zorvant {

class PageResources;

class RichTextPageView : public QTextBrowser, public PageView {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kRelayoutInterval{200};

    RichTextPageView(QWidget* parent, TroubleReport trouble, LinkReport link);
    ~RichTextPageView() override;

    QWidget* widget() override { return this; }
    void showHtml(const QString& html) override;
    void showPage(const QByteArray& html, const QUrl& address) override;

protected:
    // A picture comes from the page's server: asked for once, and the page is laid out again once
    // it has arrived. Nothing else is taken.
    QVariant loadResource(int type, const QUrl& name) override;

private:
    void display(const QString& html, const QUrl& address);
    void follow(const QUrl& link);

    const TroubleReport trouble_;
    const LinkReport link_;
    QUrl page_;
    QHash<QUrl, QList<QUrl>> asked_;  // the pictures asked for, with the names the page gives them
    std::unique_ptr<PageResources> resources_;
    QTimer relayout_;
};

}  // namespace zorvant
