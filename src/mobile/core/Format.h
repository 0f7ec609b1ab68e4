#pragma once
// Fills the printf-style patterns the system's texts are written in ("%@", "%d", "%s", "%ld", "%.2f", "%%")
// with arguments of any streamable type, in order. A missing argument leaves the empty text; extra
// arguments are ignored. No argument is ever read as a pattern.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace mobile {

std::string formatPattern(std::string_view pattern, const std::vector<std::string>& args);

template <typename T>
std::string toText(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "YES" : "NO";
    } else {
        std::ostringstream out;
        out << value;
        return out.str();
    }
}

template <typename... Args>
std::string format(std::string_view pattern, const Args&... args) {
    return formatPattern(pattern, std::vector<std::string>{toText(args)...});
}

}  // namespace mobile
