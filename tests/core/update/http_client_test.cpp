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
#include "core/update/http_plugin/curl_transfer.h"
#include "core/update/release_number.h"
#include "core/update/scripted_http_server.h"
#include "core/update/update_server.h"
#include "support/core_application.h"
#include "support/qt_printers.h"

namespace zorvant {
namespace {

using namespace std::chrono_literals;
using Answer = ScriptedHttpServer::Answer;

const QByteArray kReleaseFile = kReleaseFilePath.toLatin1();
const QByteArray kPackage = kPackagePath.toLatin1();
// More than a client stopping at a bound lets a server hand over, with what the connection
// holds meanwhile; far less than one that reads on.
constexpr qint64 kManyMegabytes = 32 << 20;

class HttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureCoreApplication(); }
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
        {"a reason phrase right after the code",
         ScriptedHttpServer::Respond("HTTP/1.1 503" + QByteArray(300, '\xff')),
         "HTTP/1.1 503 " + QString(60, QChar(0xff)) + u'…'},
        {"the version as the server wrote it",
         ScriptedHttpServer::Respond("HTTP/1.0 404 Not Found"), "HTTP/1.0 404 Not Found"},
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

    // A server that closes at once, after the request.
    SetUpdateServerAddress(server_.address());
    EXPECT_EQ(ReleaseFileFailure(server_, {{{""}}}), QStringLiteral("Empty reply from server"));
}

// However the server holds the request up, it ends at the time bound, and so does its
// connection: nothing of it stays open, or keeps growing, after the failure.
TEST_F(HttpClientTest, TheTimeBoundEndsTheRequestAndItsConnection) {
    struct Case {
        const char* name;
        Answer answer;
    };
    const std::vector<Case> table{
        {"a server that never answers", Answer{}},
        {"a status line without end, trickled",
         ScriptedHttpServer::EndlessAfter("HTTP/1.1 200 ", "x", 20)},
        {"a header line without end, trickled",
         ScriptedHttpServer::EndlessAfter("HTTP/1.1 200 OK\r\nX-Fill: ", "x", 20)},
        {"headers without end, trickled",
         ScriptedHttpServer::EndlessAfter("HTTP/1.1 200 OK\r\n", "X-Fill: x\r\n", 20)},
        {"a body that stops short of its length",
         {{"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\n3"}, 0, true}},
    };
    SetRequestTimeLimit(300ms);
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReleaseFileFailure(server_, {c.answer}),
                  QStringLiteral("Socket Error # 110\nConnection timed out"));
        EXPECT_TRUE(server_.awaitAbandoned(kReleaseFile));
    }
}

// What does not make a whole answer is a failure, never a body: the release check then says so
// rather than reading what came as a number.
TEST_F(HttpClientTest, ABrokenAnswerIsAFailure) {
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    struct Case {
        const char* name;
        QByteArray answer;
        QString failure;
    };
    const std::vector<Case> table{
        {"a body shorter than its length", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n3",
         "transfer closed with 99 bytes remaining to read"},
        {"a chunk size that is no number", chunked + "ZZZZ\r\n3\r\n0\r\n\r\n",
         "Illegal or missing hexadecimal sequence in chunked-encoding"},
        {"a chunk size beyond 64 bits", chunked + "ffffffffffffffff\r\n3\r\n0\r\n\r\n",
         "Illegal or missing hexadecimal sequence in chunked-encoding"},
        {"a chunk shorter than its size", chunked + "a\r\n3",
         "transfer closed with outstanding read data remaining"},
        {"chunks without the last one", chunked + "1\r\n3\r\n",
         "transfer closed with outstanding read data remaining"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReleaseFileFailure(server_, {{{c.answer}}}), c.failure);
    }
}

// A status line, a header line, or a head without end is refused once it passes its bound, long
// before the time bound; the connection goes with it.
TEST_F(HttpClientTest, AHeadBeyondItsBoundFailsAtOnce) {
    struct Case {
        const char* name;
        Answer answer;
        QString failure;
    };
    const QString headTooLarge =
        QStringLiteral("The server's answer has a head of more than 100 KiB");
    const std::vector<Case> table{
        {"a status line without end",
         ScriptedHttpServer::EndlessAfter("HTTP/1.1 200 ", QByteArray(4096, 'x')), headTooLarge},
        {"a header line without end",
         ScriptedHttpServer::EndlessAfter("HTTP/1.1 200 OK\r\nX-Fill: ", QByteArray(4096, 'x')),
         headTooLarge},
        {"headers without end",
         ScriptedHttpServer::EndlessAfter("HTTP/1.1 200 OK\r\n", "X-Fill: x\r\n"), headTooLarge},
        {"interim answers without end",
         ScriptedHttpServer::EndlessAfter({}, "HTTP/1.1 100 Continue\r\n\r\n"), headTooLarge},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReleaseFileFailure(server_, {c.answer}), c.failure);
        EXPECT_TRUE(server_.awaitAbandoned(kReleaseFile));
        EXPECT_LT(server_.lastDelivery(kReleaseFile).bytesSent, kManyMegabytes);
    }
}

