// The program's message boxes as the user sees them: plain text, whatever a language file puts
// in it, the standard button in the program's language (Turkish here), the window a box belongs
// to and the room for its caption.

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "gui/main_window/main_window_fixture.h"
#include "gui/shell/messages.h"
#include "gui/shell/qt_translations.h"

using namespace zorvant;

class MessagesTest : public QObject, public MainWindowFixture {
    Q_OBJECT

private:
    // Shows a message and reads the box while it is open; the box is closed with its button.
    struct SeenBox {
        QString text;
        int labelWidth = 0;
        QString okText;
        QWidget* owner = nullptr;
        QWindow* transientParent = nullptr;
        bool onTop = false;
        int width = 0;
    };
    // Shown for `owner`, as a window's handler shows it.
    SeenBox showAndRead(const QString& text, const QString& caption = QStringLiteral("Zorvant"),
                        QWidget* owner = nullptr) {
        SeenBox seen;
        QTimer::singleShot(0, this, [&] {
            QMessageBox* box = nullptr;
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->isVisible()) box = box ? box : qobject_cast<QMessageBox*>(widget);
            }
            if (box == nullptr) return;  // the test fails on the empty reading
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
                seen.text = label->text();
                seen.labelWidth = label->sizeHint().width();
            }
            seen.okText = box->button(QMessageBox::Ok)->text();
            seen.owner = box->parentWidget();
            seen.transientParent = box->windowHandle()->transientParent();
            seen.onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            seen.width = box->width();
            box->button(QMessageBox::Ok)->click();
        });
        ShowWideMessage(text, caption, MB_OK, owner);
        return seen;
    }
    static void activate(QWidget& window) {
        window.show();
        window.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &window);
    }

private slots:
    void initTestCase() { UseQtTranslationsFor(kDefaultLanguage); }
    void init() { setUpWindowTest(); }
    void cleanup() { tearDownWindowTest(); }

    // A box is stacked above the window it belongs to by the window manager, and kept on top
    // with it: the program's windows are kept on top, and a box below them could not be seen.
    void aBoxBelongsToTheActiveWindowAndStaysAboveIt() {
        SetMessagePresenterForTesting({});
        QWidget onTop;
        onTop.setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint);
        activate(onTop);
        SeenBox seen = showAndRead(QStringLiteral("Merhaba"));
        QCOMPARE(seen.owner, &onTop);
        QCOMPARE(seen.transientParent, onTop.windowHandle());
        QVERIFY(seen.onTop);

        QWidget plain;
        activate(plain);
        seen = showAndRead(QStringLiteral("Merhaba"));
        QCOMPARE(seen.owner, &plain);
        QVERIFY(!seen.onTop);
    }

    void withoutAnActiveWindowTheMainWindowOwnsTheBox() {
        createForm();
        SetMessagePresenterForTesting({});
        form_->hide();  // in the tray
        QTRY_VERIFY(QApplication::activeWindow() == nullptr);
        const SeenBox seen = showAndRead(QStringLiteral("Merhaba"), form_->caption(), form_.get());
        QCOMPARE(seen.owner, form_.get());
        QVERIFY(seen.onTop);
    }

    // The window manager's title bar shows the caption in bold beside the window's icon and
    // buttons; a box sized for its text alone cut "Zorvant 2.0 - Velmora" in the middle.
    void aBoxIsWideEnoughForItsCaption() {
        SetMessagePresenterForTesting({});
        const QString caption = QStringLiteral("Zorvant 2.0 - Velmora");
        QFont bold = QFontDatabase::systemFont(QFontDatabase::TitleFont);
        bold.setBold(true);
        const int buttons = 3 * 16;
        const SeenBox seen = showAndRead(QStringLiteral("Tamam"), caption);
        QVERIFY2(seen.width >= QFontMetrics(bold).horizontalAdvance(caption) + buttons,
                 qPrintable(QString::number(seen.width)));
    }

    void tagsInAMessageAreShownAsTheyAre() {
        SetMessagePresenterForTesting({});
        const QString tagged = QStringLiteral("<b>Eksik</b> alan <i>var</i>");
        const SeenBox seen = showAndRead(tagged);
        QCOMPARE(seen.text, tagged);
        // Drawn as rich text the tags would vanish and the label would be narrower.
        QLabel plain;
        plain.setTextFormat(Qt::PlainText);
        plain.setText(tagged);
        QVERIFY2(seen.labelWidth >= plain.fontMetrics().horizontalAdvance(tagged),
                 qPrintable(QString::number(seen.labelWidth)));
    }

    void theStandardButtonSpeaksTheProgramsLanguage() {
        SetMessagePresenterForTesting({});
        QCOMPARE(showAndRead(QStringLiteral("Merhaba")).okText, QStringLiteral("Tamam"));
    }
};

QTEST_MAIN(MessagesTest)

#include "messages_test.moc"
