// The help command on the offscreen platform. This test runs from a folder of its own, so that it
// can put the help books (Yardim.chm, Yardim-1033.chm, and their pages in Yardim/ and
// Yardim-1033/) beside itself or take them away; a fake viewer and a fake web browser of the
// test's own desktop record what they are asked to open.

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <optional>

#include "core/i18n/language_manager.h"
#include "core/web/desktop_handler.h"
#include "gui/fake_desktop.h"
#include "gui/main_window/main_window.h"
#include "gui/main_window/main_window_fixture.h"

using namespace zorvant;

namespace {

const QString kViewer = QStringLiteral("viewer");
const QString kBrowser = QStringLiteral("browser");
constexpr LanguageId kEnglish = 1033;
constexpr LanguageId kGerman = 1031;
const QString kNotFound = QString::fromUtf8("Yardım Dosyası Bulunamadı");

QString BesideTheProgram(const QString& name) {
    return QCoreApplication::applicationDirPath() + u'/' + name;
}

}  // namespace

class HelpCommandTest : public QObject, public MainWindowFixture {
    Q_OBJECT

private:
    std::optional<FakeDesktop> desktop_;
    QString helpFile_ = BesideTheProgram(QStringLiteral("Yardim.chm"));
    QString startFolder_;

    void putHelpFile() { putBook(QStringLiteral("Yardim"), Form::Compiled); }

    enum class Form { Compiled, Pages };
    // A book beside the program, in one of its forms.
    void putBook(const QString& book, Form form) {
        if (form == Form::Pages) QVERIFY(QDir().mkpath(BesideTheProgram(book)));
        QFile file(form == Form::Compiled ? compiledBook(book) : contentsPage(book));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(form == Form::Compiled ? "ITSF" : "<html></html>");  // ITSF: the CHM's magic
    }
    static QString compiledBook(const QString& book) { return BesideTheProgram(book + ".chm"); }
    static QString contentsPage(const QString& book) {
        return BesideTheProgram(book + "/index.html");
    }

    void removeHelpFile() {
        for (const QString book : {"Yardim", "Yardim-1033", "Yardim-1031"}) {
            QFile::remove(compiledBook(book));
            QDir(compiledBook(book)).removeRecursively();
            QDir(BesideTheProgram(book)).removeRecursively();
        }
    }

    // The viewer of compiled help taken away and given back; GIO notices a moment later.
    void withoutViewer() {
        desktop_->removeHandler(kViewer);
        QTRY_VERIFY_WITH_TIMEOUT(!HasDefaultHandlerForFile(compiledBook("Yardim")), 20000);
    }
    void withViewer() {
        desktop_->addHandler(kViewer, "application/vnd.ms-htmlhelp", "%f");
        QTRY_VERIFY_WITH_TIMEOUT(HasDefaultHandlerForFile(compiledBook("Yardim")), 20000);
    }
    // A web browser for the http scheme or for HTML files.
    void withBrowser(const QByteArray& type, const QByteArray& field) {
        desktop_->addHandler(kBrowser, type, field);
        QTRY_VERIFY_WITH_TIMEOUT(WebBrowserCommand().has_value(), 20000);
    }
    void withoutBrowser() {
        desktop_->removeHandler(kBrowser);
        QTRY_VERIFY_WITH_TIMEOUT(!WebBrowserCommand().has_value(), 20000);
    }

