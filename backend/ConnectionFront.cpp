#include "backend/ConnectionFront.h"

#include "backend/SyncStages.h"
#include "backend/ThreadName.h"
#include "backend/ThreadPriority.h"

#include "mobile/log/Logger.h"
#include "mobile/sync/wire/AccountMessages.h"
#include "mobile/sync/wire/WireError.h"

#include <openssl/err.h>

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>

namespace backend {

namespace {

using Clock = std::chrono::steady_clock;

// Results of one transfer besides a count of bytes.
constexpr long kWantRead = -1, kWantWrite = -2, kFailed = 0;

const char* reason(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 411:
            return "Length Required";
        case 413:
            return "Payload Too Large";
        case 414:
            return "URI Too Long";
        case 415:
            return "Unsupported Media Type";
        case 431:
            return "Request Header Fields Too Large";
        case 503:
            return "Service Unavailable";
        default:
            return "Error";
    }
}

// For the connection's whole life: the request at work waits by poll with its timeouts, so that nothing about the
// socket is set again at each request.
void setNonBlocking(int fd) {
    const int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

// Waits until the socket can give what a transfer wanted (kWantRead or kWantWrite); false when it timed out.
// An error or a hang-up counts as ready: the next transfer reports it.
bool awaitSocket(int fd, long wanted, std::chrono::seconds timeout) {
    pollfd p{fd, static_cast<short>(wanted == kWantWrite ? POLLOUT : POLLIN), 0};
    for (;;) {
        const int n = ::poll(&p, 1, static_cast<int>(timeout.count() * 1000));
        if (n >= 0 || errno != EINTR) return n > 0;
    }
}

void peer(int fd, bool remote, std::string& ip, int& port) {
    sockaddr_storage a{};
    socklen_t len = sizeof a;
    const int rc = remote ? ::getpeername(fd, reinterpret_cast<sockaddr*>(&a), &len)
                          : ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    if (rc != 0) return;
    char host[NI_MAXHOST] = {};
    char serv[NI_MAXSERV] = {};
    if (::getnameinfo(reinterpret_cast<sockaddr*>(&a), len, host, sizeof host, serv, sizeof serv,
                      NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host;
        port = std::atoi(serv);
    }
}

std::size_t heldCapacity(const FrontOptions& o) {
    if (o.maxHeld > 0) return static_cast<std::size_t>(o.maxHeld);
    rlimit files{};
    const long long limit = ::getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY
                                ? static_cast<long long>(files.rlim_cur)
                                : 1 << 16;
    // Beside every connection the front may hold (those answered 503 included), room for the stores' files.
    const long long connections = o.maxConnections + std::max(16, o.maxConnections / 4);
    const long long room = limit - connections - 2048;
    return static_cast<std::size_t>(std::clamp<long long>(room, 64, 16LL * o.maxConnections));
}

}  // namespace

struct ConnectionFront::Conn {
    enum class Phase { Handshake, Head, Body, Answer, Linger };

    Conn(int f, SSL* s) : fd(f), ssl(s) {}
    ~Conn() {
        if (ssl) SSL_free(ssl);
        if (fd >= 0) ::close(fd);
    }

    // A count of bytes, or kWantRead, kWantWrite, kFailed (closed or broken).
    long receive(char* data, std::size_t size) {
        if (ssl) {
            ERR_clear_error();
            const int n = SSL_read(ssl, data, static_cast<int>(std::min<std::size_t>(size, 1u << 30)));
            if (n > 0) {
                lastActive = Clock::now();
                return n;
            }
            return sslOutcome(n);
        }
        const ssize_t n = ::recv(fd, data, size, 0);
        if (n > 0) {
            lastActive = Clock::now();
            return n;
        }
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? kWantRead : kFailed;
    }

    long send(const char* data, std::size_t size) {
        if (ssl) {
            ERR_clear_error();
            const int n = SSL_write(ssl, data, static_cast<int>(std::min<std::size_t>(size, 1u << 30)));
            if (n > 0) return n;
            return sslOutcome(n);
        }
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n > 0) return n;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? kWantWrite : kFailed;
    }

    long sslOutcome(int rc) {
        switch (SSL_get_error(ssl, rc)) {
            case SSL_ERROR_WANT_READ:
                return kWantRead;
            case SSL_ERROR_WANT_WRITE:
                return kWantWrite;
            default:
                return kFailed;
        }
    }

    void ends(bool remote, std::string& ip, int& port) {
        auto& end = remote ? remoteEnd : localEnd;
        if (!end) {
            end.emplace();
            peer(fd, remote, end->first, end->second);
        }
        ip = end->first;
        port = end->second;
    }

    int fd;
    SSL* ssl;
    Phase phase = Phase::Head;
    bool refuse = false;   // past the connection cap: answered 503 once it can be
    bool started = false;  // a byte of the next request has come
    Clock::time_point deadline;
    std::string in;   // received, not yet read by a request
    std::string out;  // an answer the front writes
    std::size_t written = 0;
    std::size_t lingered = 0;
    std::size_t requests = 0;
    std::size_t expected = 0;                     // bytes of the request handed to a worker: head and body
    std::string address;                          // the peer's
    Clock::time_point lastActive = Clock::now();  // when bytes last came
    // The request's arrival, for the record of where its time went: the front's turn that read its first bytes,
    // when its head was read and when the whole request was.
    Clock::time_point firstBytes, head, whole;
    Clock::time_point placed;  // its wait before a thread took it up over
    std::uint32_t events = 0;
    // What the handshake's last turn on a handshake thread came to (1: done, or a transfer's result), until the
    // front has taken it in.
    std::optional<long> turn;
    // The peer's address and port and the server's, once asked.
    std::optional<std::pair<std::string, int>> remoteEnd, localEnd;
};

// The request's view of its connection: first what the front already received, then the socket, waited for
// within the read and write timeouts. Counts what the request read, and notes an answer that closes.
class ConnectionFront::ConnStream : public httplib::Stream {
public:
    ConnStream(Conn& c, const FrontOptions& o) : c_(c), o_(o) {}

