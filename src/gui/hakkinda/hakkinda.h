#pragma once
// The about window: the product picture, the maker's mark, four links and an OK button on a
// rounded panel. Only the panel and the button are seen: the window's background is a key
// colour cut away by a shape mask. Made once at start-up, shown modally, hidden when closed.

#include <QDialog>
#include <QString>
#include <utility>

#include "gui/shell/messages.h"

namespace zorvant {

class ColourKeyMask;
class DrawnPicture;
class GlassButton;
class LinkControl;
class SmoothPanel;

class TAboutBox : public QDialog {
    Q_OBJECT

public:
    // The owner is the main window: the about window stays above it.
    explicit TAboutBox(QWidget* owner = nullptr);
    ~TAboutBox() override;

    // Shows the window modally, its panel captioned with the about command's caption (less its
    // first "&"); returns when it is closed.
    int Show(const QString& menuCaption);
    void FormShow();
    void okClick();
    void Image1Click();
    void Image2Click();
    void Label3Click();
    void Label4Click();
    void Label3MouseEnter();
    void Label3MouseLeave();
    void Label4MouseEnter();
    void Label4MouseLeave();

    // Components, named as the window's layout names them.
    SmoothPanel* pn = nullptr;
    DrawnPicture* Image3 = nullptr;  // the product picture
    LinkControl* Label3 = nullptr;   // "TR"
    LinkControl* Label4 = nullptr;   // "INT"
    LinkControl* Image1 = nullptr;   // the language-files badge
    LinkControl* Image2 = nullptr;   // the translation service's badge
    GlassButton* ok = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void createComponents();
    void bindHandlers();
    void centreOnScreen();

    template <typename Handler>
    void run(Handler&& handler) {
        RunHandler(this, std::forward<Handler>(handler));
    }

    ColourKeyMask* colourKey_ = nullptr;
    QString menuCaption_;
};

}  // namespace zorvant
