#pragma once
// The signals that ask a program to end: SIGTERM (the session at logout, `kill`), SIGHUP (the
// terminal gone) and SIGINT (Ctrl+C). Their default ends the process at once and loses what the
// program keeps at its close; here they reach the event loop instead, where the program keeps
// what its exit command keeps and ends (main.cpp). A second signal of the same kind ends the
// process the default way, should that itself hang.

#include <QObject>

namespace zorvant {

class QuitSignals : public QObject {
    Q_OBJECT

public:
    // Catches the signals from now on; needs the application's event loop to report them. One
    // instance at a time.
    explicit QuitSignals(QObject* parent = nullptr);
    // Gives the signals their default handling back.
    ~QuitSignals() override;

signals:
    // Emitted from the event loop, once for each signal caught.
    void quitRequested(int signalNumber);

private:
    void readPending();
};

}  // namespace zorvant
