// The update service's HTTP requests against a scripted server on 127.0.0.1: what each kind of
// answer gives, network failures, the bounded wait, and the download into its file.

#include "core/update/http_client.h"

#include <gtest/gtest.h>
#include <netdb.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkProxyFactory>
#include <QTemporaryDir>
#include <cerrno>
#include <utility>
#include <vector>

#include "core/errors/app_error.h"
#include "core/update/release_number.h"
#include "core/update/scripted_http_server.h"
#include "core/update/update_server.h"

namespace zorvant {
namespace {

using namespace std::chrono_literals;
using Answer = ScriptedHttpServer::Answer;

const QByteArray kReleaseFile = "/programlar/guncelleme/zorvantsurum.txt";
const QByteArray kPackage = "/programlar/Zorvant.zip";

class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QCoreApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "http_client_test";
            static char* argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
    }
    void SetUp() override { SetUpdateServerAddress(server_.address()); }
    void TearDown() override { SetRequestTimeLimit(15s); }

    // The message of the error the call throws; empty when it throws none.
    template <typename Call>
    static QString FailureOf(Call call) {
        try {
            call();
        } catch (const AppError& e) {
            return e.message();
        }
        return {};
    }

    ScriptedHttpServer server_;
};

QString ReleaseFileFailure(ScriptedHttpServer& server, QList<Answer> answers) {
    server.script(kReleaseFile, std::move(answers));
    try {
        FetchServerReleaseNumber();
    } catch (const AppError& e) {
        return e.message();
    }
    return {};
}

TEST_F(HttpClientTest, OnlyA2xxAnswerGivesItsBody) {
    struct Case {
        const char* name;
        Answer answer;
        QString failure;  // empty: the body is the release number 3
    };
    const std::vector<Case> table{
        {"200", ScriptedHttpServer::Ok("3"), {}},
        {"100 Continue before 200",
         {{"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n3"}},
         {}},
        {"203", ScriptedHttpServer::Respond("HTTP/1.1 203 Non-Authoritative Information", "3"), {}},
        {"204: an empty body",
         {{"HTTP/1.1 204 No Content\r\n\r\n"}},
         "'' is not a valid integer value"},
        {"301 is not followed",
         ScriptedHttpServer::Respond("HTTP/1.1 301 Moved Permanently", "3",
                                     "Location: /elsewhere\r\n"),
         "HTTP/1.1 301 Moved Permanently"},
        {"404", ScriptedHttpServer::Respond("HTTP/1.1 404 Not Found", "<html>yok</html>"),
         "HTTP/1.1 404 Not Found"},
        {"500", ScriptedHttpServer::Respond("HTTP/1.1 500 Internal Server Error"),
         "HTTP/1.1 500 Internal Server Error"},
        {"a line break after the number", ScriptedHttpServer::Ok("3\n"),
         "'3\n' is not a valid integer value"},
        {"bytes read one to one",
         ScriptedHttpServer::Ok("\xEF\xBB\xBF"
                                "3"),
         QString::fromLatin1("'\xEF\xBB\xBF"
                             "3' is not a valid integer value")},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        server_.script(kReleaseFile, {c.answer});
        const QString failure = FailureOf([&] { EXPECT_EQ(FetchServerReleaseNumber(), 3); });
        EXPECT_EQ(failure, c.failure);
    }
    EXPECT_EQ(server_.requestsFor("/elsewhere"), 0);
}

TEST_F(HttpClientTest, AsksOverHttp11StraightToTheServer) {
    // A proxy the environment names, which Qt would take from the system's settings.
    ScriptedHttpServer proxy;
    qputenv("http_proxy", proxy.address().toUtf8());
    QNetworkProxyFactory::setUseSystemConfiguration(true);
    server_.script(kReleaseFile, {ScriptedHttpServer::Ok("2")});
    EXPECT_EQ(FetchServerReleaseNumber(), 2);
    QNetworkProxyFactory::setUseSystemConfiguration(false);
    qunsetenv("http_proxy");

    EXPECT_TRUE(proxy.requests().isEmpty());
    ASSERT_EQ(server_.requests().size(), 1);
    const QByteArray head = server_.requests().front();
    EXPECT_TRUE(head.startsWith("GET " + kReleaseFile + " HTTP/1.1\r\n")) << head.toStdString();
    EXPECT_TRUE(head.contains("\r\nHost: 127.0.0.1:" + QByteArray::number(server_.port())))
        << head.toStdString();
}

