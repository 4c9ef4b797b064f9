#pragma once
// The language dialog: an instruction, the list of languages with "+ Internet" below them, and an
// OK button. Choosing an item in the list reports it at once, while the dialog stays open, so the
// interface switches before the dialog closes. The instruction names the list.

#include <QStringList>

#include "gui/shell/task_dialog.h"

class QComboBox;

namespace zorvant {

class LanguageDialog : public TaskDialog {
    Q_OBJECT

public:
    // The list offers the languages by these names, in this order; `chosen` is the one shown as
    // chosen (-1: none).
    LanguageDialog(QWidget* owner, const QStringList& languageNames, int chosen);

    // Shows the language at that place of the list as chosen, without reporting a choice.
    void showChosen(int language);

    // Shows the dialog modally with the list focused.
    int run();

signals:
    // A choice of the user's: a language by its place in the list, or "+ Internet".
    void languageChosen(int language);
    void internetChosen();

private:
    QComboBox* list_ = nullptr;
};

}  // namespace zorvant
