// The release check's answer: what the update window is to show, from the server's release file.

#include "core/update/update_server.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/errors/app_error.h"
#include "core/update/scripted_http_server.h"
#include "support/core_application.h"
#include "support/qt_printers.h"

namespace zorvant {
namespace {

// Runs CheckRelease against a scripted local server and checks the verdict, page address and
// package address it returns. SetUp points the process-wide update address at the fixture's
// server, and checkAgainst scripts the release file before it makes the call. TearDown clears the
// address again, so no later test inherits that of a destroyed server.
class ReleaseCheckTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureCoreApplication(); }
    void SetUp() override { SetUpdateServerAddress(server_.address()); }
    void TearDown() override { SetUpdateServerAddress(QString()); }

    ReleaseCheck checkAgainst(const QByteArray& releaseFile) {
        server_.script(kReleaseFilePath.toLatin1(), {ScriptedHttpServer::Ok(releaseFile)});
        return CheckRelease();
    }

    // GoogleTest builds a new fixture for each test, so scripted answers and request counts start
    // afresh.
    ScriptedHttpServer server_;
};

TEST_F(ReleaseCheckTest, ANewerReleaseGivesItsPageAndPackage) {
    const ReleaseCheck check = checkAgainst("3");
    EXPECT_TRUE(check.newer);
    EXPECT_EQ(check.page, UpdateAddress(kNewReleasePagePath));
    EXPECT_EQ(check.package, UpdateAddress(kPackagePath));
}

TEST_F(ReleaseCheckTest, TheSameOrAnOlderReleaseGivesThePageForNone) {
    // With "3" newer and "2" not, the boundary lies between them; "-1" must be read as an older
    // number, not fail as text.
    for (const QByteArray number : {"2", "1", "-1"}) {
        const ReleaseCheck check = checkAgainst(number);
        EXPECT_FALSE(check.newer) << number.constData();
        EXPECT_EQ(check.page, UpdateAddress(kNoNewReleasePagePath)) << number.constData();
        EXPECT_TRUE(check.package.isEmpty()) << number.constData();
    }
}

TEST_F(ReleaseCheckTest, WithoutAServerNobodyIsAskedAndThereIsNoPage) {
    SetUpdateServerAddress(QString());
    const ReleaseCheck check = CheckRelease();
    EXPECT_FALSE(check.newer);
    EXPECT_TRUE(check.page.isEmpty());
    // The server from SetUp is still running, so a request to its address would be counted here.
    EXPECT_EQ(server_.requestsFor(kReleaseFilePath.toLatin1()), 0);
    EXPECT_TRUE(NoNewerRelease().page.isEmpty());
}

TEST_F(ReleaseCheckTest, AReleaseFileThatIsNoNumberFailsTheCheck) {
    EXPECT_THROW(checkAgainst("<html>parked</html>"), AppError);
}

}  // namespace
}  // namespace zorvant
