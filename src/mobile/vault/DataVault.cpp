/*
 * Keeps a map of named strings in one encrypted file per identifier, with the decrypted entries in
 * memory while the vault is unlocked. A key is derived from the password, the caller's salt and a
 * random salt stored in the file. prepareVault() derives the key for a new vault and createVault()
 * writes its first file; for an existing one, getVault() finds the file and unlock() reads it.
 * Reads are answered from memory, while a change encrypts the whole map again and replaces the
 * file. The public methods that touch a vault's state hold its mutex, and the private helpers
 * expect it to be held already.
 */
#include "mobile/vault/DataVault.h"

#include "mobile/vault/KeyDerivation.h"
#include "mobile/vault/KeyHelperProtocol.h"
#include "mobile/vault/SetAsideCopies.h"

#include "mobile/core/Paths.h"

#include <sodium.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>

namespace mobile {

namespace {
namespace FILE_LOCAL {

// Exactly eight characters with no terminating zero. unlock() compares them before it reads any
// other field, so changing them makes existing files count as damaged.
constexpr char kMagic[8] = {'M', 'V', 'A', 'U', 'L', 'T', '0', '1'};
constexpr std::size_t kSaltBytes = crypto_pwhash_SALTBYTES;
static_assert(kSaltBytes == keyhelper::kSaltBytes);
constexpr std::size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kKeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
// magic, opslimit (8), memlimit (8), file salt, nonce
constexpr std::size_t kHeaderBytes = sizeof(kMagic) + 8 + 8 + kSaltBytes + kNonceBytes;

// The static runs sodium_init() once, even with several threads. A result of 1 means the library
// was already initialised, so only a negative one is an error.
void ensureSodium() {
    static const int ready = sodium_init();
    if (ready < 0) throw VaultError(VaultError::Code::Io, "the cryptography library cannot start");
}

// Lowest byte first whatever the machine's own order: 258 is stored as 02 01 and six zero bytes.
// getU64() must mirror this.
void putU64(std::vector<unsigned char>& out, unsigned long long v) {
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
}

unsigned long long getU64(const unsigned char* p) {
    unsigned long long v = 0;
    // Starts at the highest byte, so each shift makes room for the next lower one.
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// The identifier becomes a file name, so separators and a leading dot are refused: "user-1"
// passes, "a/b" and ".a" do not.
void checkIdentifier(const std::string& id) {
    bool ok = !id.empty() && id.size() <= 128 && id.front() != '.';
    // The cast matters because isalnum() is undefined for negative values, which a plain char may
    // hold for non-ASCII bytes.
    for (char c : id) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-');
    if (!ok) throw VaultError(VaultError::Code::InvalidIdentifier, "invalid vault identifier");
}

// The static functions that take an identifier get their path here, so the identifier check
// applies to lookup and deletion as well as creation.
std::filesystem::path fileFor(const std::string& id, const std::filesystem::path& folder) {
    checkIdentifier(id);
    return (folder.empty() ? DataVault::defaultFolder() : folder) / (id + ".vault");
}

std::vector<unsigned char> deriveKey(const Secret& password, const std::string& salt, const std::vector<unsigned char>& fileSalt,
                                     const DataVault::KdfLimits& limits) {
    // The caller's salt and the file's random salt together: one password and salt never give two vaults
    // the same key.
    unsigned char mixed[kSaltBytes];
    // A keyed hash with the caller's salt as message and the file's salt as key. It turns a
    // caller's salt of any length into the fixed size the derivation takes. Changing the inputs or
    // their roles would give existing vaults a different key.
    crypto_generichash(mixed, sizeof mixed, reinterpret_cast<const unsigned char*>(salt.data()), salt.size(), fileSalt.data(),
                       fileSalt.size());
    // A destructor does the wiping so that it also happens when the derivation throws.
    struct Forget {
        unsigned char* salt;
        ~Forget() { sodium_memzero(salt, kSaltBytes); }
    } forget{mixed};
    return KeyDerivation::derive({password, mixed, limits.opsLimit, limits.memLimit, kKeyBytes});
}

std::vector<unsigned char> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw VaultError(VaultError::Code::NotFound, "no vault file");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Written to a fresh owner-only file and renamed over the old one, so a crash leaves one whole version.
void writeFileAtomically(const std::filesystem::path& file, const std::vector<unsigned char>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    // The temporary file sits beside the target because rename() replaces a file in one step only
    // within one file system.
    auto tmp = file;
    tmp += ".tmp";
    // O_TRUNC clears what an interrupted write may have left. The mode given here counts only when
    // the file is created, so fchmod() sets it for a leftover file too.
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw VaultError(VaultError::Code::Io, "cannot write the vault file");
    ::fchmod(fd, 0600);
    std::size_t done = 0;
    // write() may take fewer bytes than asked, so the loop goes on from where it stopped.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            ::close(fd);
            ::unlink(tmp.c_str());
            throw VaultError(VaultError::Code::Io, "cannot write the vault file");
        }
        done += static_cast<std::size_t>(n);
    }
    // The contents must reach the disk before the rename; otherwise a power cut could leave the
    // new name on an incomplete file.
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced || ::rename(tmp.c_str(), file.c_str()) != 0) {
        ::unlink(tmp.c_str());
        throw VaultError(VaultError::Code::Io, "cannot write the vault file");
    }
    // The rename itself is made durable: a database rekeyed or made after this call must never outlive, in a power
    // cut, the vault entry that holds its key.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool dirSynced = dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0) ::close(dir);
    if (!dirSynced) throw VaultError(VaultError::Code::Io, "cannot make the vault file durable");
}

}  // namespace FILE_LOCAL
}  // namespace

