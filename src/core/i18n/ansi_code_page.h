#pragma once
// 8-bit language files are written in the ANSI code page that Windows assigns to their language;
// these give that code page and decode text from it (and from UTF-16LE) through ICU.

#include <QByteArrayView>
#include <QString>

#include "core/i18n/language_id.h"

namespace zorvant {

// The ANSI code page of a language, e.g. 1254 for Turkish, 1251 for Russian; 1252 when Windows
// assigns none of its own (Western languages and languages written only in Unicode).
int AnsiCodePageOf(LanguageId id);

// Decodes 8-bit text in a Windows code page; bytes the code page lacks become U+FFFD.
QString DecodeCodePage(QByteArrayView bytes, int codePage);

// Decodes UTF-16 little-endian text (without its byte-order mark); broken units become U+FFFD.
QString DecodeUtf16Le(QByteArrayView bytes);

}  // namespace zorvant
