// A user signs in while a stranger guesses at the same user or device from elsewhere: from where the user signed in
// before the right secret goes ahead of the guesses spread over many networks, a new network waits no longer than
// the guessing and a short bound, a typo is no lock-out, and forged device credentials hold only their senders out.
// In process on a virtual clock, from loopback addresses; the checks of the guesses wait at a gate.
#include "Burst.h"
#include "backend/ApiError.h"
#include "backend/Backend.h"
#include "backend/PasswordGuard.h"
#include "backend/TurnLine.h"
#include "mobile/core/SystemClock.h"
#include "mobile/core/VirtualClock.h"
#include "support/CountingHasher.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace FILE_LOCAL {

namespace wire = mobile::wire;
using backend::PasswordGuard;
using backendtest::Burst;

// A refusal's status and the Retry-After it asks for.
struct Answer {
    int status = 200;
    int retryAfter = 0;
};

Answer answerOf(const std::function<bool()>& call) {
    try {
        return {call() ? 200 : 401, 0};
    } catch (const backend::ApiError& e) {
        return {e.httpStatus(), e.retryAfter()};
    }
}

// The stand-in in process on a virtual clock with REP01, locking out after three failures, with places for every
// check a guessed-at user may have on its way and those of a user who goes ahead.
struct SignIns {
    SignIns() {
        mobile::Clock::setCurrent(clock);
        config.hasher = hasher;
        config.maxConcurrentHashes = 3 * PasswordGuard::kGuessedAtInFlight + 1;
        restart();
        server->addUser("rep01", "pw-01", "code-01");
    }
    // A new start on the same data: nothing proven since.
    void restart() {
        server.reset();
        server = std::make_unique<backend::Backend>(config);
        server->passwordGuard().setPolicy({kCount, std::chrono::seconds(60)});
    }
    ~SignIns() {
        hasher->release();
        server.reset();
        mobile::Clock::setCurrent(nullptr);
    }

    Answer web(const std::string& secret, const std::string& from) {
        return answerOf([&] { return server->checkUserPassword("REP01", secret, from).has_value(); });
    }
    Answer registration(const std::string& code, const std::string& from) {
        return answerOf([&] {
            wire::RegisterRequest r;
            r.user = "REP01";
            r.activationCode.value = code;
            server->registerDevice(r, from);
            return true;
        });
    }
    std::string newDevice(const std::string& from) {
        wire::RegisterRequest r;
        r.user = "REP01";
        r.activationCode.value = "code-01";
        return server->registerDevice(r, from).deviceId;
    }
    // A device log-in with the password, the credential or both.
    Answer login(const std::string& device, const std::string& password, const std::string& from,
                 const std::string& credential = {}) {
        return answerOf([&] {
            wire::LoginRequest r;
            r.deviceId = device;
            r.user = "REP01";
            r.password.value = password;
            r.credential.value = credential;
            last = server->login(r, from);
            return true;
        });
    }
    // REP01 guessed at from more places than its count: it is guessed at from everywhere for the next minute.
    void guessedAt(const std::function<Answer(SignIns&, const std::string& secret, const std::string& from)>& way) {
        for (int a = 1; a <= kCount + 1; ++a) way(*this, "wrong", "127.0.60." + std::to_string(a));
    }

    static constexpr int kCount = 3;
    testsupport::TempDir tmp;
    std::shared_ptr<mobile::VirtualClock> clock = std::make_shared<mobile::VirtualClock>(mobile::SystemClock::settingNow());
    std::shared_ptr<testsupport::CountingHasher> hasher = std::make_shared<testsupport::CountingHasher>();
    backend::BackendConfig config = testsupport::testBackendConfig(tmp.path() / "server");
    std::unique_ptr<backend::Backend> server;
    wire::LoginResponse last;
    std::string unproven;  // a device of REP01's registered, not yet signed in
};

