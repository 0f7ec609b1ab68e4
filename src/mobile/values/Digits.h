#pragma once

#include <cstddef>
#include <string>

namespace mobile {

// Writes `value` as `width` zero-padded decimal digits at `at`; the caller checks the value fits.
inline void writeDigits(char* at, int value, int width) {
    for (int i = width - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

}  // namespace mobile
