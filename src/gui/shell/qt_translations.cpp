#include "gui/shell/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "core/i18n/language_name.h"

namespace zorvant {

namespace {

// The translator of Qt's texts is the application's child of this name.
const QString kTranslatorName = QStringLiteral("qtTranslations");

}  // namespace

void UseQtTranslationsFor(LanguageId language) {
    QCoreApplication* application = QCoreApplication::instance();
    delete application->findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly);
    const QByteArray locale = LocaleOfLanguage(language);
    if (locale.isEmpty()) return;
    auto* translator = new QTranslator(application);
    translator->setObjectName(kTranslatorName);
    // qtbase_<language>_<country>.qm or qtbase_<language>.qm, the most particular there is.
    if (translator->load(QLocale(QString::fromLatin1(locale)), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

}  // namespace zorvant
