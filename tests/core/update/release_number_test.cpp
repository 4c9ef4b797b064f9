#include "core/update/release_number.h"

#include <gtest/gtest.h>

#include <optional>

#include "core/errors/app_error.h"
#include "support/qt_printers.h"

namespace zorvant {
namespace {

struct Case {
    const char* body;  // the release file's bytes, read one to one as Latin-1
    std::optional<qint32> number;
    bool newer = false;
};

// The release file's body: a number and nothing else; only a greater number is newer.
TEST(ReleaseNumber, BodiesOfTheReleaseFile) {
    const Case table[] = {
        {"3", 3, true},
        {"2", 2, false},  // this program's own release
        {"   3", 3, true},
        {"+3", 3, true},
        {"-1", -1, false},
        {"0", 0, false},
        {"$A", 10, true},
        {"0x7FFFFFFF", 2147483647, true},
        {"-2147483648", -2147483648LL, false},
        {"3\n", std::nullopt},
        {"3\r\n", std::nullopt},
        {"3 ", std::nullopt},
        {"", std::nullopt},
        {"\t3", std::nullopt},
        {"2147483648", std::nullopt},
        {"$80000000", std::nullopt},
        {"\xEF\xBB\xBF"
         "3",
         std::nullopt},  // a byte-order mark before it
        {"drei", std::nullopt},
        {"<html>404</html>", std::nullopt},
    };
    for (const Case& c : table) {
        const QString body = QString::fromLatin1(c.body);
        SCOPED_TRACE(c.body);
        if (c.number) {
            EXPECT_EQ(ParseReleaseNumber(body), *c.number);
            EXPECT_EQ(IsNewerRelease(*c.number), c.newer);
        } else {
            try {
                ParseReleaseNumber(body);
                ADD_FAILURE() << "no error";
            } catch (const AppError& e) {
                // The whole body stands between the apostrophes, line breaks included.
                EXPECT_EQ(e.message(),
                          QStringLiteral("'%1' is not a valid integer value").arg(body));
            }
        }
    }
}

// A body that is no number is quoted whole while it is short; a long one (a web page where the
// number should be) by its beginning, so that the message fits on a screen.
TEST(ReleaseNumber, ALongBodyIsQuotedByItsBeginning) {
    const struct {
        const char* name;
        QString body;
        QString quoted;
    } table[] = {
        {"60 characters", QString(60, u'x'), QString(60, u'x')},
        {"61 characters", QString(61, u'x'), QString(60, u'x') + u'…'},
        {"three lines", QStringLiteral("a\nb\nc"), QStringLiteral("a\nb\nc")},
        {"four lines", QStringLiteral("a\nb\nc\nd"), QStringLiteral("a\nb\nc…")},
        {"line breaks only", QStringLiteral("\n\n\n\n\n"), QStringLiteral("\n\n…")},
        {"a long line after a short one", QStringLiteral("3\n") + QString(100, u'y'),
         QStringLiteral("3\n") + QString(58, u'y') + u'…'},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.name);
        try {
            ParseReleaseNumber(c.body);
            ADD_FAILURE() << "no error";
        } catch (const AppError& e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("'%1' is not a valid integer value").arg(c.quoted));
        }
    }
}

}  // namespace
}  // namespace zorvant
