#pragma once
// The update server: its base address and the places of the release file, the two pages and
// the package on it.

#include <QString>
#include <QStringView>
#include <QUrl>

namespace zorvant {

struct BoundedBody;

// The base address ("http://host[:port]"), by default the build setting ZORVANT_UPDATE_SERVER.
// Empty: this build knows no update server.
QString UpdateServerAddress();
// Points the program at another server: a build for a loopback demonstration server, tests.
void SetUpdateServerAddress(const QString& address);

inline constexpr QStringView kReleaseFilePath = u"/programlar/guncelleme/zorvantsurum.txt";
inline constexpr QStringView kNewReleasePagePath = u"/programlar/guncelleme/zorvantgnc.html";
inline constexpr QStringView kNoNewReleasePagePath = u"/programlar/guncelleme/zorvant.html";
inline constexpr QStringView kPackagePath = u"/programlar/Zorvant.zip";
// The name the package is downloaded under, in the temporary folder.
inline constexpr QStringView kPackageFileName = u"Zorvant.zip";

// A release number needs a dozen bytes; the reading of the release file stops here.
inline constexpr qint64 kReleaseFileSizeLimit = 1024;
// The package is a zip of the program of a few MiB; a download beyond this fails and keeps
// nothing.
inline constexpr qint64 kPackageSizeLimit = 256 * 1024 * 1024;

// A place on the update server as a full address.
QUrl UpdateAddress(QStringView path);

// The release number the server announces now: its release file fetched (HttpGet, at most
// kReleaseFileSizeLimit bytes) and read (ReleaseNumberOf); their failures are thrown as they are.
qint32 FetchServerReleaseNumber();

// The release file's body as a number (ParseReleaseNumber), each byte one character; a body cut
// at the bound is no number.
qint32 ReleaseNumberOf(const BoundedBody& body);

// What a release check found, and what the update window shows for it: the server's page for a
// newer release (with its package) or for none.
struct ReleaseCheck {
    bool newer = false;
    QUrl page;     // empty: this build knows no update server
    QUrl package;  // empty unless newer
};

// Asks the update server whether it announces a release newer than this program's. Without a
// server nobody is asked. Failures of the request are thrown as they are.
ReleaseCheck CheckRelease();

// What the update window shows when no check has found a newer release: the server's page for
// none, or no page without a server.
ReleaseCheck NoNewerRelease();

}  // namespace zorvant
