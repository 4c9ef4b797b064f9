#include "gui/shell/task_dialog.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace zorvant {

TaskDialog::TaskDialog(QWidget* owner, QStyle::StandardPixmap icon)
    : QDialog(owner),
      expandControlText_(QStringLiteral("Yardım")),
      collapsControlText_(QStringLiteral("Yardım")) {
    // The main window floats above everything; its dialogs must not open behind it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setModal(true);

    iconLabel_ = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    iconLabel_->setPixmap(style()->standardIcon(icon, nullptr, this).pixmap(iconSize));
    iconLabel_->setAlignment(Qt::AlignTop);

    // The instruction is the dialog's headline: larger and bold. Its text comes from language
    // files and is never read as markup.
    instructionLabel_ = new QLabel(this);
    instructionLabel_->setTextFormat(Qt::PlainText);
    QFont large = instructionLabel_->font();
    if (large.pointSizeF() > 0) {
        large.setPointSizeF(large.pointSizeF() * 1.4);
    } else {
        large.setPixelSize(large.pixelSize() * 7 / 5);
    }
    large.setBold(true);
    instructionLabel_->setFont(large);

    helpLabel_ = new QLabel(this);
    helpLabel_->setTextFormat(Qt::PlainText);
    helpLabel_->setWordWrap(true);
    helpLabel_->hide();

    content_ = new QVBoxLayout;
    content_->setSpacing(10);
    content_->addWidget(instructionLabel_);

    auto* body = new QVBoxLayout;
    body->setSpacing(10);
    body->addLayout(content_);
    body->addWidget(helpLabel_);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(iconLabel_, 0, Qt::AlignTop);
    top->addLayout(body, 1);

    expander_ = new QToolButton(this);
    expander_->setAutoRaise(true);
    expander_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(expander_, &QToolButton::clicked, this, [this] { setExpanded(!expanded_); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    okButton_ = buttons->button(QDialogButtonBox::Ok);
    okButton_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    auto* footer = new QHBoxLayout;
    footer->addWidget(expander_);
    footer->addStretch(1);
    footer->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    // The dialog grows and shrinks with the folded-out text.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    layout->addWidget(separator);
    layout->addLayout(footer);

    updateExpander();
}

void TaskDialog::setInstruction(const QString& text) {
    instructionLabel_->setText(text);
    setAccessibleName(text);
}

QString TaskDialog::instruction() const {
    return instructionLabel_->text();
}

void TaskDialog::setExpandedText(const QString& text) {
    expandedText_ = text;
    // A carriage return alone does not break a label's line.
    QString shown = text;
    helpLabel_->setText(shown.replace(u'\r', u'\n'));
    updateExpander();
}

void TaskDialog::setExpandControlText(const QString& text) {
    expandControlText_ = text;
    updateExpander();
}

void TaskDialog::setCollapsControlText(const QString& text) {
    collapsControlText_ = text;
    updateExpander();
}

void TaskDialog::setExpanded(bool expanded) {
    expanded_ = expanded;
    helpLabel_->setVisible(expanded);
    updateExpander();
}

void TaskDialog::updateExpander() {
    expander_->setVisible(!expandedText_.isEmpty());
    expander_->setArrowType(expanded_ ? Qt::DownArrow : Qt::RightArrow);
    expander_->setText(expanded_ ? collapsControlText_ : expandControlText_);
}

int TaskDialog::run() {
    // The size is final only once the style has polished the controls and the layout ran.
    ensurePolished();
    layout()->activate();
    adjustSize();
    const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : this->screen();
    // The window frame is known only once shown; until then the client area stands for it.
    QRect placed = frameGeometry();
    placed.moveCenter(screen->availableGeometry().center());
    move(placed.topLeft());
    return exec();
}

}  // namespace zorvant
