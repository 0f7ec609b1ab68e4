#pragma once
// Counts the statements that connections start while it lives (a trigger's statements count with the statement that
// fired them): how many reads a screen runs, whatever they take. Counts may nest (a tap's count inside an opening's)
// and each sees every statement; a connection closed while it is counted (the data wiped by a tap) is let go. A count
// of one thread sees only the statements that thread runs: on a connection every thread shares (a writer).
#include "mobile/db/Database.h"

#include <sqlite3.h>

#include <strings.h>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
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
    // Counts nothing until `watch`: of the statements `thread` runs.
    explicit StatementCount(std::thread::id thread) : thread_(thread) {}
    ~StatementCount() {
        const std::lock_guard lock(mutex());
        while (!handles_.empty()) letGo(handles_.back());
    }
    StatementCount(const StatementCount&) = delete;
    StatementCount& operator=(const StatementCount&) = delete;

    std::int64_t count() const { return count_; }
    // The text of the first statement counted, for a message that says what was read.
    const std::string& first() const { return first_; }
    // The first that is not a transaction's or a setting's own (BEGIN, SAVEPOINT, PRAGMA...): what was written.
    const std::string& firstOfItsOwn() const { return firstOfItsOwn_; }

    // A connection another thread may be running a statement on (a writer) is watched and let go by a thread that
    // keeps the others off it meanwhile: its trace is set and cleared here.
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
    bool watches(sqlite3* h) const {
        const std::lock_guard lock(mutex());
        return std::find(handles_.begin(), handles_.end(), h) != handles_.end();
    }
    void letGo(sqlite3* h) {
        const std::lock_guard lock(mutex());
        if (std::find(handles_.begin(), handles_.end(), h) == handles_.end()) return;
        std::erase(handles_, h);
        auto& counts = registry()[h];
        std::erase(counts, this);
        if (counts.empty()) {
            registry().erase(h);
            sqlite3_trace_v2(h, 0, nullptr, nullptr);
        }
    }

private:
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
        for (StatementCount* c : found->second) {
            if (c->thread_ && *c->thread_ != std::this_thread::get_id()) continue;
            if (c->count_++ == 0) c->first_ = text;
            if (c->firstOfItsOwn_.empty() && !transactionOrSetting(text)) c->firstOfItsOwn_ = text;
        }
        return 0;
    }
    static bool transactionOrSetting(const char* text) {
        for (const char* word : {"BEGIN", "COMMIT", "END", "ROLLBACK", "SAVEPOINT", "RELEASE", "PRAGMA"})
            if (strncasecmp(text, word, std::strlen(word)) == 0) return true;
        return false;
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
    std::optional<std::thread::id> thread_;
    std::int64_t count_ = 0;
    std::string first_;
    std::string firstOfItsOwn_;
};

}  // namespace testsupport
