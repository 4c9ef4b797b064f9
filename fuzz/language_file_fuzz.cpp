// libFuzzer target for the language file reader: any bytes either read or fail with AppError,
// in both reading modes, and what is read keeps the promises the rest of the program relies on.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/errors/app_error.h"
#include "core/i18n/language_file.h"

namespace {

// Constant names reach the constant table as 8-bit ASCII text.
bool isLowerCaseIdentifier(const QString& name) {
    if (name.isEmpty() || name.front().isDigit()) return false;
    for (QChar c : name) {
        const bool allowed = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_';
        if (!allowed) return false;
    }
    return true;
}

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));

    // Header lines are not checked, so a header-only read never fails.
    const zorvant::Translations header = zorvant::ParseLanguageData(bytes, true);
    check(header.constants.isEmpty() && header.sections.isEmpty());

    try {
        const zorvant::Translations whole = zorvant::ParseLanguageData(bytes, false);
        for (auto it = whole.constants.cbegin(); it != whole.constants.cend(); ++it) {
            check(isLowerCaseIdentifier(it.key()));
        }
        for (const zorvant::PropertyTranslations& section : whole.sections) {
            for (auto it = section.cbegin(); it != section.cend(); ++it) check(it.key() > 0);
        }
    } catch (const zorvant::AppError& error) {
        check(error.message().startsWith(QStringLiteral("Loading translations failed.\nLine ")));
    }
    return 0;
}
