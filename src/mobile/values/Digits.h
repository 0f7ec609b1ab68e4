#pragma once

#include <array>
#include <cstddef>

namespace mobile {

namespace digits_detail {
// "00" to "99" in a row: every stored day and time is written, two digits at a time.
inline constexpr std::array<char, 200> kPairs = [] {
    std::array<char, 200> out{};
    for (int i = 0; i < 100; ++i) {
        out[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        out[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return out;
}();
}  // namespace digits_detail

// Reads the two digits at `at` as 0..99, or -1 when either is not a digit (a character below '0' wraps to a
// large unsigned value, so one comparison refuses both sides).
inline int readPair(const char* at) {
    const unsigned tens = static_cast<unsigned char>(at[0]) - unsigned{'0'};
    const unsigned ones = static_cast<unsigned char>(at[1]) - unsigned{'0'};
    if (tens > 9 || ones > 9) return -1;
    return static_cast<int>(tens * 10 + ones);
}

// Writes 0..99 as two digits at `at`.
inline void writePair(char* at, int value) {
    const auto pair = static_cast<std::size_t>(2 * value);
    at[0] = digits_detail::kPairs[pair];
    at[1] = digits_detail::kPairs[pair + 1];
}

}  // namespace mobile
