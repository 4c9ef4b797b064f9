#pragma once
// The localized constants: texts with Turkish defaults, fetched at the moment they are shown.
// The code names them by Constant; language files by the names in the table
// (localized_constants.cpp). A language's translations replace their current texts; the table
// itself is fixed.

#include <QString>
#include <string_view>

namespace zorvant {

enum class Constant {
    ValueEntryInstruction,
    ValueHeader,
    MultiplierHeader,
    ToleranceHeader,
    EntryHelpTwoDigits,
    EntryHelpThreeDigits,
    EntryHelpMultiplier,
    EntryHelpTolerance,
    EntryHelpOk,
    EntryHelpFewerThanTwoDigits,
    EntryHelpFewerThanThreeDigits,
    EmptyField,
    LanguageInstruction,
    CheckAtStart,
    HelpFileMissing,
    ReleaseCheckCaption,
    ColourBlack,
    ColourBrown,
    ColourRed,
    ColourOrange,
    ColourYellow,
    ColourGreen,
    ColourBlue,
    ColourViolet,
    ColourGrey,
    ColourWhite,
    ColourGold,
    ColourSilver,
    ColourNone,
    DetailsValue,
    DetailsToleranceRange,
    DetailsTempCo,
    DetailsInSeries,
    DetailsOutsideSeries,
    DetailsZeroOhm,
    NoHelpViewer,
    LinkMakerHome,
    LinkMakerInternational,
    LinkToolkit,
    LinkTranslation,
    NoUpdateServer,
    ReversedInSeries,
    ReversedOutsideSeries,
    ReversedUnreadable,
    OnlyThisEndStandard,
    OnlyOtherEndStandard,
    RoleFirstDigit,
    RoleSecondDigit,
    RoleThirdDigit,
    RoleMultiplier,
    RoleTolerance,
    RoleTempCo,
    PasteNotAValue,
    PasteNotExact,
    PasteOutOfRange,
    AboutParagraph,
    PasteSeveralValues,
    PasteAmbiguousSeparator,
    PasteOutOfRangeRead,
    PasteToleranceNoBandHas,
    PasteTempCoNoBandHas,
    PasteTempCoNeedsSixBands,
    ReversedSame,
    BandNameFirstDigit,
    BandNameSecondDigit,
    BandNameThirdDigit,
    BandNameTempCo,
    DownloadButtonName,
    CloseButtonName,
    // The tray icon's menu.
    TrayShow,
    TrayHide,
    // The update window's page.
    PageLoading,
    PageNotShown,
    // Not a constant: how many there are. New ones go above.
    Count,
};

// The current text of a constant.
QString LookupConstant(Constant constant);
// The current text of the named constant, the name compared without regard to ASCII case.
// An unknown name throws AppError: Constant "NAME" not found
QString LookupConstant(std::string_view name);
// The name language files know the constant by.
std::string_view ConstantName(Constant constant);

class LocalizedConstants {
public:
    static constexpr int kCount = static_cast<int>(Constant::Count);

    // Sets the current text; false (and nothing changes) when no constant has that name.
    static bool setCurrentText(std::string_view name, const QString& text);
    // Every current text back to its Turkish default.
    static void resetToDefaults();
};

}  // namespace zorvant
