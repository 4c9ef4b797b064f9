// GIO's headers come first: Qt's keyword macros (signals, slots) clash with their field names.
#include <dlfcn.h>
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include "core/web/desktop_handler.h"

#include <QFile>
#include <cstring>
#include <memory>

namespace zorvant {
namespace {

// GIO is opened at the first look-up rather than linked: linked, it and the libraries it pulls
// in (GObject, mount, blkid, SELinux) would be mapped at every start for a link or a file that is
// seldom opened. The names are GIO's own, each written once below (declared in Gio, resolved in
// OpenGio); a missing library or function is as if the desktop knew no handler.
#define ZORVANT_GIO_FUNCTIONS(X) \
    X(g_object_unref) \
    X(g_type_check_instance_is_a) \
    X(g_desktop_app_info_get_type) \
    X(g_desktop_app_info_get_boolean) \
    X(g_app_info_get_supported_types) \
    X(g_app_info_get_default_for_type) \
    X(g_app_info_get_commandline) \
    X(g_app_info_launch) \
    X(g_content_type_guess) \
    X(g_file_new_for_path)

struct Gio {
#define ZORVANT_GIO_FUNCTION(name) decltype(&::name) name = nullptr;
    ZORVANT_GIO_FUNCTIONS(ZORVANT_GIO_FUNCTION)
#undef ZORVANT_GIO_FUNCTION
};

const Gio* OpenGio() {
    static const std::unique_ptr<Gio> gio = []() -> std::unique_ptr<Gio> {
        // Kept open for the rest of the process, as a linked library would be.
        void* library = dlopen("libgio-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return nullptr;
        auto found = std::make_unique<Gio>();
        bool complete = true;
        const auto resolve = [&](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                dlsym(library, name));
            complete = complete && function != nullptr;
        };
#define ZORVANT_GIO_RESOLVE(name) resolve(found->name, #name);
        ZORVANT_GIO_FUNCTIONS(ZORVANT_GIO_RESOLVE)
#undef ZORVANT_GIO_RESOLVE
        return complete ? std::move(found) : nullptr;
    }();
    return gio.get();
}

struct ObjectUnref {
    void operator()(gpointer object) const { OpenGio()->g_object_unref(object); }
};
using AppInfo = std::unique_ptr<GAppInfo, ObjectUnref>;

bool DeclaresType(GAppInfo* info, const char* contentType) {
    const char** types = OpenGio()->g_app_info_get_supported_types(info);
    for (; types != nullptr && *types != nullptr; ++types) {
        if (std::strcmp(*types, contentType) == 0) return true;
    }
    return false;
}

bool NeedsTerminal(GAppInfo* info) {
    const Gio& gio = *OpenGio();
    auto* instance = reinterpret_cast<GTypeInstance*>(info);
    return gio.g_type_check_instance_is_a(instance, gio.g_desktop_app_info_get_type()) &&
           gio.g_desktop_app_info_get_boolean(reinterpret_cast<GDesktopAppInfo*>(info),
                                              "Terminal");
}

AppInfo DefaultHandler(const char* contentType) {
    if (OpenGio() == nullptr) return {};
    AppInfo info(OpenGio()->g_app_info_get_default_for_type(contentType, FALSE));
    if (!info || !DeclaresType(info.get(), contentType) || NeedsTerminal(info.get())) return {};
    return info;
}

// The default handler of the type guessed from a file's name.
AppInfo FileHandler(const QByteArray& name) {
    if (OpenGio() == nullptr) return {};
    gchar* guessed = OpenGio()->g_content_type_guess(name.constData(), nullptr, 0, nullptr);
    const std::unique_ptr<gchar, decltype(&g_free)> contentType(guessed, &g_free);
    return DefaultHandler(contentType.get());
}

AppInfo WebBrowser() {
    AppInfo browser = DefaultHandler("x-scheme-handler/http");
    return browser ? std::move(browser) : DefaultHandler("text/html");
}

std::optional<QString> CommandOf(const AppInfo& handler) {
    const char* exec = handler ? OpenGio()->g_app_info_get_commandline(handler.get()) : nullptr;
    if (exec == nullptr) return std::nullopt;
    return QFile::decodeName(exec);
}

// GIO hands the file over as the handler's Exec line asks: a path for %f, an address for %u.
bool Launch(const AppInfo& handler, const QByteArray& path) {
    if (!handler) return false;
    const Gio& gio = *OpenGio();  // there is a handler, so GIO is open
    GFile* file = gio.g_file_new_for_path(path.constData());
    GList files{file, nullptr, nullptr};
    const bool started = gio.g_app_info_launch(handler.get(), &files, nullptr, nullptr);
    gio.g_object_unref(file);
    return started;
}

}  // namespace

std::optional<QString> DefaultHandlerCommand(const char* contentType) {
    return CommandOf(DefaultHandler(contentType));
}

bool HasDefaultHandlerForFile(const QString& path) {
    return static_cast<bool>(FileHandler(QFile::encodeName(path)));
}

bool OpenWithDefaultHandler(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    return Launch(FileHandler(name), name);
}

std::optional<QString> WebBrowserCommand() {
    return CommandOf(WebBrowser());
}

bool OpenFileInWebBrowser(const QString& path) {
    return Launch(WebBrowser(), QFile::encodeName(path));
}

}  // namespace zorvant
