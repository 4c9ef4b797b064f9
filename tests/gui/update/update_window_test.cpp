// The release check and the update window on the offscreen platform, against a scripted HTTP
// server on 127.0.0.1: the quiet check and the menu command, the window's page, button, check
// box and caption, and the download with its progress, failure, cancellation and opening; what
// a broken or hostile server can send is bounded, the page's pictures too. The page is shown as
// rich text here (no window of another process can be held offscreen).

#include <QAccessible>
#include <QAction>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPointer>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <memory>

#include "core/i18n/localized_constants.h"
#include "core/settings/setting_keys.h"
#include "core/update/http_backend.h"
#include "core/update/http_client.h"
#include "core/update/page_bounds.h"
#include "core/update/scripted_http_server.h"
#include "core/update/update_server.h"
#include "gui/main_window/main_window_fixture.h"
#include "gui/shell/glass_button.h"
#include "gui/update/level_progress_bar.h"
#include "gui/update/page_view.h"
#include "gui/update/rich_text_page_view.h"
#include "gui/update/update_pictures.h"
#include "gui/update/update_window.h"

using namespace zorvant;
using namespace std::chrono_literals;
using Answer = ScriptedHttpServer::Answer;
Q_DECLARE_METATYPE(ScriptedHttpServer::Answer)

// The ways a user closes the update window.
enum class Closing { CloseButton, CloseBox, Escape };

namespace {

const QByteArray kReleaseFile = kReleaseFilePath.toLatin1();
const QByteArray kNewReleasePage = kNewReleasePagePath.toLatin1();
const QByteArray kNoNewReleasePage = kNoNewReleasePagePath.toLatin1();
const QByteArray kPackage = kPackagePath.toLatin1();

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A picture of one colour, as a server would send it; taller than a line of text.
constexpr QSize kPictureSize(24, 60);
QByteArray Picture(QColor colour) {
    QImage image(kPictureSize, QImage::Format_RGB32);
    image.fill(colour);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");
    return png.data();
}

// This process's threads and open files now.
int ThreadCount() {
    return QDir(QStringLiteral("/proc/self/task"))
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
        .size();
}
int OpenFileCount() {
    return QDir(QStringLiteral("/proc/self/fd"))
        .entryList(QDir::System | QDir::NoDotAndDotDot)
        .size();
}

void WriteFile(const QString& path, const QByteArray& text) {
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

}  // namespace

class UpdateWindowTest : public QObject, public MainWindowFixture {
    Q_OBJECT

private:
    // A main window over the given settings and the update window beside it, both asking the
    // scripted server.
    void createWindows(const QByteArray& storedSettings = {}) {
        createForm(storedSettings, WithUpdateWindow::Yes);
        SetUpdateServerAddress(server_->address());
    }
    // The main window's showing as the event loop runs it: a failure goes to the handler. The
    // quiet check waits for the window to be on screen, which it is by now.
    void showMainWindow() {
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        RunHandler(form_.get(), [this] { form_->whenShown(); });
    }
    QString pageText() const {
        if (update_->pageView() == nullptr) return {};
        auto* view = dynamic_cast<QTextBrowser*>(update_->pageView()->widget());
        return view != nullptr ? view->toPlainText() : QString();
    }
    // Everything in the folder, hidden names too.
    static QStringList Names(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    }
    void serveRelease(const QByteArray& number) {
        server_->script(kReleaseFile, {ScriptedHttpServer::Ok(number)});
        // In the page's own character set, Turkish Windows: "ü" is one byte, FC.
        server_->script(
            kNewReleasePage,
            {ScriptedHttpServer::Ok("<meta charset=\"windows-1254\"><p>Yeni s\xFCr\xFCm 3</p>")});
        server_->script(kNoNewReleasePage, {ScriptedHttpServer::Ok("<p>Güncelsiniz</p>")});
    }

    // The windows on screen, offering a newer release whose package the server answers so, into
    // `folder` (TMPDIR). Returns the file in which the zip handler notes what it opened, none yet.
    QString offerPackage(const QTemporaryDir& folder, const QList<Answer>& package) {
        qputenv("TMPDIR", folder.path().toUtf8());
        const QString opened = desktop_.filePath(QStringLiteral("open-zip.sh.opened"));
        QFile::remove(opened);
        createWindows();
        serveRelease("3");
        server_->script(kPackage, package);
        showMainWindow();
        return opened;
    }

    // The box of a failed download, as the handler shows it.
    QString downloadFailure() const {
        return QStringLiteral("Error downloading URL: %1%2.").arg(server_->address(), kPackagePath);
    }

