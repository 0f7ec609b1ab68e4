#pragma once
// Folders that cost much to make (a seeded store, a synchronized device) made once a process for each key and
// copied whole for every later use: each copy starts as the first one did, and what a test writes into its copy is
// never seen by the next.
#include "support/TempDir.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// `Key` names what a folder was made from (compared with ==); `Made` is what a copy carries beside its files.
template <class Key, class Made>
class FolderTemplates {
public:
    // Copies the folder made for `key` into `into` and returns what its making left. The first time `make` makes it
    // in a folder of its own; a making that throws keeps nothing, so the next use makes it again.
    Made copyInto(const std::filesystem::path& into, const Key& key,
                  const std::function<Made(const std::filesystem::path& folder)>& make) {
        std::lock_guard lock(mutex_);
        const Kept* kept = find(key);
        if (!kept) {
            const auto folder = root_ / ("template-" + std::to_string(made_++));
            Made made = make(folder);
            kept = &kept_.emplace_back(Kept{key, folder, std::move(made)});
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

    TempDir root_;
    std::mutex mutex_;
    std::vector<Kept> kept_;
    int made_ = 0;
};

}  // namespace testsupport
