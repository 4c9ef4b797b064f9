// The requests are made by a plugin the program loads at the first one. These tests load the
// built plugin, and one that is missing; the other tests of this folder make their requests with
// the plugin's code linked in (the environment below).
#include "core/update/http_backend.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <optional>

#include "core/errors/app_error.h"
#include "core/update/http_client.h"
#include "core/update/http_plugin/curl_http_backend.h"
#include "core/update/scripted_http_server.h"
#include "core/update/update_server.h"
#include "support/core_application.h"
#include "support/qt_printers.h"

namespace zorvant {
namespace {

class LinkedCurlBackend : public ::testing::Environment {
public:
    void SetUp() override { UseHttpBackend(&TheCurlHttpBackend()); }
};
[[maybe_unused]] const auto* const kLinkedCurlBackend =
    ::testing::AddGlobalTestEnvironment(new LinkedCurlBackend);

class HttpPluginTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureCoreApplication(); }
    void SetUp() override {
        UseHttpBackend(nullptr);
        SetUpdateServerAddress(server_.address());
    }
    void TearDown() override {
        SetHttpPluginPath(QStringLiteral(ZORVANT_HTTP_PLUGIN));
        UseHttpBackend(&TheCurlHttpBackend());
        SetUpdateServerAddress(QString());
    }

    ScriptedHttpServer server_;
};

TEST_F(HttpPluginTest, TheBuiltPluginMakesTheRequests) {
    SetHttpPluginPath(QStringLiteral(ZORVANT_HTTP_PLUGIN));
    server_.script(kReleaseFilePath.toLatin1(), {ScriptedHttpServer::Ok("3")});
    const ReleaseCheck check = CheckRelease();
    EXPECT_TRUE(check.newer);
    EXPECT_NE(&TheHttpBackend(), &TheCurlHttpBackend()) << "not the plugin's own copy";
}

// Without its plugin the update service fails as a request does, with a message that names what
// is missing; nothing else of the program depends on it.
TEST_F(HttpPluginTest, AMissingPluginFailsTheRequestWithAClearMessage) {
    const QString missing = QStringLiteral("/nonexistent/zorvant_http.so");
    SetHttpPluginPath(missing);
    QString blocking;
    try {
        CheckRelease();
    } catch (const AppError& e) {
        blocking = e.message();
    }
    EXPECT_TRUE(blocking.startsWith(QStringLiteral("The update service cannot reach its server")))
        << blocking.toStdString();
    EXPECT_TRUE(blocking.contains(missing)) << blocking.toStdString();

    std::optional<HttpAnswer> answer;
    QEventLoop loop;
    const HttpRequest request(UpdateAddress(kNoNewReleasePagePath), 100, Redirects::Followed,
                              [&](const HttpAnswer& a) {
                                  answer = a;
                                  loop.quit();
                              });
    EXPECT_FALSE(answer) << "answered before the event loop";
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->failure, blocking);
    EXPECT_TRUE(answer->body.data.isEmpty());

    bool downloadFailed = false;
    try {
        (void)HttpDownload(UpdateAddress(kPackagePath), QStringLiteral("/nonexistent/Zorvant.zip"),
                           kPackageSizeLimit, {});
    } catch (const AppError& e) {
        downloadFailed = e.message() == blocking;
    }
    EXPECT_TRUE(downloadFailed);
}

}  // namespace
}  // namespace zorvant