// Each file's header records the limits it was made with and unlock() uses those, so a change here
// does not shut out existing vaults.
DataVault::KdfLimits DataVault::KdfLimits::interactive() {
    return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

DataVault::KdfLimits DataVault::KdfLimits::minimal() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

std::filesystem::path DataVault::defaultFolder() { return Paths::dataFolder() / "vault"; }

DataVault::DataVault(std::string identifier, std::filesystem::path file)
    : identifier_(std::move(identifier)), file_(std::move(file)) {}

DataVault::~DataVault() { lock(); }

std::shared_ptr<DataVault> DataVault::createVault(const std::string& identifier, const Secret& password, const std::string& salt,
                                                  const std::filesystem::path& folder, KdfLimits limits) {
    // Refused before the slow derivation.
    if (vaultExists(identifier, folder)) throw VaultError(VaultError::Code::AlreadyExists, "the vault exists already");
    return createVault(prepareVault(identifier, password, salt, folder, limits));
}

// Does the slow derivation and writes no file. The result is unlocked, with a fresh file salt, and
// can be handed to createVault() later.
std::shared_ptr<DataVault> DataVault::prepareVault(const std::string& identifier, const Secret& password, const std::string& salt,
                                                   const std::filesystem::path& folder, KdfLimits limits) {
    FILE_LOCAL::ensureSodium();
    std::shared_ptr<DataVault> vault(new DataVault(identifier, FILE_LOCAL::fileFor(identifier, folder)));
    std::lock_guard lock(vault->mutex_);
    vault->limits_ = limits;
    vault->fileSalt_.resize(FILE_LOCAL::kSaltBytes);
    randombytes_buf(vault->fileSalt_.data(), vault->fileSalt_.size());
    vault->key_ = FILE_LOCAL::deriveKey(password, salt, vault->fileSalt_, limits);
    vault->unlocked_ = true;
    return vault;
}

std::shared_ptr<DataVault> DataVault::createVault(std::shared_ptr<DataVault> prepared) {
    std::lock_guard lock(prepared->mutex_);
    // A prepared vault that has been locked since has lost its key, so there is nothing to encrypt
    // with.
    prepared->requireUnlocked();
    // Checked again because a vault with this identifier may have appeared while the key was being
    // derived.
    if (std::filesystem::exists(prepared->file_)) throw VaultError(VaultError::Code::AlreadyExists, "the vault exists already");
    prepared->entries_.clear();
    // Writes an empty JSON object, so a later unlock() has something to decrypt and check the
    // password against.
    prepared->save();
    return prepared;
}

// Checks only that the file exists. Its contents are not read and no password is tested until
// unlock().
std::shared_ptr<DataVault> DataVault::getVault(const std::string& identifier, const std::filesystem::path& folder) {
    auto file = FILE_LOCAL::fileFor(identifier, folder);
    if (!std::filesystem::exists(file)) throw VaultError(VaultError::Code::NotFound, "no vault with that identifier");
    return std::shared_ptr<DataVault>(new DataVault(identifier, file));
}

bool DataVault::vaultExists(const std::string& identifier, const std::filesystem::path& folder) {
    return std::filesystem::exists(FILE_LOCAL::fileFor(identifier, folder));
}

// A missing file is not an error, but an invalid identifier still throws. Only the file goes: a
// DataVault object already unlocked keeps its entries in memory.
void DataVault::deleteVault(const std::string& identifier, const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::remove(FILE_LOCAL::fileFor(identifier, folder), ec);
}

std::filesystem::path DataVault::setAsideVault(const std::string& identifier, const std::filesystem::path& folder) {
    return SetAsideCopies::setAside(FILE_LOCAL::fileFor(identifier, folder));
}

// Works on local copies until the contents have been decrypted and parsed, so a wrong password or
// a damaged file throws before any member changes.
void DataVault::unlock(const Secret& password, const std::string& salt) {
    FILE_LOCAL::ensureSodium();
    std::lock_guard lock(mutex_);
    auto bytes = FILE_LOCAL::readFile(file_);
    // The shortest possible file is the 64-byte header plus the 16-byte authentication tag. The
    // fixed offsets used below rely on this check.
    if (bytes.size() < FILE_LOCAL::kHeaderBytes + crypto_aead_xchacha20poly1305_ietf_ABYTES ||
        std::memcmp(bytes.data(), FILE_LOCAL::kMagic, sizeof FILE_LOCAL::kMagic) != 0)
        throw VaultError(VaultError::Code::Corrupt, "the vault file is damaged");
    // From here the operation limit is at 0, the memory limit at 8, the file salt at 16 and the
    // nonce at 32.
    const unsigned char* p = bytes.data() + sizeof FILE_LOCAL::kMagic;
    KdfLimits limits{FILE_LOCAL::getU64(p), static_cast<std::size_t>(FILE_LOCAL::getU64(p + 8))};
    // The header can be authenticated only with the key, and the key needs these limits, so they
    // are range-checked first. Without the upper bounds a damaged header could demand enormous
    // time or memory; memory is capped at 4 GiB.
    if (limits.opsLimit < crypto_pwhash_OPSLIMIT_MIN || limits.opsLimit > crypto_pwhash_OPSLIMIT_MAX ||
        limits.memLimit < crypto_pwhash_MEMLIMIT_MIN || limits.memLimit > (std::size_t{1} << 32))
        throw VaultError(VaultError::Code::Corrupt, "the vault file is damaged");
    std::vector<unsigned char> fileSalt(p + 16, p + 16 + FILE_LOCAL::kSaltBytes);
    const unsigned char* nonce = p + 16 + FILE_LOCAL::kSaltBytes;
    auto key = FILE_LOCAL::deriveKey(password, salt, fileSalt, limits);
    const unsigned char* cipher = bytes.data() + FILE_LOCAL::kHeaderBytes;
    std::size_t cipherLen = bytes.size() - FILE_LOCAL::kHeaderBytes;
    std::vector<unsigned char> plain(cipherLen);
    unsigned long long plainLen = 0;
    // The header goes in as additional data, so a change to it fails just as a change to the
    // ciphertext does. The cipher cannot tell altered bytes from a wrong key, so both end here.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(plain.data(), &plainLen, nullptr, cipher, cipherLen, bytes.data(),
                                                   FILE_LOCAL::kHeaderBytes, nonce, key.data()) != 0) {
        sodium_memzero(key.data(), key.size());
        throw VaultError(VaultError::Code::WrongPassword, "wrong vault password");
    }
    // The last argument turns parse exceptions off, so the plaintext below is wiped even when
    // parsing fails.
    auto j = nlohmann::json::parse(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(plainLen), nullptr, false);
    sodium_memzero(plain.data(), plain.size());
    if (j.is_discarded() || !j.is_object()) throw VaultError(VaultError::Code::Corrupt, "the vault contents are damaged");
    entries_.clear();
    for (const auto& [k, v] : j.items())
        if (v.is_string()) entries_.emplace(k, v.get<std::string>());
    // Key, salt and limits are kept as one set: save() writes this salt and these limits beside
    // data encrypted with this key, without deriving it again. A mismatch would leave a file that
    // no password opens.
    key_ = std::move(key);
    fileSalt_ = std::move(fileSalt);
    limits_ = limits;
    unlocked_ = true;
}

