#pragma once
// A text of the main window drawn straight onto the desktop: the colour name above the bands and
// the readout below them, black. In the colour-key look its letters are crisp and unsmoothed, as
// everything that meets the key colour must be. In the translucent look the desktop itself shows
// around it, of any colour: the text then stands, smoothed, on a soft light plate of its own, so
// that it reads on a dark wallpaper as on a light one.

#include <QLabel>

namespace zorvant {

class DesktopLabel : public QLabel {
    Q_OBJECT

public:
    explicit DesktopLabel(QWidget* parent);

    // Takes the look of its window and its screen's scale (call when either changes); the text
    // stays where it stands.
    void followLook();

    // How far the plate reaches beyond the text on the left and the right.
    static constexpr int kPlateMargin = 3;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool plated_ = false;
};

}  // namespace zorvant
