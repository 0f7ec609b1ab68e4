#pragma once
// Application versions as dotted numbers: "5.10" is newer than "5.9", "5.3" equals "5.3.0". Used to decide
// whether the server's minimum version is above the version of this build.
#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VersionNumber {
public:
    // Each dot-separated part's leading digits ("5.3.1", " 5.3 ", "5.3-beta" -> 5.3). Empty when the text
    // does not start with a number.
    static std::optional<VersionNumber> parse(std::string_view text);

    const std::vector<unsigned long long>& parts() const { return parts_; }
    // Missing trailing parts count as 0.
    std::strong_ordering operator<=>(const VersionNumber& other) const;
    bool operator==(const VersionNumber& other) const { return (*this <=> other) == 0; }

private:
    std::vector<unsigned long long> parts_;
};

// True only when both texts are versions and `version` is older than `minimum`: a setting that cannot be
// read never blocks the application.
bool versionIsBelow(std::string_view version, std::string_view minimum);

// The value of a setting in the list of changed application settings ("Custom4 - 5.3"), found by its name
// without regard to case. Empty when the setting is not in the list.
std::optional<std::string> changedSettingValue(const std::vector<std::string>& changed, std::string_view name);
