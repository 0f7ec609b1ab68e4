#pragma once
// The vault key's memory-hard derivation, in this process or in the vault key's helper program (one process a key).
// Both give the same key for the same inputs. A helper that cannot be started, dies, or answers short or long is a
// failed derivation (VaultError Io), never another key.
#include "mobile/log/Secret.h"

#include <filesystem>
#include <vector>

namespace mobile {

struct KeyDerivationInput {
    const Secret& password;
    const unsigned char* salt;  // keyhelper::kSaltBytes
    unsigned long long opsLimit;
    std::size_t memLimit;
    std::size_t keyBytes;
};

class KeyDerivation {
public:
    // The helper program's name, as it is installed beside the application's.
    static constexpr const char* kHelperName = "mirvoda-vault-key";

    // From now on every vault key of this process is derived by `helper`; an empty path derives them here (the
    // default).
    static void useHelper(std::filesystem::path helper);
    // The key, derived as useHelper chose.
    static std::vector<unsigned char> derive(const KeyDerivationInput& input);

    static std::vector<unsigned char> deriveHere(const KeyDerivationInput& input);
    static std::vector<unsigned char> deriveInHelper(const std::filesystem::path& helper, const KeyDerivationInput& input);
};

}  // namespace mobile
