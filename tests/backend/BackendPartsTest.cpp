// The back end's parts on their own, as the composition puts them together: the access limits, the device
// accounts with their hooks, the web front and the synchronization's store.
#include "backend/AccessLimits.h"
#include "backend/AccountStore.h"
#include "backend/DeviceAccounts.h"
#include "backend/Synchronization.h"
#include "backend/WebFront.h"
#include "support/CountingHasher.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace {
namespace FILE_LOCAL {

namespace wire = mobile::wire;

using testsupport::CountingHasher;

const std::string kPartsKey = "a credential key of the parts' test, 32 bytes long";

// Accounts and limits without a data store: what the device accounts and the web front stand on.
struct Parts {
    // The counting hasher has to be in the config before the limits are built from it. The folder
    // must exist before the account store opens its file there, and the null pointer means there
    // is no earlier database to take accounts from.
    explicit Parts(const std::filesystem::path& dir) : config(testsupport::testBackendConfig(dir)) {
        config.hasher = hasher;
        std::filesystem::create_directories(dir);
        accounts = std::make_unique<backend::AccountStore>(dir / "accounts.sqlite", nullptr);
        limits = std::make_unique<backend::AccessLimits>(config);
    }
    // Adds the user rep01 as well, so a test that needs only the user still calls this. Keep the
    // Parts alive as long as the result, which is built on its accounts and limits.
    std::unique_ptr<backend::DeviceAccounts> deviceAccounts(backend::DeviceAccounts::Hooks hooks = {}) {
        auto d = std::make_unique<backend::DeviceAccounts>(config, *accounts, *limits, kPartsKey, std::move(hooks));
        d->addUser("rep01", "pw-01", "code-01");
        return d;
    }

