#pragma once
// One unit of writing to the store: holds the writer (one at a time), a transaction, and the change signals
// to publish once it commits. Row and membership changes go through it so that each gets a new version and
// the users whose data it touches are told.
#include "backend/Sqlite.h"
#include "backend/Synchronization.h"

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <tuple>

namespace backend {

struct Synchronization::WriteScope {
    explicit WriteScope(Synchronization& sync);
    ~WriteScope();
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

    Database& db() { return *sync.db_; }
    const LayoutRegistry& registry() const { return sync.registry_; }
    // Lookups without taking the layout lock again (the scope holds it).
    TablePtr table(const std::string& package, const std::string& entity) const;

    std::int64_t nextVersion() { return ++sync.rowVersion_; }
    void signal(const std::string& package, const std::string& group, const std::set<std::string>& users);

    // The full row (every layout column) replaces the stored one.
    void writeRow(const RegisteredTable& table, const nlohmann::json& row);
    bool eraseRow(const RegisteredTable& table, const std::string& keyText);
    void addMember(const std::string& user, const RegisteredTable& table, const std::string& keyText, const std::string& tag);
    void removeMember(const std::string& user, const RegisteredTable& table, const std::string& keyText);
    void replaceMembers(const std::string& user, const RegisteredTable& table, const std::string& tag,
                        const std::vector<std::string>& keyTexts);

    // Commits and publishes; the writer is given back when the scope ends.
    void commit();

private:
    // The table's group and the groups of the tables whose rows follow it.
    std::set<std::string> groupsFollowing(const RegisteredTable& table) const;

    Synchronization& sync;
    std::unique_lock<std::mutex> writeLock_;
    std::shared_lock<std::shared_mutex> layoutLock_;
    std::optional<Transaction> tx_;
    std::set<std::tuple<std::string, std::string, std::string>> signals_;  // package, group, user
    bool committed_ = false;
};

}  // namespace backend
