#include "core/web/desktop_handler.h"
#include "core/web/browser_launcher.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace zorvant {
namespace {

const QString kAddress = QStringLiteral("http://127.0.0.1:8088/destek/");

TEST(BrowserCommandLine, CutsAtThePlaceholderAndAppendsTheAddress) {
    const struct {
        const char* command;
        const char* commandLine;
    } cases[] = {
        // The quoted placeholder goes with both its quotes; the blank before it stays.
        {R"("C:\Program Files\Web\web.exe" "%1")", R"("C:\Program Files\Web\web.exe"  http://a/)"},
        {R"(web.exe %1)", R"(web.exe  http://a/)"},
        {R"(web.exe -url %1)", R"(web.exe -url  http://a/)"},
        // A quoted placeholder anywhere wins over an earlier bare one.
        {R"(web %1 -x "%1")", R"(web %1 -x  http://a/)"},
        // Whatever follows the placeholder is lost.
        {R"(web "%1" -new-window)", R"(web  http://a/)"},
        {R"(web %1,%2 --flag)", R"(web  http://a/)"},
        {R"(web -x"%1")", R"(web -x http://a/)"},
        // Without "%1" the whole command stays.
        {R"(web %2)", R"(web %2 http://a/)"},
        {R"(web %u)", R"(web %u http://a/)"},
        {R"(web)", R"(web http://a/)"},
        {R"()", R"( http://a/)"},
        // The searches are exact: other quotes make no quoted placeholder.
        {R"(web '%1')", R"(web ' http://a/)"},
        {R"(web "%10")", R"(web " http://a/)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BrowserCommandLine(c.command, "http://a/"), c.commandLine) << c.command;
    }
    // The address is appended as it is.
    EXPECT_EQ(BrowserCommandLine("web %1", R"(http://a/b c?"d")"), R"(web  http://a/b c?"d")");
}

TEST(BrowserCommandLine, DesktopFieldCodesBecomeThePlaceholder) {
    const struct {
        const char* exec;
        const char* command;
    } cases[] = {
        {"firefox %u", "firefox %1"},
        {"chromium %U", "chromium %1"},
        {"viewer %f", "viewer %1"},
        {"viewer %F", "viewer %1"},
        {R"("/opt/My Web/web" --new-tab %u)", R"("/opt/My Web/web" --new-tab %1)"},
        // Codes that add other arguments are dropped.
        {"web %i %c %k %u", "web    %1"},
        {"web %d %D %n %N %v %m %U", "web       %1"},
        {"web --zoom=100%% %u", "web --zoom=100% %1"},
        {"web %x %u", "web %x %1"},
        {"web %", "web %"},
        {"web", "web"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CommandFromExecLine(c.exec), c.command) << c.exec;
    }
}

// The desktop-handler calls in a probe process whose desktop folders are ours: a fake
// application script records the arguments it was started with.
class DesktopHandlerTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        for (const char* sub :
             {"data/applications", "config", "system-data", "system-config", "bin"}) {
            ASSERT_TRUE(QDir().mkpath(dir_.filePath(sub)));
        }
        // The system's MIME database, so file types and their parent types are known, and no
        // application of the system's.
        ASSERT_TRUE(QFile::link("/usr/share/mime", dir_.filePath("system-data/mime")));
    }

    QString recorded() const { return dir_.filePath("arguments.txt"); }

    // A browser that writes its argument count and its arguments, one a line, each in brackets.
    QString writeBrowser(const QString& name, const QByteArray& interpreter = "/bin/sh") {
        const QString path = dir_.filePath("bin/" + name);
        const QByteArray out = QFile::encodeName(recorded());
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(
            "#!" + interpreter +
            "\n{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > '" +
            out + ".part' && mv '" + out + ".part' '" + out + "'\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                              QFile::ExeGroup | QFile::ExeOther | QFile::ReadGroup |
                              QFile::ReadOther);
        return path;
    }

