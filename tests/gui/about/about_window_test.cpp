// The about window on the offscreen platform: its size and place, the panel's caption, the shape
// that leaves only the panel and the OK button, the links' hover colours, addresses and keys,
// and closing the modal window. A fake browser of the test's own desktop records each start.

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

#include "core/i18n/language_manager.h"
#include "core/web/browser_launcher.h"
#include "core/web/web_addresses.h"
#include "gui/about/about_controls.h"
#include "gui/about/about_window.h"
#include "gui/fake_desktop.h"
#include "gui/main_window/main_window.h"
#include "gui/main_window/main_window_fixture.h"
#include "gui/shell/glass_button.h"

using namespace zorvant;

namespace {

const QColor kOrange(255, 155, 55);
const QString kBrowser = QStringLiteral("browser");

}  // namespace

class AboutWindowTest : public QObject, public MainWindowFixture {
    Q_OBJECT

private:
    std::optional<FakeDesktop> desktop_;
    AboutWindow* about_ = nullptr;  // the main window's own

    // Shown modally as the menu command shows it; `whileShown` runs once it is up, and must
    // close it.
    void runModal(const std::function<void()>& whileShown) {
        bool ran = false;
        QTimer::singleShot(0, this, [&] {
            ran = true;
            QTRY_VERIFY(about_->isVisible());
            whileShown();
            // A failed check above must not leave the modal loop running.
            if (about_->isVisible()) about_->reject();
        });
        item("aboutItem")->trigger();
        QVERIFY(ran);
        QVERIFY(!about_->isVisible());
        QCOMPARE(form_->findChild<AboutWindow*>(), about_);  // hidden, not destroyed
    }

    SmoothPanel* panel() const { return PartOf<SmoothPanel>(about_, "panel"); }
    GlassButton* okButton() const { return PartOf<GlassButton>(about_, "okButton"); }
    LinkControl* link(const char* name) const { return PartOf<LinkControl>(about_, name); }

    void showAbout() {
        about_->show();
        QVERIFY(QTest::qWaitForWindowExposed(about_));
    }

private slots:
    void initTestCase() {
        TheLanguageManager().SetDefaultLanguage(kDefaultLanguage);
        desktop_.emplace();
        desktop_->addHandler(kBrowser, "x-scheme-handler/http", "%u");
    }
    void init() {
        setUpWindowTest();
        createForm();
        about_ = form_->findChild<AboutWindow*>();
        QVERIFY(about_);
        desktop_->setStartable(kBrowser, true);
        desktop_->clearStarts(kBrowser);
    }
    void cleanup() {
        about_ = nullptr;
        tearDownWindowTest();
    }