    bool is_readable() const override {
        if (offset_ < c_.in.size() || (c_.ssl && SSL_has_pending(c_.ssl))) return true;
        // The client may wait for what was answered so far before it sends more.
        if (!flush()) return false;
        pollfd p{c_.fd, POLLIN, 0};
        return ::poll(&p, 1, static_cast<int>(o_.readTimeout.count() * 1000)) > 0;
    }

    bool is_writable() const override {
        pollfd p{c_.fd, POLLOUT, 0};
        return ::poll(&p, 1, static_cast<int>(o_.writeTimeout.count() * 1000)) > 0 && (p.revents & (POLLERR | POLLHUP)) == 0;
    }

    ssize_t read(char* ptr, std::size_t size) override {
        if (offset_ < c_.in.size()) {
            const std::size_t n = std::min(size, c_.in.size() - offset_);
            std::memcpy(ptr, c_.in.data() + offset_, n);
            offset_ += n;
            consumed_ += n;
            return static_cast<ssize_t>(n);
        }
        if (!flush()) return 0;
        for (;;) {
            const long n = c_.receive(ptr, size);
            if (n > 0) {
                consumed_ += static_cast<std::size_t>(n);
                return n;
            }
            if (n == kFailed) return 0;  // closed or broken
            if (!awaitSocket(c_.fd, n, o_.readTimeout)) return -1;
        }
    }

