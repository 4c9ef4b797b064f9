// The main window's languages: switching in the dialog, the restart in the saved language, and
// a saved language whose file is gone. The shipped language files and the fixtures lie in Dil/
// beside this test.

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "core/i18n/language_manager.h"
#include "core/i18n/localized_constants.h"
#include "gui/i18n/language_dialog.h"
#include "gui/main_window/main_window.h"
#include "gui/main_window/main_window_fixture.h"
#include "gui/shell/messages.h"

using namespace zorvant;

namespace {

constexpr LanguageId kEnglish = 1033;
constexpr LanguageId kItalian = 1040;  // a test fixture whose caption differs from Turkish
const QString kNotFound =
    QStringLiteral("Pre-selected language file can not be found, Language is set to Turkish.");

int ItemOf(LanguageId id) {
    for (int i = 0; i < TheLanguageManager().LanguageListSize(); ++i) {
        if (TheLanguageManager().LanguageIdAt(i) == id) return i;
    }
    return -1;
}

}  // namespace

class LanguageSwitchTest : public QObject, public MainWindowFixture {
    Q_OBJECT

private:
    // The language list, which lives in the language dialog made at its first opening: the
    // dialog is opened and closed once for it when need be.
    QComboBox* languageList() {
        if (form_->findChild<QComboBox*>(QStringLiteral("languageList")) == nullptr) {
            QTimer::singleShot(0, form_.get(),
                               [this] { part<LanguageDialog>("languageDialog")->reject(); });
            item("languageItem")->trigger();
        }
        return part<QComboBox>("languageList");
    }
    // A choice of the user's in the list.
    void choose(int item) {
        languageList()->setCurrentIndex(item);
        emit languageList()->activated(item);
    }
    // What a screen reader calls each band, in the order of kAllBands.
    QStringList bandNames() const {
        QStringList names;
        for (Band band : kAllBands) names << drum(band)->accessibleName();
        return names;
    }

    // The OK button's text of a message the window shows, read while the box is open.
    QString okButtonOfAMessage() {
        QString text;
        QTimer::singleShot(0, this, [&] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (box == nullptr || !box->isVisible()) continue;
                text = box->button(QMessageBox::Ok)->text();
                box->button(QMessageBox::Ok)->click();
            }
        });
        ShowAppMessage(form_.get(), QStringLiteral("Zorvant"));
        return text;
    }

