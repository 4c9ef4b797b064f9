#pragma once
// A glass-look push button without a caption: a rounded face of one colour with a sheen over its
// upper half and its picture in the middle. The foreground colour draws the focus ring, which
// shows only after keyboard use.
//
// The face's outline is drawn without antialiasing where the button stands on a window whose
// background is a key colour, on which a blended edge pixel would show as a fringe; smooth on a
// translucent window.

#include <QColor>
#include <QPushButton>

namespace zorvant {

class GlassButton : public QPushButton {
    Q_OBJECT

public:
    explicit GlassButton(QWidget* parent);

    void setFaceColour(QColor colour);
    QColor faceColour() const { return face_; }
    void setForegroundColour(QColor colour);
    QColor foregroundColour() const { return foreground_; }
    void setCornerRadius(int radius);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor face_ = Qt::black;
    QColor foreground_ = Qt::white;
    int cornerRadius_ = 5;
};

}  // namespace zorvant
