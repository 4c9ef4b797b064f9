#pragma once
// An HTTP server on 127.0.0.1 for the update service's tests. It answers each request with
// exactly the bytes a test scripted for the request's path (status line, headers and body, in
// pieces with pauses between them if asked, or without end), or holds the connection without a
// word, and it keeps every request head it read, how much of each answer it sent and whether the
// client closed the connection first. It streams: what the client has not read yet waits in the
// connection, never more than kBacklog here, so an endless answer costs the test nothing. It runs
// in the test's own thread: the blocking requests of the program wait in a local event loop,
// which serves it.

#include <QByteArray>
#include <QEventLoop>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace zorvant {

class ScriptedHttpServer : public QObject {
public:
    struct Answer {
        QList<QByteArray> pieces;  // none: the server never answers
        int pauseMs = 0;           // between two pieces
        bool holdOpen = false;     // after the last piece, neither closing nor saying more
        bool endless = false;      // the last piece sent again and again until the client goes
    };

    // What became of one request's answer.
    struct Delivery {
        QByteArray path;
        qint64 bytesSent = 0;    // handed to the connection
        bool ended = false;      // the server closed the connection after the answer's end
        bool abandoned = false;  // the client closed the connection first
    };

    // A complete answer with a Content-Length, in one piece.
    static Answer Respond(const QByteArray& statusLine, const QByteArray& body = {},
                          const QByteArray& extraHeaders = {}) {
        return {{statusLine + "\r\nContent-Length: " + QByteArray::number(body.size()) +
                 "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body}};
    }
    static Answer Ok(const QByteArray& body) { return Respond("HTTP/1.1 200 OK", body); }

    ScriptedHttpServer() {
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) serve(socket);
        });
        server_.listen(QHostAddress::LocalHost);
    }

    quint16 port() const { return server_.serverPort(); }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

    // The start of an answer (status line, headers, the beginning of a body) and then the piece
    // again and again, without end.
    static Answer EndlessAfter(const QByteArray& start, const QByteArray& piece, int pauseMs = 0) {
        return {{start, piece}, pauseMs, false, true};
    }
    // The body of a 200 answer without a length, in pieces of the given size, without end.
    static Answer Endless(const QByteArray& headers, const QByteArray& piece, int pauseMs = 0) {
        return EndlessAfter("HTTP/1.1 200 OK\r\nConnection: close\r\n" + headers + "\r\n", piece,
                            pauseMs);
    }

    // Each request for the path takes the next answer; the last one stays for any further
    // request. A path without answers gets a 404.
    void script(const QByteArray& path, QList<Answer> answers) { answers_[path] = answers; }

    // The heads of the requests read so far ("GET /path HTTP/1.1\r\nHost: ...").
    const QList<QByteArray>& requests() const { return requests_; }
    // The last answer begun for the path; an empty one when there is none.
    Delivery lastDelivery(const QByteArray& path) const {
        for (qsizetype i = deliveries_.size() - 1; i >= 0; --i) {
            if (deliveries_[i].path == path) return deliveries_[i];
        }
        return {};
    }
    // Serves on until the client of the last answer for the path has closed the connection
    // first, for at most five seconds; whether it has.
    bool awaitAbandoned(const QByteArray& path) {
        for (int i = 0; i < 250 && !lastDelivery(path).abandoned; ++i) {
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return lastDelivery(path).abandoned;
    }
    // How many requests asked for the path.
    qsizetype requestsFor(const QByteArray& path) const {
        qsizetype count = 0;
        for (const QByteArray& head : requests_) count += PathOf(head) == path;
        return count;
    }

private:
    static QByteArray PathOf(const QByteArray& head) {
        const QList<QByteArray> words = head.left(head.indexOf("\r\n")).split(' ');
        return words.size() >= 2 ? words[1] : QByteArray();
    }

    // What a connection may hold of an answer that the client has not read yet.
    static constexpr qint64 kBacklog = 64 * 1024;

    void serve(QTcpSocket* socket) {
        socket->setParent(this);
        auto delivery = std::make_shared<qsizetype>(-1);  // the connection's answer
        connect(socket, &QTcpSocket::disconnected, this, [this, delivery] {
            if (*delivery >= 0 && !deliveries_[*delivery].ended) {
                deliveries_[*delivery].abandoned = true;
            }
        });
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer, delivery] {
            if (buffer->contains("\r\n\r\n")) return;  // answered already
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) return;
            const QByteArray head = buffer->left(end);
            requests_.append(head);
            QList<Answer>& queue = answers_[PathOf(head)];
            const Answer answer = queue.isEmpty()
                                      ? Respond("HTTP/1.1 404 Not Found")
                                      : (queue.size() > 1 ? queue.takeFirst() : queue.first());
            deliveries_.append({PathOf(head)});
            *delivery = deliveries_.size() - 1;
            send(socket, answer, *delivery);
        });
    }

    void send(QPointer<QTcpSocket> socket, Answer answer, qsizetype delivery) {
        if (socket == nullptr || answer.pieces.isEmpty()) return;  // no answer: it stays open
        if (socket->state() != QAbstractSocket::ConnectedState) return;
        if (socket->bytesToWrite() > kBacklog) {
            QTimer::singleShot(5, this, [=, this] { send(socket, answer, delivery); });
            return;
        }
        const QByteArray piece = answer.endless && answer.pieces.size() == 1
                                     ? answer.pieces.first()
                                     : answer.pieces.takeFirst();
        deliveries_[delivery].bytesSent += socket->write(piece);
        socket->flush();
        if (!answer.pieces.isEmpty()) {
            QTimer::singleShot(answer.pauseMs, this, [this, socket, answer, delivery] {
                send(socket, answer, delivery);
            });
        } else if (!answer.holdOpen) {
            deliveries_[delivery].ended = true;
            socket->disconnectFromHost();
        }
    }

    QTcpServer server_;
    QHash<QByteArray, QList<Answer>> answers_;
    QList<QByteArray> requests_;
    QList<Delivery> deliveries_;
};

}  // namespace zorvant
