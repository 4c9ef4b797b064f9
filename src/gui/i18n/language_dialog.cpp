#include "gui/i18n/language_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace zorvant {

namespace {

const QString kInternetItem = QStringLiteral("+ Internet");

}  // namespace

LanguageDialog::LanguageDialog(QWidget* owner, const QStringList& languageNames, int chosen)
    : TaskDialog(owner, QStyle::SP_MessageBoxWarning) {
    setObjectName(QStringLiteral("languageDialog"));
    list_ = new QComboBox(this);
    list_->setObjectName(QStringLiteral("languageList"));
    list_->addItems(languageNames);
    list_->addItem(kInternetItem);
    list_->setCurrentIndex(chosen);
    list_->setMinimumWidth(242);
    contentLayout()->addWidget(list_);
    // A list names itself by its current item on Linux: the instruction labels it.
    instructionLabel()->setBuddy(list_);

    // A choice of the user's only: selecting an item from code reports nothing.
    connect(list_, &QComboBox::activated, this, [this](int item) {
        if (item == list_->count() - 1) {
            emit internetChosen();
        } else {
            emit languageChosen(item);
        }
    });
}

void LanguageDialog::showChosen(int language) {
    list_->setCurrentIndex(language);
}

int LanguageDialog::run() {
    list_->setFocus();
    return TaskDialog::run();
}

}  // namespace zorvant
