#pragma once
// The user's input while the update window downloads: the wait goes on in an event loop that
// must take the click on the close button, and nothing else of the program may react meanwhile.

#include <QObject>

class QWidget;

namespace zorvant {

// While it lives, clicks and keys reach only the given button, Escape in its window, and a modal
// box opened meanwhile (an error's, which must be answerable); everywhere else they are dropped,
// not kept for later.
class CloseOnlyInput : public QObject {
public:
    explicit CloseOnlyInput(QWidget* closeButton);
    ~CloseOnlyInput() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* closeButton_;
};

}  // namespace zorvant