bool settle(const std::function<bool()>& done) {
    for (int i = 0; i < 3000 && !done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return done();
}

// The ways into REP01's account that need no device of its own, each with its right secret.
struct WayIn {
    const char* what;
    std::function<Answer(SignIns&, const std::string& secret, const std::string& from)> send;
    const char* right;
};
const WayIn kWaysIn[] = {
    {"web sign-in", [](SignIns& s, const std::string& secret, const std::string& from) { return s.web(secret, from); }, "pw-01"},
    {"registration", [](SignIns& s, const std::string& secret, const std::string& from) { return s.registration(secret, from); },
     "code-01"},
};

// A network of its own for each guesser: a /24 of 127/8 each.
std::string spreadGuesser(int i) { return "127." + std::to_string(100 + i / 200) + "." + std::to_string(i % 200) + ".7"; }

TEST(SignInLimits, TheUserGetsInAheadOfGuessesSpreadOverManyNetworksOrSoonAfterThem) {
    constexpr int kFirst = PasswordGuard::kGuessedAtInFlight;
    constexpr int kSpread = 40;  // networks that ask while the first guesses hold every turn
    const auto held = backend::TurnLine::kTurnHeld;
    struct Case {
        const char* what;
        // Done before the guessing; returns where the user then tries from.
        std::function<std::string(SignIns&, const WayIn&)> before;
        int whileGuessed;  // the user's answer while the first guesses are at the gate
        int whenStopped;   // at once when the guessing stops
    };
    const Case cases[] = {
        {"from a network the user signed in from, with a secret set anew since",
         [](SignIns& s, const WayIn& way) {
             EXPECT_EQ(way.send(s, way.right, "127.0.50.1").status, 200);
             s.server->addUser("rep01", "pw-01", "code-01");
             return std::string("127.0.50.9");
         },
         200, 200},
        {"from a network the user signed in from before a restart",
         [](SignIns& s, const WayIn& way) {
             EXPECT_EQ(way.send(s, way.right, "127.0.52.1").status, 200);
             s.restart();
             return std::string("127.0.52.9");
         },
         200, 200},
        {"from a network that proved nothing", [](SignIns&, const WayIn&) { return std::string("127.0.51.9"); }, 503, 503},
        {"from the network of a guess", [](SignIns&, const WayIn&) { return spreadGuesser(3).substr(0, 10) + "9"; }, 503, 503},
    };
    for (const auto& way : kWaysIn)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(way.what) + ", " + c.what);
            SignIns s;
            const std::string user = c.before(s, way);
            s.guessedAt(way.send);
            // The first guesses take every turn of the guessed-at user; those of many other networks are lined.
            s.hasher->hold("guess");
            Burst first;
            for (int a = 0; a < kFirst; ++a)
                first.send([&, a] { return way.send(s, "guess", "127.0.61." + std::to_string(a)).status; });
            ASSERT_TRUE(settle([&] { return s.hasher->held.load() == kFirst; }));
            int comeBack = 0;
            for (int i = 0; i < kSpread; ++i) comeBack += way.send(s, "guess", spreadGuesser(i)).status == 503;
            EXPECT_EQ(comeBack, kSpread) << "no turn is left for a guess";
            EXPECT_EQ(way.send(s, way.right, user).status, c.whileGuessed);
            // The guessing stops: the turns free, but the networks that asked last hold them a while.
            s.hasher->release();
            first.join();
            if (c.whileGuessed == 200) continue;
            EXPECT_EQ(way.send(s, way.right, user).status, c.whenStopped);
            s.clock->advance(held + std::chrono::seconds(1));
            EXPECT_EQ(way.send(s, way.right, user).status, 200) << "kept out no longer than the guessing and its bound";
        }
}

// A user whose every try comes from a network never seen before, one a second, while guesses spread over many
// networks keep asking: while the guessing lasts the tries cannot be told from guesses, but they are one try sent
// again, never one behind the other, so that the user is in at the first try past the bound after the guessing stops.
TEST(SignInLimits, AUserOnANewNetworkAtEachTryGetsInSoonAfterTheGuessingStops) {
    constexpr int kFirst = PasswordGuard::kGuessedAtInFlight;
    constexpr int kSpread = 40;
    constexpr int kGuessingSeconds = 5;
    const auto second = std::chrono::seconds(1);
    for (const auto& way : kWaysIn) {
        SCOPED_TRACE(way.what);
        SignIns s;
        s.guessedAt(way.send);
        s.hasher->hold("guess");
        Burst first;
        for (int a = 0; a < kFirst; ++a)
            first.send([&, a] { return way.send(s, "guess" + std::to_string(a), "127.0.61." + std::to_string(a)).status; });
        ASSERT_TRUE(settle([&] { return s.hasher->held.load() == kFirst; }));
        int networks = 0;
        const auto newNetwork = [&networks] { return "127.1." + std::to_string(networks++) + ".9"; };
        for (int t = 0; t < kGuessingSeconds; ++t) {
            for (int i = 0; i < kSpread; ++i)
                EXPECT_EQ(way.send(s, "guess-" + std::to_string(t) + "-" + std::to_string(i), spreadGuesser(i)).status, 503);
            EXPECT_EQ(way.send(s, way.right, newNetwork()).status, 503) << "no turn is left while the guessing lasts";
            s.clock->advance(second);
        }
        // The guesses on their way are answered and no network guesses again.
        const auto lastGuesses = s.clock->now() - second;
        s.hasher->release();
        first.join();
        std::string answers;
        Answer last{0, 0};
        while (s.clock->now() <= lastGuesses + backend::TurnLine::kTurnHeld + second && last.status != 200) {
            last = way.send(s, way.right, newNetwork());
            answers += std::to_string(last.status) + " ";
            s.clock->advance(second);
        }
        EXPECT_EQ(last.status, 200) << "kept out past the bound after the guessing: " << answers;
    }
}