    void borderlessCentredAndOfItsSize() {
        showAbout();
        QVERIFY(about_->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(about_->size(), QSize(309, 347));
        const QRect screen = about_->screen()->geometry();
        QCOMPARE(about_->pos(), QPoint(screen.x() + (screen.width() - 309) / 2,
                                       screen.y() + (screen.height() - 347) / 2));
    }

    void panelCaptionIsTheMenuCaptionWithoutItsFirstMarker_data() {
        QTest::addColumn<QString>("menuCaption");
        QTest::addColumn<QString>("panelCaption");
        QTest::newRow("Turkish default")
            << QString::fromUtf8("Hakkında") << QString::fromUtf8("Hakkında");
        QTest::newRow("marker") << "&About"
                                << "About";
        QTest::newRow("two markers") << "Ab&out && m&ore"
                                     << "About && m&ore";
    }
    void panelCaptionIsTheMenuCaptionWithoutItsFirstMarker() {
        QFETCH(QString, menuCaption);
        QFETCH(QString, panelCaption);
        form_->setTranslatableText(PropertyId::AboutItem, menuCaption);
        runModal([&] {
            QCOMPARE(panel()->caption(), panelCaption);
            about_->accept();
        });
    }

    void panelCaptionFollowsALanguageSwitch() {
        runModal([&] { about_->accept(); });
        QCOMPARE(panel()->caption(), QString::fromUtf8("Hakkında"));
        // English, from the shipped file beside the test: the menu says "About".
        TheLanguageManager().SetActiveLanguage(1033);
        runModal([&] {
            QCOMPARE(panel()->caption(), QStringLiteral("About"));
            about_->accept();
        });
        TheLanguageManager().SetActiveLanguage(kDefaultLanguage);
    }

    // Only the panel (less its rounded corners) and the OK button (less its own) are part of
    // the window's shape: a pixel of the key colour inside the panel's pictures would punch a
    // hole, and the background around them must let clicks through.
    void onlyThePanelAndTheButtonAreSeenAndClicked() {
        showAbout();
        const QRegion shape = about_->mask();
        QVERIFY(!shape.isEmpty());
        const QRect panelArea = panel()->geometry();
        const QRect button = okButton()->geometry();
        const int rounding = 10;
        for (int y = panelArea.top(); y <= panelArea.bottom(); ++y) {
            for (int x = panelArea.left(); x <= panelArea.right(); ++x) {
                const bool nearCorner =
                    (x < panelArea.left() + rounding || x > panelArea.right() - rounding) &&
                    (y < panelArea.top() + rounding || y > panelArea.bottom() - rounding);
                if (!nearCorner && !shape.contains(QPoint(x, y)))
                    QFAIL(qPrintable(QStringLiteral("hole in the panel at %1,%2").arg(x).arg(y)));
            }
        }
        QVERIFY(shape.contains(button.adjusted(5, 5, -5, -5)));
        const QPoint outside[] = {
            {0, 0},  // the panel's rounded corners
            {panelArea.right(), panelArea.bottom()},
            {308, 150},            // right of the panel
            {20, 330},             // below the panel, left of the button
            {button.left(), 346},  // the button's rounded corner
        };
        for (QPoint point : outside) {
            QVERIFY2(!shape.contains(point),
                     qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
        }
    }

    void labelsTurnOrangeWhileThePointerIsOverThem() {
        showAbout();
        LinkControl* tr = link("turkishPageLink");
        LinkControl* intl = link("internationalPageLink");
        QCOMPARE(tr->cursor().shape(), Qt::PointingHandCursor);
        QTest::mouseMove(about_, tr->mapTo(about_, tr->rect().center()));
        QTRY_COMPARE(tr->fontColour(), kOrange);
        QCOMPARE(intl->fontColour(), QColor(Qt::black));
        QTest::mouseMove(about_, intl->mapTo(about_, intl->rect().center()));
        QTRY_COMPARE(intl->fontColour(), kOrange);
        QCOMPARE(tr->fontColour(), QColor(Qt::black));
        QTest::mouseMove(about_, QPoint(150, 100));  // the product picture: no effect
        QTRY_COMPARE(intl->fontColour(), QColor(Qt::black));
        QCOMPARE(tr->fontColour(), QColor(Qt::black));
    }

    void eachClickOpensItsAddressOnce() {
        showAbout();
        const struct {
            LinkControl* link;
            QString address;
            int clicks;
        } cases[] = {
            {link("turkishPageLink"), QStringLiteral(ZORVANT_MAKER_SITE), 2},
            {link("internationalPageLink"), QStringLiteral(ZORVANT_MAKER_SITE "/int/"), 1},
            {link("languageFilesBadge"),
             QStringLiteral(ZORVANT_TOOLKIT_SITE "/products/dklang/index.php?lang=en"), 1},
            {link("translationBadge"), QStringLiteral(ZORVANT_TRANSLATION_SITE "/?hl=en"), 3},
        };
        for (const auto& c : cases) {
            desktop_->clearStarts(kBrowser);
            for (int i = 0; i < c.clicks; ++i) QTest::mouseClick(c.link, Qt::LeftButton);
            QCOMPARE(desktop_->waitForStarts(kBrowser, c.clicks), QStringList(c.clicks, c.address));
            QVERIFY(about_->isVisible());
        }
        QVERIFY(messages_.empty());
    }

    void aBrowserThatCannotStartIsReportedAndTheWindowStays() {
        desktop_->setStartable(kBrowser, false);
        runModal([&] {
            QTest::mouseClick(link("internationalPageLink"), Qt::LeftButton);
            QVERIFY(about_->isVisible());
            about_->accept();
        });
        QCOMPARE(messages_.size(), std::size_t{1});
        QCOMPARE(messages_[0].text, QString::fromUtf8("Seçili Internet Gezgini Bulunamadı..."));
        QCOMPARE(messages_[0].caption, kApplicationTitle);
        QVERIFY(messages_[0].flags & MB_ICONERROR);
    }

    void tabReachesTheLinksWhichEnterAndSpaceOpen() {
        showAbout();
        QApplication::setActiveWindow(about_);
        QCOMPARE(QApplication::focusWidget(), okButton());
        const QWidget* order[] = {link("turkishPageLink"), link("internationalPageLink"),
                                  link("languageFilesBadge"), link("translationBadge"), okButton()};
        for (const QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QTest::keyClick(okButton(), Qt::Key_Backtab);  // back to the translation badge
        QTest::keyClick(link("translationBadge"), Qt::Key_Space);
        QTest::keyClick(link("translationBadge"), Qt::Key_Return);
        QCOMPARE(desktop_->waitForStarts(kBrowser, 2),
                 QStringList(2, QStringLiteral(ZORVANT_TRANSLATION_SITE "/?hl=en")));
        QVERIFY(about_->isVisible());
    }

    // What a screen reader is told: the links' names in the language of the window.
    void linksAreNamedInTheLanguageOfTheMoment_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("Turkish") << int(kDefaultLanguage)
                                 << QString::fromUtf8(
                                        "Üreticinin ana sayfası|Üreticinin uluslararası sayfası|"
                                        "Yerelleştirme aracının sayfası|Çevrimiçi çeviri hizmeti")
                                        .split(u'|');
        QTest::newRow("English") << 1033
                                 << QStringList{"Maker's home page", "Maker's international page",
                                                "Localization toolkit's page",
                                                "Online translation service"};
    }
    void linksAreNamedInTheLanguageOfTheMoment() {
        QFETCH(int, language);
        QFETCH(QStringList, names);
        // The window was made in Turkish; the names follow a switch at the next showing.
        TheLanguageManager().SetActiveLanguage(LanguageId(language));
        QStringList told;
        runModal([&] {
            for (QWidget* link : {link("turkishPageLink"), link("internationalPageLink"),
                                  link("languageFilesBadge"), link("translationBadge")}) {
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(link);
                QCOMPARE(accessible->role(), QAccessible::Button);
                told << accessible->text(QAccessible::Name);
            }
            about_->accept();
        });
        TheLanguageManager().SetActiveLanguage(kDefaultLanguage);
        QCOMPARE(told, names);
    }

    // The product picture's paragraph is drawn and told in the language of the moment; its
    // name is what its title line says.
    void productPictureSpeaksTheLanguageOfTheMoment() {
        QWidget* picture = PartOf<QWidget>(about_, "productPicture");
        const auto shownAndTold = [&](LanguageId language) {
            TheLanguageManager().SetActiveLanguage(language);
            std::pair<QImage, QString> seen;
            runModal([&] {
                seen.first = picture->grab().toImage();
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(picture);
                QCOMPARE(accessible->text(QAccessible::Name),
                         QStringLiteral("Zorvant 2.0 - Velmora"));
                seen.second = accessible->text(QAccessible::Description);
                about_->accept();
            });
            return seen;
        };
        const auto [turkishPicture, turkishText] = shownAndTold(kDefaultLanguage);
        const auto [englishPicture, englishText] = shownAndTold(1033);
        TheLanguageManager().SetActiveLanguage(kDefaultLanguage);
        QVERIFY(turkishText.startsWith(QString::fromUtf8("Sabit dirençlerin renk kodunu okur")));
        QVERIFY(englishText.startsWith(QStringLiteral("Reads the color code of fixed resistors")));
        QCOMPARE(turkishPicture.size(), englishPicture.size());
        QVERIFY(turkishPicture != englishPicture);
        // Only the paragraph changed: the title line above it is drawn alike.
        const QRect titleLine(0, 0, turkishPicture.width(), 95);
        QCOMPARE(turkishPicture.copy(titleLine), englishPicture.copy(titleLine));
    }

    // The OK button's focus ring (white dots on its black face) shows only once the keyboard
    // has moved the focus, however the window was opened.
    void theFocusRingShowsOnlyAfterKeyboardUse() {
        const auto ringShown = [&] {
            const QImage face = okButton()->grab().toImage();
            for (int y = 0; y < face.height(); ++y) {
                for (int x = 0; x < face.width(); ++x) {
                    if (face.pixelColor(x, y) == Qt::white) return true;
                }
            }
            return false;
        };
        bool opened = false;
        bool afterTab = false;
        runModal([&] {
            QApplication::setActiveWindow(about_);
            QCOMPARE(QApplication::focusWidget(), okButton());
            opened = ringShown();
            for (int i = 0; i < 5; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), okButton());
            afterTab = ringShown();
            about_->accept();
        });
        QVERIFY2(!opened, "ring on opening");
        QVERIFY2(afterTab, "no ring after Tab");
        // Opened again: no ring until the keyboard is used again.
        runModal([&] {
            opened = ringShown();
            about_->accept();
        });
        QVERIFY2(!opened, "ring on the second opening");
    }

    void okEscapeAndEnterEndTheModalShowing_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("OK clicked") << 0;
        QTest::newRow("Escape") << 1;
        QTest::newRow("Enter") << 2;
    }
    void okEscapeAndEnterEndTheModalShowing() {
        QFETCH(int, how);
        runModal([&] {
            switch (how) {
                case 0:
                    QTest::mouseClick(okButton(), Qt::LeftButton);
                    break;
                case 1:
                    QTest::keyClick(about_, Qt::Key_Escape);
                    break;
                default:
                    QTest::keyClick(okButton(), Qt::Key_Return);
            }
        });
        // Shown again, it opens as before.
        runModal([&] { QTest::mouseClick(okButton(), Qt::LeftButton); });
        QVERIFY(desktop_->starts(kBrowser).isEmpty());
    }
};

QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
