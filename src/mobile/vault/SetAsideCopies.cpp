#include "mobile/vault/SetAsideCopies.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <system_error>

namespace mobile {

namespace {
namespace FILE_LOCAL {

constexpr std::string_view kMark = ".unreadable-";
// What SQLite keeps beside a database: part of the copy, never a copy of its own.
constexpr std::string_view kLogs[] = {"-wal", "-shm"};

std::filesystem::path withSuffix(std::filesystem::path p, std::string_view suffix) {
    p += std::string(suffix);
    return p;
}

// The number of "<original>.unreadable-N", or nothing for any other name (a copy's log among them).
std::optional<int> copyNumber(const std::string& name, std::string* original) {
    const std::size_t at = name.rfind(kMark);
    if (at == std::string::npos || at == 0) return std::nullopt;
    const std::string digits = name.substr(at + kMark.size());
    if (digits.empty() || digits.size() > 6 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    if (original) *original = name.substr(0, at);
    return std::stoi(digits);
}

SystemTime timeOf(const std::filesystem::path& p) {
    std::error_code ec;
    const auto t = std::filesystem::last_write_time(p, ec);
    if (ec) return {};
    return std::chrono::time_point_cast<SystemTime::duration>(std::chrono::file_clock::to_sys(t));
}

void removeWithLogs(const std::filesystem::path& p) {
    std::error_code ec;
    for (std::string_view log : kLogs) std::filesystem::remove(withSuffix(p, log), ec);
    std::filesystem::remove(p, ec);
}

}  // namespace FILE_LOCAL
}  // namespace

std::filesystem::path SetAsideCopies::setAside(const std::filesystem::path& file) {
    int highest = 0;
    for (const Copy& c : find(file.parent_path()))
        if (c.original == file) highest = std::max(highest, c.number);
    const std::filesystem::path kept = FILE_LOCAL::withSuffix(file, std::string(FILE_LOCAL::kMark) + std::to_string(highest + 1));
    const auto now = std::chrono::file_clock::from_sys(Clock::current().now());
    std::error_code ec;
    std::filesystem::last_write_time(file, std::chrono::time_point_cast<std::filesystem::file_time_type::duration>(now), ec);
    // The log goes along under the name SQLite looks for beside the file: its frames are part of the data. It goes
    // first: a crash before the file follows leaves the file in place, and the next try takes the same number, so
    // the two meet again; the other way round a new database made in the place would take the log for its own.
    const std::filesystem::path log = FILE_LOCAL::withSuffix(file, "-wal"), keptLog = FILE_LOCAL::withSuffix(kept, "-wal");
    const bool hasLog = std::filesystem::exists(log);
    if (hasLog) std::filesystem::rename(log, keptLog);
    try {
        std::filesystem::rename(file, kept);
    } catch (...) {
        if (hasLog) std::filesystem::rename(keptLog, log, ec);
        throw;
    }
    return kept;
}

std::vector<SetAsideCopies::Copy> SetAsideCopies::find(const std::filesystem::path& folder) {
    std::vector<Copy> out;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec); !ec && it != std::filesystem::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string original;
        const auto number = FILE_LOCAL::copyNumber(it->path().filename().string(), &original);
        if (!number) continue;
        Copy c{it->path(), it->path().parent_path() / original, *number, it->file_size(ec), FILE_LOCAL::timeOf(it->path())};
        for (std::string_view log : FILE_LOCAL::kLogs) {
            std::error_code none;
            const auto size = std::filesystem::file_size(FILE_LOCAL::withSuffix(c.path, log), none);
            if (!none) c.bytes += size;
        }
        out.push_back(std::move(c));
    }
    std::sort(out.begin(), out.end(), [](const Copy& a, const Copy& b) {
        return a.setAside != b.setAside ? a.setAside < b.setAside : a.number < b.number;
    });
    return out;
}

std::vector<SetAsideCopies::Copy> SetAsideCopies::prune(const std::filesystem::path& folder, SystemTime now) {
    std::vector<Copy> copies = find(folder);
    std::map<std::filesystem::path, std::size_t> newer;  // per file, the copies kept after this one (newest first)
    std::vector<Copy> removed;
    for (auto it = copies.rbegin(); it != copies.rend(); ++it) {
        const std::size_t before = newer[it->original]++;
        if (before < kKeptPerFile && now - it->setAside <= kKeptFor) continue;
        FILE_LOCAL::removeWithLogs(it->path);
        removed.push_back(*it);
    }
    return removed;
}

}  // namespace mobile
