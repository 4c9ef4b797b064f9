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
// The plugin of the update service's requests, loaded at the first request.
inline constexpr QStringView kHttpPlugin = u"zorvant_http.so";
// The executable that shows the update window's page with the web engine, started with each
// showing of the window.
inline constexpr QStringView kPageHelper = u"zorvant_page";

// The folder of the executable, whatever the working folder.
QString ProgramFolder();
// The path of a file (or folder) of that name beside the executable.
QString BesideProgram(QStringView name);

}  // namespace zorvant
