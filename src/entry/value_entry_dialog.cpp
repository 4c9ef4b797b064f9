/*
 * Shows a modal dialog in which a value of a few digits, a multiplier and a tolerance are entered
 * in a grid-like row, with a help text that folds out below. The constructor builds the controls,
 * and the header texts, instruction and help are filled in through the setters. The caller then
 * calls run(), which blocks until the dialog closes, and reads the three texts back. The dialog
 * stays a child of its owner and is reused, so its entries last from one run to the next unless
 * emptyRows() clears them.
 */
#include "entry/value_entry_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "entry/entered_value.h"

namespace zorvant {
namespace {

// Pixel widths of the value, multiplier and tolerance columns. Header sections and editors both
// take them from here, which keeps the two rows aligned.
constexpr std::array<int, 3> kColumnWidths{60, 110, 75};
constexpr int kRowHeight = 22;
constexpr int kIconSize = 32;

// The grid's fonts: the named family where the system has it, else a free one of like metrics.
QFont GridFont(const QString& family, bool bold) {
    QFont font;
    font.setFamilies({family, QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    font.setBold(bold);
    return font;
}

QComboBox* CreateList(QWidget* parent, int width, auto texts) {
    auto* list = new QComboBox(parent);
    list->setEditable(false);
    // The views carry their own length, so the size is passed on and no terminating null is relied
    // on.
    for (std::u16string_view text : texts) {
        list->addItem(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    }
    // Room for each entry, so the opened list need not scroll.
    list->setMaxVisibleItems(static_cast<int>(texts.size()));
    list->setFixedSize(width, kRowHeight);
    return list;
}

}  // namespace

ValueEntryDialog::ValueEntryDialog(QWidget* owner)
    : QDialog(owner),
      expandControlText_(QStringLiteral("Yardım")),
      collapsControlText_(QStringLiteral("Yardım")) {
    // ownedBy() finds an existing dialog by this name; the two strings must stay equal.
    setObjectName(QStringLiteral("AdvInputTaskDialog1"));
    // The main window floats above everything; its dialog must not open behind it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setModal(true);

    iconLabel_ = new QLabel(this);
    iconLabel_->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(kIconSize));
    iconLabel_->setAlignment(Qt::AlignTop);

    instructionLabel_ = new QLabel(this);
    instructionLabel_->setTextFormat(Qt::PlainText);
    QFont large = instructionLabel_->font();
    // A font sized in pixels reports a point size of -1, so it is enlarged through its pixel size
    // instead. Both branches scale by 1.4; the second does it in whole numbers, so 13 pixels give
    // 13 * 7 / 5 = 18.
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

    auto* content = new QVBoxLayout;
    content->setSpacing(10);
    content->addWidget(instructionLabel_);
    // createGrid() also creates the three editors, so it has to run before the tab order below is
    // set.
    content->addWidget(createGrid(), 0, Qt::AlignLeft);
    content->addWidget(helpLabel_);

    auto* top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(iconLabel_, 0, Qt::AlignTop);
    top->addLayout(content, 1);

    expander_ = new QToolButton(this);
    expander_->setAutoRaise(true);
    expander_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(expander_, &QToolButton::clicked, this, [this] { setExpanded(!expanded_); });

    // OK is the one button. Closing the window by its title bar or with Escape rejects the dialog,
    // which run() returns as a different result.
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
    // The dialog grows and shrinks with the help text.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    layout->addWidget(separator);
    layout->addLayout(footer);

    // Tab runs through the cells, then to OK.
    setTabOrder(valueEditor_, multiplierList_);
    setTabOrder(multiplierList_, toleranceList_);
    setTabOrder(toleranceList_, okButton_);
    setTabOrder(okButton_, expander_);

    // A starting length of two digits, which also gives the validator its first pattern;
    // setValueLength() may change it later.
    setValueLength(2);
    updateExpander();
}

QWidget* ValueEntryDialog::createGrid() {
    auto* grid = new QFrame(this);
    grid->setObjectName(QStringLiteral("AdvStringGrid1"));
    grid->setFrameShape(QFrame::Box);
    grid->setFrameShadow(QFrame::Plain);

    // A header row like a table's, with no table behind it: the row of editors below is laid
    // out by hand so Tab steps from cell to cell.
    headerModel_ = new QStandardItemModel(0, 3, grid);
    // The model has three columns and no rows, which is enough for the header to show three
    // sections.
    header_ = new QHeaderView(Qt::Horizontal, grid);
    header_->setModel(headerModel_);
    header_->setFont(GridFont(QStringLiteral("Tahoma"), true));
    header_->setFocusPolicy(Qt::NoFocus);
    header_->setSectionsClickable(false);
    header_->setSectionResizeMode(QHeaderView::Fixed);
    header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int column = 0; column < 3; ++column) {
        // Each column needs an item of its own here, since setHeaderText() and headerText() use
        // the item without a null check.
        headerModel_->setHorizontalHeaderItem(column, new QStandardItem);
        header_->resizeSection(column, kColumnWidths[column]);
    }
    // 60 + 110 + 75 = 245 pixels, the width of the three editors below, which are laid out with no
    // spacing.
    header_->setFixedSize(kColumnWidths[0] + kColumnWidths[1] + kColumnWidths[2], kRowHeight);

    valueEditor_ = new QLineEdit(grid);
    valueEditor_->setFixedSize(kColumnWidths[0], kRowHeight);
    valueEditor_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valueEditor_->setFont(GridFont(QStringLiteral("Arial Unicode MS"), false));
    valueValidator_ = new QRegularExpressionValidator(valueEditor_);
    valueEditor_->setValidator(valueValidator_);

    multiplierList_ = CreateList(grid, kColumnWidths[1], MultiplierTexts);
    toleranceList_ = CreateList(grid, kColumnWidths[2], ToleranceTexts);
    for (QComboBox* list : {multiplierList_, toleranceList_}) {
        list->setFont(GridFont(QStringLiteral("Arial Unicode MS"), false));
    }

    auto* cells = new QHBoxLayout;
    cells->setSpacing(0);
    cells->addWidget(valueEditor_);
    cells->addWidget(multiplierList_);
    cells->addWidget(toleranceList_);

    auto* layout = new QVBoxLayout(grid);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(header_);
    layout->addLayout(cells);
    return grid;
}

// Returns the owner's existing dialog or creates one that the owner will delete with its other
// children. The owner must not be null. Only direct children are searched, so a dialog belonging
// to a nested widget is not picked up.
ValueEntryDialog* ValueEntryDialog::ownedBy(QWidget* owner) {
    auto* dialog = owner->findChild<ValueEntryDialog*>(QStringLiteral("AdvInputTaskDialog1"),
                                                       Qt::FindDirectChildrenOnly);
    return dialog != nullptr ? dialog : new ValueEntryDialog(owner);
}

// Index -1 leaves a list with no selection, so multiplierText() and toleranceText() return an
// empty string until the user picks an entry. Without it the lists would stand at their first
// entry, which Qt selects when a list is filled.
void ValueEntryDialog::emptyRows() {
    for (int column = 0; column < 3; ++column) setHeaderText(column, QString());
    valueEditor_->clear();
    multiplierList_->setCurrentIndex(-1);
    toleranceList_->setCurrentIndex(-1);
}

// The column runs from 0 to 2; other values have no header item.
void ValueEntryDialog::setHeaderText(int column, const QString& text) {
    headerModel_->horizontalHeaderItem(column)->setText(text);
}

QString ValueEntryDialog::headerText(int column) const {
    return headerModel_->horizontalHeaderItem(column)->text();
}

void ValueEntryDialog::setInstruction(const QString& text) {
    instructionLabel_->setText(text);
}

QString ValueEntryDialog::instruction() const {
    return instructionLabel_->text();
}

void ValueEntryDialog::setExpandedText(const QString& text) {
    // The text is kept as given; only the label's copy has its carriage returns replaced. Each one
    // becomes a line feed, so a "\r\n" pair shows as two line breaks.
    expandedText_ = text;
    // A carriage return alone does not break a label's line.
    QString shown = text;
    helpLabel_->setText(shown.replace(u'\r', u'\n'));
}

void ValueEntryDialog::setValueLength(int digits) {
    // Text already in the editor that is longer than the new limit is cut to it. For 2 digits the
    // pattern is "[0-9]{0,2}", so "47" passes, "4a" does not, and an empty field is acceptable
    // too.
    valueEditor_->setMaxLength(digits);
    // Only the ASCII digits: the value is read digit by digit as 0 to 9.
    valueValidator_->setRegularExpression(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)));
}

