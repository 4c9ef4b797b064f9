/*
 * Builds the addresses on the update server from one process-wide base address, and decides from
 * the number fetched there which page a release check shows. An empty base address ends a check
 * before any request.
 */
#include "core/update/update_server.h"

#include "core/build_config.h"
#include "core/update/http_client.h"
#include "core/update/release_number.h"

namespace zorvant {
namespace {

QString& Address() {
    static QString address = QStringLiteral(ZORVANT_UPDATE_SERVER);
    return address;
}

}  // namespace

QString UpdateServerAddress() {
    return Address();
}

void SetUpdateServerAddress(const QString& address) {
    Address() = address;
}

QUrl UpdateAddress(QStringView path) {
    QString base = Address();
    while (base.endsWith(u'/')) base.chop(1);
    return QUrl(base.append(path));
}

qint32 FetchServerReleaseNumber() {
    return ReleaseNumberOf(HttpGet(UpdateAddress(kReleaseFilePath), kReleaseFileSizeLimit));
}

qint32 ReleaseNumberOf(const BoundedBody& body) {
    // The body is single-byte text, each byte one character.
    const QString text = QString::fromLatin1(body.data);
    // Refused before parsing, because the kept start of a longer body could itself read as a valid
    // number.
    if (body.cut) ThrowNotAReleaseNumber(text);
    return ParseReleaseNumber(text);
}

ReleaseCheck NoNewerRelease() {
    if (Address().isEmpty()) return {};
    return {false, UpdateAddress(kNoNewReleasePagePath), QUrl()};
}

ReleaseCheck CheckRelease() {
    if (Address().isEmpty() || !IsNewerRelease(FetchServerReleaseNumber())) {
        return NoNewerRelease();
    }
    return {true, UpdateAddress(kNewReleasePagePath), UpdateAddress(kPackagePath)};
}

}  // namespace zorvant