    // Shared with the config, so a test can read the counts of the very hasher that the parts use.
    std::shared_ptr<CountingHasher> hasher = std::make_shared<CountingHasher>();
    backend::BackendConfig config;
    std::unique_ptr<backend::AccountStore> accounts;
    std::unique_ptr<backend::AccessLimits> limits;
};

TEST(BackendParts, ALockedOutSourceIsRefusedWithoutAHash) {
    testsupport::TempDir tmp;
    Parts parts(tmp.path());
    // Two failures are enough to lock a source out, which is why the loop below runs twice.
    parts.limits->passwordGuard().setPolicy({2, std::chrono::seconds(60)});
    const backend::PasswordGuard::Source source{"10.0.0.1", {}, false};
    const std::string hash = parts.limits->hash("right");
    const std::string guess = "wrong";
    const backend::SecretTry wrong{backend::ProvenSecrets::Kind::Password, guess, hash};
    for (int i = 0; i < 2; ++i) {
        // Asks the guard directly just to see the lane: clean on the first pass, suspect on the
        // second, after one failure. The attempt is withdrawn again, so that only the real check
        // below counts.
        const auto lane = parts.limits->passwordGuard().admit("REP01", source).lane;
        EXPECT_EQ(lane, i > 0 ? backend::PasswordGuard::Lane::Suspect : backend::PasswordGuard::Lane::Clean)
            << "a source that failed lately is a suspect";
        parts.limits->passwordGuard().withdrawn("REP01", source, lane);
        auto check = parts.limits->admit("REP01", source, wrong);
        EXPECT_FALSE(check->verify(hash, "wrong"));
        // Reporting the failure is a step of its own after verify; the second report reaches the
        // limit.
        check->failed();
    }
    // Both ways in have to refuse: the plain question and the admission of a new try.
    for (const auto& refusal : std::initializer_list<std::function<void()>>{
             [&] { parts.limits->refuseIfLockedOut("REP01", source); }, [&] { parts.limits->admit("REP01", source, wrong); }}) {
        try {
            refusal();
            FAIL() << "a locked-out source was let through";
        } catch (const backend::ApiError& e) {
            EXPECT_EQ(e.httpStatus(), 429);
            EXPECT_GT(e.retryAfter(), 0);
        }
    }
    // Both hashes come from the loop. A refusal that hashed first would make this 3 or more.
    EXPECT_EQ(parts.hasher->verifies.load(), 2);
    EXPECT_EQ(parts.limits->secretChecks(), 2);
    // Another address is not held to that one's failures.
    EXPECT_NO_THROW(parts.limits->refuseIfLockedOut("REP01", {"10.0.0.2", {}, false}));
}

TEST(BackendParts, ARegistrationMakesRoomThroughItsHookAndAnswersWithTheSettings) {
    testsupport::TempDir tmp;
    Parts parts(tmp.path());
    std::vector<std::string> roomFor;
    backend::DeviceAccounts::Hooks hooks;
    // Records each call, so the test sees both the name passed and how often the hook ran.
    hooks.beforeRegistration = [&](const std::string& user) { roomFor.push_back(user); };
    hooks.settings = [] {
        wire::Settings s;
        s.values["custom2"] = "60";
        return s;
    };
    auto devices = parts.deviceAccounts(std::move(hooks));
    wire::RegisterRequest reg;
    reg.user = "rep01";
    reg.activationCode.value = "code-01";
    const auto registered = devices->registerDevice(reg, "10.0.0.1");
    // The request said rep01, but the hook gets the name in upper case.
    EXPECT_EQ(roomFor, std::vector<std::string>{"REP01"});
    EXPECT_EQ(registered.settings.get("custom2"), "60");
    reg.activationCode.value = "wrong";
    EXPECT_THROW(devices->registerDevice(reg, "10.0.0.1"), backend::ApiError);
    // Still the one entry from the first registration: the activation code is checked before the
    // hook runs.
    EXPECT_EQ(roomFor.size(), 1u) << "a refused registration makes no room";

    const auto login = devices->login({registered.deviceId, "rep01", {"pw-01"}}, "10.0.0.1");
    // The login answers with the settings from the same hook as the registration.
    EXPECT_EQ(login.settings.get("custom2"), "60");
    EXPECT_EQ(devices->authenticateToken(registered.deviceId, login.token.value).user, "REP01");
}

TEST(BackendParts, TheWebFrontChecksAPasswordOnceAnAddressAWhile) {
    testsupport::TempDir tmp;
    Parts parts(tmp.path());
    // Needed for the user it adds; the web front reads the same account store.
    auto devices = parts.deviceAccounts();
    backend::WebFront web(*parts.accounts, *parts.limits);
    struct Check {
        const char* password;
        const char* address;
        bool accepted;
        int hashes;  // checked since the start, after this one
    };
    // The second row costs no hash, because that password was just accepted from that address. A
    // new address is checked afresh, which makes 2, and a wrong password is hashed each time,
    // which makes 3 and then 4.
    const Check checks[] = {
        {"pw-01", "10.0.0.1", true, 1},  {"pw-01", "10.0.0.1", true, 1},  {"pw-01", "10.0.0.2", true, 2},
        {"wrong", "10.0.0.1", false, 3}, {"wrong", "10.0.0.1", false, 4},
    };
    // Counts from here, so that hashes checked during the setup cannot shift the expected numbers.
    const int before = parts.hasher->verifies.load();
    for (const auto& c : checks) {
        SCOPED_TRACE(std::string(c.password) + " from " + c.address);
        const auto user = web.checkUserPassword("rep01", c.password, c.address);
        EXPECT_EQ(user.has_value(), c.accepted);
        if (user) {
            EXPECT_EQ(*user, "REP01");
        }
        EXPECT_EQ(parts.hasher->verifies.load() - before, c.hashes);
    }
}

TEST(BackendParts, TheSynchronizationOpensTheAccountStoreOnceAtItsStep) {
    testsupport::TempDir tmp;
    auto config = testsupport::testBackendConfig(tmp.path());
    // Both rounds use the same folder, so the second one finds the store that the first left
    // behind.
    for (int start = 0; start < 2; ++start) {
        // A new store passes the steps that once held the accounts: they are taken from it (none there).
        const bool fromEarlier = start == 0;
        SCOPED_TRACE(fromEarlier ? "a new folder" : "a folder of this version");
        // Declared before the synchronization, which gets a reference to the store, so the store
        // is destroyed after it.
        std::unique_ptr<backend::AccountStore> accounts;
        int opened = 0;
        backend::Synchronization sync(config, [&](backend::Database* earlier) -> backend::AccountStore& {
            ++opened;
            // The earlier database is handed over only in the first round; on the second start the
            // pointer is null.
            EXPECT_EQ(earlier != nullptr, fromEarlier);
            accounts = std::make_unique<backend::AccountStore>(tmp.path() / "accounts.sqlite", earlier);
            return *accounts;
        });
        EXPECT_EQ(opened, 1);
        sync.setSetting("custom4", "5.2");
        EXPECT_EQ(sync.setting("custom4"), "5.2");
        // No device was ever registered here, so there is nothing to prune.
        EXPECT_EQ(sync.pruneUnsyncedDevices(), 0);
    }
}

}  // namespace FILE_LOCAL
}  // namespace
