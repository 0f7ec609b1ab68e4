#pragma once
// Counts the statements that connections start while it lives (a trigger's statements count with the statement that
// fired them): how many reads a screen runs, whatever they take.
#include "mobile/db/Database.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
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
        for (mobile::Database* db : databases) handles_.push_back(db->reader().handle());
        for (sqlite3* h : handles_) sqlite3_trace_v2(h, SQLITE_TRACE_STMT, &StatementCount::onStatement, this);
    }
    ~StatementCount() {
        for (sqlite3* h : handles_) sqlite3_trace_v2(h, 0, nullptr, nullptr);
    }
    StatementCount(const StatementCount&) = delete;
    StatementCount& operator=(const StatementCount&) = delete;

    std::int64_t count() const { return count_; }
    // The text of the first statement counted, for a message that says what was read.
    const std::string& first() const { return first_; }

private:
    static int onStatement(unsigned, void* context, void*, void* sql) {
        // A trigger's statements come as comments ("-- ...") of the statement that fired them.
        const char* text = static_cast<const char*>(sql);
        if (std::strncmp(text, "--", 2) == 0) return 0;
        auto* self = static_cast<StatementCount*>(context);
        if (self->count_++ == 0) self->first_ = text;
        return 0;
    }
    std::vector<sqlite3*> handles_;
    std::int64_t count_ = 0;
    std::string first_;
};

}  // namespace testsupport
