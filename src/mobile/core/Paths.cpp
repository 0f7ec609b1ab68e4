#include "mobile/core/Paths.h"

#include <cstdlib>
#include <mutex>

namespace mobile {

namespace {
std::mutex& pathMutex() {
    static std::mutex m;
    return m;
}
std::filesystem::path& configured() {
    static std::filesystem::path p;
    return p;
}
std::filesystem::path defaultFolder() {
    if (const char* dir = std::getenv("MIRVODA_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "mirvoda";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "mirvoda";
    return std::filesystem::temp_directory_path() / "mirvoda";
}
}  // namespace

void Paths::setDataFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(pathMutex());
    configured() = folder;
}

std::filesystem::path Paths::dataFolder() {
    std::filesystem::path folder;
    {
        std::lock_guard lock(pathMutex());
        if (configured().empty()) configured() = defaultFolder();
        folder = configured();
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder;
}

}  // namespace mobile