int ValueEntryDialog::valueLength() const {
    return valueEditor_->maxLength();
}

// Each run starts with the help folded and the cursor in the value cell, whatever state the last
// run left. The result is that of exec(): Accepted after OK, Rejected after closing.
int ValueEntryDialog::run() {
    setExpanded(false);
    valueEditor_->setFocus();
    // The size is final only once the style has polished the controls and the layout ran.
    ensurePolished();
    layout()->activate();
    adjustSize();
    // Centres on the screen of the owner, which may differ from the dialog's own before it is
    // shown.
    const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : this->screen();
    // The window frame is known only once shown; until then the client area stands for it.
    QRect placed = frameGeometry();
    placed.moveCenter(screen->availableGeometry().center());
    move(placed.topLeft());
    return exec();
}

QString ValueEntryDialog::valueText() const {
    return valueEditor_->text();
}

void ValueEntryDialog::setValueText(const QString& text) {
    // The editor cuts longer text to its current maximum, so setValueLength() belongs before this
    // call.
    valueEditor_->setText(text);
}

QString ValueEntryDialog::multiplierText() const {
    return multiplierList_->currentText();
}

QString ValueEntryDialog::toleranceText() const {
    return toleranceList_->currentText();
}

// The new text may be the one on the button now, so the button is refreshed at once;
// setCollapsControlText() does the same.
void ValueEntryDialog::setExpandControlText(const QString& text) {
    expandControlText_ = text;
    updateExpander();
}

void ValueEntryDialog::setCollapsControlText(const QString& text) {
    collapsControlText_ = text;
    updateExpander();
}

// Showing or hiding the help label changes the layout's size hint, and the fixed size constraint
// makes the window follow. The flag is set first because updateExpander() reads it.
void ValueEntryDialog::setExpanded(bool expanded) {
    expanded_ = expanded;
    helpLabel_->setVisible(expanded);
    updateExpander();
}

void ValueEntryDialog::updateExpander() {
    // The arrow points down while the help is open and right while it is folded, and the text
    // changes with it.
    expander_->setArrowType(expanded_ ? Qt::DownArrow : Qt::RightArrow);
    expander_->setText(expanded_ ? collapsControlText_ : expandControlText_);
}

}  // namespace zorvant
