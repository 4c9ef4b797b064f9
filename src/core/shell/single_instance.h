#pragma once
// One copy of the program per user and display. Two copies would show two resistors and race
// on the settings file, and a window hidden while its tray went away could not be reached
// again: a second start instead asks the running copy to show its window, and ends.
//
// The running copy holds a lock on a file in a folder of the user's alone (InstancePlaceFor) and
// listens on a local socket beside it. The kernel drops the lock with the process that held it, so
// a copy that crashed stops no later start: the next one takes the lock and replaces the stale
// socket. A plain Unix socket watched by the event loop: the program needs nothing of a network
// library for it.

#include <QObject>
#include <QString>

class QSocketNotifier;

namespace zorvant {

class SingleInstance : public QObject {
    Q_OBJECT

public:
    // `folder` holds the lock and the socket, `name` tells the copies of one display from those
    // of another (both from InstancePlaceFor). Without a folder this copy runs on its own.
    SingleInstance(const QString& folder, const QString& name, QObject* parent = nullptr);
    ~SingleInstance() override;

    enum class Claim {
        Running,     // this is the running copy now: later starts reach it
        Unshared,    // the folder cannot hold the lock or the socket: this copy runs on its own
        RunsAlready  // another copy runs
    };
    // Tries to become the running copy. Later starts wait until serve() is called.
    Claim claim();
    // From now on, and for the later starts that came in meantime, emits showRequested; needs the
    // application's event loop.
    void serve();

    // From a later start: asks the running copy to show its window. It may still be starting:
    // its socket is waited for up to `timeoutMs`. False when it could not be reached.
    bool askToShow(int timeoutMs) const;

    QString socketPath() const;

signals:
    // A later start asked for the window.
    void showRequested();

private:
    void takeConnections();
    void releaseSocket();

    QString folder_;
    QString name_;
    int lockFd_ = -1;
    int listenFd_ = -1;
    QSocketNotifier* incoming_ = nullptr;
};

// The name of a program's copies on one display: the program's file name, the platform and the
// display's name (without a screen number), in characters any file name may hold.
QString InstanceName(const QString& program, const QString& platform, const QByteArray& display);

// Where the copies named `name` meet: a folder and the name of the lock and socket in it.
struct InstancePlace {
    QString folder;  // empty: there is none of the user's alone
    QString name;
};
// The user's runtime folder ($XDG_RUNTIME_DIR) when it is a folder that the user owns and alone
// may enter. Otherwise $XDG_CACHE_HOME/Velmora/Zorvant (~/.cache by default), made for the user
// alone, with the host's name added to the name, since a home folder may be shared by several
// machines; none when that folder belongs to someone else. A name whose socket path would not
// fit a socket's address (107 bytes) is cut and ends in a hash of the whole.
InstancePlace InstancePlaceFor(const QString& name);

}  // namespace zorvant
