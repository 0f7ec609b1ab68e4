/*
 * Turns a claim into a dotted text that ends in a keyed digest, and accepts such a text back only
 * when recomputing the digest gives the same value. Issuing and checking share one digest routine
 * and one key, so a credential holds only while the key stays the same. The key comes from the
 * setting or from a file that outlives a restart.
 */
#include "backend/DeviceCredentials.h"

#include <sodium.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace backend {

namespace {

std::string hex(const unsigned char* data, std::size_t size) {
    // sodium_bin2hex also writes a closing NUL, so the buffer has one byte more than the digits,
    // dropped again below.
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), data, size);
    out.pop_back();
    return out;
}

std::optional<std::int64_t> number(const std::string& text) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a number: "12x" stops before the end and gives nothing, as does a
    // value too large for 64 bits.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return v;
}

// Keeps empty fields, so "a..b" gives three and an empty text gives one; check() relies on the
// exact count.
std::vector<std::string> fields(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(sep, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

void writeOwnerOnly(const std::filesystem::path& file, const std::string& text) {
    // O_EXCL: two servers starting on one folder at once keep the first one's key.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // When the file is there already, loadKey goes on to read it; when it could not be created at
    // all, that read fails and throws.
    if (fd < 0) return;
    const bool ok =
        ::fchmod(fd, 0600) == 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    ::close(fd);
    // A partly written file must not stay: the next start would find it and take its contents for
    // the key.
    if (!ok) {
        std::filesystem::remove(file);
        throw std::runtime_error("cannot write the credential key file " + file.string());
    }
}

}  // namespace

DeviceCredentials::DeviceCredentials(std::string key) : key_(std::move(key)) {
    if (key_.size() < kMinKeyBytes)
        throw std::runtime_error("the credential key is shorter than " + std::to_string(kMinKeyBytes) + " bytes");
}

DeviceCredentials::~DeviceCredentials() { sodium_memzero(key_.data(), key_.size()); }

std::string DeviceCredentials::loadKey(const std::string& setting, const std::filesystem::path& keyFile) {
    if (!setting.empty()) return setting;
    if (!std::filesystem::exists(keyFile)) {
        unsigned char raw[32];
        randombytes_buf(raw, sizeof raw);
        // The key is the 64 hex digits themselves, never turned back into 32 bytes, and so passes
        // the constructor's minimum length.
        writeOwnerOnly(keyFile, hex(raw, sizeof raw));
        sodium_memzero(raw, sizeof raw);
    }
    std::ifstream in(keyFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string key = text.str();
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
    if (!in) throw std::runtime_error("cannot read the credential key file " + keyFile.string());
    return key;
}

std::string DeviceCredentials::mac(const Claim& claim, const std::string& user) const {
    crypto_auth_hmacsha256_state state;
    crypto_auth_hmacsha256_init(&state, reinterpret_cast<const unsigned char*>(key_.data()), key_.size());
    // Each part with its length first, so that no two claims give the same bytes.
    const std::string generation = std::to_string(claim.generation);
    const std::string expires = std::to_string(claim.expiresAt);
    // With the lengths, device "ab" with user "c" and device "a" with user "bc" digest
    // differently. The order of the parts is fixed: changing it voids every credential issued.
    for (const std::string* part : {&claim.deviceId, &user, &generation, &expires}) {
        const std::uint64_t size = part->size();
        crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(&size), sizeof size);
        crypto_auth_hmacsha256_update(&state, reinterpret_cast<const unsigned char*>(part->data()), part->size());
    }
    unsigned char out[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256_final(&state, out);
    return hex(out, sizeof out);
}

// The user is digested but not written out, so check() must get the same spelling of the name. A
// device id must hold no dot, or check() would count more than four fields.
std::string DeviceCredentials::issue(const Claim& claim, const std::string& user) const {
    return claim.deviceId + "." + std::to_string(claim.generation) + "." + std::to_string(claim.expiresAt) + "." +
           mac(claim, user);
}

std::optional<DeviceCredentials::Claim> DeviceCredentials::check(const std::string& credential, const std::string& user) const {
    // Bounds the work on input from outside before it is split and digested.
    if (credential.size() > 512) return std::nullopt;
    const auto parts = fields(credential, '.');
    if (parts.size() != 4 || parts[0].empty()) return std::nullopt;
    const auto generation = number(parts[1]);
    const auto expires = number(parts[2]);
    if (!generation || !expires) return std::nullopt;
    Claim claim{parts[0], *generation, *expires};
    const std::string expected = mac(claim, user);
    // sodium_memcmp takes equal lengths, hence the size test first; its time does not depend on
    // where the digests differ.
    if (parts[3].size() != expected.size() || sodium_memcmp(parts[3].data(), expected.data(), expected.size()) != 0)
        return std::nullopt;
    return claim;
}

}  // namespace backend
