#include "gui/update/rich_text_page_view.h"

#include <QStringDecoder>
#include <QTextDocument>

#include "core/update/page_link.h"
#include "core/update/page_resources.h"

namespace zorvant {

RichTextPageView::RichTextPageView(QWidget* parent, TroubleReport trouble, LinkReport link)
    : QTextBrowser(parent), trouble_(std::move(trouble)), link_(std::move(link)) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &RichTextPageView::follow);
    relayout_.setSingleShot(true);
    relayout_.setInterval(kRelayoutInterval);
    connect(&relayout_, &QTimer::timeout, this, [this] {
        // Asks again for the pictures it has not got, the new ones among them.
        document()->markContentsDirty(0, document()->characterCount());
    });
}

RichTextPageView::~RichTextPageView() = default;

void RichTextPageView::showPage(const QByteArray& html, const QUrl& address) {
    QStringDecoder decoder = QStringDecoder::decoderForHtml(html);
    if (!decoder.isValid()) decoder = QStringDecoder(QStringDecoder::Utf8);
    resources_ = std::make_unique<PageResources>(address);
    connect(resources_.get(), &PageResources::budgetExceeded, this,
            [this] { trouble_(Trouble::TooLarge); });
    display(decoder.decode(html), address);
}

void RichTextPageView::showHtml(const QString& html) {
    resources_.reset();
    display(html, QUrl());
}

void RichTextPageView::display(const QString& html, const QUrl& address) {
    relayout_.stop();
    page_ = address;
    pictures_.clear();
    setHtml(html);
}

void RichTextPageView::follow(const QUrl& link) {
    // The program's own pages have no links to follow.
    if (resources_ == nullptr) return;
    const QUrl address = page_.resolved(link);
    if (address.adjusted(QUrl::RemoveFragment) == page_.adjusted(QUrl::RemoveFragment)) {
        scrollToAnchor(address.fragment());
    } else if (const std::optional<QUrl> openable = OpenablePageLink(address.toEncoded())) {
        link_(*openable);
    }
}

QVariant RichTextPageView::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource || resources_ == nullptr) {
        return QTextBrowser::loadResource(type, name);
    }
    const QUrl url = page_.resolved(name);
    if (const auto found = pictures_.constFind(url); found != pictures_.cend()) {
        return found->isEmpty() ? QVariant() : QVariant(*found);
    }
    pictures_.insert(url, {});
    resources_->fetch(url, [this, url](const PageResources::Resource& picture) {
        if (picture.outcome != PageResources::Outcome::Fetched || picture.data.isEmpty()) return;
        pictures_.insert(url, picture.data);
        if (!relayout_.isActive()) relayout_.start();
    });
    return {};
}

}  // namespace zorvant
