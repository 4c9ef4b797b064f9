// Starts a program and reports, from outside it, how long it took from exec to the first pixels
// of its window reaching the X server, and its resident memory shortly after.
//
//   first_paint_probe [--timeout-ms N] [--settle-ms N] -- PROGRAM [ARGS...]
//
// PROGRAM must be the process that shows the window (not a script that starts it), and must
// set _NET_WM_PID on its windows, as Qt does.
//   prints: first_paint_ms=24.812 map_ms=21.930 cpu_ms=19.204 rss_kb=29364 window=0x1c00007
//
// cpu_ms is the processor time the program had used by its first paint (all its threads, from
// /proc/PID/task/*/schedstat): unlike the wall-clock times it hardly grows when the machine is
// busy with other work.
//
// How: the probe watches the root for new top-level windows (SubstructureNotify) and puts a
// DAMAGE object on each as it is created, before it can be mapped. The server sends a damage
// report when drawing first changes a window's contents, so the first report on a window of the
// started process (its _NET_WM_PID) is the first painted frame as the server saw it. Qt creates
// its windows without a background, so mapping alone paints nothing: the first report is the
// program's own drawing, not the server filling in a background. Window-manager frames carry
// no _NET_WM_PID of the program and are ignored, and so are the program's windows that lie
// inside another program's window, as a tray icon lies in the tray's panel: an icon is often
// painted before the window.
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

extern char** environ;

namespace zorvant::bench {
namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int timeoutMs = 10000;
    int settleMs = 500;
    std::vector<char*> command;  // null-terminated argv of the program
};

[[noreturn]] void fail(int code, const std::string& message) {
    std::fprintf(stderr, "first_paint_probe: %s\n", message.c_str());
    std::exit(code);
}

int parseMilliseconds(std::string_view text, std::string_view option) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) {
        fail(64, std::string(option) + " needs a number of milliseconds, not '" +
                     std::string(text) + "'");
    }
    return value;
}

Options parseOptions(int argc, char* argv[]) {
    Options options;
    int i = 1;
    for (; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if ((arg == "--timeout-ms" || arg == "--settle-ms") && i + 1 < argc) {
            (arg == "--timeout-ms" ? options.timeoutMs : options.settleMs) =
                parseMilliseconds(argv[++i], arg);
        } else {
            fail(64,
                 "usage: first_paint_probe [--timeout-ms N] [--settle-ms N] -- PROGRAM "
                 "[ARGS...]");
        }
    }
    if (i >= argc) fail(64, "no program given after --");
    options.command.assign(argv + i, argv + argc);
    options.command.push_back(nullptr);
    return options;
}

// Milliseconds with three decimals.
std::string millisecondsText(double milliseconds) {
    char text[32];
    auto [end, error] =
        std::to_chars(text, text + sizeof text, milliseconds, std::chars_format::fixed, 3);
    return error == std::errc() ? std::string(text, end) : std::string("nan");
}

std::string millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return millisecondsText(std::chrono::duration<double, std::milli>(to - from).count());
}

// VmRSS of /proc/PID/status in kB, or -1 when the process is gone.
long residentKilobytes(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) != 0) continue;
        std::string_view digits(line);
        digits.remove_prefix(digits.find_first_of("0123456789"));
        long kilobytes = -1;
        std::from_chars(digits.data(), digits.data() + digits.size(), kilobytes);
        return kilobytes;
    }
    return -1;
}

// Processor time of all the process's threads, in nanoseconds (first field of schedstat).
long long cpuNanoseconds(pid_t pid) {
    long long total = 0;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        std::string field;
        schedstat >> field;
        long long nanoseconds = 0;
        std::from_chars(field.data(), field.data() + field.size(), nanoseconds);
        total += nanoseconds;
    }
    return total;
}

void stopChild(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 300; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

class X11Watch {
public:
    X11Watch() {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) fail(69, "cannot connect to $DISPLAY");
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_query_extension_reply_t* damage =
            xcb_get_extension_data(connection_, &xcb_damage_id);
        if (damage == nullptr || !damage->present) fail(69, "the X server has no DAMAGE");
        damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
        // The version must be agreed before any other DAMAGE request.
        free(xcb_damage_query_version_reply(connection_,
                                            xcb_damage_query_version(connection_, 1, 1), nullptr));
        pidAtom_ = internAtom("_NET_WM_PID");
        classAtom_ = internAtom("WM_CLASS");
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
        free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
    }
    ~X11Watch() { xcb_disconnect(connection_); }

    int fd() const { return xcb_get_file_descriptor(connection_); }
    bool broken() const { return xcb_connection_has_error(connection_) != 0; }

    // Handles the queued events, which arrived at `now`; returns the window of the program's
    // first damage report, and sets `mapped` at the program's first map.
    std::optional<xcb_window_t> handleEvents(pid_t program, Clock::time_point now,
                                             std::optional<Clock::time_point>& mapped) {
        std::optional<xcb_window_t> painted;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                watch(reinterpret_cast<xcb_create_notify_event_t*>(event)->window);
            } else if (type == XCB_MAP_NOTIFY) {
                const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (!mapped && isWindowOf(map->window, program)) mapped = now;
            } else if (type == damageEvent_ && !painted) {
                const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                if (isWindowOf(damage->drawable, program)) painted = damage->drawable;
            }
            // Errors (type 0) come from windows that went away before we looked: ignored.
            free(event);
        }
        return painted;
    }