    // The command as the menu runs it; the messages it showed.
    std::vector<ShownMessage> chooseHelp() {
        messages_.clear();
        item("helpItem")->trigger();
        return messages_;
    }

private slots:
    void initTestCase() {
        TheLanguageManager().SetDefaultLanguage(kDefaultLanguage);
        desktop_.emplace();
        desktop_->addHandler(kViewer, "application/vnd.ms-htmlhelp", "%f");
        // A language that translates the message, and one without a help book of its own.
        QVERIFY(QDir().mkpath(BesideTheProgram("Dil")));
        QFile english(BesideTheProgram("Dil/English.lng"));
        QVERIFY(english.open(QIODevice::WriteOnly));
        english.write(
            "LANGID=1033\n[$CONSTANTS]\nYardimYok=Help File Not Found\n"
            "YardimProgramYok=No viewer for help files\n"
            "[TntForm1]\n1=Zorvant 2.0 - Velmora (English)\n");
        QFile german(BesideTheProgram("Dil/German.lng"));
        QVERIFY(german.open(QIODevice::WriteOnly));
        german.write("LANGID=1031\n[$CONSTANTS]\nYardimYok=Hilfedatei nicht gefunden\n");
        startFolder_ = QDir::currentPath();
    }
    void init() {
        setUpWindowTest();
        removeHelpFile();
        desktop_->clearStarts(kViewer);
        desktop_->clearStarts(kBrowser);
        createForm();
    }
    void cleanup() {
        TheLanguageManager().SetActiveLanguage(kDefaultLanguage);
        QDir::setCurrent(startFolder_);
        removeHelpFile();
        tearDownWindowTest();
    }

    void aMissingHelpFileIsReported() {
        const auto shown = chooseHelp();
        QCOMPARE(shown.size(), std::size_t{1});
        QCOMPARE(shown[0].text, kNotFound);
        QCOMPARE(shown[0].caption, form_->caption());
        QCOMPARE(shown[0].flags, MB_SETFOREGROUND);  // OK, no icon
        QVERIFY(desktop_->waitForStarts(kViewer, 0).isEmpty());
    }

    void aFolderOfThatNameCountsAsMissing() {
        QVERIFY(QDir().mkpath(helpFile_));
        QCOMPARE(chooseHelp().size(), std::size_t{1});
        QVERIFY(desktop_->waitForStarts(kViewer, 0).isEmpty());
    }

    void theMessageFollowsTheLanguage() {
        TheLanguageManager().SetActiveLanguage(1033);
        const auto shown = chooseHelp();
        QCOMPARE(shown.size(), std::size_t{1});
        QCOMPARE(shown[0].text, QStringLiteral("Help File Not Found"));
        QCOMPARE(shown[0].caption, QStringLiteral("Zorvant 2.0 - Velmora (English)"));
    }

    // A help file in the working folder is not the program's.
    void theHelpFileIsLookedForBesideTheProgramNotInTheWorkingFolder() {
        QTemporaryDir elsewhere;
        QFile decoy(elsewhere.filePath("Yardim.chm"));
        QVERIFY(decoy.open(QIODevice::WriteOnly));
        decoy.close();
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        QCOMPARE(chooseHelp().size(), std::size_t{1});

        putHelpFile();
        QVERIFY(chooseHelp().empty());
        QCOMPARE(desktop_->waitForStarts(kViewer, 1), QStringList{helpFile_});
    }

    void eachChoiceAsksTheViewerToOpenTheFile() {
        putHelpFile();
        QVERIFY(chooseHelp().empty());
        QVERIFY(chooseHelp().empty());
        QCOMPARE(desktop_->waitForStarts(kViewer, 2), QStringList(2, helpFile_));
    }

    // Whether a viewer can open the file is not checked.
    void aViewerThatCannotStartIsNotReported() {
        putHelpFile();
        desktop_->setStartable(kViewer, false);
        QVERIFY(chooseHelp().empty());
        desktop_->setStartable(kViewer, true);
    }

