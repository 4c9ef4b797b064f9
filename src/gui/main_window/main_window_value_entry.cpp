// The value entry: a resistance typed into a dialog or pasted from the clipboard, and rolling the
// bands to it.

#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QStringList>
#include <variant>

#include "core/entry/entered_value.h"
#include "core/entry/pasted_value.h"
#include "core/i18n/localized_constants.h"
#include "core/text/ascii_text.h"
#include "gui/bands/drum_selector.h"
#include "gui/entry/value_entry_dialog.h"
#include "gui/main_window/main_window.h"
#include "gui/shell/messages.h"

namespace zorvant {
namespace {

// A typed or pasted value rolls the bands in visible glides, all at the same pace.
constexpr bool kAnimate = true;
constexpr int kSpeed = 5;

// The help lines of the current resistor type, one carriage return between each: the first and
// the last speak of its two or three significant digits.
QString HelpText(const ResistorType& type) {
    const bool twoDigits = type.significantDigits == 2;
    const QStringList lines{
        LookupConstant(twoDigits ? Constant::EntryHelpTwoDigits : Constant::EntryHelpThreeDigits),
        LookupConstant(Constant::EntryHelpMultiplier),
        LookupConstant(Constant::EntryHelpTolerance),
        LookupConstant(Constant::EntryHelpOk),
        LookupConstant(twoDigits ? Constant::EntryHelpFewerThanTwoDigits
                                 : Constant::EntryHelpFewerThanThreeDigits),
    };
    return lines.join(u'\r');
}

}  // namespace

ValueEntryDialog* MainWindow::valueEntryDialog() {
    if (valueEntryDialog_ != nullptr) return valueEntryDialog_;
    // Kept as long as the window, so the texts a language sets on it stay.
    valueEntryDialog_ = new ValueEntryDialog(this);
    if (!helpExpanderText_.isNull()) valueEntryDialog_->setExpandControlText(helpExpanderText_);
    if (!helpCollapserText_.isNull()) valueEntryDialog_->setCollapsControlText(helpCollapserText_);
    return valueEntryDialog_;
}

void MainWindow::enterValue() {
    // Every opening starts empty, in the current language and for the current resistor type.
    ValueEntryDialog* dialog = valueEntryDialog();
    dialog->emptyRows();
    dialog->setHeaderText(0, LookupConstant(Constant::ValueHeader));
    dialog->setHeaderText(1, LookupConstant(Constant::MultiplierHeader));
    dialog->setHeaderText(2, LookupConstant(Constant::ToleranceHeader));
    dialog->setInstruction(LookupConstant(Constant::ValueEntryInstruction));
    dialog->setTitle(caption());
    dialog->setExpandedText(HelpText(resistor_.type()));
    dialog->setValueLength(resistor_.type().significantDigits);
    if (dialog->run() != ValueEntryDialog::kOk) return;

    dialog->setValueText(TrimBlanksAndControls(dialog->valueText()).toString());
    for (const QString& cell :
         {dialog->valueText(), dialog->multiplierText(), dialog->toleranceText()}) {
        if (cell.isEmpty()) {
            ShowAppMessage(this, LookupConstant(Constant::EmptyField));
            return;
        }
    }
    applyEnteredValue(dialog->valueText(), dialog->multiplierText(), dialog->toleranceText());
}

void MainWindow::applyEnteredValue(const QString& valueText, const QString& multiplierText,
                                   const QString& toleranceText) {
    // Everything is read before any band moves, so an entry that cannot be read moves nothing.
    const EnteredTargets targets =
        ComputeEnteredTargets(valueText, multiplierText, toleranceText, resistor_.type());
    rollBandsTo(targets);
}

void MainWindow::rollBandsTo(const EnteredTargets& targets) {
    // The bands glide on their own; each reports its move when it arrives, and the readout
    // follows from those reports. The temperature coefficient is never typed.
    drum(Band::FirstDigit)->RollTo(kAnimate, kSpeed, targets.firstDigit);
    drum(Band::SecondDigit)->RollTo(kAnimate, kSpeed, targets.secondDigit);
    if (targets.thirdDigit) drum(Band::ThirdDigit)->RollTo(kAnimate, kSpeed, *targets.thirdDigit);
    drum(Band::Multiplier)->RollTo(kAnimate, kSpeed, targets.multiplierExponent);
    drum(Band::Tolerance)->RollTo(kAnimate, kSpeed, targets.tolerancePosition);
}

void MainWindow::pasteValue() {
    // An image or any other content without text gives an empty text: nothing to paste.
    const QString text = QGuiApplication::clipboard()->text();
    const PastedText pasted = ReadPastedValue(text);
    if (const auto* refusal = std::get_if<PasteRefusal>(&pasted)) {
        ShowAppMessage(this, PasteRefusalMessage(*refusal, text, QLocale::system()));
        return;
    }
    const auto* value = std::get_if<PastedValue>(&pasted);
    if (value == nullptr) return;

    const PasteTargets targets =
        PasteTargetsFor(*value, resistor_.type(), resistor_.position(Band::Tolerance));
    // A value with more digits than the bands shown hold needs another type: chosen as its menu
    // item would choose it, before any band moves.
    if (targets.type != &resistor_.type()) {
        typeItem(*targets.type)->setChecked(true);
        applyResistorType(*targets.type);
    }
    rollBandsTo(targets.bands);
    if (targets.tempCoPosition)
        drum(Band::TempCo)->RollTo(kAnimate, kSpeed, *targets.tempCoPosition);
}

}  // namespace zorvant