private:
    xcb_atom_t internAtom(const char* name) {
        auto* reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, std::string_view(name).size(), name),
            nullptr);
        const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        free(reply);
        return atom;
    }

    void watch(xcb_window_t window) {
        // Its own map reports (a managed window is mapped inside its frame, not on the root).
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &mask);
        xcb_damage_create(connection_, xcb_generate_id(connection_), window,
                          XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
        xcb_flush(connection_);
    }

    // A window of the program's own (by _NET_WM_PID) that is not a tray icon.
    bool isWindowOf(xcb_window_t window, pid_t program) {
        if (!owners_.contains(window)) {
            xcb_get_property_reply_t* pid = property(window, pidAtom_, XCB_ATOM_CARDINAL);
            if (pid != nullptr && pid->format == 32 && xcb_get_property_value_length(pid) == 4) {
                owners_[window] = *static_cast<uint32_t*>(xcb_get_property_value(pid));
            }
            free(pid);
        }
        auto owner = owners_.find(window);
        if (owner == owners_.end() || owner->second != static_cast<uint32_t>(program)) {
            return false;
        }
        return !insideAnotherClient(window);
    }

    // Whether an ancestor below the root is some program's top-level (it has WM_CLASS), as the
    // tray's panel is for an icon. Window-manager frames have no WM_CLASS.
    bool insideAnotherClient(xcb_window_t window) {
        for (int depth = 0; depth < 16; ++depth) {
            xcb_query_tree_reply_t* tree =
                xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr);
            if (tree == nullptr) return false;
            const xcb_window_t parent = tree->parent, root = tree->root;
            free(tree);
            if (parent == root || parent == XCB_WINDOW_NONE) return false;
            xcb_get_property_reply_t* wmClass = property(parent, classAtom_, XCB_ATOM_STRING);
            const bool client = wmClass != nullptr && wmClass->type != XCB_ATOM_NONE;
            free(wmClass);
            if (client) return true;
            window = parent;
        }
        return false;
    }

    xcb_get_property_reply_t* property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
        return xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, name, type, 0, 1), nullptr);
    }

    xcb_connection_t* connection_ = nullptr;
    uint8_t damageEvent_ = 0;
    xcb_atom_t pidAtom_ = XCB_ATOM_NONE;
    xcb_atom_t classAtom_ = XCB_ATOM_NONE;
    std::map<xcb_window_t, uint32_t> owners_;  // by _NET_WM_PID, once the property is there
};

int run(const Options& options) {
    X11Watch watch;
    pid_t child = 0;
    const Clock::time_point started = Clock::now();
    // posix_spawn returns once the child has called exec, so this start is the exec.
    if (int error = posix_spawnp(&child, options.command[0], nullptr, nullptr,
                                 options.command.data(), environ);
        error != 0) {
        fail(66, std::string("cannot start ") + options.command[0]);
    }
    const Clock::time_point deadline = started + std::chrono::milliseconds(options.timeoutMs);
    std::optional<Clock::time_point> mapped;
    std::optional<xcb_window_t> painted;
    Clock::time_point paintedAt;
    long long cpuAtPaint = 0;
    while (!painted) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            stopChild(child);
            fail(75, "no painted window within " + std::to_string(options.timeoutMs) + " ms");
        }
        pollfd x11{watch.fd(), POLLIN, 0};
        poll(&x11, 1, static_cast<int>(std::min<long long>(left.count(), 50)));
        paintedAt = Clock::now();
        painted = watch.handleEvents(child, paintedAt, mapped);
        if (painted) cpuAtPaint = cpuNanoseconds(child);
        if (watch.broken()) {
            stopChild(child);
            fail(69, "lost the connection to the X server");
        }
        if (!painted && waitpid(child, nullptr, WNOHANG) == child) {
            fail(70, std::string(options.command[0]) + " exited before painting a window");
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(options.settleMs));
    const long rss = residentKilobytes(child);
    stopChild(child);
    // map_ms=none: the window was mapped before the probe saw it was created.
    std::printf("first_paint_ms=%s map_ms=%s cpu_ms=%s rss_kb=%s window=0x%x\n",
                millisecondsBetween(started, paintedAt).c_str(),
                mapped ? millisecondsBetween(started, *mapped).c_str() : "none",
                millisecondsText(static_cast<double>(cpuAtPaint) / 1e6).c_str(),
                std::to_string(rss).c_str(), *painted);
    return 0;
}

}  // namespace
}  // namespace zorvant::bench

int main(int argc, char* argv[]) {
    return zorvant::bench::run(zorvant::bench::parseOptions(argc, argv));
}
