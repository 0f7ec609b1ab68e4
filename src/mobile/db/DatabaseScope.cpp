/*
 * Resolves a package to a database by the address of its metadata: first through a per-thread
 * stack of raw pointers that scopes push and remove, then through a process-wide map guarded by
 * one mutex. A scope's own shared_ptr keeps its stacked pointer valid.
 */
#include "mobile/db/DatabaseScope.h"

#include "mobile/db/Database.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

namespace mobile {

namespace {
std::mutex& defaultsMutex() {
    static std::mutex m;
    return m;
}
std::map<const PackageMetaData*, std::shared_ptr<Database>>& defaults() {
    static std::map<const PackageMetaData*, std::shared_ptr<Database>> m;
    return m;
}
thread_local std::vector<Database*> tlsScopes;
}  // namespace

std::shared_ptr<Database> DatabaseDirectory::current(const PackageMetaData& package) {
    for (auto it = tlsScopes.rbegin(); it != tlsScopes.rend(); ++it)
        if (&(*it)->package() == &package) return (*it)->shared_from_this();
    return defaultInstance(package);
}

std::shared_ptr<Database> DatabaseDirectory::defaultInstance(const PackageMetaData& package) {
    std::lock_guard lock(defaultsMutex());
    auto& slot = defaults()[&package];
    // Created under the lock, so threads racing for the first use share one instance; if create
    // throws, the slot stays null and the next call tries again.
    if (!slot) slot = Database::create(package);
    return slot;
}

void DatabaseDirectory::setDefault(const PackageMetaData& package, std::shared_ptr<Database> db) {
    std::lock_guard lock(defaultsMutex());
    defaults()[&package] = std::move(db);
}

void DatabaseDirectory::resetDefault(const PackageMetaData& package) {
    std::shared_ptr<Database> old;
    {
        std::lock_guard lock(defaultsMutex());
        auto it = defaults().find(&package);
        if (it != defaults().end()) {
            old = std::move(it->second);
            defaults().erase(it);
        }
    }
    // released outside the lock: closing connections may take a while
}

DatabaseScope::DatabaseScope(std::shared_ptr<Database> db) : db_(std::move(db)) { tlsScopes.push_back(db_.get()); }

DatabaseScope::~DatabaseScope() {
    auto it = std::find(tlsScopes.rbegin(), tlsScopes.rend(), db_.get());
    // A reverse iterator's base() lies one past its element, so next(it).base() is the element
    // itself: of A, B, A the last A goes.
    if (it != tlsScopes.rend()) tlsScopes.erase(std::next(it).base());
}

}  // namespace mobile
