// A device that proved its password once shows a device credential at later logins: no password hash for
// them, and no way in with a credential that was forged, ran out or was revoked.
#include "backend/ApiError.h"
#include "backend/Backend.h"
#include "backend/DeviceCredentials.h"
#include "mobile/core/SystemClock.h"
#include "mobile/core/VirtualClock.h"
#include "mobile/log/Logger.h"
#include "support/CountingHasher.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <atomic>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace FILE_LOCAL {

namespace wire = mobile::wire;

// The helpers' hash, with its calls counted.
using testsupport::CountingHasher;

const std::string kKey = "a credential key of the test, 32 bytes or more";

struct Rig {
    // `addUsers`: false for a start on a folder that has them (setting a user again revokes its credentials).
    explicit Rig(const std::filesystem::path& dir, const std::string& key = kKey, bool addUsers = true) {
        auto config = testsupport::testBackendConfig(dir);
        config.hasher = hasher;
        config.credentialKey = key;
        server = std::make_unique<backend::Backend>(config);
        if (!addUsers) return;
        server->addUser("rep01", "pw-01", "code-01");
        server->addUser("rep02", "pw-02", "code-02");
    }

    std::string registerDevice(const std::string& user, const std::string& code) {
        wire::RegisterRequest reg;
        reg.user = user;
        reg.activationCode.value = code;
        return server->registerDevice(reg).deviceId;
    }

    wire::LoginResponse login(const std::string& device, const std::string& user, const std::string& password,
                              const std::string& credential = {}) {
        wire::LoginRequest r;
        r.deviceId = device;
        r.user = user;
        r.password.value = password;
        r.credential.value = credential;
        return server->login(r);
    }

    std::shared_ptr<CountingHasher> hasher = std::make_shared<CountingHasher>();
    std::unique_ptr<backend::Backend> server;
};

int statusOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const backend::ApiError& e) {
        return e.httpStatus();
    }
    return 200;
}

TEST(DeviceCredential, ALoginByCredentialOpensASessionWithoutAPasswordHash) {
    testsupport::TempDir tmp;
    Rig rig(tmp.path());
    const auto device = rig.registerDevice("rep01", "code-01");
    const auto first = rig.login(device, "rep01", "pw-01");
    ASSERT_FALSE(first.credential.value.empty());
    EXPECT_GT(first.credentialExpiresIn, 0);

    const int verifies = rig.hasher->verifies.load();
    const int hashes = rig.hasher->hashes.load();
    // The credential alone, and with the password along (the device sends both): neither is hashed.
    for (const std::string password : {"", "pw-01"}) {
        const auto again = rig.login(device, "rep01", password, first.credential.value);
        EXPECT_EQ(again.user, "REP01");
        EXPECT_TRUE(again.credential.value.empty()) << "a credential login keeps the credential it showed";
        EXPECT_EQ(rig.server->authenticateToken(device, again.token.value).user, "REP01");
    }
    EXPECT_EQ(rig.hasher->verifies.load(), verifies);
    EXPECT_EQ(rig.hasher->hashes.load(), hashes);
    // A login by password still checks the password.
    rig.login(device, "rep01", "pw-01");
    EXPECT_EQ(rig.hasher->verifies.load(), verifies + 1);
}

// Whoever holds a device's credential or password can log in without end: each log-in opens a session, and past the
// bound the one opened longest ago ends, so the store keeps a few rows a device however fast it logs in.
TEST(DeviceCredential, ADeviceKeepsOnlyItsLatestSessionsHoweverOftenItLogsIn) {
    const int bound = backend::BackendConfig{}.maxSessionsPerDevice;
    ASSERT_GT(bound, 1);
    for (const bool byCredential : {true, false}) {
        SCOPED_TRACE(byCredential ? "by its credential" : "by its password");
        testsupport::TempDir tmp;
        Rig rig(tmp.path());
        const auto device = rig.registerDevice("rep01", "code-01");
        const auto first = rig.login(device, "rep01", "pw-01");
        const auto other = rig.registerDevice("rep02", "code-02");
        const auto othersSession = rig.login(other, "rep02", "pw-02").token.value;
        std::vector<std::string> tokens{first.token.value};
        for (int i = 0; i < 3 * bound; ++i)
            tokens.push_back(
                rig.login(device, "rep01", byCredential ? "" : "pw-01", byCredential ? first.credential.value : "").token.value);
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            const bool live = i + bound >= tokens.size();
            SCOPED_TRACE("session " + std::to_string(i));
            EXPECT_EQ(statusOf([&] { rig.server->authenticateToken(device, tokens[i]); }), live ? 200 : 401);
        }
        EXPECT_EQ(rig.server->accounts().sessionCount(device), bound);
        EXPECT_EQ(rig.server->authenticateToken(other, othersSession).user, "REP02") << "another device's session stays";
        EXPECT_EQ(rig.server->accounts().sessionCount(), bound + 1);
    }
}

