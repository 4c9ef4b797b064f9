#include <gtest/gtest.h>

#include <cstdlib>

#include "core/i18n/user_locale.h"

// Run by CTest once per locale, with LC_ALL set and the separator that locale must give.
TEST(UserLocale, DecimalSeparatorFollowsNumericLocale) {
    const char* expected = std::getenv("ZORVANT_EXPECTED_SEPARATOR");
    if (expected == nullptr) GTEST_SKIP() << "run through CTest, which sets the locale";
    EXPECT_EQ(zorvant::UserDecimalSeparator(), QLatin1Char(expected[0]))
        << "LC_ALL=" << std::getenv("LC_ALL");
}
