// The help command on the offscreen platform. This test runs from a folder of its own, so that it
// can put Yardim.chm beside itself or take it away; a fake viewer of the test's own desktop
// records what it is asked to open.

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

    void putHelpFile() {
        QFile file(helpFile_);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("ITSF");  // the compiled help file's magic
    }

    void removeHelpFile() {
        QFile::remove(helpFile_);
        QDir(helpFile_).removeRecursively();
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
        // A language that translates the message.
        QVERIFY(QDir().mkpath(BesideTheProgram("Dil")));
        QFile language(BesideTheProgram("Dil/English.lng"));
        QVERIFY(language.open(QIODevice::WriteOnly));
        language.write(
            "LANGID=1033\n[$CONSTANTS]\nYardimYok=Help File Not Found\n"
            "YardimProgramYok=No viewer for help files\n"
            "[TntForm1]\n1=Zorvant 2.0 - Velmora (English)\n");
        startFolder_ = QDir::currentPath();
    }
    void init() {
        setUpWindowTest();
        removeHelpFile();
        desktop_->clearStarts(kViewer);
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

    // No application for the help book's type: the message says what to install, in the
    // language of the moment.
    void aDesktopWithoutAViewerIsTold() {
        putHelpFile();
        desktop_->removeHandler(kViewer);
        QTRY_VERIFY_WITH_TIMEOUT(!HasDefaultHandlerForFile(helpFile_), 20000);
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
        desktop_->addHandler(kViewer, "application/vnd.ms-htmlhelp", "%f");
        QTRY_VERIFY_WITH_TIMEOUT(HasDefaultHandlerForFile(helpFile_), 20000);
        QVERIFY(desktop_->starts(kViewer).isEmpty());
    }
};

QTEST_MAIN(HelpCommandTest)

#include "help_command_test.moc"
