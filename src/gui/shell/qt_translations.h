#pragma once
// Qt's own texts (the standard buttons of the message boxes and dialogs, the context menu of an
// edit) in the program's language, not the system's.

#include "core/i18n/language_id.h"

namespace zorvant {

// Replaces Qt's translation by the one for `language` (Qt's own file of that language, from
// Debian's qt6-translations-l10n); without one Qt speaks its built-in English. Formats of
// numbers and dates stay the user's locale's. Call it once the application exists, at start and
// at every switch of the language.
void UseQtTranslationsFor(LanguageId language);

}  // namespace zorvant
