#include "gui/update/rich_text_page_view.h"

#include <QStringDecoder>
#include <QTextDocument>

namespace zorvant {
namespace {

// A picture may be as large as a page.
constexpr qint64 kPictureSizeLimit = 2 * 1024 * 1024;

}  // namespace

RichTextPageView::RichTextPageView(QWidget* parent) : QTextBrowser(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setOpenLinks(false);
}

bool RichTextPageView::ShowPage(const QByteArray& html, const QUrl& baseUrl) {
    QStringDecoder decoder = QStringDecoder::decoderForHtml(html);
    if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
    display(decoder.decode(html), baseUrl);
    return true;
}

void RichTextPageView::ShowHtml(const QString& html) {
    display(html, QUrl());
}

void RichTextPageView::display(const QString& html, const QUrl& baseUrl) {
    page_ = baseUrl;
    html_ = html;
    pictures_.clear();
    requests_.clear();
    setHtml(html_);
}

QVariant RichTextPageView::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource || !page_.isValid()) {
        return QTextBrowser::loadResource(type, name);
    }
    const QUrl url = page_.resolved(name);
    if (const auto found = pictures_.constFind(url); found != pictures_.cend()) return *found;
    if (!requests_.contains(url) && (url.scheme() == u"http" || url.scheme() == u"https")) {
        requests_.insert(
            url, std::make_shared<HttpRequest>(url, kPictureSizeLimit, Redirects::Followed,
                                               [this, url](const HttpAnswer& answer) {
                                                   if (!answer.failure.isEmpty() || answer.body.cut)
                                                       return;
                                                   pictures_.insert(url, answer.body.data);
                                                   setHtml(html_);
                                               }));
    }
    return {};
}

}  // namespace zorvant