    // An answer's head, its body and its chunks go out in whole records: what is written is held until it fills
    // one, and the rest goes when the request ends or before anything more is read.
    ssize_t write(const char* ptr, std::size_t size) override {
        noteAnswer(ptr, size);
        if (broken_) return -1;
        std::size_t taken = std::min(size, kRecordBytes - pending_.size());
        pending_.append(ptr, taken);
        if (pending_.size() < kRecordBytes) return static_cast<ssize_t>(size);
        if (!flush()) return -1;
        const std::size_t whole = (size - taken) / kRecordBytes * kRecordBytes;
        if (!sendAll(ptr + taken, whole)) return -1;
        taken += whole;
        pending_.append(ptr + taken, size - taken);
        return static_cast<ssize_t>(size);
    }

    // What is held goes out; false when the connection broke (now or before).
    bool flush() const {
        if (!pending_.empty() && !broken_) {
            if (!sendAll(pending_.data(), pending_.size())) return false;
            pending_.clear();
        }
        return !broken_;
    }

    // The ends of a connection do not change: asked once for all its requests.
    void get_remote_ip_and_port(std::string& ip, int& port) const override { c_.ends(true, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { c_.ends(false, ip, port); }
    socket_t socket() const override { return c_.fd; }

    // What the request did not read stays for the next one; false when the answer did not all go out.
    bool finish() {
        c_.in.erase(0, offset_);
        return flush();
    }
    std::size_t consumed() const { return consumed_; }
    bool answerCloses() const { return closes_; }

private:
    // Reads the heads of what is written (an interim 100 Continue, then the answer's) for "Connection: close".
    void noteAnswer(const char* ptr, std::size_t size) {
        if (!inHead_) return;
        head_.append(ptr, std::min(size, std::size_t{16u << 10}));
        for (std::size_t end; inHead_ && (end = head_.find("\r\n\r\n")) != std::string::npos;) {
            std::string h = head_.substr(0, end + 2);
            std::transform(h.begin(), h.end(), h.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
            if (h.find("\r\nconnection: close\r\n") != std::string::npos) closes_ = true;
            const bool interim = h.rfind("http/1.1 1", 0) == 0;
            head_.erase(0, end + 4);
            inHead_ = interim;
        }
        if (head_.size() > (16u << 10)) inHead_ = false;
    }

    // The most a TLS record carries.
    static constexpr std::size_t kRecordBytes = 16u << 10;

    bool sendAll(const char* ptr, std::size_t size) const {
        for (std::size_t done = 0; done < size;) {
            const long n = c_.send(ptr + done, size - done);
            if (n == kFailed || (n < 0 && !awaitSocket(c_.fd, n, o_.writeTimeout))) {
                broken_ = true;
                return false;
            }
            // Else the same bytes again once the socket can take them, as TLS requires.
            if (n > 0) done += static_cast<std::size_t>(n);
        }
        return true;
    }

    Conn& c_;
    const FrontOptions& o_;
    mutable std::string pending_;  // written, not yet sent
    mutable bool broken_ = false;
    std::size_t offset_ = 0;
    std::size_t consumed_ = 0;
    bool inHead_ = true;
    bool closes_ = false;
    std::string head_;
};

ConnectionFront::ConnectionFront(FrontOptions options, SSL_CTX* tls, ServeRequest serve, AdmitRequest admit)
    : options_(std::move(options)),
      tls_(tls),
      serve_(std::move(serve)),
      admit_(std::move(admit)),
      workers_(options_.maxWorkers, "request"),
      handshakes_(options_.handshakeThreads > 0 ? options_.handshakeThreads
                                                : static_cast<int>(std::max(2u, std::thread::hardware_concurrency())),
                  "handshake"),
      pacing_(options_.placesPerSecondPerAddress, options_.placesBurstPerAddress),
      held_(heldCapacity(options_)) {
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (epoll_ < 0 || wakeFd_ < 0) throw std::runtime_error("cannot wait for connections");
    epoll_event e{};
    e.events = EPOLLIN;
    e.data.fd = wakeFd_;
    ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wakeFd_, &e);
    thread_ = std::thread([this] {
        nameThisThread("front");
        // Every request's head and body wait for this one thread.
        raiseThisThreadsPriority();
        run();
    });
}

ConnectionFront::~ConnectionFront() {
    stop();
    ::close(wakeFd_);
    ::close(epoll_);
}

void ConnectionFront::wake() {
    const std::uint64_t one = 1;
    [[maybe_unused]] auto n = ::write(wakeFd_, &one, sizeof one);
}

void ConnectionFront::adopt(int fd) {
    {
        std::lock_guard lock(pendingMutex_);
        adopted_.push_back(fd);
    }
    wake();
}

void ConnectionFront::stop() {
    if (stopping_.exchange(true)) return;
    wake();
    if (thread_.joinable()) thread_.join();
    {
        // Requests at work read no further; their answers end at once.
        std::lock_guard lock(registryMutex_);
        for (Conn* c : registry_) ::shutdown(c->fd, SHUT_RDWR);
    }
    workers_.shutdown();
    handshakes_.shutdown();
    takePending();  // what workers handed back meanwhile
}

void ConnectionFront::run() {
    std::vector<epoll_event> events(256);
    auto nextSweep = Clock::now();
    std::optional<Clock::time_point> nextPaced;
    while (!stopping_) {
        int timeout = 200;
        if (nextPaced)
            timeout = static_cast<int>(std::clamp<long long>(
                std::chrono::ceil<std::chrono::milliseconds>(*nextPaced - Clock::now()).count(), 0, timeout));
        const int n = ::epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), timeout);
        turnStarted_ = Clock::now();
        for (int i = 0; i < n; ++i) {
            const int fd = events[static_cast<std::size_t>(i)].data.fd;
            if (fd == wakeFd_) {
                std::uint64_t count = 0;
                [[maybe_unused]] auto r = ::read(wakeFd_, &count, sizeof count);
                continue;
            }
            auto it = waiting_.find(fd);
            if (it == waiting_.end()) continue;
            switch (step(*it->second)) {
                case Step::Wait:
                    idle_.touch(fd, it->second->lastActive);
                    break;
                case Step::Dispatch:
                    dispatch(unpark(it));
                    break;
                case Step::Handshake:
                    handshake(unpark(it));
                    break;
                case Step::Close:
                    release(unpark(it));
                    break;
            }
        }
        takePending();
        nextPaced = adoptPaced(Clock::now());
        if (Clock::now() >= nextSweep) {
            sweep();
            nextSweep = Clock::now() + std::chrono::milliseconds(100);
        }
    }
    takePending();
    while (!waiting_.empty()) release(unpark(waiting_.begin()));
    for (auto& [due, socket] : paced_) ::close(socket.first);
    paced_.clear();
    held_.closeAll();
}

void ConnectionFront::park(std::unique_ptr<Conn> c) {
    idle_.add(c->fd, c->address, c->lastActive);
    const int fd = c->fd;
    waiting_[fd] = std::move(c);
}

std::unique_ptr<ConnectionFront::Conn> ConnectionFront::unpark(std::map<int, std::unique_ptr<Conn>>::iterator it) {
    auto c = std::move(it->second);
    idle_.remove(it->first);
    waiting_.erase(it);
    return c;
}

std::optional<ConnectionFront::Clock::time_point> ConnectionFront::adoptPaced(Clock::time_point now) {
    while (!paced_.empty() && paced_.begin()->first <= now) {
        auto [fd, address] = std::move(paced_.begin()->second);
        paced_.erase(paced_.begin());
        adoptOne(fd, std::move(address), true, now);
    }
    if (paced_.empty()) return std::nullopt;
    return paced_.begin()->first;
}

void ConnectionFront::takePending() {
    std::vector<int> adopted;
    std::vector<std::pair<std::unique_ptr<Conn>, bool>> returned;
    std::vector<std::unique_ptr<Conn>> handshaken;
    std::vector<std::pair<std::unique_ptr<Conn>, std::shared_ptr<void>>> unserved;
    {
        std::lock_guard lock(pendingMutex_);
        adopted.swap(adopted_);
        returned.swap(returned_);
        handshaken.swap(handshaken_);
        unserved.swap(unserved_);
    }
    for (auto& [c, waited] : unserved) {
        // A place let go here may hand a turn on to the next in line; if that finds no worker either, it comes
        // back here in a later turn, never deeper on this stack.
        waited.reset();
        if (stopping_) {
            release(std::move(c));
            continue;
        }
        answerBusy(*c);
        enter(std::move(c));
    }
    for (auto& c : handshaken) {
        if (stopping_)
            release(std::move(c));
        else
            enter(std::move(c));
    }
    const auto now = Clock::now();
    for (int fd : adopted) {
        std::string address;
        int port = 0;
        peer(fd, true, address, port);
        adoptOne(fd, std::move(address), false, now);
    }
    for (auto& [c, linger] : returned) {
        if (stopping_) {
            release(std::move(c));
            continue;
        }
        if (linger) {
            startLinger(*c);
        } else {
            c->phase = Conn::Phase::Head;
            c->started = !c->in.empty();
            c->firstBytes = now;
            c->deadline = now + (c->started ? options_.headTimeout : options_.idleTimeout);
        }
        enter(std::move(c));
    }
}

void ConnectionFront::adoptOne(int fd, std::string address, bool turnTaken, Clock::time_point now) {
    if (!stopping_ && !turnTaken && open_.load() >= options_.maxConnections && waitsForTurn(fd, address, now)) return;
    // Past the cap a connection takes an idle one's place; with none to take, it is still answered (503) while
    // there is room for that, and past that room closed unanswered.
    int open = ++open_;
    if (!stopping_ && open > options_.maxConnections && shedIdlest()) open = open_.load();
    if (stopping_ || open > options_.maxConnections + std::max(16, options_.maxConnections / 4)) {
        ::close(fd);
        --open_;
        return;
    }
    setNonBlocking(fd);
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    SSL* ssl = nullptr;
    if (tls_) {
        ssl = SSL_new(tls_);
        if (!ssl || SSL_set_fd(ssl, fd) != 1) {
            if (ssl) SSL_free(ssl);
            ::close(fd);
            --open_;
            return;
        }
        SSL_set_accept_state(ssl);
        SSL_set_mode(ssl, SSL_MODE_RELEASE_BUFFERS);  // an idle connection keeps no record buffers
        // A read takes what the socket holds, several records at once, rather than each record's header and body
        // apart; what it took ahead counts as pending wherever the socket would be waited for.
        SSL_set_read_ahead(ssl, 1);
    }
    auto c = std::make_unique<Conn>(fd, ssl);
    {
        std::lock_guard lock(registryMutex_);
        registry_.insert(c.get());
    }
    c->phase = ssl ? Conn::Phase::Handshake : Conn::Phase::Head;
    c->deadline = now + options_.headTimeout;
    c->address = std::move(address);
    c->refuse = open > options_.maxConnections;
    if (c->refuse && !ssl) answerBusy(*c);
    enter(std::move(c));
}

bool ConnectionFront::waitsForTurn(int fd, std::string& address, Clock::time_point now) {
    // Past the cap a place is taken at the address's pace; the socket waits unread for its turn meanwhile. Past the
    // turns that may be reserved ahead it is held, and closed only when that is full: a closed one is reopened at
    // once, and the listener would spend itself accepting and closing.
    const std::size_t maxPaced = static_cast<std::size_t>(std::max(64, options_.maxConnections / 4));
    if (held_.countOf(address) == 0) {
        if (paced_.size() >= maxPaced) {
            if (pacing_.takeNow(address, now)) return false;
        } else if (const auto turn = pacing_.reserve(address, now, options_.maxPacedPerAddress)) {
            if (*turn <= now) return false;
            paced_.emplace(*turn, std::make_pair(fd, std::move(address)));
            return true;
        }
    }
    if (!held_.hold(fd, address, now)) ::close(fd);
    return true;
}

void ConnectionFront::reserveForHeld(Clock::time_point now) {
    const std::size_t maxPaced = static_cast<std::size_t>(std::max(64, options_.maxConnections / 4));
    for (const auto& address : held_.addresses()) {
        while (paced_.size() < maxPaced && held_.countOf(address) > 0) {
            const auto turn = pacing_.reserve(address, now, options_.maxPacedPerAddress);
            if (!turn) break;
            paced_.emplace(*turn, std::make_pair(*held_.takeNewest(address), address));
        }
    }
}

void ConnectionFront::enter(std::unique_ptr<Conn> c) {
    c->events = 0;
    epoll_event e{};
    e.events = EPOLLIN;
    e.data.fd = c->fd;
    if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, c->fd, &e) != 0) return release(std::move(c));
    c->events = EPOLLIN;
    // A handshake not yet begun waits for its first bytes, which wake epoll.
    if (c->phase == Conn::Phase::Handshake && !c->turn) return park(std::move(c));
    // What came with the last request, or what TLS already holds, does not wake epoll again.
    switch (step(*c)) {
        case Step::Wait:
            park(std::move(c));
            break;
        case Step::Dispatch:
            dispatch(std::move(c));
            break;
        case Step::Handshake:
            handshake(std::move(c));
            break;
        case Step::Close:
            release(std::move(c));
            break;
    }
}