TEST_F(HttpClientTest, NetworkFailuresInTheSystemsWords) {
    // A port nobody listens on any more.
    quint16 closedPort = 0;
    {
        QTcpServer gone;
        ASSERT_TRUE(gone.listen(QHostAddress::LocalHost));
        closedPort = gone.serverPort();
    }
    SetUpdateServerAddress(QStringLiteral("http://127.0.0.1:%1").arg(closedPort));
    EXPECT_EQ(FailureOf([] { FetchServerReleaseNumber(); }),
              QStringLiteral("Socket Error # 111\nConnection refused"));

    // A server that takes the request and never answers: the wait ends at the bound.
    SetUpdateServerAddress(server_.address());
    SetRequestTimeLimit(300ms);
    EXPECT_EQ(ReleaseFileFailure(server_, {Answer{}}),
              QStringLiteral("Socket Error # 110\nConnection timed out"));
    // The bound holds for a server that answers only in part, too.
    const QByteArray partAnswer = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n3";
    EXPECT_EQ(ReleaseFileFailure(server_, {{{partAnswer}, 0, true}}),
              QStringLiteral("Socket Error # 110\nConnection timed out"));
    // A body cut short by the server is no body, and no time-out either.
    SetRequestTimeLimit(15s);
    EXPECT_EQ(ReleaseFileFailure(server_, {{{partAnswer}}}), QStringLiteral("Connection closed"));
}

TEST_F(HttpClientTest, ResolverFailuresCarryTheResolversCodeAndText) {
    EXPECT_EQ(SocketErrorMessage(EAI_NONAME, true),
              QStringLiteral("Socket Error # -2\nName or service not known"));
    EXPECT_EQ(SocketErrorMessage(EAI_AGAIN, true),
              QStringLiteral("Socket Error # -3\nTemporary failure in name resolution"));
}

class DownloadTest : public HttpClientTest {
protected:
    QString target() const { return folder_.filePath(QStringLiteral("Zorvant.zip")); }
    QUrl package() const { return UpdateAddress(u"/programlar/Zorvant.zip"); }
    static QByteArray Contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    // Every name in the folder: a failed download leaves nothing of its own behind.
    QStringList Names() const {
        return QDir(folder_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }
    std::vector<std::pair<qint64, qint64>> download() {
        std::vector<std::pair<qint64, qint64>> reports;
        HttpDownload(package(), target(),
                     [&](qint64 received, qint64 total) { reports.emplace_back(received, total); });
        return reports;
    }

    QTemporaryDir folder_;
};

TEST_F(DownloadTest, ReportsProgressAndLandsWhole) {
    const QByteArray body(30000, 'z');
    server_.script(kPackage,
                   {{{"HTTP/1.1 200 OK\r\nContent-Length: 30000\r\n\r\n" + body.left(10000),
                      body.mid(10000, 10000), body.mid(20000)},
                     100}});
    const auto reports = download();
    EXPECT_EQ(Contents(target()), body);
    ASSERT_GE(reports.size(), 3u);
    EXPECT_EQ(reports.back(), std::make_pair(qint64(30000), qint64(30000)));
    for (std::size_t i = 1; i < reports.size(); ++i) {
        EXPECT_LE(reports[i - 1].first, reports[i].first);
        EXPECT_EQ(reports[i].second, 30000);
    }
    EXPECT_EQ(Names(), QStringList{"Zorvant.zip"});
}

TEST_F(DownloadTest, AnUnknownSizeIsReportedAsZero) {
    server_.script(kPackage, {{{"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nPK", "rest"}, 100}});
    auto reports = download();
    EXPECT_EQ(Contents(target()), "PKrest");
    // The size is known once the data has ended.
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports.back(), std::make_pair(qint64(6), qint64(6)));
    reports.pop_back();
    for (const auto& [received, total] : reports) EXPECT_EQ(total, 0) << received;
}

TEST_F(DownloadTest, AFailureLeavesTheEarlierFileAndNothingElse) {
    {
        QFile earlier(target());
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    const QString failure = QStringLiteral("Error downloading URL: %1").arg(package().toString());
    struct Case {
        const char* name;
        Answer answer;
    };
    const std::vector<Case> table{
        {"404", ScriptedHttpServer::Respond("HTTP/1.1 404 Not Found", "yok")},
        {"cut short", {{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nPK12"}}},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        server_.script(kPackage, {c.answer});
        EXPECT_EQ(FailureOf([&] { download(); }), failure);
        EXPECT_EQ(Contents(target()), "earlier");
        EXPECT_EQ(Names(), QStringList{"Zorvant.zip"});
    }
    SetUpdateServerAddress(QStringLiteral("http://127.0.0.1:1"));
    EXPECT_EQ(FailureOf([&] { download(); }),
              QStringLiteral("Error downloading URL: http://127.0.0.1:1/programlar/Zorvant.zip"));
}

TEST_F(DownloadTest, ALinkAtTheNameIsReplacedNotFollowed) {
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("victim"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("keep me");
    }
    ASSERT_TRUE(QFile::link(victim, target()));
    server_.script(kPackage, {ScriptedHttpServer::Ok("PK package")});
    download();
    EXPECT_FALSE(QFileInfo(target()).isSymLink());
    EXPECT_EQ(Contents(target()), "PK package");
    EXPECT_EQ(Contents(victim), "keep me");
}

}  // namespace
}  // namespace zorvant
