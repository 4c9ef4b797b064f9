// What a page pulls in, against a scripted server on 127.0.0.1: only from the page's own server,
// one request at a time, and all of it within the page's budget, whatever the server sends.

#include "core/update/page_resources.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <map>
#include <vector>

#include "core/update/http_client.h"
#include "core/update/page_bounds.h"
#include "core/update/scripted_http_server.h"
#include "support/core_application.h"
#include "support/qt_printers.h"

namespace zorvant {
namespace {

using namespace std::chrono_literals;
using Answer = ScriptedHttpServer::Answer;
using Outcome = PageResources::Outcome;

class PageResourcesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureCoreApplication(); }
    void TearDown() override { SetRequestTimeLimit(15s); }

    QUrl at(const QByteArray& path) const { return QUrl(server_.address() + path); }

    // Asks for each path in turn and serves until every answer is in, in the order asked.
    std::vector<PageResources::Resource> fetchAll(PageResources& resources,
                                                  const QList<QUrl>& urls) {
        std::vector<PageResources::Resource> got(urls.size());
        int pending = urls.size();
        QEventLoop loop;
        for (qsizetype i = 0; i < urls.size(); ++i) {
            resources.fetch(urls[i], [&, i](const PageResources::Resource& resource) {
                got[i] = resource;
                if (--pending == 0) loop.quit();
            });
        }
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        if (pending > 0) loop.exec();
        EXPECT_EQ(pending, 0);
        return got;
    }

    static void serveFor(std::chrono::milliseconds time) {
        QEventLoop loop;
        QTimer::singleShot(time, &loop, &QEventLoop::quit);
        loop.exec();
    }

    ScriptedHttpServer server_;
    const QUrl page_ = at("/programlar/guncelleme/zorvant.html");
};

// One request at a time: the second is asked only once the first has been answered in full,
// however slowly.
TEST_F(PageResourcesTest, FetchesOneAtATimeInTheOrderAsked) {
    Answer slow{{"HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n", "PN", "G1"}, 300};
    server_.script("/programlar/guncelleme/a.png", {slow});
    server_.script("/programlar/guncelleme/b.png", {ScriptedHttpServer::Ok("PNG2")});
    server_.script("/c.css", {ScriptedHttpServer::Ok("p {}")});
    PageResources resources(page_);
    QTimer::singleShot(200, [&] { EXPECT_EQ(server_.requests().size(), 1); });
    const auto got = fetchAll(resources, {at("/programlar/guncelleme/a.png"),
                                          at("/programlar/guncelleme/b.png"), at("/c.css")});
    EXPECT_EQ(got[0].outcome, Outcome::Fetched);
    EXPECT_EQ(got[0].data, "PNG1");
    EXPECT_EQ(got[1].data, "PNG2");
    EXPECT_EQ(got[2].data, "p {}");
    EXPECT_EQ(server_.requests().size(), 3);
}

// Nothing is asked of another server, another port or by another scheme; a failed resource fails
// alone, and a redirect is not followed, even to the page's own server.
TEST_F(PageResourcesTest, OnlyThePagesServerIsAskedAndFailuresStayAlone) {
    ScriptedHttpServer other;
    other.script("/x.png", {ScriptedHttpServer::Ok("other")});
    server_.script("/moved.png",
                   {ScriptedHttpServer::Respond("HTTP/1.1 302 Found", {}, "Location: /x.png\r\n")});
    server_.script("/x.png", {ScriptedHttpServer::Ok("here")});
    PageResources resources(page_);
    const QUrl https = QUrl(QStringLiteral("https://127.0.0.1:%1/x.png").arg(server_.port()));
    const auto got =
        fetchAll(resources, {other.address() + "/x.png", https, QUrl("file:///etc/passwd"),
                             at("/missing.png"), at("/moved.png"), at("/x.png")});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(got[i].outcome, Outcome::Failed) << i;
    EXPECT_EQ(got[5].outcome, Outcome::Fetched);
    EXPECT_EQ(got[5].data, "here");
    EXPECT_TRUE(other.requests().isEmpty());
    EXPECT_EQ(server_.requests().size(), 3);
    EXPECT_TRUE(resources.onPageServer(QUrl(server_.address() + "/any")));
    EXPECT_FALSE(resources.onPageServer(QUrl(other.address() + "/any")));
}

