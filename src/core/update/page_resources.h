#pragma once
// What a page pulls in (pictures, styles, scripts, frames), fetched for whichever view shows it:
// only from the page's own server, one at a time with the bounded client, and all of it within
// the page's budget (page_bounds.h). One at a time: a page naming a thousand pictures opens one
// connection, not a thousand, and a look-up of the server's name never runs for more than one.

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>

namespace zorvant {

class HttpRequest;

class PageResources : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        Fetched,     // data holds it
        Failed,      // not on the page's server, not there, too slow, or asked for too late
        OverBudget,  // the page asks for more than its budget: it is not shown at all
    };
    struct Resource {
        Outcome outcome = Outcome::Failed;
        QByteArray data;
    };
    using Done = std::function<void(const Resource&)>;

    // page: the page's own address, whose scheme, host and port are the only server asked. The
    // time for the resources runs from now.
    explicit PageResources(const QUrl& page, QObject* parent = nullptr);
    ~PageResources() override;

    // Whether the address lies on the page's own server.
    bool onPageServer(const QUrl& url) const;
    // The port of a web address: the one written, else its scheme's own.
    static int WebPort(const QUrl& url);

    // Fetches the address once the resources asked for before it are done; done runs once,
    // from the event loop, never from within this call. Each request counts against the budget,
    // the same address asked twice too.
    void fetch(const QUrl& url, Done done);

    bool overBudget() const { return overBudget_; }

signals:
    // Once, when the page first asks for more than its budget; nothing is fetched from then on.
    void budgetExceeded();

private:
    struct Pending {
        QUrl url;
        Done done;
    };
    void startNext();
    void finish(Done done, Resource resource);
    void exceed();
    void giveUpPending(Outcome outcome);

    const QUrl page_;
    int asked_ = 0;
    qint64 received_ = 0;
    bool overBudget_ = false;
    bool tooLate_ = false;
    std::deque<Pending> queue_;
    std::unique_ptr<HttpRequest> current_;
    Done currentDone_;
    QTimer deadline_;
};

}  // namespace zorvant
