#pragma once
// The update window's side of its page helper: the process, with the web engine, that shows the
// server's page in a window of the update window's (page_helper_protocol.h). The helper and
// everything it starts run in a process group of their own, which is watched against the page's
// bounds (page_bounds.h) and ended as a whole: past a bound, when the helper says the page is
// too large, and when this object goes. The helper also ends if this program dies.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QTimer>
#include <QUrl>
#include <QtGlobal>
#include <optional>

#include "core/shell/process_tree.h"

namespace zorvant {

class PageHelper : public QObject {
    Q_OBJECT

public:
    // What came of the page, reported once.
    enum class Outcome {
        Loaded,       // the helper's view shows the page
        TooLarge,     // the page pulls in more than its budget; the helper has been ended
        Ended,        // the helper ended, or was ended past its memory or time bound
        NoWebEngine,  // the helper cannot run on this system: its web engine is not installed
    };

    // Starts the program with the page and the window to show it in; the page's time bound runs
    // from now.
    PageHelper(const QString& program, quintptr window, const QByteArray& html, const QUrl& address,
               QObject* parent = nullptr);
    // Ends the helper's process group at once; nothing is reported from then on.
    void end();
    // Ends it likewise and waits for the helper to be gone.
    ~PageHelper() override;

signals:
    // Once Loaded, at most once more with the end that followed it; otherwise once.
    void outcome(zorvant::PageHelper::Outcome outcome);
    // The user followed a link of the shown page to an address to open (OpenablePageLink).
    void linkFollowed(const QUrl& address);

private:
    void readAnswers();
    void watch();
    void endGroup();
    void report(Outcome outcome);

    QProcess process_;
    QTimer watch_;
    QTimer showDeadline_;
    QByteArray answers_;
    qint64 group_ = 0;
    std::optional<ProcessGroupTree> processes_;  // while the group is there
    int watches_ = 0;
    bool loaded_ = false;
    bool overlongLine_ = false;  // the rest of a line past its bound is dropped with it
    bool over_ = false;          // ended, or reported its end
};

}  // namespace zorvant
