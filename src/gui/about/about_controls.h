#pragma once
// The parts of the about window: its rounded panel, its pictures and its links.

#include <QColor>
#include <QPushButton>
#include <QString>
#include <QWidget>

class QPainter;

namespace zorvant {

using Drawing = void (*)(QPainter&);

// A rounded panel filled with a vertical gradient inside a one-pixel border, with its caption at
// the bottom right over a line. The outline is drawn without antialiasing where it meets the
// window's key colour.
class SmoothPanel : public QWidget {
    Q_OBJECT

public:
    struct Look {
        QColor top;
        QColor bottom;
        QColor border;
        int rounding;
    };
    SmoothPanel(QWidget* parent, const Look& look);

    void setCaption(const QString& caption);
    QString caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    QString caption_;
};

// A picture drawn anew at each paint, so it is crisp at any device pixel ratio.
class DrawnPicture : public QWidget {
    Q_OBJECT

public:
    DrawnPicture(QWidget* parent, QSize size, Drawing drawing);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Drawing drawing_;
};

// A link drawn as its text in the font colour, or as a picture: a hand cursor, a click (or Enter
// or Space once it has the keyboard focus, which only Tab gives it) opens it. It reports the
// pointer entering and leaving it; the font colour is its owner's to change.
class LinkControl : public QPushButton {
    Q_OBJECT

public:
    // `address` is read out as its description; its name is its owner's to set.
    LinkControl(QWidget* parent, const QString& address);

    void setDrawing(Drawing drawing);
    void setFontColour(QColor colour);
    QColor fontColour() const { return fontColour_; }

signals:
    void mouseEntered();
    void mouseLeft();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    Drawing drawing_ = nullptr;
    QColor fontColour_ = Qt::black;
};

}  // namespace zorvant
