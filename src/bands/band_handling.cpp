// What a band does when it moves, and the three resistor types: methods of the main window.

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "app/kod.h"
#include "app/lead_image.h"
#include "bands/band_state.h"
#include "bands/drum_selector.h"
#include "bands/number_format.h"
#include "bands/readout.h"
#include "i18n/localized_constants.h"
#include "i18n/user_locale.h"

namespace zorvant {
namespace {

// Band indices, in the order of BandColourNames.
enum Band { kFirstDigit, kSecondDigit, kMultiplier, kTolerance, kThirdDigit, kTempCo };

// Rounds to the nearest whole number where a plain cast would cut: 2.9999 gives 3, not 2, and
// -1.9999 gives -2.
int WholeValue(double selectedValue) {
    return static_cast<int>(std::lround(selectedValue));
}

// What assistive technology reads for a band, e.g. "Kırmızı, ×100" for the multiplier.
QString SpokenValue(const QString& colourName, Band band, const DrumSelector* selector) {
    QString value = selector->drumText(selector->Position());
    // The multiplier band holds an exponent from -2 to 9, so the factor itself is spoken: -2
    // becomes 10^-2 = 0.01, written with the user's decimal separator.
    if (band == kMultiplier) {
        value = QStringLiteral("×") +
                FormatNumber(std::pow(10.0, WholeValue(selector->SelectedValue())),
                             UserDecimalSeparator());
    }
    return colourName + QStringLiteral(", ") + value;
}

}  // namespace

// The common end of all six change handlers. An empty colour skips the paint and the name lookup,
// while the label's place, the spoken text and the readout are still brought up to date.
void TTntForm1::bandChanged(int band, std::optional<BandColour> colour) {
    DrumSelector* selector = bands()[band];
    if (colour) {
        const BandColourInfo& info = InfoOf(*colour);
        PaintBand(selector, info.fill, info.textColour);
        Label2->setText(LookupConstant(info.nameConstant));
    }
    // The name is read back from the label, so the label must have its new text before this line.
    // pointerEntered later shows the stored name without a new lookup.
    BandColourNames[band] = Label2->text();
    selector->setAccessibleValueText(
        SpokenValue(Label2->text(), static_cast<Band>(band), selector));
    PlaceColourLabel(selector);
    ShowResistance();
}

// The two leading digits are never both 0 for longer than a glide: the one that has just
// become 0 steps on to 1 when the other stands on 0.
void TTntForm1::AdvSmoothSpinner1SelectedValueChanged(int, double selectedValue) {
    const int value = WholeValue(selectedValue);
    if (value == 0 && AdvSmoothSpinner2->SelectedValue() == 0) AdvSmoothSpinner1->StepForward(true);
    bandChanged(kFirstDigit, DigitColour(value));
}

void TTntForm1::AdvSmoothSpinner2SelectedValueChanged(int, double selectedValue) {
    const int value = WholeValue(selectedValue);
    if (value == 0 && AdvSmoothSpinner1->SelectedValue() == 0) AdvSmoothSpinner2->StepForward(true);
    bandChanged(kSecondDigit, DigitColour(value));
}

void TTntForm1::AdvSmoothSpinner3SelectedValueChanged(int, double selectedValue) {
    const int value = WholeValue(selectedValue);
    bandChanged(kMultiplier, MultiplierColour(value));
}

void TTntForm1::AdvSmoothSpinner4SelectedValueChanged(int selectedCustomIndex, double) {
    // An item column is read by its position in the list, not by a number: the item's code picks
    // the colour and the double is ignored.
    const int code = AdvSmoothSpinner4->ItemAt(selectedCustomIndex).code;
    bandChanged(kTolerance, ToleranceColour(code));
}

void TTntForm1::AdvSmoothSpinner5SelectedValueChanged(int, double selectedValue) {
    const int value = WholeValue(selectedValue);
    bandChanged(kThirdDigit, DigitColour(value));
}

void TTntForm1::AdvSmoothSpinner6SelectedValueChanged(int selectedCustomIndex, double) {
    const int code = AdvSmoothSpinner6->ItemAt(selectedCustomIndex).code;
    bandChanged(kTempCo, TempCoColour(code));
}

// Pointing at a band gives it the keyboard, so the wheel and the keys act on the band under the
// pointer, and names its colour above it.
void TTntForm1::pointerEntered(int band) {
    DrumSelector* selector = bands()[band];
    if (!isActiveWindow()) activateWindow();
    selector->setFocus(Qt::MouseFocusReason);
    Label2->setText(BandColourNames[band]);
    PlaceColourLabel(selector);
}

void TTntForm1::AdvSmoothSpinner1MouseEnter() {
    pointerEntered(kFirstDigit);
}
void TTntForm1::AdvSmoothSpinner2MouseEnter() {
    pointerEntered(kSecondDigit);
}
void TTntForm1::AdvSmoothSpinner3MouseEnter() {
    pointerEntered(kMultiplier);
}
void TTntForm1::AdvSmoothSpinner4MouseEnter() {
    pointerEntered(kTolerance);
}
void TTntForm1::AdvSmoothSpinner5MouseEnter() {
    pointerEntered(kThirdDigit);
}
void TTntForm1::AdvSmoothSpinner6MouseEnter() {
    pointerEntered(kTempCo);
}

void TTntForm1::PaintBand(DrumSelector* selector, TColor fill, TColor textColour) {
    selector->PaintColours(fill, textColour);
}

void TTntForm1::PlaceColourLabel(DrumSelector* selector) {
    // The label must fit its text before its width is used. A band at x 29, 47 wide, has its
    // middle at 29 + 23 = 52, so a label 40 wide starts at 32. Its height on the window stays the
    // same.
    Label2->adjustSize();
    Label2->move(selector->x() + selector->width() / 2 - Label2->width() / 2, Label2->y());
    Label2->show();
    scheduleShapeUpdate();
}

// bindHandlers and RefreshAllBands pair a selector with its handler by position, so a new order
// here must be made in Band and bands() too.
const std::array<TTntForm1::ChangeHandler, 6> TTntForm1::changeHandlers_{
    &TTntForm1::AdvSmoothSpinner1SelectedValueChanged,
    &TTntForm1::AdvSmoothSpinner2SelectedValueChanged,
    &TTntForm1::AdvSmoothSpinner3SelectedValueChanged,
    &TTntForm1::AdvSmoothSpinner4SelectedValueChanged,
    &TTntForm1::AdvSmoothSpinner5SelectedValueChanged,
    &TTntForm1::AdvSmoothSpinner6SelectedValueChanged};

// Every band's handler runs again for its current value, as if the band had just moved, so the
// names follow the active language.
void TTntForm1::RefreshAllBands() {
    const auto selectors = bands();
    // Runs from the last index to the first because each handler moves the one colour label: it
    // ends above the first digit, showing that band's name.
    for (int band : {kTempCo, kThirdDigit, kTolerance, kMultiplier, kSecondDigit, kFirstDigit}) {
        (this->*changeHandlers_[band])(selectors[band]->Position(),
                                       selectors[band]->SelectedValue());
    }
}

void TTntForm1::ShowResistance() {
    const int d1 = WholeValue(AdvSmoothSpinner1->SelectedValue());
    const int d2 = WholeValue(AdvSmoothSpinner2->SelectedValue());
    const int m = WholeValue(AdvSmoothSpinner3->SelectedValue());
    // A hidden third digit keeps its value in the selector but counts as 0 here. In the same way
    // the temperature coefficient is left empty unless there are six bands.
    const int d3 = BandCount >= 5 ? WholeValue(AdvSmoothSpinner5->SelectedValue()) : 0;
    const std::string_view tolerance =
        AdvSmoothSpinner4->ItemAt(AdvSmoothSpinner4->Position()).text;
    const std::string_view tempCo =
        BandCount == 6 ? AdvSmoothSpinner6->ItemAt(AdvSmoothSpinner6->Position()).text
                       : std::string_view();
    const QString line =
        ReadoutText(BandCount, d1, d2, d3, m, tolerance, tempCo, UserDecimalSeparator());
    Label1->show();
    Label1->setText(line);
    Label1->adjustSize();
    Edit1->setText(Label1->text());
    scheduleShapeUpdate();
}

void TTntForm1::applyResistorType(int bandCount) {
    AdvSmoothSpinner5->setVisible(bandCount >= 5);
    AdvSmoothSpinner6->setVisible(bandCount == 6);

    // Left to right, each band overlapping the one before by two pixels; the first two stay.
    std::vector<DrumSelector*> order{AdvSmoothSpinner1, AdvSmoothSpinner2};
    if (bandCount >= 5) order.push_back(AdvSmoothSpinner5);
    order.push_back(AdvSmoothSpinner3);
    order.push_back(AdvSmoothSpinner4);
    if (bandCount == 6) order.push_back(AdvSmoothSpinner6);
    // Each place is built from the one before, so the loop must go left to right. With widths of
    // 47 and 84, five bands put the third digit at 75 + 47 - 2 = 120, the multiplier at 165 and
    // the tolerance at 210.
    for (std::size_t i = 2; i < order.size(); ++i) {
        order[i]->move(order[i - 1]->x() + order[i - 1]->width() - 2, order[i]->y());
    }
    const DrumSelector* last = order.back();
    // The right lead starts 20 pixels inside the last band: 210 + 84 - 20 = 274 for five bands,
    // 292 + 84 - 20 = 356 for six. Four bands use a fixed 230.
    Image2->move(bandCount == 4 ? 230 : last->x() + last->width() - 20, Image2->y());

    PlaceColourLabel(AdvSmoothSpinner1);
    // The first band is shown in every type, so the focus moves there and cannot stay on a band
    // that was just hidden.
    AdvSmoothSpinner1MouseEnter();
    // Must be set before ShowResistance, which reads it to decide which bands count.
    BandCount = static_cast<std::uint8_t>(bandCount);
    ShowResistance();
}

void TTntForm1::N4Renkli1Click() {
    applyResistorType(4);
}
void TTntForm1::N5Renkli1Click() {
    applyResistorType(5);
}
void TTntForm1::N6Renkli1Click() {
    applyResistorType(6);
}

void TTntForm1::Panoya1Click() {
    if (Edit1->text().isEmpty()) return;
    // QLineEdit copies only its selection, so the whole text is selected first. With no text the
    // early return leaves the clipboard as it was.
    Edit1->selectAll();
    Edit1->copy();
}

}  // namespace zorvant
