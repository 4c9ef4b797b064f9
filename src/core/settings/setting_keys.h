#pragma once
// Every value the program keeps between runs, each named once with its type and default. Nothing
// else is stored: the resistor type and the band values start afresh at every run.

#include <QStringView>
#include <QtGlobal>

#include "core/build_config.h"

namespace zorvant {

struct IntegerSetting {
    QStringView name;
    qint32 defaultValue;
};

struct BooleanSetting {
    QStringView name;
    bool defaultValue;
};

// A text that is written, always the same, and read by nothing: a mark of the release.
struct TextMark {
    QStringView name;
    QStringView text;
};

namespace setting {

// The main window's left and top edges in screen pixels; negative on a monitor left of or above
// the primary one.
inline constexpr IntegerSetting Sol{u"Sol", 0};
inline constexpr IntegerSetting Ust{u"Ust", 0};
// The active language ID (its low 16 bits); 0: none saved.
inline constexpr IntegerSetting Dil{u"Dil", 0};
// Whether the release check runs each time the main window is shown.
inline constexpr BooleanSetting Guncelle{u"Guncelle", true};
// The release and its date, day.month.year.
inline constexpr TextMark Surum{u"Surum", u"" ZORVANT_VERSION};
inline constexpr TextMark SonGncl{u"SonGncl", u"01.02.2009"};

}  // namespace setting
}  // namespace zorvant
