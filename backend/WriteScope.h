#pragma once
// One unit of writing to the store, run by the writer (GroupWriter) in a savepoint of its own, with the change
// signals it records as it commits. Row and membership changes go through it so that each gets a new version and
// the users whose data it touches are told.
#include "backend/Sqlite.h"
#include "backend/Synchronization.h"

#include <map>
#include <optional>
#include <set>
#include <shared_mutex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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
    // Rows of the tables may have come into or left the users' data without a new version of their own.
    void shift(const std::vector<const RegisteredTable*>& tables, const std::set<std::string>& users);
    // The same for the table and the tables whose rows follow it.
    void shiftWithFollowing(const RegisteredTable& table, const std::set<std::string>& users);

    // The full row (every layout column) replaces the stored one; `stored`, when given, is what the store holds
    // under the row's key now (read in this unit, nothing written to it since), which spares reading it again.
    void writeRow(const RegisteredTable& table, const nlohmann::json& row, const std::optional<nlohmann::json>* stored = nullptr);
    bool eraseRow(const RegisteredTable& table, const std::string& keyText);
    void addMember(const std::string& user, const RegisteredTable& table, const std::string& keyText, const std::string& tag);
    void removeMember(const std::string& user, const RegisteredTable& table, const std::string& keyText);
    void replaceMembers(const std::string& user, const RegisteredTable& table, const std::string& tag,
                        const std::vector<std::string>& keyTexts);

    // Records the unit's version and signals: the unit is kept, and published with the transaction that holds it.
    // A unit left without it is rolled back.
    void commit();
    bool committed() const { return committed_; }

private:
    // The tables whose rows follow the table's (through their parents), the table not among them.
    std::vector<const RegisteredTable*> tablesFollowing(const RegisteredTable& table) const;
    // The table's group and the groups of the tables whose rows follow it.
    std::set<std::string> groupsFollowing(const RegisteredTable& table) const;

    Synchronization& sync;
    std::shared_lock<std::shared_mutex> layoutLock_;
    std::set<std::tuple<std::string, std::string, std::string>> signals_;  // package, group, user
    std::set<std::pair<std::int64_t, std::string>> shifts_;                // table id, user
    bool committed_ = false;
};

}  // namespace backend