// Overwrites the key and the values before clearing, since clearing alone frees memory without
// erasing it. A second call finds nothing to wipe, so the destructor may follow an explicit lock.
void DataVault::lock() {
    std::lock_guard lock(mutex_);
    if (!key_.empty()) sodium_memzero(key_.data(), key_.size());
    key_.clear();
    for (auto& [k, v] : entries_)
        if (!v.empty()) sodium_memzero(v.data(), v.size());
    entries_.clear();
    unlocked_ = false;
}

bool DataVault::isLocked() const {
    std::lock_guard lock(mutex_);
    return !unlocked_;
}

// Takes no lock itself; callers hold the mutex, so the vault cannot be locked between this check
// and their work.
void DataVault::requireUnlocked() const {
    if (!unlocked_) throw VaultError(VaultError::Code::Locked, "the vault is locked");
}

// Returns a copy that stays valid after the mutex is released, and that lock() does not wipe. A
// missing name gives nullopt, while an empty string is a stored value.
std::optional<std::string> DataVault::getString(const std::string& name) const {
    std::lock_guard lock(mutex_);
    requireUnlocked();
    auto it = entries_.find(name);
    if (it == entries_.end()) return std::nullopt;
    return it->second;
}

// Each call encrypts and writes the whole vault, so several changes are cheaper through update().
void DataVault::setString(const std::string& name, const std::string& value) {
    std::lock_guard lock(mutex_);
    requireUnlocked();
    entries_[name] = value;
    save();
}

