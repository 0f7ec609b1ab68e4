#pragma once
// Counts the statements the calling thread runs on the databases' writer connections while it lives: the writes a
// tap makes on the main thread. The writer is shared by every thread under the write lock, so the statements
// other threads run on it (a worker's writes) are not counted.
#include "mobile/db/Database.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class MainThreadWrites {
public:
    explicit MainThreadWrites(std::span<mobile::Database* const> databases) : databases_(databases.begin(), databases.end()) {
        for (mobile::Database* db : databases_) {
            // Under the write lock no other thread runs a statement on the writer while its trace changes.
            std::lock_guard lock(db->dblock());
            sqlite3_trace_v2(db->writer().handle(), SQLITE_TRACE_STMT, &MainThreadWrites::onStatement, this);
        }
    }
    ~MainThreadWrites() {
        for (mobile::Database* db : databases_) {
            std::lock_guard lock(db->dblock());
            sqlite3_trace_v2(db->writer().handle(), 0, nullptr, nullptr);
        }
    }
    MainThreadWrites(const MainThreadWrites&) = delete;
    MainThreadWrites& operator=(const MainThreadWrites&) = delete;

    std::int64_t count() const { return count_.load(); }
    // The text of the first statement counted, for a message that says what was written.
    std::string first() const {
        std::lock_guard lock(firstMutex_);
        return first_;
    }

private:
    static int onStatement(unsigned, void* context, void*, void* sql) {
        auto* self = static_cast<MainThreadWrites*>(context);
        if (std::this_thread::get_id() != self->thread_) return 0;
        // A trigger's statements come as comments ("-- ...") of the statement that fired them.
        const char* text = static_cast<const char*>(sql);
        if (std::strncmp(text, "--", 2) == 0) return 0;
        if (self->count_++ == 0) {
            std::lock_guard lock(self->firstMutex_);
            self->first_ = text;
        }
        return 0;
    }
    std::vector<mobile::Database*> databases_;
    std::thread::id thread_ = std::this_thread::get_id();
    std::atomic<std::int64_t> count_{0};
    mutable std::mutex firstMutex_;
    std::string first_;
};

}  // namespace testsupport
