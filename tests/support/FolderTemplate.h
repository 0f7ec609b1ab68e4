#pragma once
// Folders that cost much to make (a seeded store, a synchronized device) made once a process for each key and
// copied whole for every later use: each copy starts as the first one did, and what a test writes into its copy is
// never seen by the next. A kind of folder that can say its key and what its making returned as text is also kept
// for the other test processes of the same ctest run (SharedFolders), which then copy it instead of making it.
#include "support/TempDir.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace testsupport {

namespace foldertemplate_detail {

inline std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) throw std::filesystem::filesystem_error("cannot write", file, std::make_error_code(std::errc::io_error));
}

// Field 22 of /proc/<pid>/stat: when the process started, which tells a live process from a later one that took its
// number.
inline std::string startTimeOf(pid_t pid) {
    const std::string stat = readFile("/proc/" + std::to_string(pid) + "/stat");
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return {};
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i) {
    }
    return field;
}

// The exclusive lock of a file for as long as it lives.
class FileLock {
public:
    explicit FileLock(const std::filesystem::path& file) : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ >= 0) ::flock(fd_, LOCK_EX);
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

}  // namespace foldertemplate_detail

// The folder the test processes of one ctest run share their made folders in, under $MIRVODA_TEST_TMP; empty when
// the process was not started by ctest (a suite run by hand makes its own, as the build it was built from may have
// changed since). A run's folder goes when a later run starts and finds its ctest gone.
inline std::filesystem::path ctestRunFolder() {
    namespace fs = std::filesystem;
    static const fs::path folder = [] {
        const char* base = std::getenv("MIRVODA_TEST_TMP");
        const pid_t parent = ::getppid();
        if (!base || !*base || foldertemplate_detail::readFile("/proc/" + std::to_string(parent) + "/comm") != "ctest\n")
            return fs::path();
        const std::string prefix = "shared-templates-";
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(base, ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) != 0) continue;
            const auto dash = name.find('-', prefix.size());
            if (dash == std::string::npos) continue;
            const std::string pid = name.substr(prefix.size(), dash - prefix.size());
            if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
            if (foldertemplate_detail::startTimeOf(std::stoi(pid)) != name.substr(dash + 1)) fs::remove_all(entry.path(), ec);
        }
        const fs::path own =
            fs::path(base) / (prefix + std::to_string(parent) + "-" + foldertemplate_detail::startTimeOf(parent));
        fs::create_directories(own, ec);
        return ec ? fs::path() : own;
    }();
    return folder;
}

// How a kind of made folder is kept for other processes: its key and what its making returned, as text. `key` must
// tell apart every two keys that make different folders (and what else the making reads, such as the day).
template <class Key, class Made>
struct SharedFolders {
    std::function<std::string(const Key&)> key;
    std::function<std::string(const Made&)> save;
    std::function<Made(const std::string&)> load;
    std::filesystem::path folder;  // the run's (ctestRunFolder()); empty: nothing is shared
};

// `Key` names what a folder was made from (compared with ==); `Made` is what a copy carries beside its files.
template <class Key, class Made>
class FolderTemplates {
public:
    FolderTemplates() = default;
    explicit FolderTemplates(SharedFolders<Key, Made> shared) : shared_(std::move(shared)) {}

    // Copies the folder made for `key` into `into` and returns what its making left. The first time `make` makes it
    // in a folder of its own (or another process of the run did); a making that throws keeps nothing, so the next
    // use makes it again.
    Made copyInto(const std::filesystem::path& into, const Key& key,
                  const std::function<Made(const std::filesystem::path& folder)>& make) {
        std::lock_guard lock(mutex_);
        const Kept* kept = find(key);
        if (!kept) {
            std::optional<Kept> shared = sharedCopy(key, make);
            if (!shared) {
                const auto folder = root_ / ("template-" + std::to_string(made_++));
                Made made = make(folder);
                shared = Kept{key, folder, std::move(made)};
            }
            kept = &kept_.emplace_back(std::move(*shared));
        }
        std::filesystem::create_directories(into);
        std::filesystem::copy(kept->folder, into, std::filesystem::copy_options::recursive);
        return kept->made;
    }

private:
    struct Kept {
        Key key;
        std::filesystem::path folder;
        Made made;
    };
    const Kept* find(const Key& key) const {
        for (const Kept& k : kept_)
            if (k.key == key) return &k;
        return nullptr;
    }

    // The run's folder for `key`, made here under the run's lock when no process made it yet; none when nothing is
    // shared. A folder is published whole (renamed into place) and never written again: processes only copy it.
    std::optional<Kept> sharedCopy(const Key& key, const std::function<Made(const std::filesystem::path& folder)>& make) {
        namespace fs = std::filesystem;
        using namespace foldertemplate_detail;
        if (shared_.folder.empty()) return std::nullopt;
        const std::string text = shared_.key(key);
        const fs::path entry = shared_.folder / ("template-" + std::to_string(std::hash<std::string>{}(text)));
        const FileLock lock(entry.string() + ".lock");
        if (!lock.held()) return std::nullopt;
        if (fs::exists(entry / "made")) {
            // Two keys whose texts hash alike: this one is made in the process.
            if (readFile(entry / "key") != text) return std::nullopt;
            return Kept{key, entry / "folder", shared_.load(readFile(entry / "made"))};
        }
        const fs::path making = entry.string() + ".making";
        std::error_code ec;
        fs::remove_all(making, ec);
        fs::create_directories(making);
        try {
            Made made = make(making / "folder");
            writeFile(making / "key", text);
            writeFile(making / "made", shared_.save(made));
            fs::rename(making, entry);
            return Kept{key, entry / "folder", std::move(made)};
        } catch (...) {
            fs::remove_all(making, ec);
            throw;
        }
    }

    SharedFolders<Key, Made> shared_;
    TempDir root_;
    std::mutex mutex_;
    std::vector<Kept> kept_;
    int made_ = 0;
};

}  // namespace testsupport
