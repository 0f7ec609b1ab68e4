// The vault key's helper: derives one key from the request on its standard input, writes the answer on its standard
// output and exits. The derivation's memory is mapped and filled here, in an address space of its own, so that the
// threads of the program that asked never wait behind it. It logs nothing and takes nothing from its arguments or its
// environment.
#include "mobile/core/CoreDumps.h"
#include "mobile/core/SocketIo.h"
#include "mobile/vault/KeyHelperProtocol.h"

#include <sodium.h>

#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>

int main() {
    namespace kh = mobile::keyhelper;
    // The password and the key live in this process's memory.
    mobile::disableCoreDumps();
    // Nothing else of the program that started it is its business.
    ::close_range(3, ~0u, 0);
    if (sodium_init() < 0) return 1;
    unsigned char head[kh::kRequestHead];
    if (!mobile::readAll(0, head, sizeof head)) return 2;
    const auto opsLimit = mobile::fieldAt<std::uint64_t>(head);
    const auto memLimit = mobile::fieldAt<std::uint64_t>(head + 8);
    const auto keyBytes = mobile::fieldAt<std::uint32_t>(head + 16);
    const auto passwordBytes = mobile::fieldAt<std::uint32_t>(head + 20);
    const unsigned char* salt = head + 24;
    if (keyBytes < crypto_pwhash_BYTES_MIN || keyBytes > kh::kMaxKeyBytes || passwordBytes > kh::kMaxPasswordBytes) return 2;
    // No C++ library here: without it the program loads only libsodium and the C library.
    char* password = static_cast<char*>(std::malloc(passwordBytes + 1));
    if (!password || !mobile::readAll(0, password, passwordBytes)) return 2;
    unsigned char answer[1 + kh::kMaxKeyBytes];
    const bool derived = crypto_pwhash(answer + 1, keyBytes, password, passwordBytes, salt, opsLimit,
                                       static_cast<std::size_t>(memLimit), crypto_pwhash_ALG_ARGON2ID13) == 0;
    sodium_memzero(password, passwordBytes);
    std::free(password);
    answer[0] = derived ? kh::kDerived : kh::kNoMemory;
    const bool sent = mobile::sendAll(1, answer, derived ? 1 + keyBytes : 1);
    sodium_memzero(answer, sizeof answer);
    return sent ? 0 : 3;
}
