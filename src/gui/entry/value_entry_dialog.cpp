#include "gui/entry/value_entry_dialog.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/entry/entered_value.h"
#include "gui/shell/layout_font.h"

namespace zorvant {
namespace {

// Shared by the header sections and the editors below them, which keeps the two rows aligned; the
// header's width is their sum, 60 + 110 + 75 = 245.
constexpr std::array<int, 3> kColumnWidths{60, 110, 75};
constexpr int kRowHeight = 22;

// Each text is a view that need not end in a null, so its length is passed along when it is
// converted. The popup limit is raised to the list's length because Qt's default is 10 rows.
QComboBox* CreateList(QWidget* parent, int width, auto texts) {
    auto* list = new QComboBox(parent);
    list->setEditable(false);
    for (std::u16string_view text : texts) {
        list->addItem(QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())));
    }
    list->setMaxVisibleItems(static_cast<int>(texts.size()));
    list->setFixedSize(width, kRowHeight);
    return list;
}

}  // namespace

ValueEntryDialog::ValueEntryDialog(QWidget* owner)
    : TaskDialog(owner, QStyle::SP_MessageBoxQuestion) {
    setObjectName(QStringLiteral("valueEntryDialog"));
    contentLayout()->addWidget(createGrid(), 0, Qt::AlignLeft);

    // Tab runs through the cells, then to OK.
    setTabOrder(valueEditor_, multiplierList_);
    setTabOrder(multiplierList_, toleranceList_);
    setTabOrder(toleranceList_, okButton());
    setTabOrder(okButton(), expander());

    setValueLength(2);
}

QWidget* ValueEntryDialog::createGrid() {
    auto* grid = new QFrame(this);
    grid->setObjectName(QStringLiteral("valueGrid"));
    grid->setFrameShape(QFrame::Box);
    grid->setFrameShadow(QFrame::Plain);

    // A header row like a table's, with no table behind it: the row of editors below is laid
    // out by hand so Tab steps from cell to cell.
    headerModel_ = new QStandardItemModel(0, 3, grid);
    header_ = new QHeaderView(Qt::Horizontal, grid);
    header_->setModel(headerModel_);
    header_->setFont(LayoutFont(QStringLiteral("Tahoma"), 11, true));
    header_->setFocusPolicy(Qt::NoFocus);
    header_->setSectionsClickable(false);
    header_->setSectionResizeMode(QHeaderView::Fixed);
    header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int column = 0; column < 3; ++column) {
        headerModel_->setHorizontalHeaderItem(column, new QStandardItem);
        header_->resizeSection(column, kColumnWidths[column]);
    }
    header_->setFixedSize(kColumnWidths[0] + kColumnWidths[1] + kColumnWidths[2], kRowHeight);

    valueEditor_ = new QLineEdit(grid);
    valueEditor_->setFixedSize(kColumnWidths[0], kRowHeight);
    valueEditor_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    valueEditor_->setFont(LayoutFont(QStringLiteral("Arial Unicode MS"), 11));
    valueValidator_ = new QRegularExpressionValidator(valueEditor_);
    valueEditor_->setValidator(valueValidator_);

    multiplierList_ = CreateList(grid, kColumnWidths[1], MultiplierTexts);
    toleranceList_ = CreateList(grid, kColumnWidths[2], ToleranceTexts);
    for (QComboBox* list : {multiplierList_, toleranceList_}) {
        list->setFont(LayoutFont(QStringLiteral("Arial Unicode MS"), 11));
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

void ValueEntryDialog::emptyRows() {
    for (int column = 0; column < 3; ++column) setHeaderText(column, QString());
    valueEditor_->clear();
    // Index -1 makes currentText empty. Without it a new list stands on its first item, since Qt
    // selects the first one added.
    multiplierList_->setCurrentIndex(-1);
    toleranceList_->setCurrentIndex(-1);
}

void ValueEntryDialog::setHeaderText(int column, const QString& text) {
    headerModel_->horizontalHeaderItem(column)->setText(text);
    // The header stands for the cell's label, which a header section cannot be to assistive
    // technology: the cell takes its text as its name. (A list is named by its picked item on
    // Linux once one is picked; this name stands while none is.)
    const std::array<QWidget*, 3> cells{valueEditor_, multiplierList_, toleranceList_};
    cells[static_cast<std::size_t>(column)]->setAccessibleName(text);
}

QString ValueEntryDialog::headerText(int column) const {
    return headerModel_->horizontalHeaderItem(column)->text();
}

// With 3 digits the pattern is [0-9]{0,3}: an empty cell, "47" and "470" pass, "4700" does not.
// Lowering the limit also cuts a longer text already in the cell.
void ValueEntryDialog::setValueLength(int digits) {
    valueEditor_->setMaxLength(digits);
    // Only the ASCII digits: the value is read digit by digit as 0 to 9.
    valueValidator_->setRegularExpression(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(digits)));
}

int ValueEntryDialog::valueLength() const {
    return valueEditor_->maxLength();
}

int ValueEntryDialog::run() {
    // The dialog outlives each run, so help opened last time would otherwise still be showing.
    setExpanded(false);
    valueEditor_->setFocus();
    return TaskDialog::run();
}

QString ValueEntryDialog::valueText() const {
    return valueEditor_->text();
}

// Qt cuts text set from code to the maximum length but does not hold it to the validator, so the
// caller must pass digits.
void ValueEntryDialog::setValueText(const QString& text) {
    valueEditor_->setText(text);
}

QString ValueEntryDialog::multiplierText() const {
    return multiplierList_->currentText();
}

QString ValueEntryDialog::toleranceText() const {
    return toleranceList_->currentText();
}

}  // namespace zorvant
