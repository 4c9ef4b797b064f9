/*
 * Fetches a page over HTTP and shows it as rich text, laying it out again as each picture arrives.
 * Setting the HTML makes the document ask loadResource for its pictures, which answers from
 * pictures_ or starts a fetch that ends in setHtml again. Each reply compares the page it was
 * started for with page_, so late answers for another page are dropped.
 */
#include "gui/guncelleform/rich_text_page_view.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QStringDecoder>
#include <QTextDocument>

namespace zorvant {
namespace {

QNetworkReply* Fetch(QNetworkAccessManager& network, const QUrl& url) {
    QNetworkReply* reply = network.get(QNetworkRequest(url));
    // Deletion waits for the event loop, so finished handlers connected later can still read the
    // reply.
    QObject::connect(reply, &QNetworkReply::finished, reply, &QObject::deleteLater);
    return reply;
}

}  // namespace

RichTextPageView::RichTextPageView(QWidget* parent) : QTextBrowser(parent) {
    network_.setProxy(QNetworkProxy::NoProxy);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setOpenLinks(false);
}

void RichTextPageView::Navigate(const QUrl& url) {
    page_ = url;
    pictures_.clear();
    requested_.clear();
    QNetworkReply* reply = Fetch(network_, url);
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] {
        if (url != page_) return;  // another page was asked for meanwhile
        // Without an HTTP status this is 0, which ends in the error text below.
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() == QNetworkReply::NoError && status >= 200 && status <= 299) {
            // In the page's own character set (its meta tag or byte-order mark), else UTF-8.
            const QByteArray page = reply->readAll();
            QStringDecoder decoder = QStringDecoder::decoderForHtml(page);
            if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
            html_ = decoder.decode(page);
            setHtml(html_);
        } else {
            setPlainText(url.toString() + QLatin1Char('\n') + reply->errorString());
        }
    });
}

void RichTextPageView::ShowHtml(const QString& html) {
    // An empty address makes replies still under way drop their results and leaves pictures to the
    // base class.
    page_ = QUrl();
    html_ = html;
    setHtml(html_);
}

QVariant RichTextPageView::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource || !page_.isValid()) {
        return QTextBrowser::loadResource(type, name);
    }
    // On a page at /news/index.html, pic/x.png becomes /news/pic/x.png.
    const QUrl url = page_.resolved(name);
    if (const auto found = pictures_.constFind(url); found != pictures_.cend()) return *found;
    if (!requested_.contains(url) && (url.scheme() == u"http" || url.scheme() == u"https")) {
        // Stays set after a failure, so repeated layouts don't request a missing picture again
        // until the next Navigate.
        requested_.insert(url);
        QNetworkReply* reply = Fetch(network_, url);
        connect(reply, &QNetworkReply::finished, this, [this, reply, url, page = page_] {
            if (page != page_ || reply->error() != QNetworkReply::NoError) return;
            pictures_.insert(url, reply->readAll());
            setHtml(html_);
        });
    }
    return {};
}

}  // namespace zorvant
