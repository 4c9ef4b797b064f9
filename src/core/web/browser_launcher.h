#pragma once
// Opens a web address in the user's default browser: the browser's command line is taken from
// the desktop's registered handler, its document placeholder is cut off, and the address is
// appended.

#include <QString>

namespace zorvant {

// The message raised when the browser cannot be started; the same in every language.
inline constexpr char16_t kBrowserNotFound[] = u"Seçili Internet Gezgini Bulunamadı...";

// A desktop entry's Exec line with its URL and file field codes (%u %U %f %F) turned into the
// document placeholder "%1", "%%" into "%", and the codes that add other arguments (%i %c %k and
// the deprecated %d %D %n %N %v %m) dropped.
QString CommandFromExecLine(const QString& exec);

// Cuts `command` at its first quoted placeholder ("%1" in double quotes, the opening quote
// included), or else at its first bare "%1", then appends a blank and the address as it is.
QString BrowserCommandLine(const QString& command, const QString& address);

// Starts the web browser (see WebBrowserCommand) with the address as its last argument, without
// a shell, and does not wait for it. Without a browser nothing happens; a browser that cannot be
// started throws AppError(kBrowserNotFound).
void OpenInBrowser(const QString& address);

}  // namespace zorvant
