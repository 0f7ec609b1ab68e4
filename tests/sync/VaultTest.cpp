// The device's identity and session kept in the data vault: found again after a restart, refused with a
// wrong password, never in clear text on disk; without a vault the session stays in memory.
#include "SyncFixture.h"

#include "mobile/vault/DataVault.h"

#include <fstream>
#include <sstream>

using namespace synctest;

namespace {
namespace FILE_LOCAL {

// Every file under the folder, as one text.
std::string everyFile(const std::filesystem::path& folder) {
    std::string out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        out += s.str();
    }
    return out;
}

class VaultTest : public ::testing::Test {
protected:
    std::shared_ptr<mobile::DataVault> newVault() {
        return mobile::DataVault::createVault(kId, {kPassword}, kSalt, tmp / "vault", mobile::DataVault::KdfLimits::minimal());
    }

    static constexpr const char* kId = "MirvodaMessagingVault";
    static constexpr const char* kPassword = "clave-de-configuracion";
    static constexpr const char* kSalt = "sal-de-la-plataforma";
    testsupport::TempDir tmp;
    StandIn standIn{tmp / "server", 3};
};

TEST_F(VaultTest, TheIdentityAndTheSessionSurviveARestartInsideTheVault) {
    std::string deviceId, token;
    {
        auto options = deviceOptions();
        options.vault = newVault();
        Device a(standIn, tmp / "a", kRep01, options);
        a.enrol();
        deviceId = a.app->deviceId();
        token = a.app->session({"rep01", {}}, nullptr).token.value;
        ASSERT_FALSE(token.empty());
    }
    // Nothing of it in clear text anywhere on disk: neither in the vault nor in the state folder.
    const std::string disk = everyFile(tmp / "vault") + everyFile(tmp / "a");
    EXPECT_EQ(disk.find(deviceId), std::string::npos);
    EXPECT_EQ(disk.find(token), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(tmp / "a" / "sync-identity.json"));

    // A wrong password opens nothing.
    auto vault = mobile::DataVault::getVault(kId, tmp / "vault");
    try {
        vault->unlock({"otra-clave"}, kSalt);
        FAIL() << "a wrong password unlocked the vault";
    } catch (const mobile::VaultError& e) {
        EXPECT_EQ(e.code(), mobile::VaultError::Code::WrongPassword);
    }
    EXPECT_THROW(vault->unlock({kPassword}, "otra-sal"), mobile::VaultError);

    // After the restart the device is registered and its session works without a new login.
    vault->unlock({kPassword}, kSalt);
    auto options = deviceOptions();
    options.vault = vault;
    Device again(standIn, tmp / "a", kRep01, options);
    EXPECT_TRUE(again.app->isRegistered());
    EXPECT_EQ(again.app->deviceId(), deviceId);
    again.client()->synchronize("SyncGrpPdvData");
    EXPECT_FALSE(again.handler->saw("login"));
}

TEST_F(VaultTest, WithoutAVaultOnlyTheDeviceIdReachesTheDisk) {
    std::string deviceId, token;
    {
        Device a(standIn, tmp / "a", kRep01);
        a.enrol();
        deviceId = a.app->deviceId();
        token = a.app->session({"rep01", {}}, nullptr).token.value;
    }
    EXPECT_NE(everyFile(tmp / "a").find(deviceId), std::string::npos);
    EXPECT_EQ(everyFile(tmp / "a").find(token), std::string::npos);
    Device again(standIn, tmp / "a", kRep01);
    EXPECT_TRUE(again.app->isRegistered());
    again.client()->synchronize("SyncGrpPdvData");
    EXPECT_TRUE(again.handler->saw("login"));  // the session was not kept: a new login
}

TEST_F(VaultTest, TheDeviceCredentialSparesThePasswordHashAtLaterConnectsAndAfterARestart) {
    std::string credentialSeen;
    {
        auto options = deviceOptions();
        options.vault = newVault();
        Device a(standIn, tmp / "a", kRep01, options);
        a.enrol();
        const auto checks = standIn.backend->secretChecks();
        // The session ends (run out, or the server forgot it): the next connect shows the credential instead.
        a.app->dropSession(a.app->session({"rep01", {}}, nullptr).token);
        const auto session = a.app->session({"rep01", {"pw-01"}}, nullptr);
        EXPECT_FALSE(session.token.value.empty());
        EXPECT_EQ(standIn.backend->secretChecks(), checks);
        credentialSeen = options.vault->getString("syncclient.credential").value_or("");
        ASSERT_FALSE(credentialSeen.empty());
        a.app->dropSession(session.token);
    }
    EXPECT_EQ(everyFile(tmp / "vault").find(credentialSeen), std::string::npos);

    auto vault = mobile::DataVault::getVault(kId, tmp / "vault");
    vault->unlock({kPassword}, kSalt);
    auto options = deviceOptions();
    options.vault = vault;
    Device again(standIn, tmp / "a", kRep01, options);
    const auto checks = standIn.backend->secretChecks();
    again.app->startConnection(std::chrono::seconds(30));
    again.client()->synchronize("SyncGrpPdvData");
    EXPECT_TRUE(again.handler->saw("login"));
    EXPECT_EQ(standIn.backend->secretChecks(), checks);
    // A changed password revokes the credential: the device proves the new one, and is given a new credential.
    standIn.backend->addUser("rep01", "pw-01-nueva", "code-01");
    again.app->dropSession(again.app->session({"rep01", {}}, nullptr).token);
    EXPECT_NO_THROW(again.app->session({"rep01", {"pw-01-nueva"}}, nullptr));
    EXPECT_EQ(standIn.backend->secretChecks(), checks + 1);
}

TEST_F(VaultTest, ALogoutRevokesTheDeviceCredentialAndTheNextStartProvesThePasswordItKeeps) {
    std::string credential;
    {
        auto options = deviceOptions();
        options.vault = newVault();
        Device a(standIn, tmp / "a", kRep01, options);
        a.enrol();
        credential = options.vault->getString("syncclient.credential").value_or("");
        ASSERT_FALSE(credential.empty());
        a.app->stopConnection(std::chrono::seconds(5));
        EXPECT_EQ(options.vault->getString("syncclient.credential").value_or(""), "") << "forgotten on the device";
    }
    // A copy of it taken before the logout opens nothing.
    mobile::wire::LoginRequest stolen;
    stolen.user = "REP01";
    {
        auto vault = mobile::DataVault::getVault(kId, tmp / "vault");
        vault->unlock({kPassword}, kSalt);
        auto options = deviceOptions();
        options.vault = vault;
        Device again(standIn, tmp / "a", kRep01, options);
        stolen.deviceId = again.app->deviceId();
        stolen.credential.value = credential;
        EXPECT_THROW(standIn.backend->login(stolen, "127.0.0.9"), backend::ApiError);
        // The next start signs in with the password its settings keep, one check, and is given a new credential.
        const auto checks = standIn.backend->secretChecks();
        again.app->startConnection(std::chrono::seconds(30));
        again.client()->synchronize("SyncGrpPdvData");
        EXPECT_TRUE(again.handler->saw("login"));
        EXPECT_EQ(standIn.backend->secretChecks(), checks + 1);
        const std::string renewed = vault->getString("syncclient.credential").value_or("");
        EXPECT_FALSE(renewed.empty());
        EXPECT_NE(renewed, credential);
    }
}

}  // namespace FILE_LOCAL
}  // namespace
