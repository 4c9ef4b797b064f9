#pragma once
// The desktop's default applications, as GIO finds them in the desktop's folders
// (mimeapps.list and the installed .desktop entries).

#include <QString>
#include <optional>

namespace zorvant {

// The Exec line (field codes as written) of the default application for a content type
// ("x-scheme-handler/http", "text/html", "application/zip"). None when there is no default, when
// the default does not itself declare the type (GIO falls back to a parent type's handler, so
// text/html would open in text/plain's editor) or when it needs a terminal.
std::optional<QString> DefaultHandlerCommand(const char* contentType);

// Whether the desktop has a default application for a file's type (guessed from its name),
// accepted as above.
bool HasDefaultHandlerForFile(const QString& path);

// Opens a file with the default application for its type (guessed from its name), accepted as
// above, without waiting for it. False when there is none or it could not be started.
bool OpenWithDefaultHandler(const QString& path);

// The web browser: the default application for the http scheme, else for HTML files, accepted
// as above. Its Exec line; none without a browser.
std::optional<QString> WebBrowserCommand();

// Opens a local file (an HTML page) in the web browser, without waiting for it; the browser is
// handed the file as its entry asks, as a path or as a file address. False when there is no
// browser or it could not be started.
bool OpenFileInWebBrowser(const QString& path);

}  // namespace zorvant
