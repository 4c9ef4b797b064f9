#pragma once
// The value entry dialog: a question with an instruction, a one-row grid in which the user types
// the significant digits and picks a multiplier and a tolerance from fixed lists, a "Yardım"
// expander that shows the help lines (one per carriage return), and OK. It holds no logic of its
// own: the command that opens it fills its texts, runs it and reads the cells back.

#include <QString>

#include "gui/shell/task_dialog.h"

class QComboBox;
class QHeaderView;
class QLineEdit;
class QRegularExpressionValidator;
class QStandardItemModel;

namespace zorvant {

class ValueEntryDialog : public TaskDialog {
    Q_OBJECT

public:
    explicit ValueEntryDialog(QWidget* owner);

    // Every cell empty: headers, value, and no item picked in either list.
    void emptyRows();
    // Column 0 value, 1 multiplier, 2 tolerance.
    void setHeaderText(int column, const QString& text);
    QString headerText(int column) const;

    // The most digits the value cell takes: 2 with four bands, 3 with five or six.
    void setValueLength(int digits);
    int valueLength() const;

    // Shows the dialog modally with the help folded away and the value cell focused.
    int run();

    QString valueText() const;
    void setValueText(const QString& text);
    // The picked list texts; empty while nothing is picked.
    QString multiplierText() const;
    QString toleranceText() const;

    // The controls, for the keyboard's and the tests' sake.
    QLineEdit* valueEditor() const { return valueEditor_; }
    QComboBox* multiplierList() const { return multiplierList_; }
    QComboBox* toleranceList() const { return toleranceList_; }
    QHeaderView* header() const { return header_; }

private:
    QWidget* createGrid();

    QStandardItemModel* headerModel_ = nullptr;
    QHeaderView* header_ = nullptr;
    QLineEdit* valueEditor_ = nullptr;
    QRegularExpressionValidator* valueValidator_ = nullptr;
    QComboBox* multiplierList_ = nullptr;
    QComboBox* toleranceList_ = nullptr;
};

}  // namespace zorvant
