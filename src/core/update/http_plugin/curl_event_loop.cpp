#include "core/update/http_plugin/curl_event_loop.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace zorvant {

CurlEventLoop& CurlEventLoop::instance() {
    // Never destroyed: libcurl's global state and the multi handle stay until the process ends,
    // as the plugin does.
    static CurlEventLoop* const loop = new CurlEventLoop;
    return *loop;
}

CurlEventLoop::CurlEventLoop() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    multi_ = curl_multi_init();
    curl_multi_setopt(multi_, CURLMOPT_SOCKETFUNCTION, &CurlEventLoop::OnSocket);
    curl_multi_setopt(multi_, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(multi_, CURLMOPT_TIMERFUNCTION, &CurlEventLoop::OnTimer);
    curl_multi_setopt(multi_, CURLMOPT_TIMERDATA, this);
    timeout_.setSingleShot(true);
    connect(&timeout_, &QTimer::timeout, this, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
}

void CurlEventLoop::add(CURL* easy, std::function<void(CURLcode)> ended) {
    running_[easy] = std::move(ended);
    // libcurl asks for its first call through the timer callback.
    curl_multi_add_handle(multi_, easy);
}

void CurlEventLoop::remove(CURL* easy) {
    if (running_.erase(easy) == 0) return;
    // Closes the transfer's connection, and with it the socket's watch (OnSocket).
    curl_multi_remove_handle(multi_, easy);
}

int CurlEventLoop::OnSocket(CURL*, curl_socket_t socket, int what, void* self, void*) {
    static_cast<CurlEventLoop*>(self)->watch(socket, what);
    return 0;
}

int CurlEventLoop::OnTimer(CURLM*, long timeoutMs, void* self) {
    QTimer& timeout = static_cast<CurlEventLoop*>(self)->timeout_;
    // libcurl must not be called from within its own callback: even "now" waits for the loop.
    if (timeoutMs < 0) {
        timeout.stop();
    } else {
        timeout.start(static_cast<int>(std::min<long>(timeoutMs, std::numeric_limits<int>::max())));
    }
    return 0;
}

void CurlEventLoop::watch(curl_socket_t socket, int what) {
    Watch& watch = watched_[socket];
    setWatched(watch.read, socket, QSocketNotifier::Read,
               what == CURL_POLL_IN || what == CURL_POLL_INOUT);
    setWatched(watch.write, socket, QSocketNotifier::Write,
               what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
    if (what == CURL_POLL_REMOVE) watched_.erase(socket);
}

void CurlEventLoop::setWatched(QSocketNotifier*& notifier, curl_socket_t socket,
                               QSocketNotifier::Type type, bool wanted) {
    if (wanted && notifier == nullptr) {
        notifier = new QSocketNotifier(socket, type, this);
        const int events = type == QSocketNotifier::Read ? CURL_CSELECT_IN : CURL_CSELECT_OUT;
        connect(notifier, &QSocketNotifier::activated, this,
                [this, socket, events] { act(socket, events); });
    } else if (!wanted && notifier != nullptr) {
        // Possibly the notifier whose signal runs now: it goes once the signal is done. Disabled
        // at once, so that a new socket with the same number gets a notifier of its own.
        notifier->setEnabled(false);
        notifier->deleteLater();
        notifier = nullptr;
    }
}

void CurlEventLoop::act(curl_socket_t socket, int events) {
    int running = 0;
    curl_multi_socket_action(multi_, socket, events, &running);
    reportEnded();
}

void CurlEventLoop::reportEnded() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* const easy = message->easy_handle;
        const CURLcode result = message->data.result;
        const auto found = running_.find(easy);
        if (found == running_.end()) continue;
        std::function<void(CURLcode)> ended = std::move(found->second);
        running_.erase(found);
        // The message goes with the handle: nothing of it is read after this.
        curl_multi_remove_handle(multi_, easy);
        // It may end or start other transfers; their messages are read on from the multi handle.
        ended(result);
    }
}

}  // namespace zorvant