// A quit of the program while a request waits (a quit signal at logout) ends the wait at once,
// and the request's connection with it.
TEST_F(HttpClientTest, AQuitEndsAWaitingRequestAndItsConnection) {
    SetRequestTimeLimit(60s);
    server_.script(kReleaseFile, {Answer{}});
    QString failure;
    QTimer::singleShot(0, [&] { failure = FailureOf([] { FetchServerReleaseNumber(); }); });
    QTimer::singleShot(200, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    EXPECT_EQ(failure, QStringLiteral("Operation canceled"));
    EXPECT_TRUE(server_.awaitAbandoned(kReleaseFile));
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

// The bound is kept by what arrives, whatever the answer says of its size: a length of a
// gigabyte, a chunk of 2^63 bytes or chunks without end, a compressed body that unpacks to
// 16 MiB. The connection is closed at the bound.
TEST_F(HttpClientTest, TheReleaseFilesBoundHoldsWhateverTheFramingSays) {
    const QByteArray digits(65536, '3');
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // zlib's stream, as qCompress makes it after its four bytes of length.
    const QByteArray deflated = qCompress(QByteArray(16 << 20, '3'), 9).sliced(4);
    struct Case {
        const char* name;
        Answer answer;
    };
    const std::vector<Case> table{
        {"a length of 1 GB", ScriptedHttpServer::EndlessAfter(
                                 "HTTP/1.1 200 OK\r\nContent-Length: 1073741824\r\n\r\n", digits)},
        {"one chunk of 7fffffffffffffff bytes",
         ScriptedHttpServer::EndlessAfter(chunked + "7fffffffffffffff\r\n", digits)},
        {"chunks without end",
         ScriptedHttpServer::EndlessAfter(chunked, "400\r\n" + digits.first(1024) + "\r\n")},
        {"16 MiB deflated",
         ScriptedHttpServer::Respond("HTTP/1.1 200 OK", deflated, "Content-Encoding: deflate\r\n")},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReleaseFileFailure(server_, {c.answer}),
                  QStringLiteral("'%1…' is not a valid integer value").arg(QString(60, u'3')));
        if (c.answer.endless) {
            EXPECT_TRUE(server_.awaitAbandoned(kReleaseFile));
            EXPECT_LT(server_.lastDelivery(kReleaseFile).bytesSent, kManyMegabytes);
        }
    }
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
        {"a chunk of 7fffffffffffffff bytes is cut at the bound",
         ScriptedHttpServer::EndlessAfter(
             "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n7fffffffffffffff\r\n",
             QByteArray(4096, 'x')),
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

// Redirects are followed as a browser would, within bounds: at most 10 of them, only to HTTP
// and HTTPS, and none of a redirect's body is read.
TEST_F(HttpClientTest, RedirectsAreFollowedWithinTheirBounds) {
    const auto redirect = [](const QByteArray& location) {
        return ScriptedHttpServer::Respond("HTTP/1.1 302 Found", {},
                                           "Location: " + location + "\r\n");
    };
    server_.script("/loop", {redirect("/loop")});
    server_.script("/ftp", {redirect("ftp://127.0.0.1/Zorvant.zip")});
    server_.script("/file", {redirect("file:///etc/passwd")});
    server_.script("/endless",
                   {ScriptedHttpServer::EndlessAfter(
                       "HTTP/1.1 302 Found\r\nLocation: /target\r\n\r\n", QByteArray(4096, 'x'))});
    server_.script("/target", {ScriptedHttpServer::Ok("<p>here</p>")});
    struct Case {
        const char* path;
        QString failure;
        QByteArray body;
    };
    const std::vector<Case> table{
        {"/loop", "Redirect refused: more than 10 redirects", {}},
        {"/ftp", "Redirect refused: only to HTTP or HTTPS", {}},
        {"/file", "Redirect refused: only to HTTP or HTTPS", {}},
        {"/endless", {}, "<p>here</p>"},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.path);
        std::optional<HttpAnswer> answer;
        QEventLoop loop;
        const HttpRequest request(UpdateAddress(QString::fromLatin1(c.path)), 100,
                                  Redirects::Followed, [&](const HttpAnswer& a) {
                                      answer = a;
                                      loop.quit();
                                  });
        loop.exec();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->failure, c.failure);
        EXPECT_EQ(answer->body.data, c.body);
    }
    EXPECT_EQ(server_.requestsFor("/loop"), 11);
    EXPECT_TRUE(server_.awaitAbandoned("/endless"));
}

// The rules themselves, HTTPS among them (which the scripted server does not speak).
TEST(RedirectRefusal, NoOtherSchemeNoWayBackFromHttpsAndTenAtMost) {
    const QUrl http(QStringLiteral("http://velmora.example/a"));
    const QUrl https(QStringLiteral("https://velmora.example/a"));
    const QString otherScheme = QStringLiteral("Redirect refused: only to HTTP or HTTPS");
    struct Case {
        QUrl from;
        QUrl to;
        int redirect;
        QString refusal;
    };
    const std::vector<Case> table{
        {http, http, 1, {}},
        {http, https, 1, {}},
        {https, https, 10, {}},
        {https, http, 1, "Redirect refused: from HTTPS to plain HTTP"},
        {http, http, 11, "Redirect refused: more than 10 redirects"},
        {http, QUrl(QStringLiteral("ftp://velmora.example/Zorvant.zip")), 1, otherScheme},
        {http, QUrl(QStringLiteral("file:///etc/passwd")), 1, otherScheme},
        {http, QUrl(QStringLiteral("velmora.example/a")), 1, otherScheme},
    };
    for (const Case& c : table) {
        EXPECT_EQ(RedirectRefusal(c.from, c.to, c.redirect), c.refusal)
            << c.from.toString().toStdString() << " -> " << c.to.toString().toStdString() << " #"
            << c.redirect;
    }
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
    std::vector<std::pair<qint64, qint64>> download(qint64 sizeLimit = kPackageSizeLimit) {
        std::vector<std::pair<qint64, qint64>> reports;
        (void)HttpDownload(package(), target(), sizeLimit, [&](qint64 received, qint64 total) {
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
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    const QByteArray piece = "PK" + QByteArray(65534, 'z');
    // Small enough to pass quickly; the package's own is the same rule.
    constexpr qint64 kBound = 1 << 20;
    struct Case {
        const char* name;
        Answer answer;
    };
    const std::vector<Case> table{
        {"404", ScriptedHttpServer::Respond("HTTP/1.1 404 Not Found", "yok")},
        // The status first: none of the body is written, nor read on.
        {"404 with a body without end",
         ScriptedHttpServer::EndlessAfter("HTTP/1.1 404 Not Found\r\n\r\n", piece)},
        {"a body shorter than its length",
         {{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nPK12"}}},
        {"a chunk size that is no number", {{chunked + "ZZZZ\r\nPK\r\n0\r\n\r\n"}}},
        {"a chunk size beyond 64 bits", {{chunked + "ffffffffffffffff\r\nPK\r\n0\r\n\r\n"}}},
        {"chunks without the last one", {{chunked + "2\r\nPK\r\n"}}},
        {"a body without length beyond the bound",
         ScriptedHttpServer::EndlessAfter("HTTP/1.1 200 OK\r\n\r\n", piece)},
        {"a chunk of 7fffffffffffffff bytes beyond the bound",
         ScriptedHttpServer::EndlessAfter(chunked + "7fffffffffffffff\r\n", piece)},
        {"a length beyond the bound",
         ScriptedHttpServer::EndlessAfter("HTTP/1.1 200 OK\r\nContent-Length: 1048577\r\n\r\n",
                                          piece)},
        {"a status line without end, trickled",
         ScriptedHttpServer::EndlessAfter("HTTP/1.1 200 ", "x", 20)},
    };
    SetRequestTimeLimit(300ms);
    for (const Case& c : table) {
        SCOPED_TRACE(c.name);
        server_.script(kPackage, {c.answer});
        EXPECT_EQ(FailureOf([&] { download(kBound); }), failure);
        EXPECT_EQ(Contents(target()), "earlier");
        EXPECT_EQ(Names(), QStringList{"Zorvant.zip"});
        if (c.answer.endless) {
            EXPECT_TRUE(server_.awaitAbandoned(kPackage));
            EXPECT_LT(server_.lastDelivery(kPackage).bytesSent, kManyMegabytes);
        }
    }
    // Exactly the bound is a whole package.
    server_.script(kPackage, {ScriptedHttpServer::Ok(QByteArray(kBound, 'z'))});
    download(kBound);
    EXPECT_EQ(Contents(target()), QByteArray(kBound, 'z'));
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

// A quit of the program meanwhile (a quit signal at logout) drops the download as a cancellation
// does: nothing is left, no failure is reported, and the connection is closed.
TEST_F(DownloadTest, AQuitDropsTheDownloadAsACancellation) {
    server_.script(kPackage, {ScriptedHttpServer::Endless("Content-Length: 100000\r\n", "P", 50)});
    std::optional<DownloadOutcome> outcome;
    QTimer::singleShot(0,
                       [&] { outcome = HttpDownload(package(), target(), kPackageSizeLimit, {}); });
    QTimer::singleShot(300, [] { QCoreApplication::quit(); });
    QCoreApplication::exec();
    EXPECT_EQ(outcome, DownloadOutcome::Cancelled);
    EXPECT_EQ(Names(), QStringList());
    EXPECT_TRUE(server_.awaitAbandoned(kPackage));
}

TEST_F(DownloadTest, ACancelledDownloadEndsAndLeavesNothing) {
    // One byte now and then, never the end: only a cancellation ends it.
    server_.script(kPackage, {ScriptedHttpServer::Endless("Content-Length: 100000\r\n", "P", 200)});
    DownloadCancellation cancellation;
    QTimer::singleShot(300, &cancellation, &DownloadCancellation::cancel);
    EXPECT_EQ(HttpDownload(package(), target(), kPackageSizeLimit, {}, &cancellation),
              DownloadOutcome::Cancelled);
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
