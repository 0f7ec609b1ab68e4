/*
 * Turns dotted version text into a list of numbers and compares such lists part by part.
 * VersionNumber::parse builds the list and operator<=> orders two of them; versionIsBelow runs
 * both steps on raw texts. changedSettingValue stands apart from that path: it picks one value out
 * of a list of entries and returns it as text, not parsed as a version. No state is kept between
 * calls.
 */
#include "app/sync/VersionNumber.h"

#include <algorithm>
#include <cctype>
#include <limits>

namespace {
namespace FILE_LOCAL {

std::string_view trimmed(std::string_view text) {
    const auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace FILE_LOCAL
}  // namespace

std::optional<VersionNumber> VersionNumber::parse(std::string_view text) {
    text = FILE_LOCAL::trimmed(text);
    VersionNumber version;
    std::size_t at = 0;
    while (at < text.size() && FILE_LOCAL::isDigit(text[at])) {
        unsigned long long value = 0;
        while (at < text.size() && FILE_LOCAL::isDigit(text[at])) {
            const unsigned digit = static_cast<unsigned>(text[at] - '0');
            // Tested before multiplying, because unsigned arithmetic would wrap silently. With a
            // 64-bit type and value 1844674407370955161, a next digit 5 just fits; a 6 lowers the
            // limit to 1844674407370955160 and the whole text is rejected.
            if (value > (std::numeric_limits<unsigned long long>::max() - digit) / 10) return std::nullopt;
            value = value * 10 + digit;
            ++at;
        }
        version.parts_.push_back(value);
        // A part continues the version only after a dot followed by a digit ("5.3-beta", "5.3." stop here).
        if (at + 1 < text.size() && text[at] == '.' && FILE_LOCAL::isDigit(text[at + 1])) {
            ++at;
            continue;
        }
        break;
    }
    if (version.parts_.empty()) return std::nullopt;
    return version;
}

std::strong_ordering VersionNumber::operator<=>(const VersionNumber& other) const {
    const std::size_t count = std::max(parts_.size(), other.parts_.size());
    // Parts compare as numbers, so 5.10 beats 5.9 by 10 against 9; 5.3 against 5.3.0 ends its
    // third round with 0 against 0.
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned long long mine = i < parts_.size() ? parts_[i] : 0;
        const unsigned long long theirs = i < other.parts_.size() ? other.parts_[i] : 0;
        if (mine != theirs) return mine <=> theirs;
    }
    return std::strong_ordering::equal;
}

bool versionIsBelow(std::string_view version, std::string_view minimum) {
    const auto mine = VersionNumber::parse(version);
    const auto required = VersionNumber::parse(minimum);
    return mine && required && *mine < *required;
}

std::optional<std::string> changedSettingValue(const std::vector<std::string>& changed, std::string_view name) {
    static constexpr std::string_view separator = " - ";
    for (const std::string& entry : changed) {
        // The first separator splits the entry, so "A - b - c" gives the value "b - c"; the first
        // entry with a matching name wins.
        const std::size_t at = entry.find(separator);
        if (at == std::string::npos) continue;
        if (!FILE_LOCAL::equalsIgnoringCase(FILE_LOCAL::trimmed(std::string_view(entry).substr(0, at)), name)) continue;
        return std::string(FILE_LOCAL::trimmed(std::string_view(entry).substr(at + separator.size())));
    }
    return std::nullopt;
}
