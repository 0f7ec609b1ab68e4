/*
 * Checks a password-protected store of named strings through the file it leaves on disk. Each test
 * works in its own temporary folder: it creates a vault, changes it, then opens a second handle on
 * the same file, which starts locked and needs the same password and salt before it can be read.
 * Failures are told apart by the code of the VaultError, which codeOf extracts. Whether something
 * was written is judged by comparing the raw bytes of the file before and after.
 */
#include "mobile/vault/DataVault.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

using mobile::DataVault;
using mobile::Secret;
using mobile::VaultError;

namespace {
namespace FILE_LOCAL {

// The lowest key derivation cost, since nearly every test here derives several keys. It is given
// only at creation: getVault and unlock work without being told it.
const auto kLimits = DataVault::KdfLimits::minimal();

// The whole file, untranslated. A file that cannot be opened gives an empty string, not an error.
std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// If `fn` throws nothing, the test fails here, and the Io returned then matches none of the codes
// the callers expect. An exception of another type passes through to the test framework.
VaultError::Code codeOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const VaultError& e) {
        return e.code();
    }
    ADD_FAILURE() << "no VaultError";
    return VaultError::Code::Io;
}

TEST(DataVault, KeepsSecretsAcrossLockAndReopen) {
    testsupport::TempDir dir;
    auto vault = DataVault::createVault("messaging", Secret{"pw-one"}, "salt-a", dir.path(), kLimits);
    EXPECT_FALSE(vault->isLocked());
    vault->setString("ldap_pass", "Contraseña-42");
    vault->setString("token", "abc");
    vault->remove("token");
    vault->lock();
    // Reading a locked vault throws, while a name that an open vault does not hold gives an empty
    // optional, as `token` does below.
    EXPECT_EQ(codeOf([&] { vault->getString("ldap_pass"); }), VaultError::Code::Locked);

    auto again = DataVault::getVault("messaging", dir.path());
    EXPECT_TRUE(again->isLocked());
    again->unlock(Secret{"pw-one"}, "salt-a");
    EXPECT_EQ(again->getString("ldap_pass"), "Contraseña-42");
    EXPECT_FALSE(again->getString("token"));
    EXPECT_EQ(again->names(), std::vector<std::string>{"ldap_pass"});
}

TEST(DataVault, RefusesWrongPasswordOrSaltAndDamagedFiles) {
    testsupport::TempDir dir;
    auto vault = DataVault::createVault("v", Secret{"right"}, "salt", dir.path(), kLimits);
    vault->setString("k", "value");
    auto reopened = DataVault::getVault("v", dir.path());
    // A wrong salt gets the same code as a wrong password, since the key comes from both. The
    // failed attempts leave the handle locked but usable for the next try.
    EXPECT_EQ(codeOf([&] { reopened->unlock(Secret{"wrong"}, "salt"); }), VaultError::Code::WrongPassword);
    EXPECT_EQ(codeOf([&] { reopened->unlock(Secret{"right"}, "other salt"); }), VaultError::Code::WrongPassword);
    EXPECT_TRUE(reopened->isLocked());

    // A changed byte of the sealed contents is noticed, never read as data.
    auto file = dir.path() / "v.vault";
    // `reopened` was obtained before the file is damaged and still notices it, so unlock has to
    // read the file anew at each call.
    std::string bytes = fileBytes(file);
    // One flipped bit near the end is enough. It is reported as WrongPassword even though password
    // and salt are right, so that code does not prove that the password was wrong.
    bytes[bytes.size() - 5] ^= 0x01;
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before unlock reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    EXPECT_EQ(codeOf([&] { reopened->unlock(Secret{"right"}, "salt"); }), VaultError::Code::WrongPassword);
    // Five bytes are too few to be a vault at all, which is told apart from contents that do not
    // open: the code is Corrupt.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "short";
    EXPECT_EQ(codeOf([&] { reopened->unlock(Secret{"right"}, "salt"); }), VaultError::Code::Corrupt);
}

