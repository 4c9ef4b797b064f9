#pragma once
// The program's HTTP transfers on one libcurl multi handle, run by Qt's event loop: libcurl names
// the sockets to watch (each gets a QSocketNotifier) and when to call it again (a QTimer), and
// reports each transfer's end. Nothing waits, and no thread is started for it.

#include <curl/curl.h>

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <functional>
#include <unordered_map>

namespace zorvant {

class CurlEventLoop : public QObject {
public:
    // The one of the process, made at the first call, on the thread of that call (the program's
    // only one). It lasts as long as the process.
    static CurlEventLoop& instance();

    // Runs the transfer of `easy`; `ended` is called once, from the event loop and not from
    // within libcurl, with its result, after the transfer has been taken off the multi handle.
    void add(CURL* easy, std::function<void(CURLcode)> ended);
    // Ends the transfer of `easy` at once: its connection is closed and `ended` is not called.
    // Never from within one of libcurl's callbacks.
    void remove(CURL* easy);

private:
    CurlEventLoop();
    ~CurlEventLoop() override = default;  // never runs: see instance()

    // libcurl's socket and timer callbacks.
    static int OnSocket(CURL* easy, curl_socket_t socket, int what, void* self, void* socketData);
    static int OnTimer(CURLM* multi, long timeoutMs, void* self);

    void watch(curl_socket_t socket, int what);
    void setWatched(QSocketNotifier*& notifier, curl_socket_t socket, QSocketNotifier::Type type,
                    bool wanted);
    // Hands libcurl what happened (a socket's readiness, or the timeout) and reports the
    // transfers that ended by it.
    void act(curl_socket_t socket, int events);
    void reportEnded();

    struct Watch {
        QSocketNotifier* read = nullptr;
        QSocketNotifier* write = nullptr;
    };

    CURLM* multi_;
    QTimer timeout_;
    std::unordered_map<curl_socket_t, Watch> watched_;
    std::unordered_map<CURL*, std::function<void(CURLcode)>> running_;
};

}  // namespace zorvant
