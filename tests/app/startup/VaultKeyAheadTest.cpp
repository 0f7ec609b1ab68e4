// The vault's password and a new vault's key made ahead: the vault appears only where its step takes it, opens with
// the device's password, and a derivation that failed ahead raises there as it would have raised there.
#include "app/startup/VaultKeyAhead.h"
#include "app/startup/VaultPassword.h"
#include "app/startup/WorkKeys.h"
#include "mobile/core/Paths.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using mobile::DataVault;
using mobile::VaultError;

const std::string kId = "AheadVault";

class VaultKeyAheadTest : public ::testing::Test {
protected:
    void SetUp() override {
        mobile::Paths::setDataFolder(dir_.path() / "device");
        mobile::Paths::setKeyFolder(dir_.path() / "keys");
        WorkKeys::install();
    }
    testsupport::TempDir dir_;
};

std::optional<VaultError::Code> failureOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const VaultError& e) {
        return e.code();
    }
    return std::nullopt;
}

TEST_F(VaultKeyAheadTest, TheVaultIsWrittenAtItsStepAndOpensWithTheDevicesPassword) {
    struct Case {
        const char* name;
        DataVault::KdfLimits limits;
        std::function<void()> meanwhile;  // between the start ahead and the vault's step
        std::optional<VaultError::Code> failure;
    };
    const DataVault::KdfLimits unusable{0, 0};  // refused by the derivation
    const std::vector<Case> cases{
        {"derived ahead", DataVault::KdfLimits::minimal(), [] {}, std::nullopt},
        {"the derivation failed", unusable, [] {}, VaultError::Code::Io},
        {"a vault made meanwhile", DataVault::KdfLimits::minimal(),
         [] { DataVault::createVault(kId, VaultPassword::obtain(), VaultPassword::kSalt, {}, DataVault::KdfLimits::minimal()); },
         VaultError::Code::AlreadyExists},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DataVault::deleteVault(kId);
        VaultKeyAhead ahead(kId, c.limits);
        ASSERT_TRUE(ahead.started());
        bool lost = false;
        const mobile::Secret password = ahead.password(&lost);
        EXPECT_EQ(password.value, VaultPassword::obtain().value);
        EXPECT_FALSE(lost);
        c.meanwhile();
        const bool before = DataVault::vaultExists(kId);
        std::shared_ptr<DataVault> vault;
        EXPECT_EQ(failureOf([&] { vault = ahead.createVault(); }), c.failure);
        if (c.failure) {
            // Nothing of its own written: what is there is what was there.
            EXPECT_EQ(DataVault::vaultExists(kId), before);
            continue;
        }
        EXPECT_FALSE(before);
        ASSERT_NE(vault, nullptr);
        EXPECT_TRUE(vault->names().empty());
        auto reopened = DataVault::getVault(kId);
        reopened->unlock(password, VaultPassword::kSalt);
        EXPECT_FALSE(reopened->isLocked());
    }
}

TEST_F(VaultKeyAheadTest, AVaultThatIsThereIsLeftToItsStep) {
    DataVault::createVault(kId, VaultPassword::obtain(), VaultPassword::kSalt, {}, DataVault::KdfLimits::minimal());
    VaultKeyAhead ahead(kId, DataVault::KdfLimits::minimal());
    EXPECT_FALSE(ahead.started());
}

}  // namespace
