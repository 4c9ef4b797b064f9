// libFuzzer target for the handling of the update server's answer: a server on 127.0.0.1 sends
// the input as its whole answer (status line, headers, body) to the program's GET, and closes.
// Whatever it sends, the GET ends within the run, gives a body of at most its bound (and exactly
// the bound when it was cut there) or fails with a message, and the release check reads that
// body as a number or throws.
//
// The first byte picks the GET's bound; the rest is the answer.

#include <cstddef>
#include <cstdint>

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

#include "core/errors/app_error.h"
#include "core/update/http_backend.h"
#include "core/update/http_client.h"
#include "core/update/http_plugin/curl_http_backend.h"
#include "core/update/release_number.h"
#include "core/update/update_server.h"
#include "fuzz_check.h"

namespace {

using zorvant::fuzz::Check;

// Answers every request with the same bytes, then closes the connection.
class OneAnswerServer {
public:
    OneAnswerServer() {
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) serve(socket);
        });
        Check(server_.listen(QHostAddress::LocalHost), "the server listens on 127.0.0.1");
    }
    QUrl url() const {
        return QUrl(QStringLiteral("http://127.0.0.1:%1/programlar/guncelleme/zorvantsurum.txt")
                        .arg(server_.serverPort()));
    }
    void setAnswer(const QByteArray& answer) { answer_ = answer; }

private:
    void serve(QTcpSocket* socket) {
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The answer follows the request's head, as a server's does.
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            QByteArray& request = requests_[socket];
            if (request.contains("\r\n\r\n")) return;  // answered already
            request += socket->readAll();
            if (!request.contains("\r\n\r\n")) return;
            socket->write(answer_);
            socket->disconnectFromHost();
        });
        QObject::connect(socket, &QObject::destroyed, [this, socket] { requests_.remove(socket); });
    }

    QTcpServer server_;
    QByteArray answer_;
    QHash<QTcpSocket*, QByteArray> requests_;
};

OneAnswerServer* server = nullptr;

constexpr qint64 kBounds[] = {0, 1, 3, 16, zorvant::kReleaseFileSizeLimit};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static QCoreApplication application(*argc, *argv);
    // The requests are made by the network plugin's code, linked in rather than loaded.
    zorvant::UseHttpBackend(&zorvant::TheCurlHttpBackend());
    server = new OneAnswerServer;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const qint64 bound = kBounds[data[0] % std::size(kBounds)];
    const QByteArray answer(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    server->setAnswer(answer);

    zorvant::BoundedBody body;
    try {
        body = zorvant::HttpGet(server->url(), bound);
    } catch (const zorvant::AppError& error) {
        Check(!error.message().isEmpty(), "a failure says what failed");
        // The status line with its reason quoted up to 60 characters, the system's words, or
        // Qt's, which may name the address: a message of a size a screen can show.
        Check(error.message().size() <= server->url().toString().size() + 160,
              "a failure's message is bounded");
        return 0;
    }
    Check(body.data.size() <= bound, "a body stays within its bound");
    Check(!body.cut || body.data.size() == bound, "a body is cut only at its bound");

    try {
        zorvant::ReleaseNumberOf(body);
    } catch (const zorvant::AppError& error) {
        Check(error.message().size() <= 92, "the conversion error quotes at most 60 characters");
    }
    return 0;
}