void ConnectionFront::want(Conn& c, std::uint32_t events) {
    if (c.events == events) return;
    epoll_event e{};
    e.events = events;
    e.data.fd = c.fd;
    ::epoll_ctl(epoll_, EPOLL_CTL_MOD, c.fd, &e);
    c.events = events;
}

ConnectionFront::Step ConnectionFront::step(Conn& c) {
    const std::size_t room = headBufferBytes(options_.head);
    for (;;) {
        switch (c.phase) {
            case Conn::Phase::Handshake: {
                if (!c.turn) return Step::Handshake;
                const long o = *c.turn;
                c.turn.reset();
                if (o == 1) {
                    if (c.refuse)
                        answerBusy(c);
                    else
                        c.phase = Conn::Phase::Head;
                    continue;
                }
                if (o == kFailed) return Step::Close;
                want(c, o == kWantRead ? EPOLLIN : EPOLLOUT);
                return Step::Wait;
            }
            case Conn::Phase::Head: {
                char buf[4096];
                while (c.in.size() < room) {
                    const long n = c.receive(buf, std::min(sizeof buf, room - c.in.size()));
                    if (n == kFailed) return Step::Close;
                    if (n < 0) {
                        want(c, n == kWantRead ? EPOLLIN : EPOLLOUT);
                        break;
                    }
                    c.in.append(buf, static_cast<std::size_t>(n));
                    if (!c.started) {
                        c.started = true;
                        c.firstBytes = turnStarted_;
                        c.deadline = Clock::now() + options_.headTimeout;
                    }
                }
                const HeadCheck h = checkRequestHead(c.in, options_.head);
                if (h.state == HeadCheck::State::Incomplete) return Step::Wait;
                if (h.state == HeadCheck::State::Refused) {
                    MLOG_INFO("request refused at its head: %d %@", h.status, h.message);
                    answer(c, h.status, h.message);
                    continue;
                }
                if (h.expectBytes > 0) {
                    // Answered here, so that the client sends its body to the front; the request at work no longer
                    // asks for it.
                    c.in.erase(h.expectAt, h.expectBytes);
                    const std::string go = "HTTP/1.1 100 Continue\r\n\r\n";
                    if (c.send(go.data(), go.size()) != static_cast<long>(go.size())) return Step::Close;
                }
                c.expected = h.headBytes - h.expectBytes + h.contentLength;
                c.phase = Conn::Phase::Body;
                c.head = Clock::now();
                c.deadline = c.head + options_.bodyTimeout +
                             std::chrono::seconds(h.contentLength / std::max<std::size_t>(1, options_.minBodyRate));
                continue;
            }
            case Conn::Phase::Body: {
                // The whole body before a worker takes the request: a slow sender holds a socket, never a thread.
                char buf[16384];
                // A bounded amount a turn, as for lingering; bytes TLS already holds wake no epoll, so they are read now.
                for (int turn = 0; (turn < 16 || (c.ssl && SSL_has_pending(c.ssl))) && c.in.size() < c.expected; ++turn) {
                    const long n = c.receive(buf, std::min(sizeof buf, c.expected - c.in.size()));
                    if (n == kFailed) return Step::Close;
                    if (n < 0) {
                        want(c, n == kWantRead ? EPOLLIN : EPOLLOUT);
                        return Step::Wait;
                    }
                    c.in.append(buf, static_cast<std::size_t>(n));
                }
                if (c.in.size() < c.expected) return Step::Wait;
                return Step::Dispatch;
            }
            case Conn::Phase::Answer: {
                while (c.written < c.out.size()) {
                    const long n = c.send(c.out.data() + c.written, c.out.size() - c.written);
                    if (n == kFailed) return Step::Close;
                    if (n < 0) {
                        want(c, n == kWantRead ? EPOLLIN : EPOLLOUT);
                        return Step::Wait;
                    }
                    c.written += static_cast<std::size_t>(n);
                }
                startLinger(c);
                continue;
            }
            case Conn::Phase::Linger: {
                // Read and dropped, a bounded amount a turn, so that a fast sender does not hold the front.
                char buf[16384];
                for (int turn = 0; turn < 16; ++turn) {
                    const long n = c.receive(buf, sizeof buf);
                    if (n == kFailed) return Step::Close;
                    if (n < 0) {
                        want(c, n == kWantRead ? EPOLLIN : EPOLLOUT);
                        return Step::Wait;
                    }
                }
                return Step::Wait;
            }
        }
    }
}

