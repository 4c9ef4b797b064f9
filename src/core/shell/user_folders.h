#pragma once
// The user's own folders, as the XDG base directories name them.

#include <QString>
#include <QStringView>

namespace zorvant {

// HOME, else the password database's home folder: HOME is missing for a program started by a
// service or with an emptied environment, and Qt would then take the root folder.
QString HomeFolder();

// The folder the variable names (XDG_CONFIG_HOME, XDG_CACHE_HOME) when it is an absolute path,
// as the XDG base directories say; otherwise `underHome` (".config", ".cache") in the home
// folder.
QString XdgFolder(const char* variable, QStringView underHome);

}  // namespace zorvant
