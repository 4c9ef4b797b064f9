#pragma once
// A text that assistive technology reads but nobody edits, selects or moves a caret through:
// what a screen reader takes as the "displayed text" of a control that draws its text itself.
// The accessible interface of such a control derives from it and says what the text is.

#include <QAccessibleTextInterface>
#include <QString>

namespace zorvant {

class ReadOnlyAccessibleText : public QAccessibleTextInterface {
public:
    // The whole text, read at each request.
    virtual QString accessibleText() const = 0;

    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;

    // No selection and no caret: the text is only read.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}

    // Drawn by the control as it likes: no character has a place of its own.
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // One run without attributes over the whole text.
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
};

}  // namespace zorvant
