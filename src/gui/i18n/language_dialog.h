#pragma once
// The language dialog: an instruction, the list of languages and an OK button. Choosing a
// language in the list switches the interface at once, while the dialog stays open.

#include "gui/shell/task_dialog.h"

class QComboBox;

namespace zorvant {

class LanguageDialog : public TaskDialog {
    Q_OBJECT

public:
    // The dialog shows the owner's language list while it exists.
    LanguageDialog(QWidget* owner, QComboBox* languageList);

    // Shows the dialog modally with the list focused.
    int run();

private:
    QComboBox* list_ = nullptr;
};

}  // namespace zorvant