void ConnectionFront::answerBusy(Conn& c) {
    ++busy_;
    answer(c, 503, "busy, retry later", options_.busyRetryAfterSeconds);
}

void ConnectionFront::answer(Conn& c, int status, const std::string& message, int retryAfter) {
    const int code = status == 503 ? mobile::wire::ErrorCode::Busy : status;
    const std::string body = mobile::wire::ErrorBody{code, message}.toJson().dump();
    c.out = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\nContent-Type: " + mobile::wire::kJsonType +
            "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n";
    if (retryAfter > 0) c.out += "Retry-After: " + std::to_string(retryAfter) + "\r\n";
    c.out += "\r\n" + body;
    c.written = 0;
    c.in.clear();
    c.in.shrink_to_fit();
    c.phase = Conn::Phase::Answer;
    c.deadline = Clock::now() + options_.lingerTime + options_.writeTimeout;
}

void ConnectionFront::startLinger(Conn& c) {
    if (c.ssl) {
        ERR_clear_error();
        SSL_shutdown(c.ssl);  // close_notify, not waiting for the client's
    }
    ::shutdown(c.fd, SHUT_WR);
    c.in.clear();
    c.in.shrink_to_fit();
    c.phase = Conn::Phase::Linger;
    c.deadline = Clock::now() + options_.lingerTime;
}

