#pragma once
// The files that lie beside the program's executable, by the names the build, the packages and
// the users' own files give them.

#include <QString>
#include <QStringView>

namespace zorvant {

// The language files: every file in the folder that matches the pattern.
inline constexpr QStringView kLanguageFolder = u"Dil";
inline constexpr QStringView kLanguageFilePattern = u"*.lng";
// The help books, named after this stem: the Turkish one "Yardim", another language's
// "Yardim-<language ID>" ("Yardim-1033" in English). Each lies beside the program compiled, with
// the suffix, and as plain pages in a folder of its name, opened at their contents page.
inline constexpr QStringView kHelpBook = u"Yardim";
inline constexpr QStringView kCompiledHelpSuffix = u".chm";
inline constexpr QStringView kHelpContentsPage = u"index.html";
// The plugins loaded at their first use: the update service's requests and the update window's
// web page view.
inline constexpr QStringView kHttpPlugin = u"zorvant_http.so";
inline constexpr QStringView kPageViewPlugin = u"zorvant_webpage.so";

// The folder of the executable, whatever the working folder.
QString ProgramFolder();
// The path of a file (or folder) of that name beside the executable.
QString BesideProgram(QStringView name);

}  // namespace zorvant