    GlassButton* downloadButton() const {
        return PartOf<GlassButton>(update_.get(), "downloadButton");
    }
    GlassButton* closeButton() const { return PartOf<GlassButton>(update_.get(), "closeButton"); }
    LevelProgressBar* progressBar() const {
        return PartOf<LevelProgressBar>(update_.get(), "progressBar");
    }
    QCheckBox* checkAtStartBox() const { return PartOf<QCheckBox>(update_.get(), "checkAtStart"); }

    QTemporaryDir desktop_;
    std::unique_ptr<ScriptedHttpServer> server_;

private slots:
    void initTestCase() {
        SetPageHelperPath(QString());
        // The desktop's handler for zip files: a script that notes what it was asked to open.
        // GIO reads these folders once, at its first use, which comes later.
        const QString opener = desktop_.filePath(QStringLiteral("open-zip.sh"));
        WriteFile(opener, "#!/bin/sh\nprintf '%s' \"$1\" > \"$0.opened\"\n");
        QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        WriteFile(desktop_.filePath(QStringLiteral("applications/zip-test.desktop")),
                  "[Desktop Entry]\nType=Application\nName=Zip test\nExec=" + opener.toUtf8() +
                      " %f\nMimeType=application/zip;\n");
        // The web browser: it notes each address it is given, a line each.
        const QString browser = desktop_.filePath(QStringLiteral("browser.sh"));
        WriteFile(browser, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> \"$0.opened\"\n");
        QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        WriteFile(desktop_.filePath(QStringLiteral("applications/browser-test.desktop")),
                  "[Desktop Entry]\nType=Application\nName=Browser test\nExec=" + browser.toUtf8() +
                      " %u\nMimeType=x-scheme-handler/http;\n");
        WriteFile(desktop_.filePath(QStringLiteral("applications/mimeapps.list")),
                  "[Default Applications]\napplication/zip=zip-test.desktop\n"
                  "x-scheme-handler/http=browser-test.desktop\n");
        qputenv("XDG_DATA_HOME", desktop_.path().toUtf8());
        qputenv("XDG_DATA_DIRS", desktop_.path().toUtf8() + ":/usr/share");
    }
    void init() {
        setUpWindowTest();
        server_ = std::make_unique<ScriptedHttpServer>();
    }
    void cleanup() {
        tearDownWindowTest();
        LocalizedConstants::resetToDefaults();
        server_.reset();
        SetRequestTimeLimit(15s);
    }

    void quietCheckShowsTheWindowForANewerRelease() {
        createWindows();
        serveRelease("3");
        showMainWindow();
        QVERIFY(update_->isVisible());
        QVERIFY(update_->updateAvailable());
        QVERIFY(downloadButton()->isVisible());
        QVERIFY(!progressBar()->isVisible());
        QCOMPARE(update_->windowTitle(), QStringLiteral("Sürüm Kontrol"));
        QCOMPARE(checkAtStartBox()->text(), QStringLiteral("Güncellemeleri açılışta kontrol et"));
        QTRY_COMPARE(pageText(), QStringLiteral("Yeni sürüm 3"));
        QCOMPARE(server_->requestsFor(kNoNewReleasePage), 0);
        QVERIFY(messages_.empty());
    }

    void noNewerReleaseShowsNothingQuietlyAndTheOtherPageFromTheMenu() {
        createWindows();
        serveRelease("2");
        showMainWindow();
        QVERIFY(!update_->isVisible());
        item("releaseCheckItem")->trigger();
        QVERIFY(update_->isVisible());
        QVERIFY(!downloadButton()->isVisible());
        QTRY_COMPARE(pageText(), QStringLiteral("Güncelsiniz"));
        QCOMPARE(server_->requestsFor(kReleaseFile), 2);
        QVERIFY(messages_.empty());
    }

    void anEarlierFindingStaysForTheRun() {
        createWindows();
        serveRelease("3");
        showMainWindow();
        update_->close();
        serveRelease("2");
        item("releaseCheckItem")->trigger();
        QVERIFY(downloadButton()->isVisible());
        // (The first showing's page request went with its window, maybe before it was sent.)
        QTRY_COMPARE(pageText(), QStringLiteral("Yeni sürüm 3"));
        QCOMPARE(server_->requestsFor(kNoNewReleasePage), 0);
    }

    void theQuietCheckRunsOnlyWhenTheSettingSaysSo() {
        createWindows("Guncelle=FALSE\n");
        serveRelease("3");
        showMainWindow();
        QVERIFY(server_->requests().isEmpty());
        QVERIFY(!update_->isVisible());
    }

