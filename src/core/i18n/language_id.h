#pragma once

#include <QtGlobal>

namespace zorvant {

// Languages are Windows language identifiers, 16 bits; the built-in texts are Turkish.
using LanguageId = quint16;
inline constexpr LanguageId kDefaultLanguage = 1055;

}  // namespace zorvant
