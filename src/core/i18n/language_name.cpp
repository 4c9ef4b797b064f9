#include "core/i18n/language_name.h"

#include <unicode/uloc.h>

#include <QLocale>

#include <array>

namespace zorvant {

QString LanguageDisplayName(LanguageId id, const QByteArray& displayLocale) {
    const QString decimal = QString::number(id);
    // ICU maps 0 to the root locale without complaint; 0 is no language.
    if (id == 0) return decimal;
    std::array<char, ULOC_FULLNAME_CAPACITY> locale{};
    UErrorCode status = U_ZERO_ERROR;
    uloc_getLocaleForLCID(id, locale.data(), int32_t(locale.size()), &status);
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING) return decimal;

    std::array<UChar, 256> name{};
    status = U_ZERO_ERROR;
    const int32_t length = uloc_getDisplayName(locale.data(), displayLocale.constData(),
                                               name.data(), int32_t(name.size()), &status);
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
    if (U_FAILURE(status) || status == U_STRING_NOT_TERMINATED_WARNING || length <= 0) {
        return fallback;
    }
    return QByteArray(locale.data(), length);
}

QByteArray InterfaceLocale() {
    return IcuLocaleOf(QLocale::system().uiLanguages());
}

}  // namespace zorvant
