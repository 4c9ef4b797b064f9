// What a band does when it moves, and the three resistor types: methods of the main window. The
// resistor model decides; these show its verdict.

#include <QLabel>
#include <QLineEdit>
#include <algorithm>

#include "core/i18n/user_locale.h"
#include "gui/bands/drum_selector.h"
#include "gui/kod/kod.h"
#include "gui/pictures/lead_image.h"
#include "gui/shell/colour_key_mask.h"

namespace zorvant {

void TTntForm1::bandChanged(Band band, int selectedCustomIndex, double selectedValue) {
    DrumSelector* selector = selectorOf(band);
    const BandChange change = resistor_.bandChanged(band, selectedCustomIndex, selectedValue);
    if (change.stepForward) selectorOf(*change.stepForward)->StepForward(true);
    if (change.colour) {
        const BandColourInfo& info = InfoOf(*change.colour);
        PaintBand(selector, info.fill, info.textColour);
    }
    Label2->setText(resistor_.colourLabel());
    selector->setAccessibleValueText(resistor_.spokenValue(band, UserDecimalSeparator()));
    PlaceColourLabel(selector);
    ShowResistance();
}

void TTntForm1::AdvSmoothSpinner1SelectedValueChanged(int selectedCustomIndex,
                                                      double selectedValue) {
    bandChanged(Band::FirstDigit, selectedCustomIndex, selectedValue);
}

void TTntForm1::AdvSmoothSpinner2SelectedValueChanged(int selectedCustomIndex,
                                                      double selectedValue) {
    bandChanged(Band::SecondDigit, selectedCustomIndex, selectedValue);
}

void TTntForm1::AdvSmoothSpinner3SelectedValueChanged(int selectedCustomIndex,
                                                      double selectedValue) {
    bandChanged(Band::Multiplier, selectedCustomIndex, selectedValue);
}

void TTntForm1::AdvSmoothSpinner4SelectedValueChanged(int selectedCustomIndex,
                                                      double selectedValue) {
    bandChanged(Band::Tolerance, selectedCustomIndex, selectedValue);
}

void TTntForm1::AdvSmoothSpinner5SelectedValueChanged(int selectedCustomIndex,
                                                      double selectedValue) {
    bandChanged(Band::ThirdDigit, selectedCustomIndex, selectedValue);
}

void TTntForm1::AdvSmoothSpinner6SelectedValueChanged(int selectedCustomIndex,
                                                      double selectedValue) {
    bandChanged(Band::TempCo, selectedCustomIndex, selectedValue);
}

// Pointing at a band gives it the keyboard, so the wheel and the keys act on the band under the
// pointer, and names its colour above it. That focus comes from no click: the drum takes a focus
// for the mouse reason as "the click that focused me" and would drop the next click.
void TTntForm1::pointerEntered(Band band) {
    DrumSelector* selector = selectorOf(band);
    if (!isActiveWindow()) activateWindow();
    selector->setFocus(Qt::OtherFocusReason);
    resistor_.pointAt(band);
    Label2->setText(resistor_.colourLabel());
    PlaceColourLabel(selector);
}

void TTntForm1::AdvSmoothSpinner1MouseEnter() {
    pointerEntered(Band::FirstDigit);
}
void TTntForm1::AdvSmoothSpinner2MouseEnter() {
    pointerEntered(Band::SecondDigit);
}
void TTntForm1::AdvSmoothSpinner3MouseEnter() {
    pointerEntered(Band::Multiplier);
}
void TTntForm1::AdvSmoothSpinner4MouseEnter() {
    pointerEntered(Band::Tolerance);
}
void TTntForm1::AdvSmoothSpinner5MouseEnter() {
    pointerEntered(Band::ThirdDigit);
}
void TTntForm1::AdvSmoothSpinner6MouseEnter() {
    pointerEntered(Band::TempCo);
}

void TTntForm1::PaintBand(DrumSelector* selector, TColor fill, TColor textColour) {
    selector->paintColours(fill, textColour);
}

void TTntForm1::PlaceColourLabel(DrumSelector* selector) {
    Label2->adjustSize();
    Label2->move(selector->x() + selector->width() / 2 - Label2->width() / 2, Label2->y());
    Label2->show();
    colourKey_->scheduleUpdate();
}

// Every band's handler runs again for its current value, as if the band had just moved, so the
// names follow the active language.
void TTntForm1::RefreshAllBands() {
    for (Band band : {Band::TempCo, Band::ThirdDigit, Band::Tolerance, Band::Multiplier,
                      Band::SecondDigit, Band::FirstDigit}) {
        const DrumSelector* selector = selectorOf(band);
        bandChanged(band, selector->position(), selector->SelectedValue());
    }
}

void TTntForm1::ShowResistance() {
    Label1->show();
    Label1->setText(resistor_.readout(UserDecimalSeparator()));
    Label1->adjustSize();
    Edit1->setText(Label1->text());
    colourKey_->scheduleUpdate();
}

void TTntForm1::applyResistorType(const ResistorType& type) {
    for (Band band : kAllBands) selectorOf(band)->setVisible(HasBand(type, band));

    // Left to right, each band overlapping the one before by two pixels; the first two stay.
    const std::vector<Band> order = BandsLeftToRight(type);
    for (std::size_t i = 2; i < order.size(); ++i) {
        const DrumSelector* before = selectorOf(order[i - 1]);
        DrumSelector* band = selectorOf(order[i]);
        band->move(before->x() + before->width() - 2, band->y());
    }
    // The right lead reaches 20 pixels into the last band, but never stands left of 230, where
    // four bands have it (one pixel beyond their reach).
    const DrumSelector* last = selectorOf(order.back());
    Image2->move(std::max(230, last->x() + last->width() - 20), Image2->y());

    PlaceColourLabel(AdvSmoothSpinner1);
    AdvSmoothSpinner1MouseEnter();
    resistor_.setType(type);
    ShowResistance();
}

void TTntForm1::Panoya1Click() {
    if (Edit1->text().isEmpty()) return;
    Edit1->selectAll();
    Edit1->copy();
}

}  // namespace zorvant
