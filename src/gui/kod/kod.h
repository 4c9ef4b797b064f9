#pragma once
// The main window: a drawn resistor floating on the desktop. Its bands are drum selectors; the
// colour name stands above them and the readout below. Only what is drawn is seen: the window's
// background is a key colour cut away by a shape mask.
//
// The window is thin: the drums report their moves to the resistor model, which says what to
// paint, which name to show and what the readout reads. Its methods live in this folder, one
// file per concern: kod.cpp (creation, the shell, start-up and shutdown), kod_menu.cpp (the
// popup menu), kod_bands.cpp (the bands and the resistor types), kod_value_entry.cpp (a typed
// or pasted value), kod_languages.cpp, kod_update.cpp (the release check), kod_about.cpp (about
// and help).
//
// The window is handed what it uses: the settings store, and the update and about windows that
// its commands show. Whoever makes them (main.cpp) owns them.

#include <QHash>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "core/bands/colour_code.h"
#include "core/bands/resistor_model.h"
#include "core/bands/resistor_type.h"
#include "core/i18n/language_id.h"
#include "core/i18n/translatable_properties.h"
#include "core/settings/settings_store.h"
#include "gui/kod/readout_label.h"
#include "gui/shell/messages.h"

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSystemTrayIcon;

namespace zorvant {

class ColourKeyMask;
class DrumSelector;
class LanguageDialog;
class LeadImage;
class TAboutBox;
class TGnclFrm;
struct EnteredTargets;

class TTntForm1 : public QWidget {
    Q_OBJECT

public:
    // Creating the window runs FormCreate, which reads the settings from the store.
    explicit TTntForm1(SettingsStore& store);
    ~TTntForm1() override;

    // The caption is never shown as a title bar: it titles the program's messages and dialogs.
    QString Caption() const { return windowTitle(); }

    // Start-up, showing and closing.
    void FormCreate();
    void FormShow();
    void FormClose();

    // The shell's handlers.
    void Image1MouseDown(LeadImage* lead, QPoint pressPosition);
    void TrayIcon1DblClick();
    void k1Click();
    // Another start of the program asks for the window: shown, raised and made active, whether
    // it was hidden or not.
    void showAndActivate();

    // Band handling: each change handler hands the drum's report to the resistor model.
    void AdvSmoothSpinner1SelectedValueChanged(int selectedCustomIndex, double selectedValue);
    void AdvSmoothSpinner2SelectedValueChanged(int selectedCustomIndex, double selectedValue);
    void AdvSmoothSpinner3SelectedValueChanged(int selectedCustomIndex, double selectedValue);
    void AdvSmoothSpinner4SelectedValueChanged(int selectedCustomIndex, double selectedValue);
    void AdvSmoothSpinner5SelectedValueChanged(int selectedCustomIndex, double selectedValue);
    void AdvSmoothSpinner6SelectedValueChanged(int selectedCustomIndex, double selectedValue);
    void AdvSmoothSpinner1MouseEnter();
    void AdvSmoothSpinner2MouseEnter();
    void AdvSmoothSpinner3MouseEnter();
    void AdvSmoothSpinner4MouseEnter();
    void AdvSmoothSpinner5MouseEnter();
    void AdvSmoothSpinner6MouseEnter();
    void PaintBand(DrumSelector* selector, TColor fill, TColor textColour);
    void PlaceColourLabel(DrumSelector* selector);
    void RefreshAllBands();
    void ShowResistance();
    void N4Renkli1Click();
    void N5Renkli1Click();
    void N6Renkli1Click();
    void Panoya1Click();

    // Value entry, typed or pasted.
    void DeerGir1Click();
    void ApplyEnteredValue(const QString& valueText, const QString& multiplierText,
                           const QString& toleranceText);
    // Rolls the bands to a value on the clipboard (Ctrl+V), as a typed value rolls them; text
    // that is no value the bands can show is refused with a message and moves nothing.
    void PanodanDeerAl1Click();

    // The release check (kod_update.cpp). One check at a time: one asked for while another
    // waits for its answer is not run.
    void CheckForUpdateQuietly();
    void SrmKontrol1Click();

