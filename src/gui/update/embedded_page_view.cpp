/*
 * Lays two children over each other at full size: rich text below, and above it a native area that
 * stays hidden until the helper reports its page loaded. Each new page or text first ends the
 * running helper, so at most one is held in page_. The helper's outcome then decides whether the
 * area is raised, the same bytes go to the rich text view, or trouble is reported.
 */
#include "gui/update/embedded_page_view.h"

#include <QFileInfo>
#include <QGuiApplication>

#include "gui/update/rich_text_page_view.h"

namespace zorvant {

bool EmbeddedPageView::Possible(const QString& helper) {
    return QGuiApplication::platformName() == u"xcb" && QFileInfo(helper).isExecutable();
}

EmbeddedPageView::EmbeddedPageView(const QString& helper, QWidget* parent, TroubleReport trouble,
                                   LinkReport link)
    : QWidget(parent),
      helper_(helper),
      trouble_(std::move(trouble)),
      link_(std::move(link)),
      text_(new RichTextPageView(this, trouble_, link_)),
      area_(new QWidget(this)) {
    area_->setObjectName(QStringLiteral("helperArea"));
    area_->setAttribute(Qt::WA_NativeWindow);
    // Without this, Qt would give the area's ancestors native windows too.
    area_->setAttribute(Qt::WA_DontCreateNativeAncestors);
    area_->hide();
}

EmbeddedPageView::~EmbeddedPageView() = default;

void EmbeddedPageView::showHtml(const QString& html) {
    endHelper();
    text_->showHtml(html);
}

void EmbeddedPageView::showPage(const QByteArray& html, const QUrl& address) {
    endHelper();
    // Kept because NoWebEngine is reported only later, when the caller's page is needed again.
    html_ = html;
    address_ = address;
    page_ = std::make_unique<PageHelper>(helper_, area_->winId(), html, address);
    connect(page_.get(), &PageHelper::outcome, this, &EmbeddedPageView::helperSays);
    connect(page_.get(), &PageHelper::linkFollowed, this,
            [this](const QUrl& link) { link_(link); });
}

void EmbeddedPageView::helperSays(PageHelper::Outcome outcome) {
    switch (outcome) {
        case PageHelper::Outcome::Loaded:
            area_->show();
            area_->raise();
            return;
        case PageHelper::Outcome::NoWebEngine:
            endHelper();
            text_->showPage(html_, address_);
            return;
        case PageHelper::Outcome::TooLarge:
            endHelper();
            trouble_(Trouble::TooLarge);
            return;
        case PageHelper::Outcome::Ended:
            endHelper();
            trouble_(Trouble::NotShown);
            return;
    }
}

void EmbeddedPageView::endHelper() {
    area_->hide();
    if (page_ == nullptr) return;
    // Its processes end now; it may be reporting now, and goes once its report is done.
    page_->end();
    // This can run inside the helper's own outcome signal, where deleting the sender at once would
    // pull it from under its emission. Releasing it also leaves page_ null, so a second call only
    // hides the area.
    page_.release()->deleteLater();
}

void EmbeddedPageView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    text_->setGeometry(rect());
    area_->setGeometry(rect());
}

}  // namespace zorvant
