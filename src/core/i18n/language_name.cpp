/*
 * Turns a 16-bit Windows language ID into a readable name with ICU. The ID is first mapped to an
 * ICU locale, which counts only if it names a real language, and that locale is then named in the
 * words of a display locale. The display locale comes from the first of the system's interface
 * languages. An ICU failure throws nothing here: a name falls back to the decimal ID, a display
 * locale to "en".
 */
#include "core/i18n/language_name.h"

#include <unicode/uldnames.h>
#include <unicode/uloc.h>

#include <QLocale>

#include <array>
#include <memory>
#include <string_view>

namespace zorvant {

namespace {

struct DisplayNamesCloser {
    void operator()(ULocaleDisplayNames* names) const { uldn_close(names); }
};

// Whether ICU's locale names a real language: it maps some IDs (0, 1024) to its root locale,
// which has none.
bool HasLanguage(const char* locale) {
    std::array<char, ULOC_LANG_CAPACITY> language{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        uloc_getLanguage(locale, language.data(), int32_t(language.size()), &status);
    if (U_FAILURE(status) || length <= 0) return false;
    // The view is built from the length, so a code that fills the buffer without a closing NUL is
    // still read correctly.
    const std::string_view code(language.data(), std::size_t(length));
    return code != "root" && code != "und";
}

}  // namespace

QByteArray LocaleOfLanguage(LanguageId id) {
    std::array<char, ULOC_FULLNAME_CAPACITY> locale{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        uloc_getLocaleForLCID(id, locale.data(), int32_t(locale.size()), &status);
    // U_FAILURE does not catch the warning, under which the buffer has no closing NUL; HasLanguage
    // reads it as a C string and needs one.
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING || length <= 0) return {};
    if (!HasLanguage(locale.data())) return {};
    return QByteArray(locale.data(), length);
}

QString LanguageDisplayName(LanguageId id, const QByteArray& displayLocale) {
    const QString decimal = QString::number(id);
    const QByteArray locale = LocaleOfLanguage(id);
    if (locale.isEmpty()) return decimal;

    // The names stand in a list: capitalised as that language begins a list item ("Русский",
    // "Allemand"), which may differ from how it writes them in a sentence.
    UDisplayContext contexts[] = {UDISPCTX_CAPITALIZATION_FOR_UI_LIST_OR_MENU};
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<ULocaleDisplayNames, DisplayNamesCloser> names(
        uldn_openForContext(displayLocale.constData(), contexts, 1, &status));
    if (U_FAILURE(status)) return decimal;
    std::array<UChar, 256> name{};
    const int32_t length = uldn_localeDisplayName(names.get(), locale.constData(), name.data(),
                                                  int32_t(name.size()), &status);
    // A name longer than 256 UTF-16 units is an overflow error here and gives the decimal ID, not
    // a cut name.
    if (U_FAILURE(status) || length <= 0) return decimal;
    return QString::fromUtf16(name.data(), length);
}

QByteArray IcuLocaleOf(const QStringList& uiLanguages) {
    const QByteArray fallback = "en";
    if (uiLanguages.isEmpty()) return fallback;
    const QByteArray tag = uiLanguages.front().toLatin1();
    if (tag.isEmpty() || tag == "C" || tag == "POSIX") return fallback;
    std::array<char, ULOC_FULLNAME_CAPACITY> locale{};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = uloc_forLanguageTag(tag.constData(), locale.data(),
                                               int32_t(locale.size()), nullptr, &status);
    // An empty result, as for the tag "und", also ends in "en".
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING || length <= 0) {
        return fallback;
    }
    return QByteArray(locale.data(), length);
}

QByteArray InterfaceLocale() {
    return IcuLocaleOf(QLocale::system().uiLanguages());
}

}  // namespace zorvant
