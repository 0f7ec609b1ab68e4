/*
 * Checks that a vault's key comes out the same whether this process derives it or a separate
 * helper program does, and that a failing helper does no harm. The first test compares both ways
 * directly with fixed keys. The others also go through DataVault, which derives with the helper
 * that KeyDerivation::useHelper has set for the whole process; HelperInUse sets it for a scope and
 * clears it at the end. Small shell scripts stand in for helpers that die, answer wrongly or exit
 * with an error.
 */
#include "mobile/vault/KeyDerivation.h"

#include "mobile/vault/DataVault.h"
#include "support/BuiltProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sodium.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

using mobile::DataVault;
using mobile::KeyDerivation;
using mobile::Secret;
using mobile::VaultError;

namespace {
namespace FILE_LOCAL {

std::filesystem::path helper() { return testsupport::builtProgram(MIRVODA_VAULT_KEY_EXE); }

// Two digits a byte, the high half first: 0x1f gives "1f".
std::string hex(const std::vector<unsigned char>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) out += {digits[b >> 4], digits[b & 15]};
    return out;
}

// Whatever a test chose, the process derives here again afterwards.
struct HelperInUse {
    // The setting is shared by the process, and the destructor clears it instead of restoring an
    // earlier one, so two of these must not be nested.
    explicit HelperInUse(std::filesystem::path program) { KeyDerivation::useHelper(std::move(program)); }
    ~HelperInUse() { KeyDerivation::useHelper({}); }
};

// The message of the VaultError Io that `fn` raised, or a failure.
std::string ioFailureOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const VaultError& e) {
        EXPECT_EQ(e.code(), VaultError::Code::Io) << e.what();
        return e.what();
    }
    ADD_FAILURE() << "no VaultError";
    return {};
}

// 16 bytes is the salt length that libsodium's crypto_pwhash requires.
constexpr unsigned char kSalt[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

TEST(KeyDerivation, TheHelperDerivesTheKeyThisProcessDerives) {
    // sodium_init gives 0 the first time, 1 if the library was ready already and -1 on failure, so
    // anything from 0 up will do.
    ASSERT_EQ(sodium_init() >= 0, true);
    struct Case {
        const char* name;
        std::string password;
        unsigned long long opsLimit;
        std::size_t memLimit;
        std::size_t keyBytes;
        const char* key;  // as this process derives it
    };
    const Case cases[] = {
        {"minimal", "Contraseña-42", crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN, 32,
         "17f131daad6b56456bd330d2b8ac700fc7645d1d6addee11cd099190710111ff"},
        {"emptyPasswordShortKey", "", 2, 1u << 20, 16, "c8b2acddef46901078d3460bf94e244d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Secret password{c.password};
        const mobile::KeyDerivationInput input{password, kSalt, c.opsLimit, c.memLimit, c.keyBytes};
        const auto here = KeyDerivation::deriveHere(input);
        // The fixed key catches a change that alters both ways alike: they would still agree with
        // each other, but vaults written earlier would no longer open.
        EXPECT_EQ(hex(here), c.key);
        EXPECT_EQ(hex(KeyDerivation::deriveInHelper(helper(), input)), hex(here));
    }
}

TEST(KeyDerivation, AVaultMadeThroughTheHelperOpensInProcessAndTheOtherWayRound) {
    testsupport::TempDir dir;
    const auto limits = DataVault::KdfLimits::minimal();
    {
        // The block ends the helper's use before the vault is opened below, so that unlock derives
        // in this process. For the second vault it is the other way round: the helper is set only
        // after creation.
        HelperInUse inUse(helper());
        DataVault::createVault("byHelper", Secret{"uno"}, "sal", dir.path(), limits)->setString("k", "por el ayudante");
    }
    DataVault::createVault("here", Secret{"dos"}, "sal", dir.path(), limits)->setString("k", "aquí");
    auto byHelper = DataVault::getVault("byHelper", dir.path());
    byHelper->unlock(Secret{"uno"}, "sal");
    EXPECT_EQ(byHelper->getString("k"), "por el ayudante");
    HelperInUse inUse(helper());
    auto here = DataVault::getVault("here", dir.path());
    here->unlock(Secret{"dos"}, "sal");
    EXPECT_EQ(here->getString("k"), "aquí");
}

TEST(KeyDerivation, AHelperThatGivesNoWholeKeyIsAFailedDerivation) {
    testsupport::TempDir dir;
    // The scripts read their input to the end before answering, except the one that kills itself.
    // Against a whole answer of 33 bytes, `shortAnswer` gives 4 and `longAnswer` 34;
    // `failsAfterAWholeAnswer` gives exactly 33, so only its exit status can show the failure.
    struct Case {
        const char* name;
        const char* script;  // empty: no program there
        const char* said;    // in the failure's message
    };
    // A whole answer is a status byte (0) and the 32 bytes of the key.
    const Case cases[] = {
        {"missing", "", "cannot be started"},
        {"killed", "kill -KILL $$", "killed by signal 9"},
        {"shortAnswer", "cat >/dev/null; printf '\\000abc'", "short"},
        {"longAnswer", "cat >/dev/null; head -c 34 /dev/zero", "too long"},
        {"failsAfterAWholeAnswer", "cat >/dev/null; head -c 33 /dev/zero; exit 3", "exited with status 3"},
        {"unknownStatus", "cat >/dev/null; printf '\\007'", "not one it gives"},
    };
    // Made before any helper is set, so its key is derived in this process.
    DataVault::createVault("kept", Secret{"pw"}, "sal", dir.path(), DataVault::KdfLimits::minimal())->setString("k", "v");
    const std::string before = [&] {
        std::ifstream in(dir.path() / "kept.vault", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto program = dir.path() / c.name;
        // With an empty script no file is written, and the path leads to nothing that can be
        // started.
        if (*c.script) {
            std::ofstream(program) << "#!/bin/sh\n" << c.script << "\n";
            // A newly written file is not executable, and the script could not be started without
            // this.
            std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        }
        const Secret password{"pw"};
        const std::string said = ioFailureOf([&] {
            KeyDerivation::deriveInHelper(program, {password, kSalt, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN, 32});
        });
        // The message has to name the program as well as the reason.
        EXPECT_NE(said.find(program.string()), std::string::npos) << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
        // An existing vault is not taken for one with another password, and a new one is not made.
        HelperInUse inUse(program);
        // ioFailureOf insists on the code Io: WrongPassword here would blame the user's password
        // for a broken helper.
        ioFailureOf([&] { DataVault::getVault("kept", dir.path())->unlock(Secret{"pw"}, "sal"); });
        ioFailureOf([&] { DataVault::createVault("new", Secret{"pw"}, "sal", dir.path(), DataVault::KdfLimits::minimal()); });
        // A vault left behind by the failed creation would make the next case's attempt fail with
        // AlreadyExists instead of Io.
        EXPECT_FALSE(DataVault::vaultExists("new", dir.path()));
    }
    // Compared once after all the cases: none of the failed unlocks may have touched the existing
    // vault.
    std::ifstream in(dir.path() / "kept.vault", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
}

}  // namespace FILE_LOCAL
}  // namespace
