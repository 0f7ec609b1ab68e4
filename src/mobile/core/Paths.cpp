/*
 * Resolves the data folder and the key folder, creates them on demand and closes them to other
 * users. One mutex guards both configured paths. The data folder's default is worked out once and
 * then kept, while an unset key folder is derived anew on each call, so it follows a later change
 * of the data folder.
 */
#include "mobile/core/Paths.h"

#include <atomic>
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
std::filesystem::path& configuredKeys() {
    static std::filesystem::path p;
    return p;
}
std::atomic<bool>& checked() {
    static std::atomic<bool> c{false};
    return c;
}
std::filesystem::path defaultFolder() {
    if (const char* dir = std::getenv("MIRVODA_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "mirvoda";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "mirvoda";
    return std::filesystem::temp_directory_path() / "mirvoda";
}
// Owner-only, unless it is a shared folder (sticky, like /tmp) given by mistake.
void closeToOthers(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto perms = std::filesystem::status(folder, ec).permissions();
    if (!ec && (perms & std::filesystem::perms::sticky_bit) == std::filesystem::perms::none)
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace, ec);
}
}  // namespace

void Paths::setKeyFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(pathMutex());
    configuredKeys() = folder;
}

std::filesystem::path Paths::keyFolder() {
    // The lock covers only the copy: dataFolder() below takes the same mutex, which is not
    // recursive, so holding it on would deadlock.
    std::filesystem::path folder;
    {
        std::lock_guard lock(pathMutex());
        folder = configuredKeys();
    }
    if (folder.empty()) {
        if (const char* dir = std::getenv("MIRVODA_KEY_DIR"); dir && *dir) {
            folder = dir;
        } else {
            std::filesystem::path data = dataFolder().lexically_normal();
            // A trailing slash leaves an empty file name, and the suffix would then name a folder
            // inside the data folder. Dropping it turns "/srv/app/" into "/srv/app", and the keys
            // go to "/srv/app-keys".
            if (!data.has_filename()) data = data.parent_path();
            folder = data.parent_path() / (data.filename().string() + "-keys");
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    closeToOthers(folder);
    return folder;
}

void Paths::setDataFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(pathMutex());
    configured() = folder;
    // Makes the next dataFolder() set the permissions of the new folder even when it already
    // exists; otherwise they are set only on creation.
    checked() = false;
}

std::filesystem::path Paths::dataFolder() {
    std::filesystem::path folder;
    {
        std::lock_guard lock(pathMutex());
        if (configured().empty()) configured() = defaultFolder();
        folder = configured();
    }
    std::error_code ec;
    // The user's data and logs are in here: only the owner may list or open them.
    if (std::filesystem::create_directories(folder, ec) || !checked().exchange(true)) closeToOthers(folder);
    return folder;
}

}  // namespace mobile
