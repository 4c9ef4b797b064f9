#include "core/update/http_backend.h"

#include <QLibrary>

#include "core/errors/app_error.h"
#include "core/shell/program_files.h"

namespace zorvant {
namespace {

struct BackendChoice {
    std::optional<QString> pluginPath;
    HttpBackend* chosen = nullptr;  // set by a test
    HttpBackend* loaded = nullptr;  // from the plugin, for the rest of the process
};

BackendChoice& Choice() {
    static BackendChoice choice;
    return choice;
}

}  // namespace

QString HttpPluginPath() {
    return Choice().pluginPath.value_or(BesideProgram(kHttpPlugin));
}

void SetHttpPluginPath(const QString& path) {
    BackendChoice& choice = Choice();
    // Another file: loaded again at the next request (a plugin once loaded stays in memory).
    if (path != HttpPluginPath()) choice.loaded = nullptr;
    choice.pluginPath = path;
}

void UseHttpBackend(HttpBackend* backend) {
    Choice().chosen = backend;
}

HttpBackend& TheHttpBackend() {
    BackendChoice& choice = Choice();
    if (choice.chosen != nullptr) return *choice.chosen;
    if (choice.loaded != nullptr) return *choice.loaded;
    // Kept loaded: its requests and the backend live until the process ends.
    QLibrary plugin(HttpPluginPath());
    plugin.setLoadHints(QLibrary::PreventUnloadHint);
    const auto entry = reinterpret_cast<HttpBackendEntry>(plugin.resolve(kHttpBackendEntry));
    if (entry == nullptr || (choice.loaded = entry()) == nullptr) {
        throw AppError(QStringLiteral("The update service cannot reach its server: its network "
                                      "part could not be loaded.\n%1")
                           .arg(plugin.errorString()));
    }
    return *choice.loaded;
}

}  // namespace zorvant
