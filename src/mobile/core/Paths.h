#pragma once
// The application's data folder: package databases, logs, settings and stored state live here,
// never in the current directory.
#include <filesystem>

namespace mobile {

class Paths {
public:
    // Set once at start-up (tests set their own temporary folder); created when missing.
    static void setDataFolder(const std::filesystem::path& folder);
    // The folder set, else $MIRVODA_DATA_DIR, else $XDG_DATA_HOME/mirvoda, else ~/.local/share/mirvoda.
    static std::filesystem::path dataFolder();

    // Where the keys of the encrypted stores live, apart from what they open: a copy of the data folder does
    // not carry them. The folder set, else $MIRVODA_KEY_DIR, else "<data folder>-keys" beside the data folder;
    // created owner-only (0700).
    static void setKeyFolder(const std::filesystem::path& folder);
    static std::filesystem::path keyFolder();
};

}  // namespace mobile
