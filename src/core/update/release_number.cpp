/*
 * Turns the body of a release file into a number, or throws an error that quotes only a short
 * start of a long body.
 */
#include "core/update/release_number.h"

#include <algorithm>

#include "core/settings/integer_text.h"

namespace zorvant {

qint32 ParseReleaseNumber(const QString& body) {
    if (const std::optional<qint32> number = ParseInteger(body, LeadingBlanks::SpacesOnly)) {
        return *number;
    }
    ThrowNotAReleaseNumber(body);
}

void ThrowNotAReleaseNumber(const QString& body) {
    constexpr qsizetype kQuotedLength = 60;
    constexpr int kQuotedLines = 3;
    // Finds the third line break within the first 60 characters: "a\nb\nc\nd" has it at index 5,
    // so the quote is "a\nb\nc…". With fewer breaks, lineBreak ends at -1 and the length limit
    // stands.
    qsizetype end = std::min(body.size(), kQuotedLength);
    qsizetype lineBreak = -1;
    for (int line = 0; line < kQuotedLines && lineBreak < end; ++line) {
        lineBreak = body.indexOf(u'\n', lineBreak + 1);
        if (lineBreak < 0) break;
    }
    if (lineBreak >= 0) end = std::min(end, lineBreak);
    if (end == body.size()) ThrowNotAnInteger(body);
    ThrowNotAnInteger(body.left(end) + u'…');
}

}  // namespace zorvant
