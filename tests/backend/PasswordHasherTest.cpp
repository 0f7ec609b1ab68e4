// Password hashes are worked out in helper processes: what they make and check is exactly what the cryptography
// library makes and checks here (hashes stored before keep working), the hash's memory is never this process's,
// and a helper that dies costs no log-in.
#include "backend/PasswordHasher.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <signal.h>
#include <sys/resource.h>

#include <cerrno>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace FILE_LOCAL {

using backend::HashCost;
using backend::PasswordHasher;

const HashCost kCheap{crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
// Each page of a hash's memory is a fault of whoever fills it: of the helper, never of this process.
const HashCost kRoomy{crypto_pwhash_OPSLIMIT_MIN, 32u << 20};
constexpr long kRoomyPages = (32l << 20) / 4096;

long pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

std::string hashHere(const std::string& secret) {
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, secret.data(), secret.size(), kCheap.opsLimit, kCheap.memLimit) != 0) return {};
    return out;
}

bool verifyHere(const std::string& encoded, const std::string& secret) {
    return crypto_pwhash_str_verify(encoded.c_str(), secret.data(), secret.size()) == 0;
}

class PasswordHasherTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GE(sodium_init(), 0); }
};

TEST_F(PasswordHasherTest, HashesMadeAndCheckedByHelpersAreTheLibrarysOwn) {
    struct Case {
        const char* name;
        std::string secret;
    };
    const std::vector<Case> cases{
        {"a password", "pw-REP001"},
        {"an empty one", ""},
        {"bytes past a NUL", std::string("ab\0cd", 5)},
        {"accented text", "contraseña-ÁÉÍ"},
        {"a megabyte", std::string(1u << 20, 'x')},
    };
    PasswordHasher hasher;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string wrong = c.secret + "!";
        const std::string made = hasher.hash(c.secret, kCheap);
        EXPECT_TRUE(verifyHere(made, c.secret));
        EXPECT_FALSE(verifyHere(made, wrong));
        // A hash stored before helpers did the work.
        const std::string stored = hashHere(c.secret);
        ASSERT_FALSE(stored.empty());
        EXPECT_TRUE(hasher.verify(stored, c.secret));
        EXPECT_FALSE(hasher.verify(stored, wrong));
    }
    EXPECT_EQ(hasher.helpersStarted(), 1);  // one request at a time: one helper serves them all
}

TEST_F(PasswordHasherTest, AMalformedHashMatchesNothing) {
    PasswordHasher hasher;
    const std::string good = hashHere("pw");
    for (const std::string& encoded : {std::string(), std::string("plain text"), good.substr(0, good.size() - 4),
                                       good + std::string(200, 'A'), std::string(good).insert(10, 1, '\0')}) {
        SCOPED_TRACE(encoded);
        EXPECT_FALSE(hasher.verify(encoded, "pw"));
    }
    EXPECT_TRUE(hasher.verify(good, "pw"));
}

TEST_F(PasswordHasherTest, TheHashsMemoryIsNotThisProcesss) {
    PasswordHasher hasher;
    hasher.hash("warm-up", kCheap);  // starts the helper
    const long before = pageFaults();
    const std::string made = hasher.hash("pw-REP001", kRoomy);
    EXPECT_TRUE(hasher.verify(made, "pw-REP001"));
    EXPECT_LT(pageFaults() - before, kRoomyPages / 4);
    EXPECT_TRUE(verifyHere(made, "pw-REP001"));
}