void ConnectionFront::sweep() {
    const auto now = Clock::now();
    for (auto it = waiting_.begin(); it != waiting_.end();) {
        if (it->second->deadline > now) {
            ++it;
            continue;
        }
        auto next = std::next(it);
        release(unpark(it));
        it = next;
    }
    // A held socket waits no longer than a head may take: its client has likely given up.
    held_.closeHeldBefore(now - options_.headTimeout);
    reserveForHeld(now);
    pacing_.forgetRested(now);
}

void ConnectionFront::dispatch(std::unique_ptr<Conn> c) {
    c->whole = Clock::now();
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, c->fd, nullptr);
    c->events = 0;
    if (!admit_) return takeUp(std::move(c), nullptr);
    Conn* raw = c.release();
    admit_(std::string_view(raw->in).substr(0, raw->expected),
           [this, raw](std::shared_ptr<void> waited) { takeUp(std::unique_ptr<Conn>(raw), std::move(waited)); });
}

void ConnectionFront::takeUp(std::unique_ptr<Conn> c, std::shared_ptr<void> waited) {
    c->placed = Clock::now();
    Conn* raw = c.release();
    if (workers_.tryRun([this, raw, waited] { serveOn(std::unique_ptr<Conn>(raw), waited); })) return;
    c.reset(raw);
    {
        std::lock_guard lock(pendingMutex_);
        unserved_.emplace_back(std::move(c), std::move(waited));
    }
    wake();
}

