#include "core/shell/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>

namespace zorvant {
namespace {

// What a later start sends: one line.
constexpr QByteArrayView kShowRequest = "show\n";

}  // namespace

SingleInstance::SingleInstance(const QString& folder, const QString& name, QObject* parent)
    : QObject(parent), folder_(folder), name_(name) {}

SingleInstance::~SingleInstance() {
    if (server_ != nullptr) server_->close();  // removes the socket file
    if (lockFd_ != -1) ::close(lockFd_);
}

SingleInstance::Claim SingleInstance::claim() {
    const QByteArray lockPath = QFile::encodeName(folder_ + u'/' + name_ + QStringLiteral(".lock"));
    // Close-on-exec: the programs this one starts (browser, help viewer) must not inherit it.
    lockFd_ = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ == -1) return Claim::Unshared;
    int locked = -1;
    do {
        locked = ::flock(lockFd_, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(lockFd_);
        lockFd_ = -1;
        return taken ? Claim::RunsAlready : Claim::Unshared;
    }

    // Holding the lock, any socket file left there belongs to a copy that is gone.
    QLocalServer::removeServer(socketPath());
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(socketPath())) {
        // Nobody could reach this copy: later starts must not wait for it.
        delete server_;
        server_ = nullptr;
        ::close(lockFd_);
        lockFd_ = -1;
        return Claim::Unshared;
    }
    return Claim::Running;
}

void SingleInstance::serve() {
    if (server_ == nullptr) return;
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::takeConnection);
    takeConnection();
}

void SingleInstance::takeConnection() {
    while (QLocalSocket* connection = server_->nextPendingConnection()) {
        const auto serve = [this, connection] {
            if (!connection->canReadLine()) return;
            if (connection->readLine() == kShowRequest) emit showRequested();
            connection->disconnectFromServer();
        };
        connect(connection, &QLocalSocket::disconnected, connection, &QObject::deleteLater);
        connect(connection, &QLocalSocket::readyRead, this, serve);
        serve();
    }
}

bool SingleInstance::askToShow(int timeoutMs) const {
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(int(deadline.remainingTime()))) break;
        // The running copy may be starting: it takes the lock just before it listens.
        if (deadline.hasExpired()) return false;
        QThread::msleep(20);
    }
    socket.write(kShowRequest.data(), kShowRequest.size());
    socket.flush();
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(int(deadline.remainingTime()))) {
    }
    const bool sent = socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    return sent;
}

QString InstanceName(const QString& program, const QString& platform, const QByteArray& display) {
    QString name = QString::fromLocal8Bit(display);
    // ":0.1" and ":0" are one display: the screen number goes.
    static const QRegularExpression kScreenNumber(QStringLiteral("(:\\d+)\\.\\d+$"));
    name.replace(kScreenNumber, QStringLiteral("\\1"));
    static const QRegularExpression kUnsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    name.replace(kUnsafe, QStringLiteral("_"));
    return QStringLiteral("%1-%2-%3").arg(program, platform, name);
}

}  // namespace zorvant
