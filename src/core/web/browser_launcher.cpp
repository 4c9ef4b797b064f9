// GLib's header comes first: Qt's keyword macros (signals, slots) clash with its field names.
#include <glib.h>

#include "core/web/browser_launcher.h"

#include <QFile>

#include <memory>

#include "core/errors/app_error.h"
#include "core/web/desktop_handler.h"

namespace zorvant {
namespace {

struct StrvFree {
    void operator()(gchar** strings) const { g_strfreev(strings); }
};

[[noreturn]] void FailToStart() {
    throw AppError(QString::fromUtf16(kBrowserNotFound));
}

}  // namespace

QString CommandFromExecLine(const QString& exec) {
    QString command;
    command.reserve(exec.size());
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (c != u'%' || i + 1 == exec.size()) {
            command += c;
            continue;
        }
        const char16_t code = exec[i + 1].unicode();
        switch (code) {
            case u'u':
            case u'U':
            case u'f':
            case u'F':
                command += u"%1";
                ++i;
                break;
            case u'%':
                command += u'%';
                ++i;
                break;
            case u'i':
            case u'c':
            case u'k':
            case u'd':
            case u'D':
            case u'n':
            case u'N':
            case u'v':
            case u'm':
                ++i;
                break;
            default:
                command += c;
        }
    }
    return command;
}

QString BrowserCommandLine(const QString& command, const QString& address) {
    qsizetype cut = command.indexOf(u"\"%1\"");
    if (cut < 0) cut = command.indexOf(u"%1");
    return (cut < 0 ? command : command.left(cut)) + u' ' + address;
}

void OpenInBrowser(const QString& address) {
    const std::optional<QString> exec = WebBrowserCommand();
    if (!exec) return;
    // Quoted, the address stays one argument whatever it holds: a page's link is outside input.
    const std::unique_ptr<gchar, decltype(&g_free)> quoted(
        g_shell_quote(address.toUtf8().constData()), &g_free);
    const QString commandLine =
        BrowserCommandLine(CommandFromExecLine(*exec), QString::fromUtf8(quoted.get()));

    // The command line is split as a shell would split it, but no shell runs it.
    gchar** rawArguments = nullptr;
    GError* rawError = nullptr;
    if (!g_shell_parse_argv(QFile::encodeName(commandLine).constData(), nullptr, &rawArguments,
                            &rawError)) {
        g_clear_error(&rawError);
        FailToStart();
    }
    const std::unique_ptr<gchar*, StrvFree> arguments(rawArguments);
    // Without G_SPAWN_DO_NOT_REAP_CHILD the browser is detached: GLib leaves no child to wait for.
    if (!g_spawn_async(nullptr, arguments.get(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                       nullptr, &rawError)) {
        g_clear_error(&rawError);
        FailToStart();
    }
}

}  // namespace zorvant
