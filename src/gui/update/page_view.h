#pragma once
// The update window's view of a web page. The full view, on QtWebEngine, is a plugin loaded at
// the window's first showing, so that the program does not carry the engine before the window
// is wanted; where the plugin is not installed the page is shown as rich text instead.

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QtPlugin>

class QWidget;

namespace zorvant {

// A view is itself a widget (widget() returns it) and lives as long as its parent, or until the
// window releases it. The window fetches the pages itself, within its bounds, and hands them
// over whole.
class PageView {
public:
    virtual ~PageView() = default;
    virtual QWidget* widget() = 0;
    // Shows a fetched page, in the character set its own meta tag or byte-order mark names
    // (UTF-8 without one); its relative addresses (pictures) lead from baseUrl. False, and
    // nothing shown, when the page is too large for the view.
    virtual bool ShowPage(const QByteArray& html, const QUrl& baseUrl) = 0;
    // Shows a page of the program's own.
    virtual void ShowHtml(const QString& html) = 0;
};

// What the plugin offers.
class PageViewPlugin {
public:
    virtual ~PageViewPlugin() = default;
    // A new view without scroll bars that loads pictures and plays video and sound.
    virtual PageView* createView(QWidget* parent) = 0;
};

}  // namespace zorvant

#define ZorvantPageViewPlugin_iid "zorvant.PageViewPlugin/2"
Q_DECLARE_INTERFACE(zorvant::PageViewPlugin, ZorvantPageViewPlugin_iid)
