#pragma once
// Which help book the help command opens: the one in the user's language, in whichever of its two
// forms lies beside the program.

#include <QString>

#include "core/i18n/language_id.h"

namespace zorvant {

// The language whose book stands in for a language without one of its own: English.
inline constexpr LanguageId kHelpFallbackLanguage = 1033;

// The name of a language's book, without a suffix: "Yardim" for the default language,
// "Yardim-1033" for English.
QString HelpBookName(LanguageId language);

struct HelpBookFiles {
    // The compiled book; empty when none is there.
    QString compiled;
    // The contents page of the book's plain pages; empty when none is there.
    QString contentsPage;
};

// The help book for `language` in `folder`: the language's own, else the English one, else the
// Turkish one. Each form is the first of these that is there, so a missing form of one book
// does not hide the other form of another.
HelpBookFiles FindHelpBook(const QString& folder, LanguageId language);

}  // namespace zorvant
