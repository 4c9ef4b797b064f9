/*
 * Checks that ErrorMessageText adds a full stop only when the last character's code lies above
 * that of the full stop, which leaves closing quotes and brackets as they are.
 */
#include "core/errors/error_message.h"

#include <gtest/gtest.h>

namespace zorvant {
namespace {

TEST(ErrorMessageText, FullStopOnlyAfterACharacterAboveIt) {
    const struct {
        const char* message;
        const char* shown;
    } table[] = {
        {"Connection refused", "Connection refused."},
        {"Line 3: Invalid constant name (\"9x\")", "Line 3: Invalid constant name (\"9x\")"},
        {"Unable to write settings file '/x/s2.1.ini'",
         "Unable to write settings file '/x/s2.1.ini'"},
        {"Done.", "Done."},
        {"Error 404", "Error 404."},  // digits lie above the full stop
        {"Dosya bulunamadı", "Dosya bulunamadı."},
        {"a-", "a-"},  // "-" lies below it
        {"", ""},
    };
    // Both columns are decoded as UTF-8, since the Turkish row holds a letter outside ASCII.
    for (const auto& row : table) {
        EXPECT_EQ(ErrorMessageText(QString::fromUtf8(row.message)), QString::fromUtf8(row.shown))
            << row.message;
    }
}

}  // namespace
}  // namespace zorvant
