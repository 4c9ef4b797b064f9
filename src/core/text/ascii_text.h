#pragma once
// Text rules that follow the old single-byte conventions of the stored files and dialogs: only
// ASCII letters have a case, and every code up to the blank counts as white space.

#include <QString>
#include <QStringView>
#include <string_view>

namespace zorvant {

// The text without the characters `drop` picks at either end; those between other characters stay.
template <typename Drop>
QStringView TrimmedAtBothEnds(QStringView text, Drop drop) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && drop(text[begin])) ++begin;
    while (end > begin && drop(text[end - 1])) --end;
    return text.sliced(begin, end - begin);
}

// The text without the characters of code 32 or less (the blank and the control characters) at
// either end; those between other characters stay.
QStringView TrimBlanksAndControls(QStringView text);

// Each byte one character: the names and item texts of the program's own tables.
QString Latin1(std::string_view text);

// The text with A to Z lowered; every other character stays as it is.
QString AsciiLower(QStringView text);

// A menu caption as a title: its first "&" (the keyboard marker) taken out, if it has one.
QString WithoutFirstAmpersand(QString caption);

// Equal when the texts differ at most in the case of ASCII letters.
bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace zorvant
