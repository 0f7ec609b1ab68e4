#pragma once
// Holds the server's connections while no request of theirs is at work: TLS handshakes, request heads and
// bodies on their way, kept-alive connections between requests and answers to refused requests are all waited
// for on one thread. A handshake's turns, the costly part of a connect, are taken on a few handshake threads,
// so that a crowd connecting at once is handshaken on every core and the waiting thread never stalls on one. A connection goes to
// a worker thread only with a whole, acceptable request, head and body, once the request's wait for a place (if its
// route has one) is over, and comes back after the answer, so that slow or idle
// clients cost a socket and their bytes, never a thread. A body must come within a time that grows with its length at a minimum
// rate. When the connections are at their cap a new one takes the place of the idlest waiting connection of the address that
// holds most of them (found in logarithmic time): no number of idle or slow sockets from any set of addresses keeps a new client
// out, and a fleet behind one address (a carrier's or a company's) is held to no share of its own. Past the cap an address takes
// places at a bounded pace: one that reopens what was shed as fast as it is shed waits at accept for its next turn, so that its
// churn never crowds the front, and past the turns it may have reserved its sockets are held unread, not closed, so that it
// has nothing to reopen and the listener nothing to churn through. Past the cap with every connection at
// work (or past the workers), a connection is answered 503 at once; a head that is too large or a body that
// cannot be framed is answered before anything more is read, and the connection is then closed.
#include "backend/AcceptPacing.h"
#include "backend/HeldSockets.h"
#include "backend/IdleIndex.h"
#include "backend/RequestHead.h"
#include "backend/WorkerPool.h"
#include "mobile/net/HttpLib.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace backend {

struct FrontOptions {
    HeadLimits head;
    int maxConnections = 4096;
    int maxWorkers = 1024;
    int handshakeThreads = 0;              // 0: one per core
    std::chrono::seconds headTimeout{20};  // TLS handshake and the whole request head
    std::chrono::seconds idleTimeout{2};   // a kept-alive connection without a next request
    std::chrono::seconds readTimeout{20};  // a body read that gets nothing for this long (at work)
    // A body has this long, and a second more for each minBodyRate bytes it states.
    std::chrono::seconds bodyTimeout{10};
    std::size_t minBodyRate = 16u << 10;
    std::chrono::seconds writeTimeout{30};
    // After a refusal: how long what the client still sends is read and dropped, so that the answer is not
    // lost to a reset.
    std::chrono::milliseconds lingerTime{2000};
    std::size_t keepAliveMax = 1000;
    // Past the cap: places one address may take at once, then a second; its connections waiting for a turn at most.
    int placesBurstPerAddress = 64;
    double placesPerSecondPerAddress = 32;
    int maxPacedPerAddress = 32;
    // Sockets past those that are held unread, for as long as a head may take; 0: as many as the process's
    // descriptors leave room for beside the connections.
    int maxHeld = 0;
    int busyRetryAfterSeconds = 1;
};

// Serves the one request whose head waits in the stream, the way the HTTP library's own request loop does;
// false when the connection cannot go on. clientClosing is set when the request asked to close; waited is what
// the request's wait before a thread took it up came to.
using ServeRequest = std::function<bool(httplib::Stream& stream, SSL* ssl, bool lastRequest, bool& clientClosing,
                                        const std::shared_ptr<void>& waited)>;
// Where a whole request (head and body) waits, holding no thread, before a thread takes it up: `go` is called
// once, on any thread, when its turn comes, with what the wait came to. Every `go` must have been called before
// stop().
using AdmitRequest = std::function<void(std::string_view request, std::function<void(std::shared_ptr<void> waited)> go)>;

class ConnectionFront {
public:
    // tls: null for plain HTTP; admit: null when a request waits for nothing before a thread takes it up.
    ConnectionFront(FrontOptions options, SSL_CTX* tls, ServeRequest serve, AdmitRequest admit = nullptr);
    ~ConnectionFront();
    ConnectionFront(const ConnectionFront&) = delete;
    ConnectionFront& operator=(const ConnectionFront&) = delete;

