#include "gui/update/rich_text_page_view.h"

#include <QImage>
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
        // Lays the page out with the pictures that have arrived.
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
    asked_.clear();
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
    // Every answer is a value that shows: for none, or for bytes that are no picture, the
    // document reads the name as a local file itself, whole and outside every bound
    // (file:///dev/zero, a FIFO, a name in the working folder). A picture not there (yet) is an
    // empty one, which the document keeps until the real one replaces it.
    static const QImage kNoPicture = [] {
        QImage none(1, 1, QImage::Format_ARGB32);
        none.fill(Qt::transparent);
        return none;
    }();
    if (type != QTextDocument::ImageResource || resources_ == nullptr) return QByteArray();
    const QUrl url = page_.resolved(name);
    if (!resources_->onPageServer(url)) return kNoPicture;
    const bool first = !asked_.contains(url);
    asked_[url].append(name);
    if (!first) return kNoPicture;
    resources_->fetch(url, [this, url](const PageResources::Resource& picture) {
        if (picture.outcome != PageResources::Outcome::Fetched) return;
        const QImage image = QImage::fromData(picture.data);
        if (image.isNull()) return;
        for (const QUrl& named : asked_.value(url)) {
            document()->addResource(QTextDocument::ImageResource, named, image);
        }
        if (!relayout_.isActive()) relayout_.start();
    });
    return kNoPicture;
}

}  // namespace zorvant
