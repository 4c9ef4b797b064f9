#include "gui/shell/platform_choice.h"

#include <xcb/xcb.h>

#include <QStringList>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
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

// Whether a Wayland compositor takes connections on the socket. It answers a client only once
// the client speaks: the connection alone tells that it listens.
bool WaylandCompositorAnswers(const QByteArray& socketPath) {
    sockaddr_un address{};
    if (socketPath.isEmpty() || socketPath.size() >= qsizetype(sizeof address.sun_path)) {
        return false;
    }
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, socketPath.constData(), socketPath.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool connected =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

}  // namespace

PlatformEnvironment CurrentPlatformEnvironment(int argc, char* argv[]) {
    PlatformEnvironment environment{{},
                                    qgetenv("QT_QPA_PLATFORM"),
                                    qgetenv("XDG_SESSION_TYPE"),
                                    qgetenv("WAYLAND_DISPLAY"),
                                    qgetenv("DISPLAY"),
                                    qgetenv("XDG_RUNTIME_DIR")};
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
    const QStringList platforms = PlatformsQtTries(environment);
    if (platforms.isEmpty()) {
        return QStringLiteral("QT_QPA_PLATFORM=\"%1\" names no platform")
            .arg(QString::fromLocal8Bit(environment.qpaPlatform));
    }
    for (const QString& platform : platforms) {
        if (platform == QLatin1String("xcb")) {
            const QByteArray display = X11DisplayName(environment);
            if (!display.isEmpty() && XServerAnswers(display)) return std::nullopt;
        } else if (platform == QLatin1String("wayland")) {
            if (WaylandCompositorAnswers(WaylandSocketPath(environment))) return std::nullopt;
        } else {
            return std::nullopt;  // a platform of which the program knows nothing to look at
        }
    }
    if (platforms.constFirst() == QLatin1String("wayland")) {
        return QStringLiteral(
                   "cannot open the Wayland display \"%1\"; run it inside a desktop session")
            .arg(QString::fromLocal8Bit(DisplayNameOn(platforms.constFirst(), environment)));
    }
    const QByteArray display = X11DisplayName(environment);
    if (display.isEmpty()) {
        return QStringLiteral(
            "cannot open the display (DISPLAY is not set); run it inside a desktop session");
    }
    return QStringLiteral("cannot open the display \"%1\"; run it inside a desktop session")
        .arg(QString::fromLocal8Bit(display));
}

}  // namespace zorvant