    // Installs a handler that declares `declared` and makes it the default for `mimeType`.
    void registerHandler(const QString& exec, const char* mimeType, const char* declared = nullptr,
                         const QByteArray& extra = {}) {
        writeFile("data/applications/fakeweb.desktop",
                  "[Desktop Entry]\nType=Application\nName=Fake Web\nExec=" + exec.toUtf8() +
                      "\nMimeType=" + (declared != nullptr ? declared : mimeType) + ";\n" + extra);
        writeFile("config/mimeapps.list",
                  QByteArray("[Default Applications]\n") + mimeType + "=fakeweb.desktop\n");
    }

    void writeFile(const char* name, const QByteArray& content) {
        QFile file(dir_.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    struct Outcome {
        int exitCode;
        QString output;
    };

    Outcome runProbe(const char* mode = "browse", const QString& argument = kAddress) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", dir_.path());
        environment.insert("XDG_DATA_HOME", dir_.filePath("data"));
        environment.insert("XDG_CONFIG_HOME", dir_.filePath("config"));
        environment.insert("XDG_DATA_DIRS", dir_.filePath("system-data"));
        environment.insert("XDG_CONFIG_DIRS", dir_.filePath("system-config"));
        environment.remove("XDG_CURRENT_DESKTOP");
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start(ZORVANT_DESKTOP_HANDLER_PROBE, {QString::fromLatin1(mode), argument});
        EXPECT_TRUE(probe.waitForFinished(60000));
        return {probe.exitCode(), QString::fromUtf8(probe.readAllStandardOutput())};
    }

    // The browser runs detached: wait until it has written what it was given.
    QStringList browserArguments() {
        const QDeadlineTimer deadline(60000);
        while (!QFile::exists(recorded()) && !deadline.hasExpired()) QThread::msleep(10);
        QFile file(recorded());
        if (!file.open(QIODevice::ReadOnly)) return {"(the browser did not start)"};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
        file.remove();
        return lines;
    }

    QTemporaryDir dir_;
};

TEST_F(DesktopHandlerTest, StartsTheHandlerWithTheAddress) {
    const QString browser = writeBrowser("web");
    const QString spaced = writeBrowser("my web");
    const struct {
        QString exec;
        QStringList arguments;
    } cases[] = {
        {browser + " %u", {"1", "[" + kAddress + "]"}},
        {'"' + spaced + "\" %U", {"1", "[" + kAddress + "]"}},
        {browser + " --new-window %u --private", {"2", "[--new-window]", "[" + kAddress + "]"}},
        {browser + " %i %c %k %F", {"1", "[" + kAddress + "]"}},
    };
    for (const auto& c : cases) {
        registerHandler(c.exec, "x-scheme-handler/http");
        const Outcome outcome = runProbe();
        EXPECT_EQ(outcome.exitCode, 0) << outcome.output.toStdString();
        EXPECT_EQ(browserArguments(), c.arguments) << c.exec.toStdString();
    }
    // A link from a server's page: its quotes, blanks and backslashes split or join nothing.
    const QString odd = QStringLiteral(R"(http://a/it's "x" y\z' --private 'q)");
    registerHandler(browser + " %u", "x-scheme-handler/http");
    EXPECT_EQ(runProbe("browse", odd).exitCode, 0);
    EXPECT_EQ(browserArguments(), (QStringList{"1", "[" + odd + "]"}));
}

TEST_F(DesktopHandlerTest, FallsBackToTheHandlerOfHtmlFiles) {
    registerHandler(writeBrowser("web") + " %U", "text/html");
    EXPECT_EQ(runProbe().exitCode, 0);
    EXPECT_EQ(browserArguments(), (QStringList{"1", "[" + kAddress + "]"}));
}

TEST_F(DesktopHandlerTest, ABrowserThatCannotStartRaisesTheMessage) {
    // GIO ignores a handler whose program is missing; this one exists but cannot be run.
    registerHandler(writeBrowser("web", "/nonexistent/interpreter") + " %u",
                    "x-scheme-handler/http");
    const Outcome outcome = runProbe();
    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_EQ(outcome.output, QString::fromUtf8("Seçili Internet Gezgini Bulunamadı..."));
}

TEST_F(DesktopHandlerTest, OnlyAHandlerThatDeclaresTheTypeAndNeedsNoTerminal) {
    const QString browser = writeBrowser("web") + " %u";
    const struct {
        const char* name;
        const char* defaultFor;
        const char* declared;
        QByteArray extra;
    } refused[] = {
        // An editor that GIO offers for text/html only because HTML is a kind of plain text.
        {"reached through a parent type", "text/plain", "text/plain", {}},
        {"declares another type", "x-scheme-handler/http", "text/plain", {}},
        {"needs a terminal", "x-scheme-handler/http", "x-scheme-handler/http", "Terminal=true\n"},
    };
    for (const auto& c : refused) {
        registerHandler(browser, c.defaultFor, c.declared, c.extra);
        const Outcome outcome = runProbe();
        EXPECT_EQ(outcome.exitCode, 0) << c.name;
        EXPECT_EQ(outcome.output, "returned") << c.name;
    }
    QThread::msleep(200);  // a detached start would have written by now
    EXPECT_FALSE(QFile::exists(recorded()));
    // The same handler declaring the web type is taken.
    registerHandler(browser, "x-scheme-handler/http", "x-scheme-handler/http", "Terminal=false\n");
    EXPECT_EQ(runProbe().output, "returned");
    EXPECT_EQ(browserArguments(), (QStringList{"1", "[" + kAddress + "]"}));
}

TEST_F(DesktopHandlerTest, AFileOpensWithTheHandlerOfItsType) {
    const QString package = dir_.filePath("Zorvant paket.zip");
    writeFile("Zorvant paket.zip", "PK\x05\x06" + QByteArray(18, '\0'));
    registerHandler(writeBrowser("unzipper") + " %f", "application/zip");
    EXPECT_EQ(runProbe("open", package).output, "opened");
    EXPECT_EQ(browserArguments(), (QStringList{"1", "[" + package + "]"}));

    // Without a handler for the type nothing starts.
    writeFile("config/mimeapps.list", "[Default Applications]\n");
    writeFile("data/applications/fakeweb.desktop", "");
    EXPECT_EQ(runProbe("open", package).output, "none");
}

// The help book's pages go to the web browser as one argument, blanks and all (GIO hands a
// local file over as its path, also to an entry that takes addresses).
TEST_F(DesktopHandlerTest, APageOpensInTheWebBrowser) {
    const QString page = dir_.filePath("Yardim 1033/index.html");
    ASSERT_TRUE(QDir().mkpath(dir_.filePath("Yardim 1033")));
    writeFile("Yardim 1033/index.html", "<html></html>");
    const struct {
        const char* type;
        const char* field;
    } cases[] = {
        {"x-scheme-handler/http", "%u"},
        {"x-scheme-handler/http", "%f"},
        // Without a handler of the scheme, that of HTML files.
        {"text/html", "%U"},
    };
    for (const auto& c : cases) {
        registerHandler(writeBrowser("web") + ' ' + c.field, c.type);
        EXPECT_EQ(runProbe("page", page).output, "opened") << c.type << ' ' << c.field;
        EXPECT_EQ(browserArguments(), (QStringList{"1", "[" + page + "]"})) << c.field;
    }
    // An editor offered for HTML only as a kind of plain text is no browser.
    registerHandler(writeBrowser("editor") + " %f", "text/plain");
    EXPECT_EQ(runProbe("page", page).output, "none");
}

TEST_F(DesktopHandlerTest, WithoutAHandlerNothingHappens) {
    // The browser is installed, but nothing makes it the handler of web pages.
    writeFile("data/applications/fakeweb.desktop",
              "[Desktop Entry]\nType=Application\nName=Fake Web\nExec=" +
                  QFile::encodeName(writeBrowser("web")) + " %u\n");
    const Outcome outcome = runProbe();
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.output, "returned");
    EXPECT_FALSE(QFile::exists(recorded()));
}

}  // namespace
}  // namespace zorvant
