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
};

}  // namespace mobile
