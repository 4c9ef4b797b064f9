// The update service's HTTP requests against a scripted server on 127.0.0.1: what each kind of
// answer gives, network failures, the bounded wait, and the download into its file.

#include "core/update/http_client.h"

#include <gtest/gtest.h>
#include <netdb.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <csignal>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QNetworkProxyFactory>
#include <QTemporaryDir>
#include <QTimer>
#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "core/errors/app_error.h"
#include "core/update/release_number.h"
#include "core/update/scripted_http_server.h"
#include "core/update/update_server.h"
#include "support/qt_printers.h"

namespace zorvant {
namespace {

using namespace std::chrono_literals;
using Answer = ScriptedHttpServer::Answer;

const QByteArray kReleaseFile = kReleaseFilePath.toLatin1();
const QByteArray kPackage = kPackagePath.toLatin1();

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
        // The server words the reason: a message box shows no more than 60 characters of it.
        {"a reason phrase of 20000 characters",
         ScriptedHttpServer::Respond("HTTP/1.1 404 " + QByteArray(20000, 'r')),
         "HTTP/1.1 404 " + QString(60, u'r') + u'…'},
        {"a reason phrase of 60 characters",
         ScriptedHttpServer::Respond("HTTP/1.1 404 " + QByteArray(60, 'r')),
         "HTTP/1.1 404 " + QString(60, u'r')},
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

// A release file a server can fill with anything: the number needs a dozen bytes, and the
// reading stops at 1 KiB. What the message quotes of a longer body stays readable.
TEST_F(HttpClientTest, TheReleaseFileIsReadUpTo1KiB) {
    const QByteArray page = "<!DOCTYPE html>\n<html><head><title>This domain is parked</title>" +
                            QByteArray(2000, ' ') + "</html>";
    const QByteArray megabyte(1 << 20, '3');
    QList<QByteArray> megabytePieces{"HTTP/1.1 200 OK\r\nContent-Length: 1048576\r\n\r\n"};
    for (int i = 0; i < 16; ++i) megabytePieces << megabyte.mid(i * 65536, 65536);
    struct Case {
        const char* name;
        Answer answer;
        QString failure;  // empty: the body is the release number 3
    };
    const std::vector<Case> table{
        {"exactly 1 KiB is read whole", ScriptedHttpServer::Ok(QByteArray(1023, ' ') + "3"), {}},
        {"one byte more is no number", ScriptedHttpServer::Ok(QByteArray(1024, ' ') + "3"),
         QString(60, u' ') + QStringLiteral("…")},
        {"a 2 KB web page", ScriptedHttpServer::Ok(page),
         QStringLiteral("<!DOCTYPE html>\n<html><head><title>This domain is parked</ti…")},
        {"1 MB of digits", {megabytePieces, 50}, QString(60, u'3') + QStringLiteral("…")},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        server_.script(kReleaseFile, {c.answer});
        const QString failure = FailureOf([&] { EXPECT_EQ(FetchServerReleaseNumber(), 3); });
        EXPECT_EQ(failure,
                  c.failure.isEmpty()
                      ? QString()
                      : QStringLiteral("'%1' is not a valid integer value").arg(c.failure));
    }
    // The megabyte was not read on after the first KiB: the connection was closed on the server.
    EXPECT_TRUE(server_.awaitAbandoned(kReleaseFile));
    EXPECT_LT(server_.lastDelivery(kReleaseFile).bytesSent, megabyte.size());
}

// A page and its pictures: fetched without waiting, within the same bounds of size and time.
TEST_F(HttpClientTest, ARequestWithoutWaitingIsBoundedToo) {
    const QByteArray page = kNoNewReleasePagePath.toLatin1();
    struct Case {
        const char* name;
        Answer answer;
        qint64 sizeLimit;
        QByteArray body;
        bool cut;
        QString failure;
    };
    const std::vector<Case> table{
        {"a whole page",
         ScriptedHttpServer::Ok("<p>Merhaba</p>"),
         100,
         "<p>Merhaba</p>",
         false,
         {}},
        {"an endless page is cut at the bound",
         ScriptedHttpServer::Endless("Content-Type: text/html\r\n", QByteArray(4096, 'x')),
         10000,
         QByteArray(10000, 'x'),
         true,
         {}},
        {"404",
         ScriptedHttpServer::Respond("HTTP/1.1 404 Not Found", "yok"),
         100,
         {},
         false,
         "HTTP/1.1 404 Not Found"},
        {"a trickle ends at the time limit",
         ScriptedHttpServer::Endless({}, "x", 100),
         100,
         {},
         false,
         "Socket Error # 110\nConnection timed out"},
    };
    SetRequestTimeLimit(500ms);
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        server_.script(page, {c.answer});
        std::optional<HttpAnswer> answer;
        QEventLoop loop;
        const HttpRequest request(UpdateAddress(kNoNewReleasePagePath), c.sizeLimit,
                                  Redirects::Followed, [&](const HttpAnswer& a) {
                                      answer = a;
                                      loop.quit();
                                  });
        loop.exec();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->body.data, c.body);
        EXPECT_EQ(answer->body.cut, c.cut);
        EXPECT_EQ(answer->failure, c.failure);
        // An endless answer is not read on: the client closes the connection.
        if (c.answer.endless) {
            EXPECT_TRUE(server_.awaitAbandoned(page));
        }
    }
}