    void failuresReachTheApplicationHandler_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("message");  // as the handler shows it
        QTest::newRow("404") << ScriptedHttpServer::Respond("HTTP/1.1 404 Not Found")
                             << "HTTP/1.1 404 Not Found.";
        QTest::newRow("301 not followed")
            << ScriptedHttpServer::Respond("HTTP/1.1 301 Moved Permanently", {},
                                           "Location: " + kReleaseFile + "\r\n")
            << "HTTP/1.1 301 Moved Permanently.";
        QTest::newRow("204") << Answer{{"HTTP/1.1 204 No Content\r\n\r\n"}}
                             << "'' is not a valid integer value.";
        QTest::newRow("3 and a line break")
            << ScriptedHttpServer::Ok("3\r\n") << "'3\r\n' is not a valid integer value.";
        QTest::newRow("never answers") << Answer{} << "Socket Error # 110\nConnection timed out.";
        // A parked domain answers 200 with a web page: the box quotes its beginning.
        QTest::newRow("a 2 KB web page")
            << ScriptedHttpServer::Ok(
                   "<!DOCTYPE html>\n<html><head><title>Parked</title></head>"
                   "<body>" +
                   QByteArray(2000, '.') + "</body></html>")
            << QStringLiteral(
                   "'<!DOCTYPE html>\n<html><head><title>Parked</title></head><bod…' "
                   "is not a valid integer value.");
    }
    void failuresReachTheApplicationHandler() {
        QFETCH(Answer, answer);
        QFETCH(QString, message);
        createWindows("Guncelle=FALSE\n");
        SetRequestTimeLimit(300ms);
        server_->script(kReleaseFile, {answer});

        // The menu command: the check box is set from the setting before the request.
        item("releaseCheckItem")->trigger();
        QVERIFY(!checkAtStartBox()->isChecked());
        QVERIFY(!update_->isVisible());
        QCOMPARE(messages_.size(), std::size_t(1));
        QCOMPARE(messages_.front().text, message);
        QCOMPARE(messages_.front().caption, kApplicationTitle);
        QCOMPARE(messages_.front().flags, MB_ICONERROR | MB_SETFOREGROUND);

        // The quiet check: the same box, and the window stays hidden.
        WriteFile(settingsPath(), "Guncelle=TRUE\n");
        showMainWindow();
        QVERIFY(!update_->isVisible());
        QCOMPARE(messages_.size(), std::size_t(2));
        QCOMPARE(messages_.back().text, message);
        QVERIFY(!update_->updateAvailable());
    }

    // The network part of the update service is a plugin beside the program: without it, both
    // checks end in an error box that names the missing file, and the program goes on.
    void aMissingNetworkPluginIsReportedInABox() {
        createWindows("Guncelle=FALSE\n");
        serveRelease("3");
        const QString beside = HttpPluginPath();
        QVERIFY2(QFileInfo::exists(beside), qPrintable(beside));
        const QString missing = QDir(desktop_.path()).filePath(QStringLiteral("zorvant_http.so"));
        SetHttpPluginPath(missing);

        item("releaseCheckItem")->trigger();
        QVERIFY(!update_->isVisible());
        QCOMPARE(messages_.size(), std::size_t(1));
        const QString text = messages_.front().text;
        QVERIFY2(text.startsWith(QStringLiteral("The update service cannot reach its server")),
                 qPrintable(text));
        QVERIFY2(text.contains(missing), qPrintable(text));
        QCOMPARE(messages_.front().caption, kApplicationTitle);
        QCOMPARE(messages_.front().flags, MB_ICONERROR | MB_SETFOREGROUND);

        WriteFile(settingsPath(), "Guncelle=TRUE\n");
        showMainWindow();
        QVERIFY(!update_->isVisible());
        QCOMPARE(messages_.size(), std::size_t(2));
        QCOMPARE(messages_.back().text, text);
        QVERIFY(server_->requests().isEmpty());

        // With the plugin back the same window asks the server.
        SetHttpPluginPath(beside);
        item("releaseCheckItem")->trigger();
        QVERIFY(update_->isVisible());
        QCOMPARE(messages_.size(), std::size_t(2));
        QVERIFY(!server_->requests().isEmpty());
    }

    void aServerNobodyRunsIsReported() {
        createWindows();
        SetUpdateServerAddress(QStringLiteral("http://127.0.0.1:1"));
        showMainWindow();
        QCOMPARE(messages_.size(), std::size_t(1));
        QCOMPARE(messages_.front().text, QStringLiteral("Socket Error # 111\nConnection refused."));
    }

    void aBuildWithoutServerAsksNobody() {
        createWindows();
        SetUpdateServerAddress(QString());
        showMainWindow();
        QVERIFY(!update_->isVisible());
        item("releaseCheckItem")->trigger();
        QVERIFY(update_->isVisible());
        QVERIFY(!downloadButton()->isVisible());
        QCOMPARE(pageText(), QStringLiteral("Bu sürümde bir güncelleme sunucusu tanımlı değil."));
        QVERIFY(server_->requests().isEmpty());
        QVERIFY(messages_.empty());

        // In the language chosen meanwhile, at the next showing.
        update_->close();
        LocalizedConstants::setCurrentText("SunucuYok",
                                           QStringLiteral("This build has no update server."));
        item("releaseCheckItem")->trigger();
        LocalizedConstants::resetToDefaults();
        QCOMPARE(pageText(), QStringLiteral("This build has no update server."));
    }

