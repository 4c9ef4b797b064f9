#pragma once
// The language dialog: an instruction, the list of languages and an OK button. Choosing a
// language in the list switches the interface at once, while the dialog stays open.

#include <QDialog>

class QComboBox;
class QLabel;

namespace zorvant {

class LanguageDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kOk = QDialog::Accepted;

    // The dialog shows the owner's language list while it exists.
    LanguageDialog(QWidget* owner, QComboBox* languageList);

    void setInstruction(const QString& text);
    void setTitle(const QString& text) { setWindowTitle(text); }
    // Shows the dialog modally, centred on the owner's screen. kOk when closed with OK.
    int run();

private:
    QLabel* instruction_ = nullptr;
    QComboBox* list_ = nullptr;
};

}  // namespace zorvant
