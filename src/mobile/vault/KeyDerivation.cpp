/*
 * Derives a vault key with libsodium's Argon2id, either in the calling process or in a child
 * process reached over a socket. derive chooses the route from a process-wide path kept under a
 * mutex. On the helper route the request is sent, the answer read and the child reaped before the
 * outcome is judged, and a failure found there is thrown as VaultError Io.
 */
#include "mobile/vault/KeyDerivation.h"

#include "mobile/core/HelperProcess.h"
#include "mobile/core/SocketIo.h"
#include "mobile/vault/DataVault.h"
#include "mobile/vault/KeyHelperProtocol.h"

#include <sodium.h>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

extern char** environ;

namespace mobile {

namespace {
namespace FILE_LOCAL {

std::mutex helperMutex;
std::filesystem::path helperProgram;

[[noreturn]] void noMemory() { throw VaultError(VaultError::Code::Io, "not enough memory to derive the vault key"); }

[[noreturn]] void helperFailed(const std::filesystem::path& helper, const std::string& why) {
    throw VaultError(VaultError::Code::Io, "the vault key's helper " + helper.string() + " gave no key: " + why);
}

std::string howItEnded(int status) {
    if (WIFSIGNALED(status)) return "it was killed by signal " + std::to_string(WTERMSIG(status));
    if (WIFEXITED(status)) return "it exited with status " + std::to_string(WEXITSTATUS(status));
    return "it ended";
}

}  // namespace FILE_LOCAL
}  // namespace

void KeyDerivation::useHelper(std::filesystem::path helper) {
    std::lock_guard lock(FILE_LOCAL::helperMutex);
    FILE_LOCAL::helperProgram = std::move(helper);
}

std::vector<unsigned char> KeyDerivation::derive(const KeyDerivationInput& input) {
    // The path is copied and the lock released before the slow derivation starts, so a running one
    // holds up neither useHelper nor other derivations. A path set meanwhile counts from the next
    // call.
    std::filesystem::path helper;
    {
        std::lock_guard lock(FILE_LOCAL::helperMutex);
        helper = FILE_LOCAL::helperProgram;
    }
    return helper.empty() ? deriveHere(input) : deriveInHelper(helper, input);
}

std::vector<unsigned char> KeyDerivation::deriveHere(const KeyDerivationInput& input) {
    std::vector<unsigned char> key(input.keyBytes);
    if (crypto_pwhash(key.data(), key.size(), input.password.value.data(), input.password.value.size(), input.salt,
                      input.opsLimit, input.memLimit, crypto_pwhash_ALG_ARGON2ID13) != 0)
        FILE_LOCAL::noMemory();
    return key;
}

std::vector<unsigned char> KeyDerivation::deriveInHelper(const std::filesystem::path& helper, const KeyDerivationInput& input) {
    namespace kh = keyhelper;
    // Checked before a process is started, against the maximums the helper itself enforces. Within
    // them both lengths also fit the 32-bit fields they are cast to below.
    if (input.keyBytes > kh::kMaxKeyBytes || input.password.value.size() > kh::kMaxPasswordBytes)
        FILE_LOCAL::helperFailed(helper, "the request is too long for it");
    HelperProcess process;
    if (const int rc = startHelper(helper.string(), KeyDerivation::kHelperName, {0, 1}, environ, process); rc != 0)
        FILE_LOCAL::helperFailed(helper, std::string("it cannot be started: ") + std::strerror(rc));

    std::string request;
    request.reserve(kh::kRequestHead + input.password.value.size());
    // Order and widths must match the offsets the helper reads: 0, 8, 16 and 20 for the numbers,
    // 24 for the salt, 40 for the password.
    appendField(request, static_cast<std::uint64_t>(input.opsLimit));
    appendField(request, static_cast<std::uint64_t>(input.memLimit));
    appendField(request, static_cast<std::uint32_t>(input.keyBytes));
    appendField(request, static_cast<std::uint32_t>(input.password.value.size()));
    request.append(reinterpret_cast<const char*>(input.salt), kh::kSaltBytes);
    request += input.password.value;
    const bool sent = sendAll(process.fd, request.data(), request.size());
    sodium_memzero(request.data(), request.size());
    ::shutdown(process.fd, SHUT_WR);

    // The whole answer and nothing after it: the helper's end closes only when it exits.
    std::vector<unsigned char> answer(1 + input.keyBytes);
    bool whole = sent && readAll(process.fd, answer.data(), 1);
    // The buffer starts zeroed and kDerived is 0, so the status byte means something only once it
    // has been read; hence the test of whole first. For a 32-byte key 33 bytes are expected, for
    // any other status just 1, and the next read then asks for none.
    const std::size_t expected = whole && answer[0] == kh::kDerived ? answer.size() : 1;
    whole = whole && readAll(process.fd, answer.data() + 1, expected - 1);
    unsigned char more;
    const bool ended = whole && ::recv(process.fd, &more, 1, 0) == 0;
    ::close(process.fd);
    // The child is reaped before any of the throws below, so a refused answer leaves no zombie
    // behind; a wait interrupted by a signal is repeated.
    int status = 0;
    while (::waitpid(process.pid, &status, 0) < 0 && errno == EINTR) {
    }
    const bool exitedWell = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const unsigned char answered = answer[0];
    std::vector<unsigned char> key(answer.begin() + 1, answer.end());
    sodium_memzero(answer.data(), answer.size());
    // A refused key is wiped here because the throws below would free its memory with the bytes
    // still in it.
    if (!whole || !ended || !exitedWell || answered != kh::kDerived) sodium_memzero(key.data(), key.size());
    // A helper that dies early shows up first as a short answer, so this message also tells how
    // the process ended.
    if (!whole) FILE_LOCAL::helperFailed(helper, "its answer is short; " + FILE_LOCAL::howItEnded(status));
    if (!ended) FILE_LOCAL::helperFailed(helper, "its answer is too long");
    if (!exitedWell) FILE_LOCAL::helperFailed(helper, FILE_LOCAL::howItEnded(status));
    if (expected == 1) {
        if (answered == kh::kNoMemory) FILE_LOCAL::noMemory();
        FILE_LOCAL::helperFailed(helper, "its answer is not one it gives");
    }
    return key;
}

}  // namespace mobile