    void aPageBeyondItsBoundsShowsANotice_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("notice");  // below the page's address
        QTest::newRow("endless") << ScriptedHttpServer::Endless(
                                        "Content-Type: text/html\r\n",
                                        "<p>" + QByteArray(65536, 'x') + "</p>", 2)
                                 << "The page is too large to be shown.";
        QTest::newRow("trickling past the time limit")
            << ScriptedHttpServer::Endless("Content-Type: text/html\r\n", "<p>x</p>", 50)
            << "Socket Error # 110\nConnection timed out";
        QTest::newRow("404") << ScriptedHttpServer::Respond("HTTP/1.1 404 Not Found", "yok")
                             << "HTTP/1.1 404 Not Found";
    }
    void aPageBeyondItsBoundsShowsANotice() {
        QFETCH(Answer, answer);
        QFETCH(QString, notice);
        createWindows();
        serveRelease("2");
        SetRequestTimeLimit(1s);
        server_->script(kNoNewReleasePage, {answer});
        item("releaseCheckItem")->trigger();
        const QString address = UpdateAddress(kNoNewReleasePagePath).toString();
        QTRY_COMPARE(pageText(), address + u'\n' + notice);
        if (answer.endless) QVERIFY(server_->awaitAbandoned(kNoNewReleasePage));
        QVERIFY(messages_.empty());
    }

    // Until the page has arrived the window, on screen with its buttons and box, says that it
    // loads.
    void theWindowSaysThatThePageLoadsUntilItArrives() {
        createWindows();
        serveRelease("3");
        const QByteArray page = "<p>Yeni</p>";
        server_->script(kNewReleasePage,
                        {Answer{{"HTTP/1.1 200 OK\r\nContent-Length: 11\r\n\r\n", page}, 500}});
        showMainWindow();
        QVERIFY(update_->isVisible());
        QCOMPARE(pageText(), QStringLiteral("Sayfa yükleniyor…"));
        QVERIFY(downloadButton()->isVisible());
        QVERIFY(closeButton()->isVisible());
        QVERIFY(checkAtStartBox()->isVisible());
        QTRY_COMPARE(pageText(), QStringLiteral("Yeni"));
    }

    // The pictures come from the page's own server, each where the page names it in its own
    // size once it has arrived; one on another server is not asked for.
    void thePicturesComeFromThePagesServerAndShow() {
        createWindows();
        serveRelease("2");
        ScriptedHttpServer elsewhere;
        elsewhere.script("/x.png", {ScriptedHttpServer::Ok(Picture(Qt::black))});
        const QList<QColor> colours{QColor(0xd0, 0x20, 0x20), QColor(0x20, 0xd0, 0x20),
                                    QColor(0x20, 0x20, 0xd0)};
        QByteArray page = "<p>Güncelsiniz</p><p>";
        for (int i = 0; i < colours.size(); ++i) {
            const QByteArray name = "r" + QByteArray::number(i) + ".png";
            const QByteArray picture = Picture(colours[i]);
            // Late: the page has been laid out without them.
            server_->script("/programlar/guncelleme/" + name,
                            {Answer{{"HTTP/1.1 200 OK\r\nContent-Length: " +
                                         QByteArray::number(picture.size()) + "\r\n\r\n",
                                     picture},
                                    100}});
            page += "<img src=\"" + name + "\">";
        }
        page += "<img src=\"" + elsewhere.address().toUtf8() + "/x.png\"></p>";
        server_->script(kNoNewReleasePage, {ScriptedHttpServer::Ok(page)});
        item("releaseCheckItem")->trigger();
        QWidget* view = update_->pageView()->widget();
        // Whole: the page is laid out again for them, else each is cut to a line's height.
        const auto shows = [view](QColor colour) {
            const QImage image = view->grab().toImage();
            int pixels = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) pixels += image.pixelColor(x, y) == colour;
            }
            return pixels == kPictureSize.width() * kPictureSize.height();
        };
        QTRY_VERIFY(pageText().startsWith(QStringLiteral("Güncelsiniz")));
        QVERIFY(!shows(colours[0]));
        for (const QColor& colour : colours) QTRY_VERIFY(shows(colour));
        for (int i = 0; i < colours.size(); ++i) {
            QCOMPARE(
                server_->requestsFor("/programlar/guncelleme/r" + QByteArray::number(i) + ".png"),
                1);
        }
        QVERIFY(elsewhere.requests().isEmpty());
        QVERIFY(messages_.empty());
    }

    // The page takes nothing from this machine: neither a local style sheet nor a local
    // picture, by address or by a name relative to the working folder, is read (one on
    // /dev/zero would be read without end).
    void aPageReadsNoLocalFile() {
        const QString sheet = desktop_.filePath(QStringLiteral("red.css"));
        WriteFile(sheet, "p { color: #ff0000; background-color: #ff0000 }");
        const QString picture = desktop_.filePath(QStringLiteral("red.png"));
        WriteFile(picture, Picture(Qt::red));
        QVERIFY(QDir::setCurrent(desktop_.path()));
        createWindows();
        serveRelease("2");
        server_->script(kNoNewReleasePage,
                        {ScriptedHttpServer::Ok(
                            "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"" +
                            QUrl::fromLocalFile(sheet).toEncoded() +
                            "\"></head><body><p>Güncelsiniz</p><img src=\"" +
                            QUrl::fromLocalFile(picture).toEncoded() +
                            "\"><img src=\"red.png\"></body></html>")});
        item("releaseCheckItem")->trigger();
        QTRY_VERIFY(pageText().startsWith(QStringLiteral("Güncelsiniz")));
        // Past the moment a fetched picture would have been laid out.
        QTest::qWait(2 * RichTextPageView::kRelayoutInterval.count());
        const QImage image = update_->pageView()->widget()->grab().toImage();
        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) red += image.pixelColor(x, y) == Qt::red;
        }
        QCOMPARE(red, 0);
    }

    // A link the user follows opens in the web browser when it leads to a web address, the
    // page's own relative ones resolved; the page stays, and nothing else opens anything.
    void aFollowedLinkOpensInTheWebBrowser() {
        const QString opened = desktop_.filePath(QStringLiteral("browser.sh.opened"));
        QFile::remove(opened);
        createWindows();
        serveRelease("2");
        const QByteArray page =
            "<p><a href=\"notlar.html?s=3\">Notlar</a></p><p><a "
            "href=\"javascript:alert(1)\">Betik</a>"
            "</p><p><a href=\"file:///etc/passwd\">Dosya</a></p><p><a href=\"#son\">Son</a></p>"
            "<p><a href=\"https://example.org/yeni#a\">Dış</a></p><p><a "
            "name=\"son\">Güncel</a></p>";
        server_->script(kNoNewReleasePage, {ScriptedHttpServer::Ok(page)});
        item("releaseCheckItem")->trigger();
        QTRY_VERIFY(pageText().startsWith(QStringLiteral("Notlar")));
        auto* view = dynamic_cast<QTextBrowser*>(update_->pageView()->widget());
        QVERIFY(view != nullptr && QTest::qWaitForWindowExposed(update_.get()));
        // The page's own anchor last: it may scroll the page.
        for (const char* link : {"javascript:alert(1)", "file:///etc/passwd", "notlar.html?s=3",
                                 "https://example.org/yeni#a", "#son"}) {
            QPoint at(-1, -1);
            for (int y = 0; y < view->viewport()->height() && at.y() < 0; y += 2) {
                for (int x = 0; x < view->viewport()->width(); x += 2) {
                    if (view->anchorAt(QPoint(x, y)) != QLatin1StringView(link)) continue;
                    at = QPoint(x, y);
                    break;
                }
            }
            QVERIFY2(at.y() >= 0, link);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        }
        const QByteArray expected = server_->address().toUtf8() +
                                    "/programlar/guncelleme/notlar.html?s=3\n"
                                    "https://example.org/yeni#a\n";
        QTRY_COMPARE(Contents(opened), expected);
        QTest::qWait(200);
        QCOMPARE(Contents(opened), expected);
        QVERIFY(pageText().startsWith(QStringLiteral("Notlar")));
        QVERIFY(update_->isVisible());
        QVERIFY(messages_.empty());
    }

    // A page that pulls in more than a page may gives way to the notice, at once, whatever its
    // pictures' server sends; they are fetched one at a time, so the program makes no thread and
    // opens no file per picture.
    void aPageThatPullsInTooMuchGivesWayToTheNotice_data() {
        QTest::addColumn<int>("pictures");
        QTest::addColumn<Answer>("picture");
        QTest::newRow("1,000 pictures") << 1000 << ScriptedHttpServer::Ok(Picture(Qt::red));
        QTest::newRow("3 pictures of 3 MiB")
            << 3 << ScriptedHttpServer::Ok(Picture(Qt::red) + QByteArray(3 << 20, '\0'));
        QTest::newRow("a picture without end")
            << 1
            << ScriptedHttpServer::Endless("Content-Type: image/png\r\n", QByteArray(65536, '\0'));
    }
    void aPageThatPullsInTooMuchGivesWayToTheNotice() {
        QFETCH(int, pictures);
        QFETCH(Answer, picture);
        createWindows();
        serveRelease("2");
        QByteArray page = "<p>Güncelsiniz</p>";
        for (int i = 0; i < pictures; ++i) {
            const QByteArray name = "r" + QByteArray::number(i) + ".png";
            server_->script("/programlar/guncelleme/" + name, {picture});
            page += "<img src=\"" + name + "\">";
        }
        server_->script(kNoNewReleasePage, {ScriptedHttpServer::Ok(page)});
        const int threads = ThreadCount(), files = OpenFileCount();
        int mostThreads = threads, mostFiles = files;
        QTimer sample;
        connect(&sample, &QTimer::timeout, this, [&] {
            mostThreads = std::max(mostThreads, ThreadCount());
            mostFiles = std::max(mostFiles, OpenFileCount());
        });
        sample.start(5);
        item("releaseCheckItem")->trigger();
        const QString notice = UpdateAddress(kNoNewReleasePagePath).toString() +
                               QStringLiteral("\nThe page is too large to be shown.");
        QTRY_COMPARE(pageText(), notice);
        qsizetype asked = 0;
        for (const QByteArray& head : server_->requests()) asked += head.contains(".png");
        QVERIFY2(asked <= kPageResourceCountLimit, qPrintable(QString::number(asked)));
        QVERIFY2(mostThreads <= threads + 2, qPrintable(QString::number(mostThreads)));
        QVERIFY2(mostFiles <= files + 4, qPrintable(QString::number(mostFiles)));
        // And it stays so.
        QTest::qWait(300);
        QCOMPARE(pageText(), notice);
        QVERIFY(messages_.empty());
    }

    void theViewIsReleasedWhenTheWindowIsHidden() {
        createWindows();
        serveRelease("2");
        item("releaseCheckItem")->trigger();
        QTRY_COMPARE(pageText(), QStringLiteral("Güncelsiniz"));
        const QPointer<QWidget> view = update_->pageView()->widget();
        closeButton()->click();
        QVERIFY(update_->pageView() == nullptr);
        QTRY_VERIFY(view.isNull());

        // Shown again, the window makes a new view for the page.
        item("releaseCheckItem")->trigger();
        QTRY_COMPARE(pageText(), QStringLiteral("Güncelsiniz"));
        QCOMPARE(server_->requestsFor(kNoNewReleasePage), 2);
    }

    // A tray activation over D-Bus or a timer can show the main window again while a check
    // waits for its answer: no second check starts inside the first.
    void aSecondCheckDoesNotStartInsideTheFirst_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("boxes");
        QTest::newRow("newer release")
            << Answer{{"HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n", "3"}, 300} << 0;
        QTest::newRow("failure")
            << Answer{{"HTTP/1.1 404 Not Found\r\n", "Content-Length: 0\r\n\r\n"}, 300} << 1;
    }
    void aSecondCheckDoesNotStartInsideTheFirst() {
        QFETCH(Answer, answer);
        QFETCH(int, boxes);
        createWindows();
        server_->script(kReleaseFile, {answer});
        QTimer::singleShot(100, this, [this] {
            showMainWindow();
            item("releaseCheckItem")->trigger();
        });
        showMainWindow();
        QCOMPARE(server_->requestsFor(kReleaseFile), 1);
        QCOMPARE(int(messages_.size()), boxes);
        QCOMPARE(update_->isVisible(), boxes == 0);
    }

    void theCheckBoxIsKeptOnEveryClose() {
        createWindows();
        serveRelease("2");
        item("releaseCheckItem")->trigger();
        QVERIFY(checkAtStartBox()->isChecked());
        checkAtStartBox()->setChecked(false);
        closeButton()->click();
        QVERIFY(!update_->isVisible());
        QVERIFY(settingsText().contains(QStringLiteral("Guncelle=FALSE")));

        // Read back by the next menu command; closed this time as the window manager would.
        item("releaseCheckItem")->trigger();
        QVERIFY(!checkAtStartBox()->isChecked());
        checkAtStartBox()->setChecked(true);
        QVERIFY(update_->close());
        QVERIFY(settingsText().contains(QStringLiteral("Guncelle=TRUE")));

        // And with Escape, as every dialog closes.
        item("releaseCheckItem")->trigger();
        checkAtStartBox()->setChecked(false);
        QTest::keyClick(checkAtStartBox(), Qt::Key_Escape);
        QVERIFY(!update_->isVisible());
        QVERIFY(settingsText().contains(QStringLiteral("Guncelle=FALSE")));
        QVERIFY(messages_.empty());
    }

    void theMenuCommandOnAnOpenWindowResetsTheBoxButKeepsThePage() {
        createWindows();
        serveRelease("2");
        item("releaseCheckItem")->trigger();
        QTRY_COMPARE(server_->requestsFor(kNoNewReleasePage), 1);
        checkAtStartBox()->setChecked(false);  // not saved: the window stays open
        item("releaseCheckItem")->trigger();
        QVERIFY(checkAtStartBox()->isChecked());
        QTest::qWait(100);
        QCOMPARE(server_->requestsFor(kNoNewReleasePage), 1);
    }

    // A dialog to assistive technology, still not modal. Its picture buttons are named in the
    // active language at each showing.
    void theWindowIsADialogWithItsButtonsNamedInTheLanguage() {
        const auto nameOf = [](QWidget* widget) {
            return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
        };
        createWindows();
        serveRelease("2");
        item("releaseCheckItem")->trigger();
        QCOMPARE(QAccessible::queryAccessibleInterface(update_.get())->role(), QAccessible::Dialog);
        QVERIFY(!update_->isModal());
        QCOMPARE(nameOf(closeButton()), QStringLiteral("Kapat"));
        QCOMPARE(nameOf(downloadButton()), QString::fromUtf8("İndir"));
        closeButton()->click();

        LocalizedConstants::setCurrentText("ErisimKapat", QStringLiteral("Close"));
        LocalizedConstants::setCurrentText("ErisimIndir", QStringLiteral("Download"));
        item("releaseCheckItem")->trigger();
        QCOMPARE(nameOf(closeButton()), QStringLiteral("Close"));
        QCOMPARE(nameOf(downloadButton()), QStringLiteral("Download"));
        QVERIFY(messages_.empty());
    }

    void theCaptionLosesItsFirstAmpersand() {
        createWindows();
        serveRelease("2");
        item("releaseCheckItem")->setText(QStringLiteral("&Check && &update"));
        item("releaseCheckItem")->trigger();
        QCOMPARE(update_->windowTitle(), QStringLiteral("Check && &update"));
    }

    void aFailedDownloadKeepsTheWindowAndASecondOneOpensThePackage() {
        QTemporaryDir temporary;
        const QString package = temporary.filePath(kPackageFileName.toString());
        const QByteArray body(20000, 'p');
        const QString opened = offerPackage(
            temporary, {{{"HTTP/1.1 200 OK\r\nContent-Length: 20000\r\n\r\n" + body.left(8000)}},
                        {{"HTTP/1.1 200 OK\r\nContent-Length: 20000\r\n\r\n" + body.left(8000),
                          body.mid(8000)},
                         100}});
        QList<int> positions;
        connect(progressBar(), &QProgressBar::valueChanged, this,
                [&](int value) { positions << value; });

        // Cut short at 8000 bytes.
        downloadButton()->click();
        QCOMPARE(messages_.size(), std::size_t(1));
        QCOMPARE(messages_.front().text, downloadFailure());
        QVERIFY(update_->isVisible());
        QVERIFY(downloadButton()->isVisible());
        QVERIFY(progressBar()->isVisible());
        QCOMPARE(progressBar()->maximum(), 20000);
        QCOMPARE(progressBar()->value(), 8000);
        QVERIFY(!QFileInfo::exists(package));
        QCOMPARE(positions, QList<int>{8000});

        // The second starts where the first stopped.
        downloadButton()->click();
        QCOMPARE(messages_.size(), std::size_t(1));
        QCOMPARE(positions, (QList<int>{8000, 20000}));
        QCOMPARE(Contents(package), body);
        QVERIFY(!update_->isVisible());
        QVERIFY(settingsText().contains(QStringLiteral("Guncelle=TRUE")));
        QTRY_COMPARE(Contents(opened), package.toUtf8());
        qunsetenv("TMPDIR");
    }

    // A package the server breaks, cuts short or refuses is neither kept nor opened, whatever its
    // framing claims: the box says so and the window stays for another try.
    void aBrokenPackageIsNeitherKeptNorOpened_data() {
        QTest::addColumn<Answer>("answer");
        const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
        QTest::newRow("a chunk size that is no number")
            << Answer{{chunked + "ZZZZ\r\nPK\r\n0\r\n\r\n"}};
        QTest::newRow("a chunk size beyond 64 bits")
            << Answer{{chunked + "ffffffffffffffff\r\nPK\r\n0\r\n\r\n"}};
        QTest::newRow("a body shorter than its length")
            << Answer{{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nPK12"}};
        QTest::newRow("404 with a body without end") << ScriptedHttpServer::EndlessAfter(
            "HTTP/1.1 404 Not Found\r\n\r\n", QByteArray(65536, 'x'));
    }
    void aBrokenPackageIsNeitherKeptNorOpened() {
        QFETCH(Answer, answer);
        QTemporaryDir temporary;
        const QString opened = offerPackage(temporary, {answer});
        downloadButton()->click();
        QCOMPARE(messages_.size(), std::size_t(1));
        QCOMPARE(messages_.front().text, downloadFailure());
        QVERIFY(update_->isVisible());
        QCOMPARE(Names(temporary.path()), QStringList());
        if (answer.endless) QVERIFY(server_->awaitAbandoned(kPackage));
        QTest::qWait(200);
        QVERIFY(!QFile::exists(opened));
        qunsetenv("TMPDIR");
    }

    // While the package trickles in, the close button and the close box end the download: the
    // window closes as always, nothing is left in the folder and nothing is opened. The download
    // button meanwhile is deaf.
    void closingTheWindowCancelsTheDownload_data() {
        QTest::addColumn<Closing>("closing");
        QTest::newRow("close button") << Closing::CloseButton;
        QTest::newRow("close box") << Closing::CloseBox;
        QTest::newRow("Escape") << Closing::Escape;
    }
    void closingTheWindowCancelsTheDownload() {
        QFETCH(Closing, closing);
        QTemporaryDir temporary;
        // One byte every quarter second, 20 in all.
        Answer trickle{{"HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n"}, 250};
        for (int i = 0; i < 20; ++i) trickle.pieces << "P";
        const QString opened = offerPackage(temporary, {trickle});
        QTimer::singleShot(300, this, [&] {
            QTest::mouseClick(downloadButton(), Qt::LeftButton);
            switch (closing) {
                case Closing::CloseButton:
                    QTest::mouseClick(closeButton(), Qt::LeftButton);
                    break;
                case Closing::CloseBox:
                    update_->close();
                    break;
                case Closing::Escape:
                    QTest::keyClick(update_.get(), Qt::Key_Escape);
                    break;
            }
        });
        downloadButton()->click();

        QVERIFY(!update_->isVisible());
        QVERIFY(messages_.empty());
        QCOMPARE(Names(temporary.path()), QStringList());
        QCOMPARE(server_->requestsFor(kPackage), 1);
        QVERIFY(server_->awaitAbandoned(kPackage));
        QVERIFY(settingsText().contains(QStringLiteral("Guncelle=TRUE")));
        QTest::qWait(200);
        QVERIFY(!QFile::exists(opened));
        qunsetenv("TMPDIR");
    }

    void theBarIsEmptyUntilTheSizeIsKnownAndNeverOverfull() {
        createWindows();
        update_->showDownloadProgress(5000, 0);
        QCOMPARE(progressBar()->maximum(), 0);
        QCOMPARE(progressBar()->value(), 0);
        update_->showDownloadProgress(700, 500);
        QCOMPARE(progressBar()->maximum(), 500);
        QCOMPARE(progressBar()->value(), 500);
        update_->showDownloadProgress(qint64(3) << 31, qint64(6) << 31);  // 12 GiB, half done
        QCOMPARE(progressBar()->value() * 2, progressBar()->maximum());
    }

    void theBarChangesColourAt70And90Percent_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<QColor>("colour");
        const QColor green(0x30, 0xb0, 0x40), yellow(0xf0, 0xc8, 0x20), red(0xe0, 0x30, 0x20);
        QTest::newRow("0") << 0 << green;
        QTest::newRow("69") << 69 << green;
        QTest::newRow("70") << 70 << yellow;
        QTest::newRow("89") << 89 << yellow;
        QTest::newRow("90") << 90 << red;
        QTest::newRow("100") << 100 << red;
    }
    void theBarChangesColourAt70And90Percent() {
        QFETCH(int, position);
        QFETCH(QColor, colour);
        LevelProgressBar bar(nullptr);
        bar.resize(201, 15);
        bar.setRange(0, 100);
        bar.setValue(position);
        QCOMPARE(bar.levelColour(), colour);
        const QImage image = bar.grab().toImage();
        QCOMPARE(image.pixelColor(2, 7) == colour, position > 1);
        QCOMPARE(image.pixelColor(198, 7) == colour, position == 100);
    }

    void theButtonsShowTheirPicturesCrispAtTwoTimes() {
        createWindows();
        for (GlassButton* button : {downloadButton(), closeButton()}) {
            QVERIFY(button->text().isEmpty());
            QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
            QCOMPARE(button->geometry().size(), QSize(50, 32));
        }
        QCOMPARE(downloadButton()->faceColour(), QColor(0x1e, 0x9e, 0x3c));
        QCOMPARE(closeButton()->faceColour(), QColor(0x80, 0x00, 0x00));
        for (const QIcon& picture : {DownloadPicture(), ClosePicture()}) {
            QCOMPARE(picture.availableSizes(), (QList<QSize>{{24, 24}, {48, 48}}));
        }
        QVERIFY(DownloadPicture().pixmap(24, 24).toImage() !=
                ClosePicture().pixmap(24, 24).toImage());
    }
};

QTEST_MAIN(UpdateWindowTest)

#include "update_window_test.moc"
