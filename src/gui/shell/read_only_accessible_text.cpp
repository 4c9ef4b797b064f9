/*
 * Serves the text queries of an accessible interface from accessibleText(), which each query
 * fetches afresh, so offsets hold only for the text of that moment.
 */
#include "gui/shell/read_only_accessible_text.h"

#include <algorithm>

namespace zorvant {

QString ReadOnlyAccessibleText::text(int startOffset, int endOffset) const {
    const QString whole = accessibleText();
    // A client may ask beyond either end, or with -1 for the end.
    const qsizetype start = std::clamp<qsizetype>(startOffset, 0, whole.size());
    // The start is clamped first because it is the lower bound here: on "hello", (2, -1) yields
    // "llo" and (4, 2) yields an empty string.
    const qsizetype end =
        endOffset < 0 ? whole.size() : std::clamp<qsizetype>(endOffset, start, whole.size());
    return whole.mid(start, end - start);
}

int ReadOnlyAccessibleText::characterCount() const {
    return static_cast<int>(accessibleText().size());
}

void ReadOnlyAccessibleText::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

QString ReadOnlyAccessibleText::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

}  // namespace zorvant
