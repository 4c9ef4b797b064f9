#pragma once
// The program's 0x00BBGGRR colours as Qt colours.

#include <QColor>

#include "core/bands/colour_code.h"

namespace zorvant {

inline QColor ToQColor(TColor colour, int alpha = 255) {
    return {RedOf(colour), GreenOf(colour), BlueOf(colour), alpha};
}

}  // namespace zorvant
