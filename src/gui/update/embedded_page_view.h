#pragma once
// The update window's page shown by the page helper, the web engine in a process of its own
// (core/update/page_helper.h), whose view becomes a child of a native window of this view's
// (X11). Until the helper has the page shown, and whenever the window shows a page of its own,
// this view shows rich text; where the helper cannot run, for want of the web engine, the
// server's page too.

#include <QWidget>
#include <memory>

#include "core/update/page_helper.h"
#include "gui/update/page_view.h"

namespace zorvant {

class RichTextPageView;

class EmbeddedPageView : public QWidget, public PageView {
    Q_OBJECT

public:
    // Whether the page can be shown this way here: on X11, with the helper installed.
    static bool Possible(const QString& helper);

    EmbeddedPageView(const QString& helper, QWidget* parent, TroubleReport trouble,
                     LinkReport link);
    ~EmbeddedPageView() override;

    QWidget* widget() override { return this; }
    void showHtml(const QString& html) override;
    void showPage(const QByteArray& html, const QUrl& address) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void helperSays(PageHelper::Outcome outcome);
    void endHelper();

    const QString helper_;
    const TroubleReport trouble_;
    const LinkReport link_;
    RichTextPageView* text_;
    QWidget* area_;  // the native window the helper's view goes into
    std::unique_ptr<PageHelper> page_;
    // Shown as rich text should the helper not run here.
    QByteArray html_;
    QUrl address_;
};

}  // namespace zorvant