    // A newly accepted socket: the front owns it from here. Any thread.
    void adopt(int fd);
    // Closes every connection, waits for the requests at work.
    void stop();
    // Connections whose request is being served on a worker now.
    int requestsAtWork() const { return atWork_.load(); }
    // Connections holding a place now: waiting, at work or being closed.
    int connectionsOpen() const { return open_.load(); }
    // Waiting connections closed to make room for new ones since start.
    std::int64_t shed() const { return shed_.load(); }
    // Requests answered busy since start: no thread free for them, or past the connection cap.
    std::int64_t busyAnswers() const { return busy_.load(); }

    struct Conn;

private:
    using Clock = std::chrono::steady_clock;
    enum class Step { Wait, Dispatch, Handshake, Close };
    class ConnStream;

    void run();
    void takePending();
    // A socket just accepted, or one whose paced turn has come (`turnTaken`).
    void adoptOne(int fd, std::string address, bool turnTaken, Clock::time_point now);
    // Sockets whose paced turn has come are adopted; when the next one's comes.
    std::optional<Clock::time_point> adoptPaced(Clock::time_point now);
    // Past the cap: the socket waits for its address's turn, or is held without one (closed when that is full).
    // Whether it may take a place now.
    bool waitsForTurn(int fd, std::string& address, Clock::time_point now);
    // Held sockets of addresses whose turns can be reserved again wait for them.
    void reserveForHeld(Clock::time_point now);
    // waiting_ with the index of idleness kept in step.
    void park(std::unique_ptr<Conn> c);
    std::unique_ptr<Conn> unpark(std::map<int, std::unique_ptr<Conn>>::iterator it);
    void enter(std::unique_ptr<Conn> c);
    Step step(Conn& c);
    void answer(Conn& c, int status, const std::string& message, int retryAfter = 0);
    // 503 with Retry-After, counted among the busy answers.
    void answerBusy(Conn& c);
    void startLinger(Conn& c);
    void want(Conn& c, std::uint32_t events);
    void dispatch(std::unique_ptr<Conn> c);
    // A request whose wait is over goes to a worker; any thread.
    void takeUp(std::unique_ptr<Conn> c, std::shared_ptr<void> waited);
    // Takes the handshake's next turn on a handshake thread; the connection comes back to the front after it.
    void handshake(std::unique_ptr<Conn> c);
    void serveOn(std::unique_ptr<Conn> c, const std::shared_ptr<void>& waited);
    void handBack(std::unique_ptr<Conn> c, bool linger);
    void release(std::unique_ptr<Conn> c);
    // Closes the idlest waiting connection of the address with most of them waiting; false with none waiting.
    bool shedIdlest();
    void sweep();
    void wake();

    const FrontOptions options_;
    SSL_CTX* tls_;
    const ServeRequest serve_;
    const AdmitRequest admit_;
    WorkerPool workers_;
    WorkerPool handshakes_;
    int epoll_ = -1;
    int wakeFd_ = -1;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> open_{0};
    std::atomic<int> atWork_{0};
    std::atomic<std::int64_t> shed_{0};
    std::atomic<std::int64_t> busy_{0};

    std::mutex pendingMutex_;
    std::vector<int> adopted_;
    std::vector<std::pair<std::unique_ptr<Conn>, bool>> returned_;  // with: to linger
    std::vector<std::unique_ptr<Conn>> handshaken_;                 // back from a handshake's turn
    // Whose turn came with no worker free, to be answered busy, with what their wait came to.
    std::vector<std::pair<std::unique_ptr<Conn>, std::shared_ptr<void>>> unserved_;

    std::map<int, std::unique_ptr<Conn>> waiting_;  // front thread only, as are the four below
    Clock::time_point turnStarted_;                 // when the last wait for events ended
    IdleIndex idle_;
    AcceptPacing pacing_;
    std::multimap<Clock::time_point, std::pair<int, std::string>> paced_;  // accepted sockets waiting for their turn
    HeldSockets held_;                                                     // and those past the turns reserved

    // Every open connection, wherever it is, so that stop() can end the reads of the requests at work.
    std::mutex registryMutex_;
    std::set<Conn*> registry_;
};

}  // namespace backend