TEST_F(HttpClientTest, ARequestFollowsRedirectsAndTellsWhereItLanded) {
    server_.script("/eski.html",
                   {ScriptedHttpServer::Respond("HTTP/1.1 302 Found", {},
                                                "Location: /programlar/yeni.html\r\n")});
    server_.script("/programlar/yeni.html", {ScriptedHttpServer::Ok("<p>yeni</p>")});
    std::optional<HttpAnswer> answer;
    QEventLoop loop;
    const HttpRequest request(UpdateAddress(u"/eski.html"), 100, Redirects::Followed,
                              [&](const HttpAnswer& a) {
                                  answer = a;
                                  loop.quit();
                              });
    loop.exec();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->failure, QString());
    EXPECT_EQ(answer->body.data, "<p>yeni</p>");
    // Relative addresses of the page lead from there.
    EXPECT_EQ(answer->url, UpdateAddress(u"/programlar/yeni.html"));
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
    QUrl package() const { return UpdateAddress(kPackagePath); }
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
        (void)HttpDownload(package(), target(), [&](qint64 received, qint64 total) {
            reports.emplace_back(received, total);
        });
        return reports;
    }

    QTemporaryDir folder_;
};

TEST_F(DownloadTest, ReportsProgressAndLandsWhole) {
    const QByteArray body(30000, 'z');
    // Qt reports progress at most every 100 ms: the pieces come farther apart.
    server_.script(kPackage,
                   {{{"HTTP/1.1 200 OK\r\nContent-Length: 30000\r\n\r\n" + body.left(10000),
                      body.mid(10000, 10000), body.mid(20000)},
                     250}});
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

TEST_F(DownloadTest, ACancelledDownloadEndsAndLeavesNothing) {
    // One byte now and then, never the end: only a cancellation ends it.
    server_.script(kPackage, {ScriptedHttpServer::Endless("Content-Length: 100000\r\n", "P", 200)});
    DownloadCancellation cancellation;
    QTimer::singleShot(300, &cancellation, &DownloadCancellation::cancel);
    EXPECT_EQ(HttpDownload(package(), target(), {}, &cancellation), DownloadOutcome::Cancelled);
    EXPECT_EQ(Names(), QStringList());
    EXPECT_TRUE(server_.awaitAbandoned(kPackage));
}

// A target folder on a file system that fills up: a small tmpfs where this process may mount
// one, otherwise a limit on the size of the files it writes. Either way a write fails as on a
// full disk.
class FullFolderDownloadTest : public DownloadTest {
protected:
    static constexpr int kRoom = 64 * 1024;

    void SetUp() override {
        DownloadTest::SetUp();
        mounted_ = mount("tmpfs", QFile::encodeName(folder_.path()).constData(), "tmpfs", 0,
                         "size=64k") == 0;
        if (!mounted_) {
            std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &fileSizeLimit_);
            const rlimit small{kRoom, fileSizeLimit_.rlim_max};
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        }
    }
    void TearDown() override {
        if (mounted_) {
            umount2(QFile::encodeName(folder_.path()).constData(), MNT_DETACH);
        } else {
            setrlimit(RLIMIT_FSIZE, &fileSizeLimit_);
            std::signal(SIGXFSZ, SIG_DFL);
        }
        DownloadTest::TearDown();
    }

    bool mounted_ = false;
    rlimit fileSizeLimit_{};
};

TEST_F(FullFolderDownloadTest, AFailedWriteEndsTheDownloadAtOnce) {
    // 8 MB in 128 pieces: far more than the folder holds.
    const QByteArray piece(65536, 'z');
    Answer answer{{"HTTP/1.1 200 OK\r\nContent-Length: 8388608\r\n\r\n"}, 10};
    for (int i = 0; i < 128; ++i) answer.pieces << piece;
    server_.script(kPackage, {answer});
    EXPECT_EQ(FailureOf([&] { download(); }),
              QStringLiteral("Error downloading URL: %1").arg(package().toString()));
    EXPECT_EQ(Names(), QStringList());
    // The download ended at the first failed write, long before the end of the package.
    EXPECT_TRUE(server_.awaitAbandoned(kPackage));
    EXPECT_LT(server_.lastDelivery(kPackage).bytesSent, 4 * 1024 * 1024);
}

}  // namespace
}  // namespace zorvant
