/*
 * Asks the environment first and falls back step by step, so XdgFolder can build its default even
 * without HOME.
 */
#include "core/shell/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

namespace zorvant {

QString HomeFolder() {
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty()) return home;
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
        return QFile::decodeName(user->pw_dir);
    }
    return QDir::homePath();
}

QString XdgFolder(const char* variable, QStringView underHome) {
    const QString folder = qEnvironmentVariable(variable);
    // An unset, empty or relative value falls through to the home folder.
    if (QDir::isAbsolutePath(folder)) return folder;
    return HomeFolder() + u'/' + underHome.toString();
}

}  // namespace zorvant
