#include "app/common/TypedDrafts.h"

#include <map>
#include <mutex>
#include <utility>

namespace {
namespace FILE_LOCAL {

struct Drafts {
    std::mutex mutex;
    std::map<std::pair<std::string, QString>, QString> byRow;
};

Drafts& drafts() {
    static Drafts d;
    return d;
}

}  // namespace FILE_LOCAL
}  // namespace

void TypedDrafts::keep(const std::string& panel, const QString& key, const QString& text) {
    auto& d = FILE_LOCAL::drafts();
    std::lock_guard lock(d.mutex);
    d.byRow[{panel, key}] = text;
}

void TypedDrafts::saved(const std::string& panel, const QString& key, const QString& text) {
    auto& d = FILE_LOCAL::drafts();
    std::lock_guard lock(d.mutex);
    if (auto it = d.byRow.find({panel, key}); it != d.byRow.end() && it->second == text) d.byRow.erase(it);
}

std::optional<QString> TypedDrafts::of(const std::string& panel, const QString& key) {
    auto& d = FILE_LOCAL::drafts();
    std::lock_guard lock(d.mutex);
    if (auto it = d.byRow.find({panel, key}); it != d.byRow.end()) return it->second;
    return std::nullopt;
}