TEST(DataVault, FileHoldsNoClearTextAndOnlyItsOwnerReadsIt) {
    testsupport::TempDir dir;
    auto vault = DataVault::createVault("v", Secret{"pw"}, "salt", dir.path(), kLimits);
    vault->setString("ldap_pass", "VeryRecognizableSecret");
    const auto file = dir.path() / "v.vault";
    const std::string bytes = fileBytes(file);
    // The name of an entry has to be hidden as well as its value, and neither the password nor the
    // salt may be stored as given.
    for (const char* clear : {"VeryRecognizableSecret", "ldap_pass", "pw", "salt"}) {
        SCOPED_TRACE(clear);
        EXPECT_EQ(bytes.find(clear), std::string::npos);
    }
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also carries; 0600 is reading and writing for
    // the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // Two saves of the same contents differ: a fresh nonce each time.
    vault->setString("ldap_pass", "VeryRecognizableSecret");
    // setString writes even when the value is the one already held, unlike update, which leaves
    // the file alone then.
    EXPECT_NE(fileBytes(file), bytes);
}

TEST(DataVault, UpdateSetsAndRemovesTogetherAndWritesOnlyAChange) {
    using Changes = std::map<std::string, std::optional<std::string>>;
    struct Case {
        const char* name;
        Changes changes;
        std::map<std::string, std::string> after;  // as a reopened vault reads it
        bool rewritten;
    };
    // Each case starts from token=t1 and user=REP01, and an empty optional asks for removal. In
    // the first, token becomes t2, user goes and device is added, which leaves device and token.
    const std::vector<Case> cases{
        {"sets and removes at once",
         {{"token", "t2"}, {"user", std::nullopt}, {"device", "d1"}},
         {{"device", "d1"}, {"token", "t2"}},
         true},
        {"the values it holds already", {{"token", "t1"}, {"user", "REP01"}}, {{"token", "t1"}, {"user", "REP01"}}, false},
        {"removes a name it does not hold", {{"device", std::nullopt}}, {{"token", "t1"}, {"user", "REP01"}}, false},
        {"nothing", {}, {{"token", "t1"}, {"user", "REP01"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        auto vault = DataVault::createVault("v", Secret{"pw"}, "salt", dir.path(), kLimits);
        vault->setString("token", "t1");
        vault->setString("user", "REP01");
        const auto file = dir.path() / "v.vault";
        // Taken after both setString calls, so that only a write by update can make a difference.
        const std::string before = fileBytes(file);
        vault->update(c.changes);
        // Each write seals with a fresh nonce: unchanged bytes mean no write.
        EXPECT_EQ(fileBytes(file) != before, c.rewritten);
        // A second handle shows what reached the file; the size check below covers what the first
        // one holds in memory.
        auto reopened = DataVault::getVault("v", dir.path());
        reopened->unlock(Secret{"pw"}, "salt");
        std::map<std::string, std::string> read;
        for (const auto& name : reopened->names()) read[name] = reopened->getString(name).value_or("");
        EXPECT_EQ(read, c.after);
        EXPECT_EQ(vault->names().size(), c.after.size());
    }
    testsupport::TempDir dir;
    auto locked = DataVault::createVault("v", Secret{"pw"}, "salt", dir.path(), kLimits);
    locked->lock();
    EXPECT_EQ(codeOf([&] { locked->update({{"token", "t"}}); }), VaultError::Code::Locked);
}

TEST(DataVault, LifeCycleByIdentifier) {
    testsupport::TempDir dir;
    EXPECT_EQ(codeOf([&] { DataVault::getVault("none", dir.path()); }), VaultError::Code::NotFound);
    // The returned handle is dropped at once: creation alone has to leave a vault on disk, with no
    // value set.
    DataVault::createVault("v", Secret{"pw"}, "salt", dir.path(), kLimits);
    EXPECT_TRUE(DataVault::vaultExists("v", dir.path()));
    EXPECT_EQ(codeOf([&] { DataVault::createVault("v", Secret{"pw"}, "salt", dir.path(), kLimits); }),
              VaultError::Code::AlreadyExists);
    DataVault::deleteVault("v", dir.path());
    EXPECT_FALSE(DataVault::vaultExists("v", dir.path()));
    DataVault::deleteVault("v", dir.path());  // nothing to delete is fine
    // None of these vaults exists, yet the answer is not NotFound: the identifier is checked
    // before the file is looked for, so one with a path in it cannot lead out of the folder.
    for (const char* bad : {"", "../escape", "a/b", ".hidden"})
        EXPECT_EQ(codeOf([&] { DataVault::getVault(bad, dir.path()); }), VaultError::Code::InvalidIdentifier) << bad;
}

}  // namespace FILE_LOCAL
}  // namespace