private slots:
    // The program's entry sets the default language before the window exists.
    void initTestCase() { TheLanguageManager().SetDefaultLanguage(kDefaultLanguage); }
    void init() { setUpWindowTest(); }
    void cleanup() { tearDownWindowTest(); }

    void listOffersTurkishTheShippedLanguagesAndInternet() {
        createForm();
        // Nothing of the dialog exists before its first opening.
        QVERIFY(form_->findChild<LanguageDialog*>() == nullptr);
        QComboBox* list = languageList();
        QCOMPARE(list->count(), TheLanguageManager().LanguageListSize() + 1);
        QCOMPARE(list->itemText(list->count() - 1), QStringLiteral("+ Internet"));
        QCOMPARE(TheLanguageManager().LanguageIdAt(0), kDefaultLanguage);
        for (LanguageId id : {1031, 1033, 1036, 1049, 3082})
            QVERIFY2(ItemOf(id) > 0, qPrintable(QString::number(id)));
        // Nothing saved: Turkish, no selection, no message.
        QCOMPARE(list->currentIndex(), -1);
        QVERIFY(messages_.empty());
    }

    void switchingRenamesMenuBandsAndTexts() {
        createForm();
        QTRY_COMPARE(colourNameLabel()->text(), QStringLiteral("K.Rengi"));
        choose(ItemOf(kEnglish));
        QCOMPARE(TheLanguageManager().ActiveLanguage(), kEnglish);
        QCOMPARE(typeItem(4)->text(), QStringLiteral("4 Bands"));
        QCOMPARE(item("exitItem")->text(), QStringLiteral("Exit"));
        QCOMPARE(part<QMenu>("resistorTypeMenu")->title(), QStringLiteral("Resistor Type"));
        // The bands were refreshed: the colour name above the first digit is English, and so
        // are the names a screen reader gives the bands.
        QCOMPARE(colourNameLabel()->text(), QStringLiteral("Black"));
        QCOMPARE(bandNames(), (QStringList{"First digit", "Second digit", "Multiplier", "Tolerance",
                                           "Third digit", "Temperature coefficient"}));
        QCOMPARE(LookupConstant("Eksik"),
                 QStringLiteral("You have left one or more fields empty."));

        // The caption titles the program's messages in whatever language set it.
        form_->setTranslatableText(PropertyId::Caption, QStringLiteral("Zorvant (English)"));
        ShowAppMessage(form_.get(), QStringLiteral("x"));
        QCOMPARE(messages_.back().caption, QStringLiteral("Zorvant (English)"));

        // Back to Turkish: every text returns to its built-in default.
        choose(0);
        QCOMPARE(item("exitItem")->text(), QString::fromUtf8("Çıkış"));
        QCOMPARE(form_->caption(), QStringLiteral("Zorvant 2.0 - Velmora"));
        QCOMPARE(colourNameLabel()->text(), QStringLiteral("Siyah"));
        QCOMPARE(bandNames(), (QStringList{"Birinci basamak", QString::fromUtf8("İkinci basamak"),
                                           QString::fromUtf8("Çarpan"), "Tolerans",
                                           QString::fromUtf8("Üçüncü basamak"),
                                           QString::fromUtf8("Sıcaklık katsayısı")}));
    }

    // Inside the open dialog: a language, then "+ Internet", then OK. The switch happens at
    // once; after OK the list shows the active language again, not "+ Internet"; the dialog
    // kept the title and instruction it opened with, in Turkish.
    void theDialogSwitchesWhileOpenAndSelectsTheActiveLanguageAfterOk() {
        createForm();
        const QString turkishCaption = form_->caption();
        const QString turkishInstruction = LookupConstant("Dil");
        QTimer::singleShot(0, form_.get(), [&] {
            choose(ItemOf(kItalian));
            choose(languageList()->count() - 1);  // no browser is registered in this test
            part<LanguageDialog>("languageDialog")->accept();
        });
        item("languageItem")->trigger();
        QCOMPARE(TheLanguageManager().ActiveLanguage(), kItalian);
        QCOMPARE(languageList()->currentIndex(), ItemOf(kItalian));
        QCOMPARE(item("languageItem")->text(), QStringLiteral("Lingua"));
        QCOMPARE(form_->caption(), QStringLiteral("Zorvant 2.0 - Velmora (Italiano)"));
        QCOMPARE(part<LanguageDialog>("languageDialog")->title(), turkishCaption);
        QCOMPARE(part<LanguageDialog>("languageDialog")->instruction(), turkishInstruction);
        // Assistive technology names the dialog by its instruction, which labels the list too
        // (the list's own name is its current item).
        QCOMPARE(QAccessible::queryAccessibleInterface(part<LanguageDialog>("languageDialog"))
                     ->text(QAccessible::Name),
                 turkishInstruction);
        const auto labels =
            QAccessible::queryAccessibleInterface(languageList())->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.front().first->text(QAccessible::Name), turkishInstruction);
        QVERIFY(messages_.empty());
    }

    void internetLeavesTheLanguageAndRefreshesTheBands() {
        createForm();
        choose(ItemOf(kEnglish));
        colourNameLabel()->setText(QStringLiteral("stale"));
        choose(languageList()->count() - 1);  // no browser is registered in this test
        QCOMPARE(TheLanguageManager().ActiveLanguage(), kEnglish);
        QCOMPARE(colourNameLabel()->text(), QStringLiteral("Black"));
        QVERIFY(messages_.empty());
    }

    void theSavedLanguageIsRestoredAtTheNextStart() {
        createForm();
        choose(ItemOf(kEnglish));
        item("exitItem")->trigger();
        // A new start begins in Turkish, as a new process does.
        TheLanguageManager().SetActiveLanguage(kDefaultLanguage);
        createForm();
        QCOMPARE(TheLanguageManager().ActiveLanguage(), kEnglish);
        QCOMPARE(languageList()->currentIndex(), ItemOf(kEnglish));
        QCOMPARE(item("copyItem")->text(), QStringLiteral("Copy to Clipboard"));
        // What a screen reader hears is in the saved language from the start.
        QCOMPARE(bandNames().front(), QStringLiteral("First digit"));
        QVERIFY2(drum(Band::Multiplier)->spokenText().startsWith(QStringLiteral("Silver, ")),
                 qPrintable(drum(Band::Multiplier)->spokenText()));
        QTRY_COMPARE(colourNameLabel()->text(), QStringLiteral("Brown"));
        QVERIFY(messages_.empty());
    }

    void aSavedLanguageWithoutItsFileFallsBackToTurkishWithOneMessage() {
        createForm("Dil=1043\n");  // Dutch: no file ships for it
        QCOMPARE(messages_.size(), std::size_t(1));
        QCOMPARE(messages_.front().text, kNotFound);
        QCOMPARE(messages_.front().caption, QStringLiteral("Zorvant 2.0 - Velmora"));
        QCOMPARE(TheLanguageManager().ActiveLanguage(), kDefaultLanguage);
        QCOMPARE(languageList()->currentIndex(), -1);
        QCOMPARE(item("exitItem")->text(), QString::fromUtf8("Çıkış"));
    }

    // Qt's own words follow the program's language, not the system's: this test also runs under
    // the C locale (see tests/CMakeLists.txt). The locale's formats stay the user's.
    void qtsOwnWordsFollowTheProgramsLanguage() {
        const QChar decimalPoint = QLocale().decimalPoint().front();
        createForm();
        SetMessagePresenterForTesting({});  // real message boxes
        const struct {
            LanguageId language;
            QString okButton;
        } cases[] = {
            {kDefaultLanguage, QStringLiteral("Tamam")},
            {kEnglish, QStringLiteral("OK")},
            {kDefaultLanguage, QStringLiteral("Tamam")},
            {3082, QStringLiteral("Aceptar")},
            {kEnglish, QStringLiteral("OK")},
        };
        for (const auto& c : cases) {
            choose(ItemOf(c.language));
            QCOMPARE(TheLanguageManager().ActiveLanguage(), c.language);
            QCOMPARE(okButtonOfAMessage(), c.okButton);
            QCOMPARE(QLocale().decimalPoint().front(), decimalPoint);
        }
    }

    // At start the saved language's words, before anything else is shown.
    void qtsOwnWordsStartInTheSavedLanguage() {
        createForm(QByteArray("Dil=") + QByteArray::number(kEnglish) + '\n');
        SetMessagePresenterForTesting({});
        QCOMPARE(okButtonOfAMessage(), QStringLiteral("OK"));
        createForm("Dil=1055\n");
        SetMessagePresenterForTesting({});
        QCOMPARE(okButtonOfAMessage(), QStringLiteral("Tamam"));
    }

    void aSavedTurkishSelectsTheFirstItemWithoutAMessage() {
        createForm("Dil=1055\n");
        QCOMPARE(languageList()->currentIndex(), 0);
        QVERIFY(messages_.empty());
    }
};

QTEST_MAIN(LanguageSwitchTest)

#include "language_switch_test.moc"