    // The book of the active language, else the English one, else the Turkish one.
    void eachLanguageOpensItsBook_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("books");
        QTest::addColumn<QString>("opened");
        const QStringList all{"Yardim", "Yardim-1033", "Yardim-1031"};
        QTest::newRow("Turkish") << int(kDefaultLanguage) << all << "Yardim";
        QTest::newRow("English") << int(kEnglish) << all << "Yardim-1033";
        QTest::newRow("German") << int(kGerman) << all << "Yardim-1031";
        QTest::newRow("German without its book")
            << int(kGerman) << QStringList{"Yardim", "Yardim-1033"} << "Yardim-1033";
        QTest::newRow("English without its book")
            << int(kEnglish) << QStringList{"Yardim"} << "Yardim";
        QTest::newRow("Turkish without its book")
            << int(kDefaultLanguage) << QStringList{"Yardim-1033"} << "Yardim-1033";
    }
    void eachLanguageOpensItsBook() {
        QFETCH(int, language);
        QFETCH(QStringList, books);
        QFETCH(QString, opened);
        for (const QString& book : books) putBook(book, Form::Compiled);
        TheLanguageManager().SetActiveLanguage(LanguageId(language));
        QVERIFY(chooseHelp().empty());
        QCOMPARE(desktop_->waitForStarts(kViewer, 1), QStringList{compiledBook(opened)});
    }

    // Without a viewer of compiled help, the web browser shows the book's pages, from their
    // contents page; with a viewer, the compiled book with its index and search comes first.
    void withoutAViewerTheBrowserShowsThePages_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<QString>("viewed");
        QTest::addColumn<QString>("browsed");
        QTest::newRow("English, viewer") << int(kEnglish) << true << "Yardim-1033"
                                         << "";
        QTest::newRow("English, browser") << int(kEnglish) << false << ""
                                          << "Yardim-1033";
        QTest::newRow("Turkish, browser") << int(kDefaultLanguage) << false << ""
                                          << "Yardim";
        QTest::newRow("German, browser") << int(kGerman) << false << ""
                                         << "Yardim-1033";
    }
    void withoutAViewerTheBrowserShowsThePages() {
        QFETCH(int, language);
        QFETCH(bool, viewer);
        QFETCH(QString, viewed);
        QFETCH(QString, browsed);
        for (const QString book : {"Yardim", "Yardim-1033"}) {
            putBook(book, Form::Compiled);
            putBook(book, Form::Pages);
        }
        withBrowser("x-scheme-handler/http", "%u");
        if (!viewer) withoutViewer();
        TheLanguageManager().SetActiveLanguage(LanguageId(language));
        QVERIFY(chooseHelp().empty());
        QCOMPARE(desktop_->waitForStarts(kViewer, viewed.isEmpty() ? 0 : 1),
                 viewed.isEmpty() ? QStringList() : QStringList{compiledBook(viewed)});
        QCOMPARE(desktop_->waitForStarts(kBrowser, browsed.isEmpty() ? 0 : 1),
                 browsed.isEmpty() ? QStringList() : QStringList{contentsPage(browsed)});
        withoutBrowser();
        if (!viewer) withViewer();
    }

    // Pages without a compiled book are a book too.
    void pagesAloneOpenInTheBrowser() {
        putBook(QStringLiteral("Yardim"), Form::Pages);
        withBrowser("text/html", "%f");
        QVERIFY(chooseHelp().empty());
        QCOMPARE(desktop_->waitForStarts(kBrowser, 1),
                 QStringList{contentsPage(QStringLiteral("Yardim"))});
        QVERIFY(desktop_->starts(kViewer).isEmpty());
        withoutBrowser();
    }

    // No application for the help book's type and no web browser: the message says what to
    // install, in the language of the moment.
    void aDesktopWithoutAViewerIsTold() {
        putHelpFile();
        putBook(QStringLiteral("Yardim"), Form::Pages);
        withoutViewer();
        QVERIFY(!WebBrowserCommand());
        const struct {
            LanguageId language;
            QString text;
        } cases[] = {
            {kDefaultLanguage, QString::fromUtf8("Yardım dosyasını açacak bir program "
                                                 "bulunamadı. Bir CHM görüntüleyici (örneğin "
                                                 "xchm) kurun.")},
            {1033, QStringLiteral("No viewer for help files")},
        };
        for (const auto& c : cases) {
            TheLanguageManager().SetActiveLanguage(c.language);
            const auto shown = chooseHelp();
            QCOMPARE(shown.size(), std::size_t{1});
            QCOMPARE(shown[0].text, c.text);
            QCOMPARE(shown[0].caption, form_->caption());
            QCOMPARE(shown[0].flags, MB_SETFOREGROUND);  // OK, no icon
        }
        withViewer();
        QVERIFY(desktop_->starts(kViewer).isEmpty());
    }
};

QTEST_MAIN(HelpCommandTest)

#include "help_command_test.moc"
