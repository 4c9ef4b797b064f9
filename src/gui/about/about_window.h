#pragma once
// The about window: the product picture, the maker's mark, four links and an OK button on a
// rounded panel. Only the panel and the button are seen: the window's background is transparent
// or a key colour cut away by a shape mask, as its owner's (gui/shell/window_look.h). Made once,
// shown modally, hidden when closed.

#include <QDialog>
#include <QString>
#include <array>

#include "gui/shell/window_look.h"

namespace zorvant {

class DrawnPicture;
class GlassButton;
class LinkControl;
class SmoothPanel;
class WindowShape;

class AboutWindow : public QDialog {
    Q_OBJECT

public:
    // The owner is the main window: the about window stays above it.
    explicit AboutWindow(QWidget* owner = nullptr);
    ~AboutWindow() override;

    // Shows the window modally, its panel captioned with the about command's caption (less its
    // first "&"); returns when it is closed.
    int showWithCaption(const QString& menuCaption);
    // Drawn in this look from now on, or from its next showing when it is shown; the main window
    // hands on the desktop's.
    void setLook(WindowLook look);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createParts();
    // Each showing: the panel's caption and what a screen reader says for the links and the
    // product picture, in the language of the moment.
    void whenShown();
    void centreOnScreen();

    SmoothPanel* panel_ = nullptr;
    DrawnPicture* productPicture_ = nullptr;
    // The links in reading order: the maker's "TR" and "INT" pages, the language-files badge and
    // the translation service's badge.
    std::array<LinkControl*, 4> links_{};
    GlassButton* okButton_ = nullptr;
    WindowShape* shape_ = nullptr;
    WindowLook look_ = WindowLook::ColourKey;
    QString menuCaption_;
};

}  // namespace zorvant
