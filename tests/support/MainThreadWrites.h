#pragma once
// Counts the statements the calling thread runs on the databases' writer connections while it lives: the writes a
// tap makes on the main thread (and its reads while it holds the write lock, which go to the writer). The writer is
// shared by every thread under the write lock, so the statements other threads run on it (a worker's writes) are not
// counted. Counts may nest, with each other and with the tap check's.
#include "support/StatementCount.h"

#include "mobile/db/Database.h"

#include <cstdint>
#include <exception>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

class MainThreadWrites {
public:
    explicit MainThreadWrites(std::span<mobile::Database* const> databases) {
        for (mobile::Database* db : databases) {
            if (!db || !db->databaseExists()) continue;
            // Under the write lock no other thread runs a statement on the writer while its trace changes.
            std::lock_guard lock(db->dblock());
            try {
                sqlite3* writer = db->writer().handle();
                count_.watch({writer});
                watched_.emplace_back(db, writer);
            } catch (const std::exception&) {
                // A writer that cannot open now (no key yet) runs no statement either.
            }
        }
    }
    ~MainThreadWrites() {
        for (const auto& [db, writer] : watched_) {
            // A writer closed meanwhile (its database wiped or gone) was let go as it closed.
            if (!count_.watches(writer)) continue;
            std::lock_guard lock(db->dblock());
            count_.letGo(writer);
        }
    }
    MainThreadWrites(const MainThreadWrites&) = delete;
    MainThreadWrites& operator=(const MainThreadWrites&) = delete;

    std::int64_t count() const { return count_.count(); }
    // What was written first (the first statement counted, if none wrote rows), for a message that says so.
    const std::string& first() const { return count_.firstOfItsOwn().empty() ? count_.first() : count_.firstOfItsOwn(); }

private:
    StatementCount count_{std::this_thread::get_id()};
    std::vector<std::pair<mobile::Database*, sqlite3*>> watched_;
};

}  // namespace testsupport
