#pragma once
// Counts the statements that connections start while it lives (a trigger's statements count with the statement that
// fired them): how many reads a screen runs, whatever they take. Counts may nest (a tap's count inside an opening's)
// and each sees every statement; a connection closed while it is counted (the data wiped by a tap) is let go.
#include "mobile/db/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace testsupport {

class StatementCount {
public:
    // The calling thread's read connections of the databases.
    explicit StatementCount(std::initializer_list<mobile::Database*> databases)
        : StatementCount(std::span<mobile::Database* const>(databases.begin(), databases.size())) {}
    explicit StatementCount(std::span<mobile::Database* const> databases) {
        std::vector<sqlite3*> handles;
        for (mobile::Database* db : databases) handles.push_back(db->reader().handle());
        watch(handles);
    }
    explicit StatementCount(const std::vector<sqlite3*>& handles) { watch(handles); }
    ~StatementCount() {
        const std::lock_guard lock(mutex());
        for (sqlite3* h : handles_) {
            auto& counts = registry()[h];
            std::erase(counts, this);
            if (counts.empty()) {
                registry().erase(h);
                sqlite3_trace_v2(h, 0, nullptr, nullptr);
            }
        }
    }
    StatementCount(const StatementCount&) = delete;
    StatementCount& operator=(const StatementCount&) = delete;

    std::int64_t count() const { return count_; }
    // The text of the first statement counted, for a message that says what was read.
    const std::string& first() const { return first_; }

private:
    void watch(const std::vector<sqlite3*>& handles) {
        const std::lock_guard lock(mutex());
        for (sqlite3* h : handles) {
            if (std::find(handles_.begin(), handles_.end(), h) != handles_.end()) continue;
            handles_.push_back(h);
            auto& counts = registry()[h];
            if (counts.empty()) sqlite3_trace_v2(h, SQLITE_TRACE_STMT | SQLITE_TRACE_CLOSE, &StatementCount::onTrace, nullptr);
            counts.push_back(this);
        }
    }
    static int onTrace(unsigned type, void*, void* subject, void* sql) {
        const std::lock_guard lock(mutex());
        if (type == SQLITE_TRACE_CLOSE) {
            auto* h = static_cast<sqlite3*>(subject);
            const auto found = registry().find(h);
            if (found == registry().end()) return 0;
            for (StatementCount* c : found->second) std::erase(c->handles_, h);
            registry().erase(found);
            return 0;
        }
        // A trigger's statements come as comments ("-- ...") of the statement that fired them.
        const char* text = static_cast<const char*>(sql);
        if (std::strncmp(text, "--", 2) == 0) return 0;
        const auto found = registry().find(sqlite3_db_handle(static_cast<sqlite3_stmt*>(subject)));
        if (found == registry().end()) return 0;
        for (StatementCount* c : found->second)
            if (c->count_++ == 0) c->first_ = text;
        return 0;
    }
    // The counts watching each connection. Statements of one connection run on one thread at a time, but counts of
    // different threads may come and go together.
    static std::map<sqlite3*, std::vector<StatementCount*>>& registry() {
        static std::map<sqlite3*, std::vector<StatementCount*>> counts;
        return counts;
    }
    static std::recursive_mutex& mutex() {
        static std::recursive_mutex m;
        return m;
    }
    std::vector<sqlite3*> handles_;
    std::int64_t count_ = 0;
    std::string first_;
};

}  // namespace testsupport