// Past the budget's count of requests the page is given up: that request, every later one and
// those still waiting, which the server never hears.
TEST_F(PageResourcesTest, TheRequestPastTheCountGivesThePageUp) {
    server_.script("/r.png", {ScriptedHttpServer::Ok("p")});
    PageResources resources(page_);
    int exceeded = 0;
    QObject::connect(&resources, &PageResources::budgetExceeded, [&] { ++exceeded; });
    for (int i = 0; i < kPageResourceCountLimit; ++i) {
        ASSERT_EQ(fetchAll(resources, {at("/r.png")})[0].outcome, Outcome::Fetched) << i;
    }
    EXPECT_FALSE(resources.overBudget());
    for (const auto& resource : fetchAll(resources, QList<QUrl>(3, at("/r.png")))) {
        EXPECT_EQ(resource.outcome, Outcome::OverBudget);
    }
    serveFor(50ms);
    EXPECT_EQ(exceeded, 1);
    EXPECT_TRUE(resources.overBudget());
    EXPECT_EQ(server_.requestsFor("/r.png"), kPageResourceCountLimit);

    // A page naming more at once than the budget allows: one request at most is begun.
    PageResources thousand(page_);
    for (const auto& resource : fetchAll(thousand, QList<QUrl>(1000, at("/t.png")))) {
        EXPECT_EQ(resource.outcome, Outcome::OverBudget);
    }
    EXPECT_LE(server_.requestsFor("/t.png"), 1);
}

// The bytes of all of them together are bounded, whatever each answer claims of its length: the
// one that would pass the budget is cut there, its connection closed, and the page given up.
TEST_F(PageResourcesTest, TheBytesOfAllTogetherAreBounded) {
    const QByteArray three(3 << 20, 'x');
    Answer announced{{"HTTP/1.1 200 OK\r\nContent-Length: 3145728\r\n\r\n"}, 1};
    for (int i = 0; i < 6; ++i) announced.pieces << QByteArray(1 << 19, 'x');
    struct Case {
        const char* what;
        Answer third;
    };
    const std::vector<Case> cases = {
        {"announced", announced},
        {"without end", ScriptedHttpServer::Endless({}, QByteArray(65536, 'x'))},
        {"a chunk beyond the budget",
         ScriptedHttpServer::EndlessAfter(
             "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n7fffffffffffffff\r\n",
             QByteArray(65536, 'x'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server_.script("/big.png", {ScriptedHttpServer::Ok(three)});
        server_.script("/third.png", {c.third});
        PageResources resources(page_);
        const auto got =
            fetchAll(resources, {at("/big.png"), at("/big.png"), at("/third.png"), at("/big.png")});
        EXPECT_EQ(got[0].outcome, Outcome::Fetched);
        EXPECT_EQ(got[1].outcome, Outcome::Fetched);
        EXPECT_EQ(got[2].outcome, Outcome::OverBudget);
        EXPECT_EQ(got[3].outcome, Outcome::OverBudget);
        EXPECT_TRUE(server_.awaitAbandoned("/third.png"));
        EXPECT_EQ(server_.requestsFor("/big.png"), 2 * (&c - cases.data() + 1));
    }
}

// The resources' time runs from the page: one asked for too late is not fetched, and one on its
// way then ends there.
TEST_F(PageResourcesTest, ResourcesAskedForTooLateAreNotFetched) {
    SetRequestTimeLimit(150ms);
    server_.script("/held.png",
                   {Answer{{"HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\nPN"}, 0, true}});
    server_.script("/late.png", {ScriptedHttpServer::Ok("late")});
    PageResources resources(page_);
    QElapsedTimer clock;
    clock.start();
    // Held at its own time bound; the next one is asked as the page's time runs out.
    auto got = fetchAll(resources, {at("/held.png")});
    EXPECT_EQ(got[0].outcome, Outcome::Failed);
    serveFor(PageResourceTimeLimit() - std::chrono::milliseconds(clock.elapsed()) + 50ms);
    got = fetchAll(resources, {at("/late.png")});
    EXPECT_EQ(got[0].outcome, Outcome::Failed);
    EXPECT_EQ(server_.requestsFor("/late.png"), 0);
    EXPECT_FALSE(resources.overBudget());
}

// Gone with its page: the request on its way ends, and nothing is reported after.
TEST_F(PageResourcesTest, DestroyedItEndsItsRequestAndReportsNothing) {
    server_.script("/slow.png", {ScriptedHttpServer::Endless({}, "x", 50)});
    bool reported = false;
    {
        PageResources resources(page_);
        for (int i = 0; i < 3; ++i) {
            resources.fetch(at("/slow.png"), [&](const auto&) { reported = true; });
        }
        serveFor(200ms);
    }
    EXPECT_TRUE(server_.awaitAbandoned("/slow.png"));
    serveFor(100ms);
    EXPECT_FALSE(reported);
    EXPECT_EQ(server_.requestsFor("/slow.png"), 1);
}

}  // namespace
}  // namespace zorvant