TEST_F(PasswordHasherTest, ABackEndsUsersAndLogInsAreHashedOutsideIt) {
    testsupport::TempDir dir;
    auto config = testsupport::testBackendConfig(dir.path() / "data");
    config.hashMemLimit = kRoomy.memLimit;
    backend::Backend server(config);
    backend::PasswordHasher::shared().hash("warm-up", kCheap);
    const long before = pageFaults();
    server.addUser("rep01", "pw-01", "code-01");
    mobile::wire::RegisterRequest reg;
    reg.user = "REP01";
    reg.activationCode.value = "code-01";
    mobile::wire::LoginRequest login;
    login.deviceId = server.registerDevice(reg).deviceId;
    login.user = "REP01";
    login.password.value = "pw-01";
    EXPECT_FALSE(server.login(login).token.value.empty());
    // Four hashes of the roomy cost: two made, two checked.
    EXPECT_LT(pageFaults() - before, kRoomyPages / 4);
}

TEST_F(PasswordHasherTest, RequestsAtOnceAreEachAnsweredForTheirOwnSecret) {
    PasswordHasher hasher;
    constexpr int kThreads = 4;
    std::vector<std::string> made(kThreads);
    std::vector<char> matched(kThreads, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            const std::string secret = "secret-" + std::to_string(i);
            for (int round = 0; round < 5; ++round) {
                made[i] = hasher.hash(secret, kCheap);
                matched[i] = hasher.verify(made[i], secret) && !hasher.verify(made[i], secret + "x");
                if (!matched[i]) return;
            }
        });
    for (auto& t : threads) t.join();
    for (int i = 0; i < kThreads; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(matched[i]);
        EXPECT_TRUE(verifyHere(made[i], "secret-" + std::to_string(i)));
    }
    EXPECT_LE(hasher.helpersStarted(), kThreads);
}

TEST_F(PasswordHasherTest, HelpersStartedAheadServeTheFirstRequestsAtOnce) {
    PasswordHasher hasher;
    hasher.keepReady(2);
    EXPECT_EQ(hasher.helpersStarted(), 2);
    EXPECT_EQ(hasher.idleHelpers().size(), 2u);
    // As many requests at once as helpers wait: none waits for another to start.
    std::vector<std::string> made(2);
    std::vector<std::thread> threads;
    for (int i = 0; i < 2; ++i) threads.emplace_back([&, i] { made[i] = hasher.hash("pw-" + std::to_string(i), kCheap); });
    for (auto& t : threads) t.join();
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(verifyHere(made[i], "pw-" + std::to_string(i)));
    EXPECT_EQ(hasher.helpersStarted(), 2);
    // Asked again, or for fewer, with the helpers back: nothing more starts.
    hasher.keepReady(2);
    hasher.keepReady(1);
    EXPECT_EQ(hasher.helpersStarted(), 2);
    EXPECT_EQ(hasher.idleHelpers().size(), 2u);
}

TEST_F(PasswordHasherTest, AHelperThatDiedCostsNoCheck) {
    PasswordHasher hasher;
    const std::string made = hasher.hash("pw", kCheap);
    const auto idle = hasher.idleHelpers();
    ASSERT_EQ(idle.size(), 1u);
    ASSERT_EQ(::kill(idle.front(), SIGKILL), 0);
    // Answered here while the helper is found dead, then by a new one.
    EXPECT_TRUE(hasher.verify(made, "pw"));
    EXPECT_FALSE(hasher.verify(made, "pw2"));
    EXPECT_TRUE(verifyHere(hasher.hash("pw3", kCheap), "pw3"));
    EXPECT_EQ(hasher.helpersStarted(), 2);
    ASSERT_EQ(hasher.idleHelpers().size(), 1u);
    EXPECT_NE(hasher.idleHelpers().front(), idle.front());
}

TEST_F(PasswordHasherTest, HelpersEndWithTheirHasher) {
    std::vector<pid_t> helpers;
    {
        PasswordHasher hasher;
        hasher.hash("pw", kCheap);
        helpers = hasher.idleHelpers();
        ASSERT_EQ(helpers.size(), 1u);
        EXPECT_EQ(::kill(helpers.front(), 0), 0);
    }
    // Ended and waited for: no such process any more, not even one left to be reaped.
    errno = 0;
    EXPECT_EQ(::kill(helpers.front(), 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

}  // namespace FILE_LOCAL
}  // namespace
