#pragma once
// The update window's progress bar, whose colour tells how far it has come.

#include <QColor>
#include <QProgressBar>

namespace zorvant {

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
