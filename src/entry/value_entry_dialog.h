#pragma once
// The value entry dialog: a question with an instruction, a one-row grid in which the user types
// the significant digits and picks a multiplier and a tolerance from fixed lists, a "Yardım"
// expander that shows the help lines, and OK. It holds no logic of its own: the command that
// opens it fills its texts, runs it and reads the cells back.

#include <QDialog>
#include <QString>
#include <array>

class QComboBox;
class QHeaderView;
class QLabel;
class QLineEdit;
class QPushButton;
class QRegularExpressionValidator;
class QStandardItemModel;
class QToolButton;

namespace zorvant {

class ValueEntryDialog : public QDialog {
    Q_OBJECT

public:
    // What run() returns when the user confirmed with OK.
    static constexpr int kOk = QDialog::Accepted;

    explicit ValueEntryDialog(QWidget* owner);

    // The owner's one value entry dialog (object name "AdvInputTaskDialog1"), created at first
    // use and kept as long as the owner, so the texts a language sets on it stay.
    static ValueEntryDialog* ownedBy(QWidget* owner);

    // Every cell empty: headers, value, and no item picked in either list.
    void emptyRows();
    // Column 0 value, 1 multiplier, 2 tolerance.
    void setHeaderText(int column, const QString& text);
    QString headerText(int column) const;

    void setTitle(const QString& title) { setWindowTitle(title); }
    QString title() const { return windowTitle(); }
    void setInstruction(const QString& text);
    QString instruction() const;
    // The help lines, separated by carriage returns; each is shown on a line of its own.
    void setExpandedText(const QString& text);
    QString expandedText() const { return expandedText_; }
    // The most digits the value cell takes: 2 with four bands, 3 with five or six.
    void setValueLength(int digits);
    int valueLength() const;

    // Shows the dialog modally, centred on the owner's screen, help folded away and the value
    // cell focused. Returns kOk for OK; anything else when closed another way.
    int run();

    QString valueText() const;
    void setValueText(const QString& text);
    // The picked list texts; empty while nothing is picked.
    QString multiplierText() const;
    QString toleranceText() const;

    // The expander's label while the help is hidden and while it is shown.
    void setExpandControlText(const QString& text);
    QString expandControlText() const { return expandControlText_; }
    void setCollapsControlText(const QString& text);
    QString collapsControlText() const { return collapsControlText_; }
    bool isExpanded() const { return expanded_; }
    void setExpanded(bool expanded);

    // The controls, for the keyboard's and the tests' sake.
    QLineEdit* valueEditor() const { return valueEditor_; }
    QComboBox* multiplierList() const { return multiplierList_; }
    QComboBox* toleranceList() const { return toleranceList_; }
    QToolButton* expander() const { return expander_; }
    QLabel* helpLabel() const { return helpLabel_; }
    QLabel* iconLabel() const { return iconLabel_; }
    QPushButton* okButton() const { return okButton_; }
    QHeaderView* header() const { return header_; }

private:
    QWidget* createGrid();
    void updateExpander();

    QLabel* iconLabel_ = nullptr;
    QLabel* instructionLabel_ = nullptr;
    QStandardItemModel* headerModel_ = nullptr;
    QHeaderView* header_ = nullptr;
    QLineEdit* valueEditor_ = nullptr;
    QRegularExpressionValidator* valueValidator_ = nullptr;
    QComboBox* multiplierList_ = nullptr;
    QComboBox* toleranceList_ = nullptr;
    QLabel* helpLabel_ = nullptr;
    QToolButton* expander_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QString expandedText_;
    QString expandControlText_;
    QString collapsControlText_;
    bool expanded_ = false;
};

}  // namespace zorvant
