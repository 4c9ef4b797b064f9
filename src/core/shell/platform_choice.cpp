#include "core/shell/platform_choice.h"

namespace zorvant {
namespace {

// Qt takes "-platform NAME", also written with two hyphens.
bool PlatformOnCommandLine(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("-platform") ||
            arguments[i] == QLatin1String("--platform")) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool ShouldRunOnX11(const PlatformEnvironment& environment,
                    const std::function<bool()>& xServerReachable) {
    if (!environment.qpaPlatform.isEmpty() || PlatformOnCommandLine(environment.arguments)) {
        return false;  // the user's choice stands
    }
    const bool waylandSession =
        environment.sessionType.toLower() == "wayland" || !environment.waylandDisplay.isEmpty();
    return waylandSession && !environment.display.isEmpty() && xServerReachable();
}

}  // namespace zorvant
