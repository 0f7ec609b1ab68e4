#pragma once
// While it lives, the package tables cannot be read by a screen's read: each read on the worker finds every table of
// the package databases refused to it, at its first statement, as a database that turned unreadable under it would.
// The work before the read runs as it does, and so does every other work (a lane's writes, a synchronization): only
// the statements of the read itself fail. Counts the reads of a table it refused.
#include "app/common/PackageDataWorkerTestHook.h"
#include "mobile/db/Database.h"

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <cstring>
#include <exception>

namespace testsupport {

class UnreadableTables {
public:
    explicit UnreadableTables(std::array<mobile::Database*, 3> databases) : databases_(databases) {
        on().store(true);
        before_ = PackageDataWorkerTestHook::pauseBeforeJobs([this](PackageDataWorkerTestHook::Job job) {
            if (before_) before_(job);
            inRead() = job == PackageDataWorkerTestHook::Job::Read;
            if (!inRead()) return;
            for (mobile::Database* db : databases_) {
                if (!db || !db->databaseExists()) continue;
                try {
                    // Set again before each read: it throws away the statements the connection prepared before, so
                    // that the read prepares its own, which the authorizer then refuses.
                    sqlite3_set_authorizer(db->reader().handle(), &UnreadableTables::authorize, nullptr);
                } catch (const std::exception&) {
                    // A database that cannot be opened now fails the read by itself.
                }
            }
        });
    }
    ~UnreadableTables() {
        on().store(false);
        PackageDataWorkerTestHook::pauseBeforeJobs(before_);
    }
    UnreadableTables(const UnreadableTables&) = delete;
    UnreadableTables& operator=(const UnreadableTables&) = delete;

    // The reads of a table refused so far, by every instance.
    static int refused() { return refusals().load(); }

private:
    static int authorize(void*, int action, const char* table, const char*, const char*, const char*) {
        // The connection keeps the authorizer after this goes: it then lets everything through.
        if (action != SQLITE_READ || !on().load() || !inRead() || !table || std::strncmp(table, "sqlite_", 7) == 0)
            return SQLITE_OK;
        ++refusals();
        return SQLITE_DENY;
    }
    static std::atomic<bool>& on() {
        static std::atomic<bool> flag{false};
        return flag;
    }
    static std::atomic<int>& refusals() {
        static std::atomic<int> count{0};
        return count;
    }
    static bool& inRead() {
        thread_local bool reading = false;
        return reading;
    }

    std::array<mobile::Database*, 3> databases_;
    PackageDataWorkerTestHook::JobPause before_;
};

}  // namespace testsupport
