/*
 * Keeps a profile's named settings as text in one map, with the password in a field of its own so
 * that settings() can copy the whole map without it. Integers are written as decimal text and
 * parsed again on reading, so a text that is not a whole number reads as unset. Numeric getters go
 * through getInt, which goes through getString, where the lock is taken; the mutex is not
 * recursive, so none of them may be called with it held. The connection profile guards its own
 * fields with a separate mutex.
 */
#include "mobile/sync/SyncProfile.h"

#include "mobile/db/WriterCache.h"
#include "mobile/log/Logger.h"
#include "mobile/sync/DownloadApplier.h"

#include <algorithm>

namespace mobile::sync {

void SynchronizationProfile::setString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
}

void SynchronizationProfile::setInt(const std::string& key, std::int64_t value) {
    std::lock_guard lock(mutex_);
    values_[key] = std::to_string(value);
}

int SynchronizationProfile::groupCacheKiB() const {
    const std::int64_t kib = getInt("groupCacheKiB").value_or(WriterCache::kGroupKiB);
    // Clamped before the cast narrows it: -5 becomes 0, and 5000000 becomes 4194304.
    return static_cast<int>(std::clamp<std::int64_t>(kib, 0, 4 * 1024 * 1024));  // held in an int
}

std::size_t SynchronizationProfile::deferIndexesFromRows() const {
    const std::int64_t rows =
        getInt("deferIndexesFromRows").value_or(static_cast<std::int64_t>(DownloadApplier::kDeferIndexesFrom));
    // A negative number would turn into a huge size in the cast, so it counts as 0.
    return static_cast<std::size_t>(std::max<std::int64_t>(rows, 0));
}

void SynchronizationProfile::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    values_.erase(key);
}

std::optional<std::string> SynchronizationProfile::getString(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::optional<std::int64_t> SynchronizationProfile::getInt(const std::string& key) const {
    auto v = getString(key);
    if (!v || v->empty()) return std::nullopt;
    try {
        std::size_t used = 0;
        const long long n = std::stoll(*v, &used);
        // stoll stops at the first character it cannot use: "12x" gives 12 with 2 of 3 characters
        // used, and is refused whole.
        if (used != v->size()) return std::nullopt;
        return n;
    } catch (const std::exception&) {
        // Text without a leading number and numbers beyond 64 bits both throw, and read as unset.
        return std::nullopt;
    }
}

bool SynchronizationProfile::has(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.count(key) > 0;
}

void SynchronizationProfile::setNetworkStreamParams(const std::string& v) {
    setString("mlStreamParams", v);
    const std::string prefix = "url_suffix=";
    // Searching from position 0 matches the prefix only at the very start of the text.
    if (v.rfind(prefix, 0) == 0) setString("mlUrlSuffix", v);
}

Secret SynchronizationProfile::password() const {
    std::lock_guard lock(mutex_);
    return password_;
}

void SynchronizationProfile::setPassword(const Secret& v) {
    // Registered before it is stored, so that no reader can obtain the new password before the
    // logger has been given it.
    if (!v.value.empty()) Logger::shared().registerSecret(v.value);
    std::lock_guard lock(mutex_);
    password_ = v;
}

std::map<std::string, std::string> SynchronizationProfile::settings() const {
    std::lock_guard lock(mutex_);
    return values_;
}

std::string ConnectionProfile::databaseName() const {
    std::lock_guard lock(mutex_);
    return databaseName_;
}

void ConnectionProfile::setDatabaseName(const std::string& name) {
    std::lock_guard lock(mutex_);
    databaseName_ = name;
}

int ConnectionProfile::pageSize() const {
    std::lock_guard lock(mutex_);
    return pageSize_;
}

void ConnectionProfile::setPageSize(int bytes) {
    std::lock_guard lock(mutex_);
    pageSize_ = bytes;
}

void ConnectionProfile::setTraceEnabled(bool on) {
    std::lock_guard lock(mutex_);
    trace_ = on;
}

void ConnectionProfile::setTracePayload(bool on) {
    std::lock_guard lock(mutex_);
    tracePayload_ = on;
}

bool ConnectionProfile::traceEnabled() const {
    std::lock_guard lock(mutex_);
    return trace_;
}

}  // namespace mobile::sync
