// What a band does when it moves, and the resistor types: methods of the main window. The
// resistor model decides; these show its verdict.

#include <QClipboard>
#include <QGuiApplication>
#include <algorithm>
#include <ranges>

#include "core/i18n/localized_constants.h"
#include "core/i18n/user_locale.h"
#include "gui/bands/drum_selector.h"
#include "gui/main_window/main_window.h"
#include "gui/main_window/readout_label.h"
#include "gui/pictures/lead_image.h"
#include "gui/shell/window_shape.h"

namespace zorvant {
namespace {

// What a band is called by assistive technology. The value entry's headers name the multiplier
// and the tolerance already.
Constant NameOf(Band band) {
    switch (band) {
        case Band::FirstDigit:
            return Constant::BandNameFirstDigit;
        case Band::SecondDigit:
            return Constant::BandNameSecondDigit;
        case Band::ThirdDigit:
            return Constant::BandNameThirdDigit;
        case Band::Multiplier:
            return Constant::MultiplierHeader;
        case Band::Tolerance:
            return Constant::ToleranceHeader;
        case Band::TempCo:
            break;
    }
    return Constant::BandNameTempCo;
}

}  // namespace

void MainWindow::bandChanged(Band band, int selectedCustomIndex, double selectedValue) {
    DrumSelector* moved = drum(band);
    const BandChange change = resistor_.bandChanged(band, selectedCustomIndex, selectedValue);
    if (change.stepForward) drum(*change.stepForward)->StepForward(true);
    if (change.colour) {
        const BandColourInfo& info = InfoOf(*change.colour);
        moved->paintColours(info.fill, info.textColour);
    }
    colourName_->setText(resistor_.colourLabel());
    placeColourName(moved);
    showReadout();
    speakBands();
}

// Pointing at a band gives it the keyboard, so the wheel and the keys act on the band under the
// pointer, and names its colour above it. That focus comes from no click: the drum takes a focus
// for the mouse reason as "the click that focused me" and would drop the next click.
void MainWindow::pointerEntered(Band band) {
    DrumSelector* pointed = drum(band);
    if (!isActiveWindow()) activateWindow();
    pointed->setFocus(Qt::OtherFocusReason);
    resistor_.pointAt(band);
    colourName_->setText(resistor_.colourLabel());
    placeColourName(pointed);
}

void MainWindow::placeColourName(const DrumSelector* over) {
    colourName_->adjustSize();
    colourName_->move(over->x() + over->width() / 2 - colourName_->width() / 2, colourName_->y());
    colourName_->show();
    shape_->scheduleUpdate();
}

void MainWindow::refreshAllBands() {
    nameBands();
    // The first digit last, so its name is the one shown.
    for (Band band : kAllBands | std::views::reverse) {
        const DrumSelector* refreshed = drum(band);
        bandChanged(band, refreshed->position(), refreshed->SelectedValue());
    }
}

void MainWindow::speakBands() {
    // The colour name and the readout are labels nobody has focused, which a screen reader does
    // not read as they change. What it reads is the focused band's text when the band's value
    // changes: the band's colour and meaning, then the readout. The descriptions say the
    // readout's details as well.
    const QString readout = readout_->text();
    for (Band band : kAllBands) {
        DrumSelector* each = drum(band);
        each->setSpokenText(resistor_.spokenValue(band, UserDecimalSeparator()) + u'\n' + readout);
        each->announceDescriptionChange();
    }
}

void MainWindow::nameBands() {
    for (Band band : kAllBands) drum(band)->setAccessibleName(LookupConstant(NameOf(band)));
}

void MainWindow::showReadout() {
    readout_->show();
    readout_->showReadout(resistor_.readout(UserDecimalSeparator()));
    readout_->adjustSize();
    shape_->scheduleUpdate();
}

void MainWindow::applyResistorType(const ResistorType& type) {
    for (Band band : kAllBands) drum(band)->setVisible(HasBand(type, band));

    // Left to right, each band overlapping the one before by two pixels; the first two stay.
    const std::vector<Band> order = BandsLeftToRight(type);
    for (std::size_t i = 2; i < order.size(); ++i) {
        const DrumSelector* before = drum(order[i - 1]);
        DrumSelector* placed = drum(order[i]);
        placed->move(before->x() + before->width() - 2, placed->y());
    }
    // The right lead reaches 20 pixels into the last band, but never stands left of 230, where
    // four bands have it (one pixel beyond their reach).
    const DrumSelector* last = drum(order.back());
    rightLead_->move(std::max(230, last->x() + last->width() - 20), rightLead_->y());

    placeColourName(drum(Band::FirstDigit));
    pointerEntered(Band::FirstDigit);
    resistor_.setType(type);
    showReadout();
}

void MainWindow::copyReadout() {
    if (readout_->text().isEmpty()) return;
    QGuiApplication::clipboard()->setText(readout_->text());
}

}  // namespace zorvant
