#pragma once
// The update window's own controls: a glass-look button that shows only its picture, and a
// progress bar whose colour tells how far it has come.

#include <QAbstractButton>
#include <QColor>
#include <QProgressBar>

namespace zorvant {

// A rounded button with a glossy face of one colour and a picture in its middle; a hand cursor.
class GlassButton : public QAbstractButton {
    Q_OBJECT

public:
    GlassButton(const QColor& face, const QIcon& picture, QWidget* parent);
    QColor face() const { return face_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QColor face_;
    bool hovered_ = false;
};

// A flat bar with a border, filled green, from 70 % of its range yellow and from 90 % red. With a
// maximum of 0 (nothing known yet) it stays empty.
class LevelProgressBar : public QProgressBar {
    Q_OBJECT

public:
    explicit LevelProgressBar(QWidget* parent);
    // The fill colour at the current position.
    QColor levelColour() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zorvant
