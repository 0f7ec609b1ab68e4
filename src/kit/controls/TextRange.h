#pragma once

namespace kit {

// A span of text in characters.
struct TextRange {
    int location = 0;
    int length = 0;
    bool operator==(const TextRange&) const = default;
};

}  // namespace kit