TEST(SignInLimits, OneTypoWhileAStrangerGuessesElsewhereIsNoLockOut) {
    const auto pause = PasswordGuard::kTypoPause;
    struct Case {
        const char* what;
        bool guessedAt;  // a stranger guesses at the user from elsewhere meanwhile
        int wrongTries;  // from the user's place, before the right secret
        std::chrono::seconds after;
        int status;
        int maxRetryAfter;  // when refused
    };
    const Case cases[] = {
        {"one typo, the right secret at once", true, 1, std::chrono::seconds(0), 429, 2},
        {"one typo, the right secret once it is read", true, 1, pause, 200, 0},
        {"one typo, the right secret half a minute on", true, 1, std::chrono::seconds(30), 200, 0},
        {"two wrong tries, a pause apart: a guesser's, held for the rest of the minute", true, 2, pause, 429, 60},
        {"one typo with no one guessing", false, 1, std::chrono::seconds(0), 200, 0},
    };
    // The ways in with a secret, and a device log-in with the password on a tablet registered but not yet signed in.
    std::vector<WayIn> ways(std::begin(kWaysIn), std::end(kWaysIn));
    ways.push_back({"device log-in",
                    [](SignIns& s, const std::string& secret, const std::string& from) {
                        if (s.unproven.empty()) s.unproven = s.newDevice("127.0.70.1");
                        return s.login(s.unproven, secret, from);
                    },
                    "pw-01"});
    for (const auto& way : ways)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(way.what) + ", " + c.what);
            SignIns s;
            if (c.guessedAt) s.guessedAt(way.send);
            const std::string user = "127.0.71.5";
            // Each wrong try once the one before may be followed: a guesser who waits gets no more than that.
            for (int i = 0; i < c.wrongTries; ++i) {
                if (i > 0) s.clock->advance(pause);
                EXPECT_NE(way.send(s, "typo" + std::to_string(i), user).status, 200);
            }
            s.clock->advance(c.after);
            const Answer right = way.send(s, way.right, user);
            EXPECT_EQ(right.status, c.status);
            if (c.status == 429) {
                EXPECT_GT(right.retryAfter, 0);
                EXPECT_LE(right.retryAfter, c.maxRetryAfter);
            }
            if (c.wrongTries > 1) {
                EXPECT_GT(right.retryAfter, 30) << "the guesser's lock-out stands";
            }
        }
}

TEST(SignInLimits, ForgedDeviceCredentialsHoldOnlyTheirSendersOut) {
    constexpr int kAddresses = SignIns::kCount + 8;
    struct Case {
        const char* what;
        // The credential shown at REP01's device id.
        std::function<std::string(SignIns&, const std::string& device, const std::string& own)> shown;
    };
    const Case cases[] = {
        {"a credential with a changed digest",
         [](SignIns&, const std::string&, std::string own) {
             own.back() = own.back() == '0' ? '1' : '0';
             return own;
         }},
        {"another device's credential",
         [](SignIns& s, const std::string&, const std::string&) {
             const auto other = s.newDevice("127.0.80.1");
             s.login(other, "pw-01", "127.0.80.1");
             return s.last.credential.value;
         }},
        {"garbage", [](SignIns&, const std::string&, const std::string&) { return std::string("x.y.z"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SignIns s;
        const std::string home = "127.0.81.1";
        const std::string device = s.newDevice(home);
        ASSERT_EQ(s.login(device, "pw-01", home).status, 200);
        const std::string own = s.last.credential.value;
        const std::string token = s.last.token.value;
        const std::string shown = c.shown(s, device, own);
        // From many addresses, each past its count: the sender is held to it as before. Wrong passwords at the device
        // id from a few more have it guessed at from everywhere.
        for (int a = 0; a < kAddresses; ++a) {
            const std::string from = "127.0.82." + std::to_string(a + 1);
            for (int i = 0; i < SignIns::kCount; ++i) EXPECT_EQ(s.login(device, "", from, shown).status, 401);
            EXPECT_EQ(s.login(device, "", from, shown).status, 429);
        }
        for (int a = 0; a < SignIns::kCount; ++a)
            EXPECT_EQ(s.login(device, "wrong", "127.0.84." + std::to_string(a + 1)).status, 401);
        // The tablet logs out, shows its own credential (revoked) at its next start, then its password: it gets in, and
        // so do its user's other ways in.
        s.server->logout(device, token);
        EXPECT_EQ(s.login(device, "", home, own).status, 401);
        EXPECT_EQ(s.login(device, "pw-01", home).status, 200);
        EXPECT_EQ(s.login(device, "", home, s.last.credential.value).status, 200);
        EXPECT_EQ(s.web("pw-01", "127.0.83.1").status, 200);
        EXPECT_EQ(s.registration("code-01", "127.0.83.2").status, 200);
    }
}

}  // namespace FILE_LOCAL
}  // namespace
