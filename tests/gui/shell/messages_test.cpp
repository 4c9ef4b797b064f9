// The program's message boxes as the user sees them: plain text, whatever a language file puts
// in it, and the standard button in the user's language (the test runs under Turkish).

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include "gui/shell/messages.h"
#include "gui/shell/qt_translations.h"

using namespace zorvant;

class MessagesTest : public QObject {
    Q_OBJECT

private:
    // Shows a message and reads the box while it is open; the box is closed with its button.
    struct SeenBox {
        QString text;
        int labelWidth = 0;
        QString okText;
    };
    SeenBox showAndRead(const QString& text) {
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
            box->button(QMessageBox::Ok)->click();
        });
        ShowWideMessage(text, QStringLiteral("Zorvant"), MB_OK);
        return seen;
    }

private slots:
    void initTestCase() { InstallQtTranslations(); }

    void tagsInAMessageAreShownAsTheyAre() {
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

    void theStandardButtonSpeaksTheUsersLanguage() {
        QCOMPARE(showAndRead(QStringLiteral("Merhaba")).okText, QStringLiteral("Tamam"));
    }
};

QTEST_MAIN(MessagesTest)

#include "messages_test.moc"
