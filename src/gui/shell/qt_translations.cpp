#include "gui/shell/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace zorvant {

void InstallQtTranslations() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    // The user's interface languages in order (LANGUAGE, then the locale), as the system lists
    // them; Qt's own files, from the Debian package of its translations.
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

}  // namespace zorvant