void DataVault::remove(const std::string& name) {
    std::lock_guard lock(mutex_);
    requireUnlocked();
    // A name that is not there causes no write.
    if (entries_.erase(name)) save();
}

// A value sets its name and nullopt removes it, all in one file write: {a:1, b:2} with changes
// {a:nullopt, c:3} becomes {b:2, c:3}.
void DataVault::update(const std::map<std::string, std::optional<std::string>>& changes) {
    std::lock_guard lock(mutex_);
    requireUnlocked();
    std::map<std::string, std::string> next = entries_;
    for (const auto& [name, value] : changes) {
        if (value)
            next[name] = *value;
        else
            next.erase(name);
    }
    // Spares the encryption and disk syncs when the changes add up to nothing, such as removing
    // absent names.
    if (next == entries_) return;
    // The file first: a write that fails leaves what is held in memory as the file has it.
    save(next);
    // The move below would release the old strings without overwriting them.
    for (auto& [name, value] : entries_)
        if (!value.empty()) sodium_memzero(value.data(), value.size());
    entries_ = std::move(next);
}

std::vector<std::string> DataVault::names() const {
    std::lock_guard lock(mutex_);
    requireUnlocked();
    std::vector<std::string> out;
    // The map is ordered, so the names come out sorted.
    for (const auto& [k, v] : entries_) out.push_back(k);
    return out;
}

void DataVault::save() { save(entries_); }

// Needs an unlocked vault and the mutex held. It writes the map it is given and not the member,
// which lets update() store the new state before adopting it. The header fields must go out in the
// order unlock() reads them.
void DataVault::save(const std::map<std::string, std::string>& entries) {
    // dump() throws on text that is not valid UTF-8, so binary data has to be encoded before it is
    // stored.
    std::string plain = nlohmann::json(entries).dump();
    std::vector<unsigned char> out(FILE_LOCAL::kMagic, FILE_LOCAL::kMagic + sizeof FILE_LOCAL::kMagic);
    FILE_LOCAL::putU64(out, limits_.opsLimit);
    FILE_LOCAL::putU64(out, limits_.memLimit);
    out.insert(out.end(), fileSalt_.begin(), fileSalt_.end());
    unsigned char nonce[FILE_LOCAL::kNonceBytes];
    // The key stays the same from one save to the next, so each write needs a new nonce; repeating
    // one would break the cipher's secrecy. At 24 bytes, random nonces are long enough not to
    // repeat in practice.
    randombytes_buf(nonce, sizeof nonce);
    out.insert(out.end(), nonce, nonce + sizeof nonce);
    std::size_t headerLen = out.size();
    // Sized before encrypting because the cipher writes straight into this buffer behind the
    // header. The 9 bytes of {"a":"1"} need 64 + 9 + 16 = 89.
    out.resize(headerLen + plain.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
    unsigned long long cipherLen = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(out.data() + headerLen, &cipherLen,
                                               reinterpret_cast<const unsigned char*>(plain.data()), plain.size(), out.data(),
                                               headerLen, nullptr, nonce, key_.data());
    // Wiped before the file is written, so a failed write does not leave this buffer's plaintext
    // behind.
    sodium_memzero(plain.data(), plain.size());
    out.resize(headerLen + cipherLen);
    FILE_LOCAL::writeFileAtomically(file_, out);
}

}  // namespace mobile