    // Languages.
    void LanguageSteps(LanguageId savedLanguage);
    void Dil1Click();
    // Puts the languages' names into the list, once: when the dialog first shows it.
    void NameLanguages();
    void cbLanguageChange();
    // Sets one of the window's translatable texts, by its ID.
    void SetTranslatableProperty(PropertyId id, const QString& text);

    // About and help.
    void Hakknda1Click();
    void Yardm1Click();

    // Components, named as the window's layout names them.
    LeadImage* Image1 = nullptr;
    LeadImage* Image2 = nullptr;
    DrumSelector* AdvSmoothSpinner1 = nullptr;  // first digit
    DrumSelector* AdvSmoothSpinner2 = nullptr;  // second digit
    DrumSelector* AdvSmoothSpinner3 = nullptr;  // multiplier
    DrumSelector* AdvSmoothSpinner4 = nullptr;  // tolerance
    DrumSelector* AdvSmoothSpinner5 = nullptr;  // third digit
    DrumSelector* AdvSmoothSpinner6 = nullptr;  // temperature coefficient
    ReadoutLabel* Label1 = nullptr;             // readout
    QLabel* Label2 = nullptr;                   // colour name over the band
    QLineEdit* Edit1 = nullptr;                 // the readout's copy for the clipboard
    QMenu* PopupMenu1 = nullptr;
    QMenu* DirenTr1 = nullptr;
    QAction* N4Renkli1 = nullptr;
    QAction* N5Renkli1 = nullptr;
    QAction* N6Renkli1 = nullptr;
    QAction* DeerGir1 = nullptr;
    QAction* Panoya1 = nullptr;
    QAction* PanodanDeerAl1 = nullptr;
    QAction* Dil1 = nullptr;
    QAction* Yardm1 = nullptr;
    QAction* SrmKontrol1 = nullptr;
    QAction* Hakknda1 = nullptr;
    QAction* k1 = nullptr;
    QSystemTrayIcon* TrayIcon1 = nullptr;
    LanguageDialog* AdvInputTaskDialog2 = nullptr;  // made at its first opening
    QComboBox* cbLanguage = nullptr;                // hidden until the dialog shows it
    SettingsStore* const regkayit;
    // The windows the commands show; none: the command does nothing.
    TGnclFrm* GnclFrm = nullptr;
    TAboutBox* AboutBox = nullptr;

    // The six selectors in the order of the model's bands: first digit, second digit,
    // multiplier, tolerance, third digit, temperature coefficient.
    std::array<DrumSelector*, 6> bands() const;
    DrumSelector* selectorOf(Band band) const { return bands()[BandIndex(band)]; }

    // What the bands stand for: band count, values, colour names, readout.
    const ResistorModel& resistor() const { return resistor_; }
    // The readout's tooltip and accessible description, in the active language: what the bands
    // stand for and what they say read from the other end.
    QString readoutDetails() const;

protected:
    void showEvent(QShowEvent* event) override;
    // Runs `then` once the window has been painted on screen; at once when it is already.
    void afterExposed(std::function<void()> then);
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createComponents();
    void createSelectors();
    void createPopupMenu();
    void bindPopupMenu();
    void createTrayIcon();
    // The program icon and the tray icon, once the window is on screen.
    void ShowIcons();
    void bindHandlers();
    void showBandMenu(DrumSelector* selector, QPoint position);
    // A band's reported move: the model's verdict painted, named, placed and read out.
    void bandChanged(Band band, int selectedCustomIndex, double selectedValue);
    void pointerEntered(Band band);
    void applyResistorType(const ResistorType& type);
    // The drums glide to the targets of a typed or pasted value.
    void rollBandsTo(const EnteredTargets& targets);
    // The resistor type's item in the popup menu.
    QAction* typeItem(const ResistorType& type) const;
    // Runs a handler of this window behind RunHandler.
    template <typename Handler>
    void run(Handler&& handler) {
        RunHandler(this, std::forward<Handler>(handler));
    }

    ResistorModel resistor_;
    ColourKeyMask* colourKey_ = nullptr;
    // The popup menu's captions by their translatable property ID.
    QHash<PropertyId, QAction*> captionedActions_;
    bool inFormCreate_ = false;
    bool firstShowDone_ = false;
    QPoint storedPosition_;
    bool releaseCheckRunning_ = false;
    bool languagesNamed_ = false;
};

}  // namespace zorvant
