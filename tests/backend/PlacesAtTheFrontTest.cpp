// Whole requests that wait for a place wait at the connection front, in their route's line, holding no request
// thread: they are taken up in the order they came as places are given back, a wait past its bound is answered
// busy, a stop turns them away, a client that leaves meanwhile costs no place, and a request that needs no place
// passes them all.
#include "backend/ConnectionFront.h"
#include "backend/PlaceLines.h"
#include "backend/RequestPlaces.h"
#include "tests/backend/Eventually.h"
#include "tests/backend/RawClient.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

using namespace std::chrono_literals;
using backend::ConnectionFront;
using backend::PlaceLines;
using backend::RequestPlaces;

constexpr int kReadBoundSeconds = 20;  // a broken front fails the read instead of hanging the suite

using backendtest::eventually;

// A front on a loopback port with one line of places. "POST /hold" takes a place and keeps it until let go;
// "POST /work?n=N" takes a place and is noted as served; "GET /free" takes none. A request turned away is
// answered 503 with Retry-After, as the service does.
struct Front {
    explicit Front(int places, std::chrono::milliseconds queueWait = 1h) : places(places, 64, queueWait) {
        lines.route("POST", "/hold", [this](std::string_view) { return &this->places; });
        lines.route("POST", "/work", [this](std::string_view) { return &this->places; });
        listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener, 64) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            throw std::runtime_error("cannot listen");
        port = ntohs(a.sin_port);
        front = std::make_unique<ConnectionFront>(
            backend::FrontOptions{}, nullptr,
            [this](httplib::Stream& stream, SSL*, bool, bool&, const std::shared_ptr<void>& waited) {
                const PlaceLines::Serving serving(waited);
                return serve(stream);
            },
            [this](std::string_view request, std::function<void(std::shared_ptr<void>)> go) {
                lines.admit(request, std::move(go));
            });
        accepting = std::thread([this] {
            for (int fd; (fd = ::accept(listener, nullptr, nullptr)) >= 0;) front->adopt(fd);
        });
    }
    ~Front() {
        letGo();
        stop();
    }
    // As the service stops: whoever waits in line is turned away, then the front waits for those at work.
    void stop() {
        places.close();
        front->stop();
        if (accepting.joinable()) {
            ::shutdown(listener, SHUT_RDWR);
            accepting.join();
            ::close(listener);
        }
    }
    void letGo() {
        {
            std::lock_guard lock(mutex);
            holding = false;
        }
        changed.notify_all();
    }

    bool serve(httplib::Stream& stream) {
        std::string head;
        for (char ch; head.find("\r\n\r\n") == std::string::npos && stream.read(&ch, 1) == 1;) head += ch;
        std::string body = "free";
        if (head.rfind("POST ", 0) == 0) {
            std::shared_ptr<void> place = PlaceLines::enter(places);
            if (!place) return answer(stream, "503 Service Unavailable", "Retry-After: 1\r\n", "busy");
            std::unique_lock lock(mutex);
            if (head.rfind("POST /hold ", 0) == 0) {
                holding = true;
                changed.wait(lock, [this] { return !holding; });
                body = "held";
            } else {
                body = head.substr(head.find("n=") + 2, head.find(' ', 5) - head.find("n=") - 2);
                served.push_back(body);
            }
        }
        return answer(stream, "200 OK", "", body);
    }
    static bool answer(httplib::Stream& stream, const std::string& status, const std::string& fields, const std::string& body) {
        const std::string text = "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) +
                                 "\r\nConnection: close\r\n" + fields + "\r\n" + body;
        return stream.write(text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }

    // A request sent on a connection of its own; the socket to read its answer from.
    int send(const std::string& method, const std::string& path) const {
        const int fd = backendtest::connectTo(port, kReadBoundSeconds);
        const std::string request = backendtest::httpRequest(method, path);
        if (fd >= 0) ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        return fd;
    }
    // What came until the front closed the connection; "timed out" when it did not close it.
    static std::string answerOn(int fd) {
        std::string answer;
        char buf[1024];
        ssize_t n = 0;
        while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) answer.append(buf, static_cast<std::size_t>(n));
        ::close(fd);
        return n == 0 ? answer : "timed out";
    }
    bool isHolding() {
        std::lock_guard lock(mutex);
        return holding;
    }
    std::vector<std::string> servedSoFar() {
        std::lock_guard lock(mutex);
        return served;
    }

    RequestPlaces places;
    PlaceLines lines;
    std::mutex mutex;
    std::condition_variable changed;
    bool holding = false;
    std::vector<std::string> served;
    int listener = -1;
    int port = 0;
    std::unique_ptr<ConnectionFront> front;
    std::thread accepting;
};

