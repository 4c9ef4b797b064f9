#pragma once
// The main window: a drawn resistor floating on the desktop. Its bands are drum selectors; the
// colour name stands above them and the readout below. Only what is drawn is seen: the window's
// background is transparent where a compositor blends windows, else a key colour cut away by a
// shape mask (gui/shell/window_look.h); the window is made anew when a compositing manager starts
// or stops.
//
// The window is thin: the drums report their moves to the resistor model, which says what to
// paint, which name to show and what the readout reads. Its methods live in this folder, one
// file per concern: main_window.cpp (creation, the shell, start-up and shutdown),
// main_window_menu.cpp (the popup menu), main_window_bands.cpp (the bands and the resistor
// types), main_window_value_entry.cpp (a typed or pasted value), main_window_languages.cpp,
// main_window_update.cpp (the release check), main_window_about.cpp (about and help).
//
// The window is handed the settings store and the update window its release checks show; whoever
// makes them (main.cpp) owns them. The about window is its own, made with it.

#include <QHash>
#include <QWidget>
#include <array>
#include <functional>
#include <span>

#include "core/bands/band.h"
#include "core/bands/resistor_model.h"
#include "core/bands/resistor_type.h"
#include "core/i18n/language_id.h"
#include "core/i18n/translatable_properties.h"
#include "gui/shell/window_look.h"

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace zorvant {

class AboutWindow;
class DesktopLabel;
class DrumSelector;
class LanguageDialog;
class LeadImage;
class ReadoutLabel;
class SettingsStore;
class TrayHostWatch;
class UpdateWindow;
class WindowLookWatch;
class WindowShape;
class ValueEntryDialog;
struct EnteredTargets;
struct MenuItem;

class MainWindow : public QWidget {
    Q_OBJECT

public:
    // Creating the window starts it (startUp), which reads the settings from the store and shows
    // the window. Without an update window the release checks do nothing.
    MainWindow(SettingsStore& settings, UpdateWindow* updateWindow);
    ~MainWindow() override;

    // The caption is never shown as a title bar: it titles the program's messages and dialogs.
    QString caption() const { return windowTitle(); }

    // Runs each time the window is shown: the quiet release check when the settings ask for it.
    void whenShown();
    // Writes the window's settings: its place, its language and the release.
    void saveSettings();

    // The popup menu's commands.
    void enterValue();
    void copyReadout();
    // Rolls the bands to a value on the clipboard (Ctrl+V), as a typed value rolls them; text
    // that is no value the bands can show is refused with a message and moves nothing.
    void pasteValue();
    void chooseLanguage();
    void showHelp();
    // One check at a time: one asked for while another waits for its answer is not run.
    void checkForUpdate();
    void showAbout();
    void exitCommand();

    // The tray icon hides the window, and brings it back when it is hidden or minimised.
    void toggleFromTray();
    // Another start of the program asks for the window: shown, raised and made active, whether
    // it was hidden, minimised or not.
    void showAndActivate();
    void checkForUpdateQuietly();

    // Rolls the bands to a typed value: its significant digits and the texts picked from the
    // value entry's lists.
    void applyEnteredValue(const QString& valueText, const QString& multiplierText,
                           const QString& toleranceText);
    // Sets one of the window's translatable texts, by its ID.
    void setTranslatableText(PropertyId id, const QString& text);

    // The drum of a band.
    DrumSelector* drum(Band band) const { return drums_[BandIndex(band)]; }
    // What the bands stand for: band count, values, colour names, readout.
    const ResistorModel& resistor() const { return resistor_; }
    // The readout's tooltip and accessible description, in the active language: what the bands
    // stand for and what they say read from the other end.
    QString readoutDetails() const;

    // The popup menu's items, in its order.
    static std::span<const MenuItem> popupMenuItems();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void startUp();
    void createParts();
    void createDrums();
    void createPopupMenu();
    void bindPopupMenu();
    void bindHandlers();
    // The program icon, once the window is on screen, and the tray icon once a tray is there too.
    void showIcons();
    void createTrayIcon();
    // The tray menu's first item says what it does now: hide the window, or bring it back.
    void updateTrayMenu();
    // Shown again, no longer minimised, raised and made active.
    void bringBack();
    // Made active again after one of the program's dialogs or boxes has closed: the keyboard
    // returns to the band that had it.
    void takeBackFocus();
    // Asks for the keyboard, for the band that had it.
    void activate();
    // Draws the window, its labels and its about window in the desktop's look of the moment.
    void applyLook(WindowLook look);
    void labelsFollowLook();
    // Runs `then` once the window has been painted on screen; at once when it is already.
    void afterExposed(std::function<void()> then);
    void leadPressed(LeadImage* lead, QPoint pressPosition);
    void showBandMenu(DrumSelector* drum, QPoint position);

    // A band's reported move: the model's verdict painted, named, placed and read out.
    void bandChanged(Band band, int selectedCustomIndex, double selectedValue);
    // Pointing at a band gives it the keyboard and names its colour.
    void pointerEntered(Band band);
    void placeColourName(const DrumSelector* over);
    // Every band's change runs again for its current value, so the names follow the language.
    void refreshAllBands();
    // Each band's accessible name, in the active language.
    void nameBands();
    // What assistive technology reads for every band: its text and its description.
    void speakBands();
    void showReadout();
    void applyResistorType(const ResistorType& type);
    // The resistor type's item in the popup menu.
    QAction* typeItem(const ResistorType& type) const;
    // The current caption of a popup menu item.
    QString menuCaption(PropertyId item) const;

    // The drums glide to the targets of a typed or pasted value.
    void rollBandsTo(const EnteredTargets& targets);
    // The value entry dialog, made at its first use with the texts the language has given it.
    ValueEntryDialog* valueEntryDialog();

    void findLanguages(LanguageId savedLanguage);
    // The language dialog, made at its first opening.
    LanguageDialog* languageDialog();
    // A language chosen by its place in the language list; or the support pages instead.
    void languageChosen(int language);
    void internetChosen();

    SettingsStore* const settings_;
    UpdateWindow* const updateWindow_;
    AboutWindow* aboutWindow_ = nullptr;
    ResistorModel resistor_;

    std::array<DrumSelector*, kAllBands.size()> drums_{};  // by BandIndex
    LeadImage* leftLead_ = nullptr;
    LeadImage* rightLead_ = nullptr;
    DesktopLabel* colourName_ = nullptr;  // over the band last moved or pointed at
    ReadoutLabel* readout_ = nullptr;
    WindowShape* shape_ = nullptr;
    WindowLookWatch* look_ = nullptr;
    QMenu* popupMenu_ = nullptr;
    QMenu* resistorTypeMenu_ = nullptr;
    // The popup menu's items by their caption's translatable property ID.
    QHash<PropertyId, QAction*> captionedItems_;
    TrayHostWatch* trayHosts_ = nullptr;   // watched once the window is on screen
    QSystemTrayIcon* trayIcon_ = nullptr;  // made once a tray is there
    QMenu* trayMenu_ = nullptr;
    QAction* trayShowHideItem_ = nullptr;
    LanguageDialog* languageDialog_ = nullptr;  // made at its first opening
    // The language the dialog shows as chosen when it is made: the saved one found at start.
    int startLanguage_ = -1;
    ValueEntryDialog* valueEntryDialog_ = nullptr;  // made at its first opening
    // The value entry's help control texts, kept for the dialog until it is made.
    QString helpExpanderText_;
    QString helpCollapserText_;

    bool startingUp_ = false;
    bool remakingWindow_ = false;  // in the other look
    bool firstShowDone_ = false;
    QPoint storedPosition_;
    bool releaseCheckRunning_ = false;
};

}  // namespace zorvant
