#pragma once
// A device's data files as bytes, and what changed between two readings: a start that must leave the data alone
// changes none of them.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace startuptest {

inline std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The device's data as bytes by path: the package databases with their logs, the vault and its password's store.
// SQLite's index of a log (-shm) is left out: it is rebuilt from the log.
inline std::map<std::string, std::string> dataFiles(const std::filesystem::path& device) {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(device)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = std::filesystem::relative(entry.path(), device).string();
        const bool data = relative.find(".udb") != std::string::npos || relative.rfind("vault", 0) == 0;
        if (data && !relative.ends_with("-shm")) out[relative] = fileBytes(entry.path());
    }
    return out;
}

// What changed from `before` to `after`: "<file> gone", "<file> changed", "<file> new".
inline std::vector<std::string> differences(const std::map<std::string, std::string>& before,
                                            const std::map<std::string, std::string>& after) {
    std::vector<std::string> out;
    for (const auto& [file, bytes] : before)
        if (!after.count(file))
            out.push_back(file + " gone");
        else if (after.at(file) != bytes)
            out.push_back(file + " changed");
    for (const auto& [file, bytes] : after)
        if (!before.count(file)) out.push_back(file + " new");
    return out;
}

}  // namespace startuptest