TEST(PlacesAtTheFront, RequestsWaitForPlacesWithoutThreadsAndAreServedInTheOrderTheyCame) {
    Front f(1);
    const int holder = f.send("POST", "/hold");
    ASSERT_TRUE(eventually([&] { return f.isHolding(); }));
    std::vector<int> waiting;
    for (int i = 1; i <= 4; ++i) {
        waiting.push_back(f.send("POST", "/work?n=" + std::to_string(i)));
        ASSERT_TRUE(eventually([&] { return f.places.waiting() == i; })) << "request " << i << " never joined the line";
    }
    // Only the holder has a thread: the four wait as connections.
    EXPECT_EQ(f.front->requestsAtWork(), 1);
    // A request that needs no place is not held up behind them.
    EXPECT_NE(Front::answerOn(f.send("GET", "/free")).find("\r\n\r\nfree"), std::string::npos);
    f.letGo();
    EXPECT_NE(Front::answerOn(holder).find("\r\n\r\nheld"), std::string::npos);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Front::answerOn(waiting[static_cast<std::size_t>(i - 1)]).rfind("HTTP/1.1 200 ", 0), 0u) << i;
    EXPECT_EQ(f.servedSoFar(), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(f.places.atWork(), 0);
    EXPECT_EQ(f.places.turnedAway(), 0);
}

// Turned away while the place is still held, by the bound or by a stop, the request is answered busy (or, stopping,
// closed) at once, not left waiting.
TEST(PlacesAtTheFront, ARequestTurnedAwayFromTheLineIsAnsweredBusyWhileThePlaceIsStillHeld) {
    for (const bool stopping : {false, true}) {
        SCOPED_TRACE(stopping ? "the front stops" : "the wait passed its bound");
        Front f(1, stopping ? std::chrono::milliseconds(1h) : std::chrono::milliseconds(50));
        const int holder = f.send("POST", "/hold");
        ASSERT_TRUE(eventually([&] { return f.isHolding(); }));
        const int late = f.send("POST", "/work?n=1");
        std::atomic<bool> stopped{false};
        std::thread stopper;
        if (stopping) {
            ASSERT_TRUE(eventually([&] { return f.places.waiting() == 1; }));
            stopper = std::thread([&] {
                f.stop();
                stopped = true;
            });
        }
        const std::string busy = Front::answerOn(late);
        // A stop also closes every connection at once, which may come before the answer does.
        if (!stopping || !busy.empty()) {
            EXPECT_EQ(busy.rfind("HTTP/1.1 503 ", 0), 0u) << busy;
            EXPECT_NE(busy.find("Retry-After: 1\r\n"), std::string::npos) << busy;
        }
        EXPECT_TRUE(f.isHolding());
        // A stop waits for the request at work.
        EXPECT_FALSE(stopped.load());
        f.letGo();
        const std::string held = Front::answerOn(holder);
        if (!stopping) {
            EXPECT_NE(held.find("\r\n\r\nheld"), std::string::npos) << held;
        }
        if (stopper.joinable()) stopper.join();
        EXPECT_EQ(f.places.turnedAway(), 1);
        EXPECT_TRUE(f.servedSoFar().empty());
    }
}

// A client that gives up while its request waits costs no place: the place comes back, and the next is served.
TEST(PlacesAtTheFront, AWaitingRequestWhoseClientLeftGivesItsPlaceBack) {
    Front f(1);
    const int holder = f.send("POST", "/hold");
    ASSERT_TRUE(eventually([&] { return f.isHolding(); }));
    const int leaving = f.send("POST", "/work?n=1");
    ASSERT_TRUE(eventually([&] { return f.places.waiting() == 1; }));
    ::close(leaving);
    f.letGo();
    Front::answerOn(holder);
    EXPECT_EQ(Front::answerOn(f.send("POST", "/work?n=2")).rfind("HTTP/1.1 200 ", 0), 0u);
    EXPECT_TRUE(eventually([&] { return f.places.atWork() == 0; }));
    EXPECT_EQ(f.servedSoFar().back(), "2");
}

}  // namespace FILE_LOCAL
}  // namespace
