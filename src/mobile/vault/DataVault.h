#pragma once
// The encrypted data vault: a small store of named secrets in one file per vault identifier. The key comes
// from the caller's password and salt through a memory-hard derivation (with a random salt of the file's
// own), and the contents are sealed with authenticated encryption: the file holds no clear text, a wrong
// password is refused (VaultError WrongPassword) and a changed file is noticed. Files are readable by the
// owner only (0600). The password is always the caller's: nothing here has one of its own.
#include "mobile/log/Secret.h"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace mobile {

class VaultError : public std::runtime_error {
public:
    enum class Code { InvalidIdentifier, NotFound, AlreadyExists, WrongPassword, Locked, Corrupt, Io };
    VaultError(Code code, const std::string& message) : std::runtime_error(message), code_(code) {}
    Code code() const { return code_; }

private:
    Code code_;
};

class DataVault {
public:
    // Cost of the key derivation; the defaults suit an interactive unlock.
    struct KdfLimits {
        unsigned long long opsLimit;
        std::size_t memLimit;
        static KdfLimits interactive();
        static KdfLimits minimal();  // for tests that make many vaults
    };

    // <data folder>/vault
    static std::filesystem::path defaultFolder();

    // A new, unlocked, empty vault. AlreadyExists when the identifier is taken.
    static std::shared_ptr<DataVault> createVault(const std::string& identifier, const Secret& password, const std::string& salt,
                                                  const std::filesystem::path& folder = {},
                                                  KdfLimits limits = KdfLimits::interactive());
    // A new vault's slow half, with nothing written: its key derived, for createVault(prepared) to write it. Made
    // ahead of its place, while other steps run.
    static std::shared_ptr<DataVault> prepareVault(const std::string& identifier, const Secret& password, const std::string& salt,
                                                   const std::filesystem::path& folder = {},
                                                   KdfLimits limits = KdfLimits::interactive());
    // Writes a prepared vault, which is then unlocked and empty. AlreadyExists when the identifier is taken.
    static std::shared_ptr<DataVault> createVault(std::shared_ptr<DataVault> prepared);
    // The existing vault, locked. NotFound when there is none.
    static std::shared_ptr<DataVault> getVault(const std::string& identifier, const std::filesystem::path& folder = {});
    static bool vaultExists(const std::string& identifier, const std::filesystem::path& folder = {});
    // Removes the vault's file; nothing happens when there is none.
    static void deleteVault(const std::string& identifier, const std::filesystem::path& folder = {});
    // Moves the vault's file aside whole ("<file>.unreadable-N", SetAsideCopies) instead of deleting it: the keys it
    // holds still open the data they kept for whoever finds its password again. Raises when it cannot be moved.
    static std::filesystem::path setAsideVault(const std::string& identifier, const std::filesystem::path& folder = {});

    ~DataVault();
    DataVault(const DataVault&) = delete;
    DataVault& operator=(const DataVault&) = delete;

    const std::string& identifier() const { return identifier_; }
    // WrongPassword when the password or the salt is not the one the vault was made with; Io when the key could not
    // be derived, which says nothing of the vault.
    void unlock(const Secret& password, const std::string& salt);
    // Forgets the key and the contents held in memory.
    void lock();
    bool isLocked() const;

    // The named secret, or nothing. Locked when the vault is locked.
    std::optional<std::string> getString(const std::string& name) const;
    // Stores at once (the file is rewritten with a fresh nonce).
    void setString(const std::string& name, const std::string& value);
    void remove(const std::string& name);
    // Sets the names given a value and removes the others, in one rewrite of the file (none when nothing changes):
    // a crash leaves all of the changes or none.
    void update(const std::map<std::string, std::optional<std::string>>& changes);
    std::vector<std::string> names() const;

private:
    DataVault(std::string identifier, std::filesystem::path file);
    void save();                                                   // caller holds mutex_
    void save(const std::map<std::string, std::string>& entries);  // caller holds mutex_
    void requireUnlocked() const;

    std::string identifier_;
    std::filesystem::path file_;
    mutable std::mutex mutex_;
    bool unlocked_ = false;
    std::vector<unsigned char> key_;
    std::vector<unsigned char> fileSalt_;
    KdfLimits limits_{};
    std::map<std::string, std::string> entries_;
};

}  // namespace mobile
