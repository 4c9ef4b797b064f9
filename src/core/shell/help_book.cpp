/*
 * Turns each candidate language into a book name and tests both of its forms on disk, keeping the
 * first hit for each form.
 */
#include "core/shell/help_book.h"

#include <QFileInfo>

#include <array>

#include "core/shell/program_files.h"

namespace zorvant {

QString HelpBookName(LanguageId language) {
    const QString stem = kHelpBook.toString();
    return language == kDefaultLanguage ? stem : stem + u'-' + QString::number(language);
}

HelpBookFiles FindHelpBook(const QString& folder, LanguageId language) {
    const std::array<LanguageId, 3> candidates{language, kHelpFallbackLanguage, kDefaultLanguage};
    HelpBookFiles found;
    for (const LanguageId candidate : candidates) {
        const QString book = folder + u'/' + HelpBookName(candidate);
        const QString compiled = book + kCompiledHelpSuffix.toString();
        const QString contentsPage = book + u'/' + kHelpContentsPage.toString();
        // The two forms are filled separately: with only the contents page of Yardim-1031 and the
        // compiled Yardim-1033 present, language 1031 gets both, from different books.
        if (found.compiled.isEmpty() && QFileInfo(compiled).isFile()) found.compiled = compiled;
        if (found.contentsPage.isEmpty() && QFileInfo(contentsPage).isFile()) {
            found.contentsPage = contentsPage;
        }
    }
    return found;
}

}  // namespace zorvant
