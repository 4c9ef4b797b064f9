#pragma once
// 8-bit language files are written in the ANSI code page that Windows assigns to their language;
// these give that code page and decode text from it (and from UTF-16LE).

#include <QByteArrayView>
#include <QString>

#include "core/i18n/language_id.h"

namespace zorvant {

// What AnsiCodePageOf gives for a language that Windows writes only in Unicode (Hindi,
// Armenian, Georgian, ...): as Windows' own 0, the user's own character set.
inline constexpr int kNoCodePage = 0;

// The ANSI code page of a language, e.g. 1254 for Turkish, 1251 for Russian; kNoCodePage for a
// language Windows gives none; 1252 for the Western languages and any ID it does not know.
int AnsiCodePageOf(LanguageId id);

// Decodes 8-bit text in a Windows code page, or with kNoCodePage in the character set of the
// current locale (LC_CTYPE, which the application sets from the user's settings); bytes the
// character set lacks become U+FFFD.
QString DecodeCodePage(QByteArrayView bytes, int codePage);

// Decodes UTF-16 little-endian text (without its byte-order mark); broken units become U+FFFD.
QString DecodeUtf16Le(QByteArrayView bytes);

}  // namespace zorvant
