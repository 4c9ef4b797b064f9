/*
 * Builds a modal dialog around a combo box made by the caller and runs it centred on a screen. The
 * widgets are made once in the constructor, while the texts come through setters and can be
 * renewed before each run().
 */
#include "i18n/language_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace zorvant {

LanguageDialog::LanguageDialog(QWidget* owner, QComboBox* languageList)
    : QDialog(owner), list_(languageList) {
    setObjectName(QStringLiteral("AdvInputTaskDialog2"));
    // The main window floats above everything; its dialog must not open behind it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setModal(true);

    auto* icon = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, this).pixmap(iconSize));
    icon->setAlignment(Qt::AlignTop);

    instruction_ = new QLabel(this);
    instruction_->setTextFormat(Qt::PlainText);
    QFont large = instruction_->font();
    large.setBold(true);
    instruction_->setFont(large);

    // Reparenting moves the list into this dialog, which then deletes it with its other children.
    // setParent() also hides a widget, hence the show() below.
    list_->setParent(this);
    list_->setMinimumWidth(242);
    list_->show();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* content = new QVBoxLayout;
    content->addWidget(instruction_);
    content->addWidget(list_);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(content, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // The dialog keeps to its size hint: it follows a longer instruction, and the user cannot
    // resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void LanguageDialog::setInstruction(const QString& text) {
    instruction_->setText(text);
}

int LanguageDialog::run() {
    list_->setFocus();
    ensurePolished();
    // The layout must be settled before the geometry is read below, or the dialog would be centred
    // by an outdated size.
    layout()->activate();
    const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : this->screen();
    QRect placed = frameGeometry();
    placed.moveCenter(screen->availableGeometry().center());
    move(placed.topLeft());
    return exec();
}

}  // namespace zorvant
