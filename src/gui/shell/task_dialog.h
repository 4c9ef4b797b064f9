#pragma once
// The frame the program's dialogs share: a title, an icon beside a bold instruction, the
// dialog's own content below it, an optional "help" expander that folds a text out, and OK. It
// opens modally, on top of the floating main window, centred on its owner's screen. Its title is
// the one its owner gives; assistive technology names the dialog by its instruction instead, since
// the title is the program's caption on every dialog.

#include <QDialog>
#include <QStyle>

class QLabel;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace zorvant {

class TaskDialog : public QDialog {
    Q_OBJECT

public:
    // What run() returns when the user confirmed with OK.
    static constexpr int kOk = QDialog::Accepted;

    TaskDialog(QWidget* owner, QStyle::StandardPixmap icon);

    void setTitle(const QString& title) { setWindowTitle(title); }
    QString title() const { return windowTitle(); }
    void setInstruction(const QString& text);
    QString instruction() const;

    // The folded-out text; lines are separated by carriage returns. The expander is offered
    // only while there is a text.
    void setExpandedText(const QString& text);
    QString expandedText() const { return expandedText_; }
    // The expander's label while the text is folded away and while it is shown.
    void setExpandControlText(const QString& text);
    QString expandControlText() const { return expandControlText_; }
    void setCollapsControlText(const QString& text);
    QString collapsControlText() const { return collapsControlText_; }
    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);

    // Shows the dialog modally, centred on the owner's screen. kOk for OK; anything else when
    // closed another way.
    int run();

    QLabel* iconLabel() const { return iconLabel_; }
    QLabel* helpLabel() const { return helpLabel_; }
    QToolButton* expander() const { return expander_; }
    QPushButton* okButton() const { return okButton_; }

protected:
    // Where a dialog puts its own controls, under the instruction.
    QVBoxLayout* contentLayout() const { return content_; }
    QLabel* instructionLabel() const { return instructionLabel_; }

private:
    void updateExpander();

    QLabel* iconLabel_ = nullptr;
    QLabel* instructionLabel_ = nullptr;
    QVBoxLayout* content_ = nullptr;
    QLabel* helpLabel_ = nullptr;
    QToolButton* expander_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QString expandedText_;
    QString expandControlText_;
    QString collapsControlText_;
    bool expanded_ = false;
};

}  // namespace zorvant