// A first start signs in to the web pages beside its registration, then logs the new device in with the same password
// from the same address: the password is hashed once for both. Anything else than that same password, user, device
// user and address is hashed (or refused) as before.
TEST(DeviceCredential, APasswordProvedFromTheAddressIsHashedOnceForTheWebAndTheFirstLogin) {
    struct Case {
        const char* name;
        std::string webAddress, loginAddress, loginPassword;
        bool otherUsersDevice;  // the login names REP01 on a device registered to REP02
        int status;             // of the device's login
        int loginHashes;        // the login's own
    };
    const Case cases[] = {
        {"the same password from the same address", "10.0.0.1", "10.0.0.1", "pw-01", false, 200, 0},
        {"from another address", "10.0.0.1", "10.0.0.2", "pw-01", false, 200, 1},
        {"a wrong password", "10.0.0.1", "10.0.0.1", "pw-99", false, 401, 1},
        {"on another user's device", "10.0.0.1", "10.0.0.1", "pw-01", true, 401, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        testsupport::TempDir tmp;
        Rig rig(tmp.path());
        const auto device = k.otherUsersDevice ? rig.registerDevice("rep02", "code-02") : rig.registerDevice("rep01", "code-01");
        ASSERT_EQ(rig.server->checkUserPassword("rep01", "pw-01", k.webAddress), std::optional<std::string>("REP01"));
        const int verifies = rig.hasher->verifies.load();
        wire::LoginRequest r;
        r.deviceId = device;
        r.user = "rep01";
        r.password.value = k.loginPassword;
        wire::LoginResponse answer;
        EXPECT_EQ(statusOf([&] { answer = rig.server->login(r, k.loginAddress); }), k.status);
        EXPECT_EQ(rig.hasher->verifies.load() - verifies, k.loginHashes);
        if (k.status != 200) continue;
        // The device is proven as by a hashed check: its credential opens the next session without a hash.
        ASSERT_FALSE(answer.credential.value.empty());
        r.password.value.clear();
        r.credential.value = answer.credential.value;
        EXPECT_EQ(rig.server->login(r, "10.0.0.3").user, "REP01");
        EXPECT_EQ(rig.hasher->verifies.load() - verifies, k.loginHashes);
    }
}

// The other way round: the device's login proved the password, and the web sign-in from there hashes nothing.
TEST(DeviceCredential, AFirstLoginsPasswordServesTheWebSignInFromTheSameAddress) {
    testsupport::TempDir tmp;
    Rig rig(tmp.path());
    const auto device = rig.registerDevice("rep01", "code-01");
    wire::LoginRequest r;
    r.deviceId = device;
    r.user = "rep01";
    r.password.value = "pw-01";
    rig.server->login(r, "10.0.0.1");
    const int verifies = rig.hasher->verifies.load();
    EXPECT_EQ(rig.server->checkUserPassword("rep01", "pw-01", "10.0.0.1"), std::optional<std::string>("REP01"));
    EXPECT_EQ(rig.hasher->verifies.load(), verifies);
    EXPECT_EQ(rig.server->checkUserPassword("rep01", "pw-02", "10.0.0.1"), std::nullopt);
    EXPECT_EQ(rig.hasher->verifies.load(), verifies + 1);
}

TEST(DeviceCredential, ForgedExpiredAndRevokedCredentialsAreRefused) {
    auto clock = std::make_shared<mobile::VirtualClock>(mobile::SystemClock::settingNow());
    struct Case {
        const char* name;
        // Returns the credential to show for `device` (of REP01) after doing what the case does.
        std::function<std::string(Rig&, const std::string& device, const std::string& credential)> make;
        int status;  // of a login with that credential and no password
    };
    const std::vector<Case> cases = {
        {"a digest changed",
         [](Rig&, const std::string&, std::string c) {
             c.back() = c.back() == '0' ? '1' : '0';
             return c;
         },
         401},
        {"a later expiry claimed",
         [](Rig&, const std::string&, const std::string& c) {
             auto parts = c;
             const auto dot = parts.find('.', parts.find('.') + 1);
             return parts.substr(0, dot + 1) + "99999999999" + parts.substr(parts.find('.', dot + 1));
         },
         401},
        {"another device's",
         [](Rig& rig, const std::string&, const std::string&) {
             const auto other = rig.registerDevice("rep01", "code-01");
             return rig.login(other, "rep01", "pw-01").credential.value;
         },
         401},
        {"made with another key",
         [](Rig&, const std::string& device, const std::string&) {
             return backend::DeviceCredentials(kKey + "!").issue({device, 0, 99999999999}, "REP01");
         },
         401},
        {"run out",
         [&clock](Rig& rig, const std::string&, const std::string& c) {
             clock->advance(rig.server->config().deviceCredentialLifetime + std::chrono::seconds(1));
             return c;
         },
         401},
        {"the password changed",
         [](Rig& rig, const std::string&, const std::string& c) {
             rig.server->addUser("rep01", "pw-01-new", "code-01");
             return c;
         },
         401},
        {"the password set again unchanged",
         [](Rig& rig, const std::string&, const std::string& c) {
             rig.server->addUser("rep01", "pw-01", "code-01");
             return c;
         },
         401},
        {"the device pruned",
         [](Rig& rig, const std::string& device, const std::string& c) {
             rig.server->accounts().removeDevices({device});
             return c;
         },
         403},
        {"garbage", [](Rig&, const std::string&, const std::string&) { return std::string("x.y.z"); }, 401},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clock = std::make_shared<mobile::VirtualClock>(mobile::SystemClock::settingNow());
        mobile::Clock::setCurrent(clock);
        testsupport::TempDir tmp;
        Rig rig(tmp.path());
        const auto device = rig.registerDevice("rep01", "code-01");
        const auto credential = rig.login(device, "rep01", "pw-01").credential.value;
        ASSERT_EQ(statusOf([&] { rig.login(device, "rep01", "", credential); }), 200);
        const std::string shown = c.make(rig, device, credential);
        const int verifies = rig.hasher->verifies.load();
        EXPECT_EQ(statusOf([&] { rig.login(device, "rep01", "", shown); }), c.status);
        // Shown for another user, the device's own credential is refused too.
        EXPECT_EQ(statusOf([&] { rig.login(device, "rep02", "", credential); }), c.status == 403 ? 403 : 401);
        EXPECT_EQ(rig.hasher->verifies.load(), verifies) << "a refused credential costs no hash";
        if (c.status == 401) {
            // With the password along, the password decides, and a new credential comes back.
            const std::string password = std::string(c.name) == "the password changed" ? "pw-01-new" : "pw-01";
            const auto renewed = rig.login(device, "rep01", password, shown);
            EXPECT_FALSE(renewed.credential.value.empty());
            EXPECT_EQ(rig.hasher->verifies.load(), verifies + 1);
            EXPECT_EQ(statusOf([&] { rig.login(device, "rep01", "", renewed.credential.value); }), 200);
        }
    }
    mobile::Clock::setCurrent(nullptr);
}

TEST(DeviceCredential, RefusedCredentialsAreCountedByTheGuard) {
    testsupport::TempDir tmp;
    Rig rig(tmp.path());
    rig.server->passwordGuard().setPolicy({3, std::chrono::seconds(60)});
    const auto device = rig.registerDevice("rep01", "code-01");
    const auto credential = rig.login(device, "rep01", "pw-01").credential.value;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(statusOf([&] { rig.login(device, "rep01", "", credential + "0"); }), 401);
    EXPECT_EQ(statusOf([&] { rig.login(device, "rep01", "", credential); }), 429);
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(DeviceCredential, TheKeyComesFromTheSettingElseFromAFileMadeOwnerOnly) {
    testsupport::TempDir tmp;
    const auto dir = tmp.path() / "server";
    const auto log = tmp.path() / "backend.log";
    mobile::Logger::shared().setLogFile(log);
    std::string device, credential;
    {
        Rig rig(dir, "");
        device = rig.registerDevice("rep01", "code-01");
        credential = rig.login(device, "rep01", "pw-01").credential.value;
    }
    const auto keyFile = dir / "credential.key";
    struct stat st {};
    ASSERT_EQ(::stat(keyFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600);
    const std::string made = fileText(keyFile);
    EXPECT_GE(made.size(), backend::DeviceCredentials::kMinKeyBytes);
    mobile::Logger::shared().setLogFile({});
    EXPECT_EQ(fileText(log).find(made), std::string::npos) << "the key is never logged";

    // Kept across a start: the credential holds; a key set for the server wins over the file.
    struct Start {
        const char* name;
        std::string key;
        int status;
    };
    for (const auto& s :
         std::vector<Start>{{"the file again", "", 200}, {"the file's key set", made, 200}, {"another key set", kKey, 401}}) {
        SCOPED_TRACE(s.name);
        Rig rig(dir, s.key, false);
        EXPECT_EQ(statusOf([&] { rig.login(device, "rep01", "", credential); }), s.status);
        EXPECT_TRUE(rig.server->config().credentialKey.empty()) << "no copy of the key in the configuration";
    }
    EXPECT_EQ(fileText(keyFile), made);
    EXPECT_THROW(Rig(tmp.path() / "short", "too short"), std::runtime_error);
}

}  // namespace FILE_LOCAL
}  // namespace
