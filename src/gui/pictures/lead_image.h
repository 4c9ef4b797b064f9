#pragma once
// A wire lead of the drawn resistor. Pressing it drags the whole window.

#include <QPoint>
#include <QWidget>

namespace zorvant {

class LeadImage : public QWidget {
    Q_OBJECT

public:
    explicit LeadImage(QWidget* parent);

    // Where no window manager offers a system move, the lead moves the window itself until the
    // button is released, keeping the pressed point under the pointer.
    void moveWindowByHand(QPoint pressPosition);

signals:
    void OnMouseDown(QPoint position);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool movingByHand_ = false;
    QPoint grabOffset_;  // pointer position relative to the window's top-left corner
};

}  // namespace zorvant
