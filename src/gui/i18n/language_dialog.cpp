#include "gui/i18n/language_dialog.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace zorvant {

LanguageDialog::LanguageDialog(QWidget* owner, QComboBox* languageList)
    : TaskDialog(owner, QStyle::SP_MessageBoxWarning), list_(languageList) {
    setObjectName(QStringLiteral("languageDialog"));
    list_->setParent(this);
    list_->setMinimumWidth(242);
    list_->show();
    contentLayout()->addWidget(list_);
}

int LanguageDialog::run() {
    list_->setFocus();
    return TaskDialog::run();
}

}  // namespace zorvant