void ConnectionFront::handshake(std::unique_ptr<Conn> c) {
    // Out of epoll while away: a socket that hangs up meanwhile would wake the front for nothing.
    ::epoll_ctl(epoll_, EPOLL_CTL_DEL, c->fd, nullptr);
    c->events = 0;
    Conn* raw = c.release();
    const bool taken = handshakes_.post([this, raw] {
        std::unique_ptr<Conn> away(raw);
        ERR_clear_error();
        const int rc = SSL_accept(away->ssl);
        away->turn = rc == 1 ? 1L : away->sslOutcome(rc);  // read here: the error queue is this thread's
        if (stopping_) return release(std::move(away));
        {
            std::lock_guard lock(pendingMutex_);
            handshaken_.push_back(std::move(away));
        }
        wake();
    });
    if (taken) return;
    c.reset(raw);
    release(std::move(c));
}

void ConnectionFront::serveOn(std::unique_ptr<Conn> c, const std::shared_ptr<void>& waited) {
    ++atWork_;
    struct Leaving {
        std::atomic<int>& count;
        ~Leaving() { --count; }
    } leaving{atWork_};
    const SyncStages::Arriving arriving({c->firstBytes, c->head, c->whole, c->placed, Clock::now()});
    ConnStream stream(*c, options_);
    const bool last = ++c->requests >= options_.keepAliveMax || stopping_;
    bool clientClosing = false;
    bool ok = false;
    try {
        ok = serve_(stream, c->ssl, last, clientClosing, waited);
    } catch (const std::exception& e) {
        MLOG_ERROR("a request failed outside its handler: %@", e.what());
    }
    const bool sent = stream.finish();
    // From here on nothing waits: the next request on this connection may take this thread.
    workers_.jobEnding();
    const bool whole = stream.consumed() == c->expected;
    if (!sent) {
        release(std::move(c));
    } else if (!whole) {
        // Answered without reading all of it (a refusal): what follows on this connection is never served.
        handBack(std::move(c), true);
    } else if (ok && !clientClosing && !last && !stream.answerCloses()) {
        handBack(std::move(c), false);
    } else {
        if (c->ssl) {
            ERR_clear_error();
            SSL_shutdown(c->ssl);
        }
        release(std::move(c));
    }
}

void ConnectionFront::handBack(std::unique_ptr<Conn> c, bool linger) {
    if (stopping_) return release(std::move(c));
    {
        std::lock_guard lock(pendingMutex_);
        returned_.emplace_back(std::move(c), linger);
    }
    wake();
}

void ConnectionFront::release(std::unique_ptr<Conn> c) {
    {
        // Closed under the lock: stop() never shuts down a number the system has already given to another socket.
        std::lock_guard lock(registryMutex_);
        registry_.erase(c.get());
        c.reset();
    }
    --open_;
}

bool ConnectionFront::shedIdlest() {
    // Front thread only: waiting_ and its index are its own.
    const auto fd = idle_.idlestOfBusiest();
    if (!fd) return false;
    auto c = unpark(waiting_.find(*fd));
    MLOG_DEBUG("connections full: an idle one from %@ closed for a new one", c->address);
    release(std::move(c));
    ++shed_;
    return true;
}

}  // namespace backend
