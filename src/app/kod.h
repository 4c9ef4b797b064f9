#pragma once
// The main window: a drawn resistor floating on the desktop. Its bands are drum selectors; the
// colour name stands above them and the readout below. Only what is drawn is seen: the window's
// background is a key colour cut away by a shape mask.

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "app/settings_store.h"
#include "bands/colour_code.h"
#include "i18n/language_id.h"

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QSystemTrayIcon;

namespace zorvant {

class DrumSelector;
class LanguageDialog;
class LeadImage;

class TTntForm1 : public QWidget {
    Q_OBJECT

public:
    // Creating the window runs FormCreate.
    TTntForm1();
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

    // Band handling.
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

    // Value entry.
    void DeerGir1Click();
    void ApplyEnteredValue(const QString& valueText, const QString& multiplierText,
                           const QString& toleranceText);

    // Languages.
    void LanguageSteps(LanguageId savedLanguage);
    void Dil1Click();
    void cbLanguageChange();
    // Sets one of the window's translatable texts, by its ID.
    void SetTranslatableProperty(int id, const QString& text);

    // Components, named as the window's layout names them.
    LeadImage* Image1 = nullptr;
    LeadImage* Image2 = nullptr;
    DrumSelector* AdvSmoothSpinner1 = nullptr;  // first digit
    DrumSelector* AdvSmoothSpinner2 = nullptr;  // second digit
    DrumSelector* AdvSmoothSpinner3 = nullptr;  // multiplier
    DrumSelector* AdvSmoothSpinner4 = nullptr;  // tolerance
    DrumSelector* AdvSmoothSpinner5 = nullptr;  // third digit
    DrumSelector* AdvSmoothSpinner6 = nullptr;  // temperature coefficient
    QLabel* Label1 = nullptr;                   // readout
    QLabel* Label2 = nullptr;                   // colour name over the band
    QLineEdit* Edit1 = nullptr;                 // the readout's copy for the clipboard
    QMenu* PopupMenu1 = nullptr;
    QMenu* DirenTr1 = nullptr;
    QAction* N4Renkli1 = nullptr;
    QAction* N5Renkli1 = nullptr;
    QAction* N6Renkli1 = nullptr;
    QAction* DeerGir1 = nullptr;
    QAction* Panoya1 = nullptr;
    QAction* Dil1 = nullptr;
    QAction* Yardm1 = nullptr;
    QAction* SrmKontrol1 = nullptr;
    QAction* Hakknda1 = nullptr;
    QAction* k1 = nullptr;
    QSystemTrayIcon* TrayIcon1 = nullptr;
    LanguageDialog* AdvInputTaskDialog2 = nullptr;  // made at its first opening
    QComboBox* cbLanguage = nullptr;                 // hidden until the dialog shows it
    std::unique_ptr<SettingsStore> regkayit;

    // The six selectors in the order of BandColourNames: first digit, second digit, multiplier,
    // tolerance, third digit, temperature coefficient.
    std::array<DrumSelector*, 6> bands() const;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createComponents();
    void createSelectors();
    void createPopupMenu();
    void createTrayIcon();
    void bindHandlers();
    void showBandMenu(DrumSelector* selector, QPoint position);
    // A band's change: its colour, the guard of the leading digits, paint, name and readout.
    void bandChanged(int band, std::optional<BandColour> colour);
    void pointerEntered(int band);
    void applyResistorType(int bandCount);
    // The see-through background follows what is drawn; recomputed after the event loop
    // settles, once per batch of changes.
    void scheduleShapeUpdate();
    void updateShape();

    // The band change handlers, in the order of bands().
    using ChangeHandler = void (TTntForm1::*)(int, double);
    static const std::array<ChangeHandler, 6> changeHandlers_;

    bool inFormCreate_ = false;
    bool firstShowDone_ = false;
    bool shapeUpdatePending_ = false;
    QPoint storedPosition_;
};

// The one main window, set while it exists.
extern TTntForm1* TntForm1;

}  // namespace zorvant
