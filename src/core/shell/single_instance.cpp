#include "core/shell/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

#include "core/shell/user_folders.h"

namespace zorvant {
namespace {

// What a later start sends: one line.
constexpr QByteArrayView kShowRequest = "show\n";
constexpr QStringView kSocketSuffix = u".socket";
// The most a socket's path may take: its address holds it with a closing zero.
constexpr qsizetype kSocketPathRoom = sizeof(sockaddr_un::sun_path) - 1;

// Characters any file name may hold: the others become "_".
QString SafeInFileName(QString text) {
    for (QChar& c : text) {
        const bool safe = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                          (c >= u'0' && c <= u'9') || c == u'.' || c == u'_' || c == u'-';
        if (!safe) c = u'_';
    }
    return text;
}

// The rights of a folder that the user owns; none for anything else (a link to a folder too).
std::optional<mode_t> OwnFolderRights(const QString& folder) {
    struct stat status {};
    if (::lstat(QFile::encodeName(folder).constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::geteuid()) {
        return std::nullopt;
    }
    return status.st_mode & 07777;
}

// A folder that the user owns and that nobody else may enter.
bool IsTheUsersAlone(const QString& folder) {
    const std::optional<mode_t> rights = OwnFolderRights(folder);
    return rights && (*rights & 077) == 0;
}

// The folder in the cache made for the user alone: an earlier one with rights for others is
// narrowed when it is the user's own; none when it belongs to someone else.
std::optional<QString> OwnCacheFolder() {
    const QString folder = QDir::cleanPath(XdgFolder("XDG_CACHE_HOME", u".cache") +
                                           QStringLiteral("/Velmora/Zorvant"));
    QDir().mkpath(folder);
    const std::optional<mode_t> rights = OwnFolderRights(folder);
    if (!rights) return std::nullopt;
    if ((*rights & 077) != 0 && ::chmod(QFile::encodeName(folder).constData(), 0700) != 0) {
        return std::nullopt;
    }
    return folder;
}

// The name, or its start and a hash of the whole where the socket's path would be too long.
QString FittingName(const QString& folder, const QString& name) {
    const auto pathSize = [&](const QString& candidate) {
        return QFile::encodeName(folder + u'/' + candidate + kSocketSuffix.toString()).size();
    };
    if (pathSize(name) <= kSocketPathRoom) return name;
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
    const qsizetype room = kSocketPathRoom - pathSize(u'-' + hash);
    // The names are ASCII: a character is a byte. No room at all: the path fails to bind.
    return room > 0 ? name.left(room) + u'-' + hash : hash;
}

// The socket's address; none when the path does not fit one.
std::optional<sockaddr_un> SocketAddress(const QString& path) {
    const QByteArray encoded = QFile::encodeName(path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (encoded.isEmpty() || std::size_t(encoded.size()) >= sizeof address.sun_path) {
        return std::nullopt;
    }
    std::memcpy(address.sun_path, encoded.constData(), encoded.size());
    return address;
}

int NewSocket() {
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// One later start's connection: its line is read as it comes, and the connection closed once it
// has come, or the start has gone, or it sent more than a request.
void ReadRequest(SingleInstance* instance, int fd, const std::function<void()>& heard) {
    auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, instance);
    auto received = std::make_shared<QByteArray>();
    const auto read = [notifier, fd, received, heard] {
        char buffer[16];
        for (;;) {
            const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
            if (count < 0 && errno == EINTR) continue;
            if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;  // more to come
            if (count > 0) received->append(buffer, count);
            const bool ended =
                count <= 0 || received->contains('\n') || received->size() >= kShowRequest.size();
            if (!ended) continue;
            notifier->setEnabled(false);
            ::close(fd);
            notifier->deleteLater();
            if (*received == kShowRequest) heard();
            return;
        }
    };
    QObject::connect(notifier, &QSocketNotifier::activated, instance, read);
    read();  // the request may be there already
}

}  // namespace

SingleInstance::SingleInstance(const QString& folder, const QString& name, QObject* parent)
    : QObject(parent), folder_(folder), name_(name) {}

SingleInstance::~SingleInstance() {
    releaseSocket();
    if (lockFd_ != -1) ::close(lockFd_);
}

void SingleInstance::releaseSocket() {
    if (listenFd_ == -1) return;
    delete incoming_;
    incoming_ = nullptr;
    ::close(listenFd_);
    listenFd_ = -1;
    // Still ours: the lock is held until after this.
    ::unlink(QFile::encodeName(socketPath()).constData());
}

QString SingleInstance::socketPath() const {
    return folder_ + u'/' + name_ + kSocketSuffix.toString();
}

SingleInstance::Claim SingleInstance::claim() {
    // Never a lock or a socket at the root of the file system.
    if (folder_.isEmpty()) return Claim::Unshared;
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

    const auto unshared = [this] {
        // Nobody could reach this copy: later starts must not wait for it.
        if (listenFd_ != -1) ::close(listenFd_);
        listenFd_ = -1;
        ::close(lockFd_);
        lockFd_ = -1;
        return Claim::Unshared;
    };
    const std::optional<sockaddr_un> address = SocketAddress(socketPath());
    if (!address) return unshared();
    // Holding the lock, any socket file left there belongs to a copy that is gone.
    ::unlink(address->sun_path);
    listenFd_ = NewSocket();
    if (listenFd_ == -1) return unshared();
    // Only the user may connect: the file is made without rights for anyone else.
    const mode_t previousMask = ::umask(0077);
    const int bound =
        ::bind(listenFd_, reinterpret_cast<const sockaddr*>(&*address), sizeof *address);
    ::umask(previousMask);
    if (bound != 0) return unshared();
    if (::listen(listenFd_, 16) != 0) {
        ::unlink(address->sun_path);
        return unshared();
    }
    return Claim::Running;
}

void SingleInstance::serve() {
    if (listenFd_ == -1 || incoming_ != nullptr) return;
    incoming_ = new QSocketNotifier(listenFd_, QSocketNotifier::Read, this);
    connect(incoming_, &QSocketNotifier::activated, this, &SingleInstance::takeConnections);
    takeConnections();
}

void SingleInstance::takeConnections() {
    for (;;) {
        const int connection = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (connection == -1) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            return;  // none waiting (or nothing to be done about it)
        }
        ReadRequest(this, connection, [this] { emit showRequested(); });
    }
}

bool SingleInstance::askToShow(int timeoutMs) const {
    const std::optional<sockaddr_un> address = SocketAddress(socketPath());
    if (!address) return false;
    const QDeadlineTimer deadline(timeoutMs);
    const int fd = NewSocket();
    if (fd == -1) return false;
    bool sent = false;
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0) {
            // A few bytes into an empty socket buffer: written whole or not at all.
            sent = ::send(fd, kShowRequest.data(), kShowRequest.size(), MSG_NOSIGNAL) ==
                   kShowRequest.size();
            break;
        }
        if (errno == EINTR) continue;
        // The running copy may be starting (it takes the lock just before it listens), or its
        // queue of starts may be full.
        if (deadline.hasExpired()) break;
        QThread::msleep(20);
    }
    ::close(fd);
    return sent;
}

