#pragma once
// Makes a package database refuse every write of some kinds on some tables while it lives, as the database does
// while another transaction holds their rows: a trigger per table and kind aborts the statement. The triggers are
// made and dropped under the database's write lock, so they never land in the middle of another thread's
// transaction; `release` ends the refusal early, and a test that stops half-way leaves none behind for the next.
#include "mobile/db/Database.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

class RefusedWrites {
public:
    enum class Kind { Insert, Update, Delete };

    RefusedWrites(mobile::Database& db, const std::vector<std::string>& tables,
                  const std::vector<Kind>& kinds = {Kind::Insert, Kind::Update})
        : db_(db) {
        std::lock_guard lock(db_.dblock());
        try {
            for (const std::string& table : tables)
                for (const Kind kind : kinds) {
                    std::string trigger = "refused_" + table + "_" + statement(kind);
                    db_.writer().exec("CREATE TRIGGER \"" + trigger + "\" BEFORE " + statement(kind) + " ON \"" + table +
                                      "\" BEGIN SELECT RAISE(ABORT, 'bloqueado'); END");
                    triggers_.push_back(std::move(trigger));
                }
        } catch (...) {
            dropTriggers();
            throw;
        }
    }
    ~RefusedWrites() { release(); }
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;

    // The database takes the tables' writes again from here on.
    void release() {
        if (triggers_.empty()) return;
        std::lock_guard lock(db_.dblock());
        dropTriggers();
    }

private:
    void dropTriggers() {  // under the write lock
        for (const std::string& trigger : triggers_) db_.writer().exec("DROP TRIGGER IF EXISTS \"" + trigger + "\"");
        triggers_.clear();
    }
    static const char* statement(Kind kind) {
        switch (kind) {
            case Kind::Insert:
                return "INSERT";
            case Kind::Update:
                return "UPDATE";
            case Kind::Delete:
                return "DELETE";
        }
        return "";
    }

    mobile::Database& db_;
    std::vector<std::string> triggers_;
};

}  // namespace testsupport
