#pragma once
// What the vault key's helper program reads and writes on its one socket (standard input and output).
// A request: opsLimit (8), memLimit (8), key length (4), password length (4), the salt, then the password.
// An answer: a status (1), then the key when the status is kDerived; then the helper exits with status 0.
#include <cstddef>
#include <cstdint>

namespace mobile::keyhelper {

constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kRequestHead = 8 + 8 + 4 + 4 + kSaltBytes;
constexpr std::size_t kMaxKeyBytes = 64;
constexpr std::uint32_t kMaxPasswordBytes = 1u << 20;

constexpr unsigned char kDerived = 0;
constexpr unsigned char kNoMemory = 1;

}  // namespace mobile::keyhelper
