#pragma once
// A window whose background colour is a key: every pixel of exactly that colour in what the
// window draws is cut away by its shape, so it is seen through and clicked through, with or
// without a compositor. Only what is drawn over the background remains.

#include <QColor>
#include <QObject>

class QWidget;

namespace zorvant {

class ColourKeyMask : public QObject {
public:
    // Paints the window's background in the key colour.
    ColourKeyMask(QWidget* window, QColor key);

    QColor key() const { return key_; }

    // The shape follows what is drawn; recomputed once the event loop settles, once per batch
    // of changes.
    void scheduleUpdate();
    void updateNow();

private:
    QWidget* window_;
    QColor key_;
    bool pending_ = false;
};

}  // namespace zorvant
