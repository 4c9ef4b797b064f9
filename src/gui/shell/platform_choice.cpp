#include "gui/shell/platform_choice.h"

#include <xcb/xcb.h>

#include <QStringList>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace zorvant {
namespace {

// An X server answers at once; one that takes the connection and says nothing (stopped, hung)
// would hold the program for ever, Qt's own connection included.
constexpr std::chrono::seconds kAnswerTimeout{5};

// Whether the X server `display` (empty: DISPLAY) answers a connection in time. The attempt
// runs on a thread of its own, left behind should the server never answer.
bool XServerAnswers(const QByteArray& display) {
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> answered = answer->get_future();
    std::thread([answer, display] {
        xcb_connection_t* connection =
            xcb_connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
        answer->set_value(xcb_connection_has_error(connection) == 0);
        xcb_disconnect(connection);
    }).detach();
    return answered.wait_for(kAnswerTimeout) == std::future_status::ready && answered.get();
}

}  // namespace

PlatformEnvironment CurrentPlatformEnvironment(int argc, char* argv[]) {
    PlatformEnvironment environment{{},
                                    qgetenv("QT_QPA_PLATFORM"),
                                    qgetenv("XDG_SESSION_TYPE"),
                                    qgetenv("WAYLAND_DISPLAY"),
                                    qgetenv("DISPLAY")};
    for (int i = 0; i < argc; ++i) environment.arguments.append(QString::fromLocal8Bit(argv[i]));
    return environment;
}

void PreferX11OnWayland(int argc, char* argv[]) {
    const auto xServerReachable = [] { return XServerAnswers({}); };
    if (ShouldRunOnX11(CurrentPlatformEnvironment(argc, argv), xServerReachable)) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

std::optional<QString> DisplayProblem(const PlatformEnvironment& environment) {
    if (!WillRunOnX11(environment)) return std::nullopt;
    const QByteArray display = X11DisplayName(environment);
    if (display.isEmpty()) {
        return QStringLiteral(
            "cannot open the display (DISPLAY is not set); run it inside a desktop session");
    }
    if (XServerAnswers(display)) return std::nullopt;
    return QStringLiteral("cannot open the display \"%1\"; run it inside a desktop session")
        .arg(QString::fromLocal8Bit(display));
}

}  // namespace zorvant
