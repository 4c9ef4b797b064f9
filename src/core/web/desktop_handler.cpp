// GIO's headers come first: Qt's keyword macros (signals, slots) clash with their field names.
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "core/web/desktop_handler.h"

#include <QFile>
#include <cstring>
#include <memory>

namespace zorvant {
namespace {

struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
using AppInfo = std::unique_ptr<GAppInfo, ObjectUnref>;

bool DeclaresType(GAppInfo* info, const char* contentType) {
    const char** types = g_app_info_get_supported_types(info);
    for (; types != nullptr && *types != nullptr; ++types) {
        if (std::strcmp(*types, contentType) == 0) return true;
    }
    return false;
}

bool NeedsTerminal(GAppInfo* info) {
    return G_IS_DESKTOP_APP_INFO(info) &&
           g_desktop_app_info_get_boolean(G_DESKTOP_APP_INFO(info), "Terminal");
}

AppInfo DefaultHandler(const char* contentType) {
    AppInfo info(g_app_info_get_default_for_type(contentType, FALSE));
    if (!info || !DeclaresType(info.get(), contentType) || NeedsTerminal(info.get())) return {};
    return info;
}

// The default handler of the type guessed from a file's name.
AppInfo FileHandler(const QByteArray& name) {
    gchar* guessed = g_content_type_guess(name.constData(), nullptr, 0, nullptr);
    const std::unique_ptr<gchar, decltype(&g_free)> contentType(guessed, &g_free);
    return DefaultHandler(contentType.get());
}

}  // namespace

std::optional<QString> DefaultHandlerCommand(const char* contentType) {
    const AppInfo handler = DefaultHandler(contentType);
    const char* exec = handler ? g_app_info_get_commandline(handler.get()) : nullptr;
    if (exec == nullptr) return std::nullopt;
    return QFile::decodeName(exec);
}

bool HasDefaultHandlerForFile(const QString& path) {
    return static_cast<bool>(FileHandler(QFile::encodeName(path)));
}

bool OpenWithDefaultHandler(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const AppInfo handler = FileHandler(name);
    if (!handler) return false;
    GFile* file = g_file_new_for_path(name.constData());
    GList files{file, nullptr, nullptr};
    const bool started = g_app_info_launch(handler.get(), &files, nullptr, nullptr);
    g_object_unref(file);
    return started;
}

}  // namespace zorvant
