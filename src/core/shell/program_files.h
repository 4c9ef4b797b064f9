#pragma once
// The files that lie beside the program's executable, by the names the build, the packages and
// the users' own files give them.

#include <QString>
#include <QStringView>

namespace zorvant {

// The language files: every file in the folder that matches the pattern.
inline constexpr QStringView kLanguageFolder = u"Dil";
inline constexpr QStringView kLanguageFilePattern = u"*.lng";
// The help book.
inline constexpr QStringView kHelpBook = u"Yardim.chm";
// The plugins loaded at their first use: the update service's requests and the update window's
// web page view.
inline constexpr QStringView kHttpPlugin = u"zorvant_http.so";
inline constexpr QStringView kPageViewPlugin = u"zorvant_webpage.so";

// The path of a file (or folder) of that name beside the executable, whatever the working folder.
QString BesideProgram(QStringView name);

}  // namespace zorvant
