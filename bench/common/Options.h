#pragma once
// A benchmark's command-line options: `--name N` pairs, each setting the number it names; others are passed over.
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace benchsupport {

inline void readOptions(int argc, char** argv, const std::map<std::string, int*>& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const auto it = options.find(argv[i]);
        if (it != options.end()) *it->second = std::atoi(argv[i + 1]);
    }
}

// The folder a `--name DIR` pair names, made absolute; empty when it is not given.
inline std::filesystem::path folderOption(int argc, char** argv, const std::string& name) {
    for (int i = 1; i + 1 < argc; ++i)
        if (argv[i] == name) return std::filesystem::absolute(argv[i + 1]);
    return {};
}

}  // namespace benchsupport