QString InstanceName(const QString& program, const QString& platform, const QByteArray& display) {
    QString name = QString::fromLocal8Bit(display);
    // ":0.1" and ":0" are one display: the screen number goes. (Plain string work: a pattern
    // engine would be loaded for this alone at every start.)
    const qsizetype colon = name.lastIndexOf(u':');
    const qsizetype dot = name.lastIndexOf(u'.');
    const auto allDigits = [&name](qsizetype from, qsizetype to) {
        if (from >= to) return false;
        for (qsizetype i = from; i < to; ++i) {
            if (name[i] < u'0' || name[i] > u'9') return false;
        }
        return true;
    };
    if (colon != -1 && dot > colon && allDigits(colon + 1, dot) &&
        allDigits(dot + 1, name.size())) {
        name.truncate(dot);
    }
    return QStringLiteral("%1-%2-%3").arg(program, platform, SafeInFileName(name));
}

InstancePlace InstancePlaceFor(const QString& name) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && IsTheUsersAlone(runtime)) {
        return {runtime, FittingName(runtime, name)};
    }
    const std::optional<QString> cache = OwnCacheFolder();
    if (!cache) return {{}, name};
    const QString hostName = name + u'-' + SafeInFileName(QSysInfo::machineHostName());
    return {*cache, FittingName(*cache, hostName)};
}

}  // namespace zorvant
