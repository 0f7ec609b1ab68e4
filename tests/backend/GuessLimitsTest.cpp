// Guesses at passwords and activation codes in bursts and from many loopback addresses: a burst released at once
// gets no more checks than the count, sign-ins waiting for a hash hold no thread that other users need, and a
// user who guessed nothing gets in while others guess, from elsewhere or from the same address. The checks of
// the guesses' secret wait at a gate until the test lets them go, so that they overlap on any machine.
#include "Burst.h"
#include "LimitsFixture.h"
#include "backend/PasswordGuard.h"
#include "support/CountingHasher.h"

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace {
namespace FILE_LOCAL {

using namespace limitstest;
using testsupport::CountingHasher;

// A server whose checks of secrets that start with "guess" can be held, locking out after three failures.
struct GuessRig {
    explicit GuessRig(const std::function<void(backend::BackendConfig&)>& tune = {},
                      const std::function<void(backend::ServiceOptions&)>& tuneService = {})
        : server(false, {}, serviceOptions(tuneService), [this, tune](backend::BackendConfig& c) {
              c.hasher = hasher;
              if (tune) tune(c);
          }) {
        server.loadTestData();
    }
    static backend::ServiceOptions serviceOptions(const std::function<void(backend::ServiceOptions&)>& tune) {
        backend::ServiceOptions o;
        o.maxFailedAttempts = 3;
        if (tune) tune(o);
        return o;
    }
    int port() const { return server.service->port(); }
    // The web front's answer as a status: 200 right, 401 wrong, else the refusal's.
    int webSignIn(const std::string& user, const std::string& password, const std::string& address) {
        try {
            return server.backend->checkUserPassword(user, password, address) ? 200 : 401;
        } catch (const backend::ApiError& e) {
            return e.httpStatus();
        }
    }

    std::shared_ptr<CountingHasher> hasher = std::make_shared<CountingHasher>();
    Server server;
};

std::string registration(const std::string& user, const std::string& code) {
    return httpRequest("POST", "/v1/register", {}, json{{"user", user}, {"activationCode", code}, {"appId", "t"}}.dump());
}

// Another user's device that reconnects the way a device does: by its device credential, then with its session.
struct ReconnectingUser {
    explicit ReconnectingUser(Server& server) : device(server, "REP02", "pw-02", "code-02") {
        wire::LoginRequest r;
        r.deviceId = device.deviceId;
        r.user = "REP02";
        r.password.value = "pw-02";
        const auto answer = device.client.login(r);
        credential = answer.credential.value;
        token = answer.token.value;
    }

    // Ping, log-in and synchronization each answered 200 from an address of its own.
    void expectServed(int port, const char* source = "127.0.0.250") {
        wire::LoginRequest byCredential;
        byCredential.deviceId = device.deviceId;
        byCredential.user = "REP02";
        byCredential.credential.value = credential;
        expectAnswered(source, port, httpRequest("POST", "/v1/login", {}, byCredential.toJson().dump()),
                       "X-Device-Id: " + device.deviceId + "\r\nAuthorization: Bearer " + token + "\r\n", 10);
    }

    FakeDevice device;
    std::string credential, token;
};

TEST(GuessLimits, ABurstReleasedAtOnceGetsNoMoreChecksThanTheCount) {
    constexpr int kBurst = 40;
    constexpr int kCount = 3;
    // Each guess another secret: the same one sent again waits for the first's answer instead of a hash.
    struct Case {
        const char* what;
        std::function<int(GuessRig&, const std::string& device, int i)> send;
    };
    const Case cases[] = {
        {"web sign-ins of one user from one address",
         [](GuessRig& r, const std::string&, int i) { return r.webSignIn("REP01", "guess" + std::to_string(i), "127.0.8.1"); }},
        {"web sign-ins at a new name each from one address",
         [](GuessRig& r, const std::string&, int i) { return r.webSignIn("NOBODY" + std::to_string(i), "guess", "127.0.8.2"); }},
        {"device log-ins with one device id from one address",
         [](GuessRig& r, const std::string& device, int i) {
             return statusFrom("127.0.8.3", r.port(), login(device, "REP01", "guess" + std::to_string(i)));
         }},
        {"registrations of one user from one address",
         [](GuessRig& r, const std::string&, int) { return statusFrom("127.0.8.4", r.port(), registration("REP01", "guess")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Places enough for every admitted check to be at the gate at once.
        GuessRig rig([](backend::BackendConfig& config) { config.maxConcurrentHashes = kCount + 1; });
        FakeDevice rep01(rig.server, "REP01", "pw-01", "code-01");
        const int before = rig.hasher->verifies.load();
        rig.hasher->hold("guess");
        Burst burst;
        for (int i = 0; i < kBurst; ++i) burst.send([&, i] { return c.send(rig, rep01.deviceId, i); });
        // Refused without a hash while the admitted ones are still at the gate.
        EXPECT_TRUE(settle([&] { return burst.answered(429) >= kBurst - kCount; }));
        EXPECT_LE(rig.hasher->held.load(), kCount);
        rig.hasher->release();
        burst.join();
        EXPECT_LE(rig.hasher->verifies.load() - before, kCount);
        EXPECT_GE(burst.answered(429), kBurst - kCount);
    }
}

TEST(GuessLimits, SignInsWaitingForAHashHoldNoThreadOthersNeed) {
    constexpr int kGuessers = 60;
    constexpr int kPlaces = 2, kWaiting = 4;
    GuessRig rig(
        [](backend::BackendConfig& c) {
            c.maxConcurrentHashes = kPlaces;
            c.maxHashesWaiting = kWaiting;
        },
        [](backend::ServiceOptions& o) { o.threads = 24; });
    ReconnectingUser other(rig.server);
    rig.hasher->hold("guess");
    Burst burst;
    // Made-up users from addresses of their own: no count stops them, only the line for a hash.
    for (int i = 0; i < kGuessers; ++i)
        burst.send([&, i] {
            const std::string source = "127.0.9." + std::to_string(10 + i);
            return statusFrom(source.c_str(), rig.port(), registration("NOBODY" + std::to_string(i), "guess"));
        });
    // Those past the line are told at once they are early, and free their threads.
    EXPECT_TRUE(settle([&] { return burst.answered(503) >= kGuessers - kPlaces - kWaiting; }));
    other.expectServed(rig.port());
    rig.hasher->release();
    burst.join();
    EXPECT_EQ(burst.answered(403) + burst.answered(503), kGuessers);
    EXPECT_LE(rig.hasher->verifies.load(), kPlaces + kWaiting + 4) << "the guesses and the set-up's own checks";
}

TEST(GuessLimits, TheRightSecretFromANewAddressGetsInWhileTheUserIsGuessedAt) {
    // One place, and no suspect may wait: a check taken for one is turned away while the place is taken.
    GuessRig rig([](backend::BackendConfig& c) {
        c.maxConcurrentHashes = 1;
        c.maxSuspectHashesWaiting = 0;
    });
    // Guessed at from more addresses than the user's count: every place that guessed has had its guess.
    for (int a = 1; a <= 5; ++a) EXPECT_EQ(rig.webSignIn("REP01", "wrong", "127.0.10." + std::to_string(a)), 401);
    EXPECT_EQ(rig.webSignIn("REP01", "wrong", "127.0.10.1"), 429);
    // A guess from a new place takes the place and stays there.
    rig.hasher->hold("guess");
    Burst guesses;
    guesses.send([&] { return rig.webSignIn("REP01", "guess", "127.0.10.11"); });
    ASSERT_TRUE(settle([&] { return rig.hasher->held.load() == 1; }));
    // The user, from a place of their own, registers a new tablet meanwhile: it waits for the place, it is not
    // refused.
    Burst right;
    right.send([&] { return statusFrom("127.0.10.20", rig.port(), registration("REP01", "code-01")); });
    EXPECT_TRUE(settle([&] { return rig.server.backend->hashesWaiting() == 1 || right.answered(429) > 0; }));
    rig.hasher->release();
    right.join();
    guesses.join();
    EXPECT_EQ(right.answered(200), 1);
    EXPECT_EQ(rig.webSignIn("REP01", "pw-01", "127.0.10.21"), 200) << "and signs in on the web from another";
}

TEST(GuessLimits, AUserGuessedAtFromManyPlacesTakesFewPlacesInTheLine) {
    GuessRig rig([](backend::BackendConfig& c) { c.maxConcurrentHashes = 3; });
    for (int a = 1; a <= 5; ++a) EXPECT_EQ(rig.webSignIn("REP01", "wrong", "127.0.14." + std::to_string(a)), 401);
    // First guesses from many new places at once, held at the gate.
    constexpr int kGuessers = 10;
    rig.hasher->hold("guess");
    Burst guesses;
    for (int a = 0; a < kGuessers; ++a)
        guesses.send([&, a] { return rig.webSignIn("REP01", "guess", "127.0.14." + std::to_string(10 + a)); });
    // A few take a place, the others are told to come back; none is counted as their guess.
    EXPECT_TRUE(settle([&] { return guesses.answered(503) >= kGuessers - backend::PasswordGuard::kGuessedAtInFlight; }));
    EXPECT_EQ(rig.hasher->held.load(), backend::PasswordGuard::kGuessedAtInFlight);
    // Another user's sign-in takes the place they left.
    Burst other;
    other.send([&] { return rig.webSignIn("REP02", "pw-02", "127.0.14.200"); });
    EXPECT_TRUE(settle([&] { return other.answered(200) == 1; }));
    rig.hasher->release();
    guesses.join();
    other.join();
    EXPECT_EQ(other.answered(200), 1);
}

// The ways into REP01's account with a secret, each with the secret that is right for it.
struct WayIn {
    const char* what;
    std::function<int(GuessRig&, const std::string& from, const std::string& secret)> send;
    const char* right;
};
const WayIn kWaysInOfRep01[] = {
    {"web sign-in",
     [](GuessRig& r, const std::string& from, const std::string& secret) { return r.webSignIn("REP01", secret, from); }, "pw-01"},
    {"registration with the activation code",
     [](GuessRig& r, const std::string& from, const std::string& secret) {
         return statusFrom(from.c_str(), r.port(), registration("REP01", secret));
     },
     "code-01"},
};

TEST(GuessLimits, ASecretProvenBeforeGoesAheadOfTheFirstGuessesOfNewPlaces) {
    // Each way in with the user's secret proven right once before, tried again from a new place while the first
    // guesses of many new places hold every turn a guessed-at user has in the line.
    int net = 20;
    for (const auto& c : kWaysInOfRep01) {
        SCOPED_TRACE(c.what);
        // Places for every check a guessed-at user may have on its way, so that the right secret needs no guess to
        // end.
        constexpr int kOnTheirWay = backend::PasswordGuard::kGuessedAtInFlight;
        GuessRig rig([](backend::BackendConfig& config) { config.maxConcurrentHashes = 2 * kOnTheirWay + 1; });
        const auto from = [&](int host) { return "127.0." + std::to_string(net) + "." + std::to_string(host); };
        ASSERT_EQ(c.send(rig, from(1), c.right), 200);
        // Guessed at from more places than the user's count, then first guesses from ten new places at once: they
        // take every turn the user has, the others are told to come back.
        for (int a = 2; a <= 6; ++a) EXPECT_NE(c.send(rig, from(a), "wrong"), 200);
        rig.hasher->hold("guess");
        Burst guesses;
        for (int a = 0; a < 10; ++a) guesses.send([&, a] { return c.send(rig, from(10 + a), "guess" + std::to_string(a)); });
        EXPECT_TRUE(settle([&] { return rig.hasher->held.load() + guesses.answered(503) == 10; }));
        EXPECT_GE(rig.hasher->held.load(), kOnTheirWay);
        // The right secret from yet another new place is checked now, while the guesses are still at the gate.
        EXPECT_EQ(c.send(rig, from(50), c.right), 200);
        // Guesses from new places are not: one bears the mark only by chance.
        int comeBack = 0;
        for (int a = 0; a < 10; ++a) comeBack += c.send(rig, from(60 + a), "probe" + std::to_string(a)) == 503;
        EXPECT_GE(comeBack, 9);
        rig.hasher->release();
        guesses.join();
        ++net;
    }
}

TEST(GuessLimits, ASecretNeverProvenGetsTheTurnAfterTheNetworksThatAskedBeforeIt) {
    // Each way in, for a user who has proven nothing since the start: no mark tells the right secret from a guess,
    // only where it comes from and when that first asked.
    constexpr int kTurns = backend::PasswordGuard::kGuessedAtInFlight;
    int net = 30;
    for (const auto& c : kWaysInOfRep01) {
        SCOPED_TRACE(c.what);
        GuessRig rig([](backend::BackendConfig& config) { config.maxConcurrentHashes = 2 * kTurns + 1; });
        // The guessers' many addresses are of one network; the user's is of another.
        const auto guesser = [&](int host) { return "127." + std::to_string(net) + ".0." + std::to_string(host); };
        const std::string user = "127." + std::to_string(net) + ".1.50";
        for (int a = 2; a <= 6; ++a) EXPECT_NE(c.send(rig, guesser(a), "wrong"), 200);
        // First guesses from new addresses take every turn, and more wait for one; then the user asks.
        rig.hasher->hold("guess");
        Burst first;
        for (int a = 0; a < kTurns; ++a) first.send([&, a] { return c.send(rig, guesser(10 + a), "guess" + std::to_string(a)); });
        ASSERT_TRUE(settle([&] { return rig.hasher->held.load() == kTurns; }));
        for (int a = 0; a < 10; ++a) EXPECT_EQ(c.send(rig, guesser(20 + a), "guess"), 503);
        EXPECT_EQ(c.send(rig, user, c.right), 503);
        rig.hasher->release();
        first.join();
        // The turns are free again and the guessers ask first, from yet more addresses: their network has guessed
        // here, so it waits behind the user's, who gets in when it comes back.
        rig.hasher->hold("guess");
        Burst later;
        for (int a = 0; a < 6; ++a) later.send([&, a] { return c.send(rig, guesser(40 + a), "guess" + std::to_string(a)); });
        EXPECT_TRUE(settle([&] { return later.answered(503) == 6; }));
        EXPECT_EQ(rig.hasher->held.load(), 0);
        EXPECT_EQ(c.send(rig, user, c.right), 200);
        rig.hasher->release();
        later.join();
        ++net;
    }
}

TEST(GuessLimits, GuessesFromASharedAddressLockNoOneElseThereOut) {
    GuessRig rig;
    const int port = rig.port();
    // Guesses at a made-up user, by every way in, from an address others share (a carrier's, a company's).
    const char* shared = "127.0.11.1";
    EXPECT_EQ(rig.webSignIn("NOBODY", "wrong", shared), 401);
    EXPECT_EQ(statusFrom(shared, port, registration("NOBODY", "wrong")), 403);
    EXPECT_EQ(rig.webSignIn("NOBODY", "wrong", shared), 401);
    EXPECT_EQ(rig.webSignIn("NOBODY", "wrong", shared), 429) << "the guesser is held to its count";
    EXPECT_EQ(statusFrom(shared, port, registration("NOBODY", "wrong")), 429);
    // Others there who guessed nothing sign in, register and log in.
    EXPECT_EQ(rig.webSignIn("REP02", "pw-02", shared), 200);
    EXPECT_EQ(statusFrom(shared, port, registration("REP01", "code-01")), 200);
    wire::RegisterRequest reg;
    reg.user = "REP01";
    reg.activationCode.value = "code-01";
    const std::string device = rig.server.backend->registerDevice(reg, shared).deviceId;
    EXPECT_EQ(statusFrom(shared, port, login(device, "REP01", "pw-01")), 200);
}

}  // namespace FILE_LOCAL
}  // namespace
