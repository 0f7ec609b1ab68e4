#pragma once
// Files set aside unread, "<file>.unreadable-N": data that no key of this device opens any more (a package database
// with its log, the vault's password store). Never opened again, and never deleted at once: kept a stated while for
// whoever can still read them (the lost keys found again), then removed, so that they do not pile up.
#include "mobile/core/Clock.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace mobile {

class SetAsideCopies {
public:
    // A copy is kept 30 days from when it was set aside, and of each file only its two newest copies.
    static constexpr std::chrono::hours kKeptFor{24 * 30};
    static constexpr std::size_t kKeptPerFile = 2;

    struct Copy {
        std::filesystem::path path;      // <file>.unreadable-N
        std::filesystem::path original;  // <file>
        int number = 0;
        std::uintmax_t bytes = 0;  // its log included
        SystemTime setAside;
    };

    // Moves `file` (and its "-wal" log, which holds part of its data) to "<file>.unreadable-N", N above every copy
    // of it there is, and returns the new path. Its time is set to the process clock's now before the move, so the
    // time it is kept counts from the move however a crash falls. Raises when a piece cannot be moved, with nothing
    // moved.
    static std::filesystem::path setAside(const std::filesystem::path& file);
    // The copies in `folder` and its subfolders, oldest first.
    static std::vector<Copy> find(const std::filesystem::path& folder);
    // Removes the copies that are past the rule at `now`, each with its log; returns them.
    static std::vector<Copy> prune(const std::filesystem::path& folder, SystemTime now);
};

}  // namespace mobile
