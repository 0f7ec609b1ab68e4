#pragma once
// While it lives, the package tables cannot be read by a screen's read: each read on the worker finds every table of
// the package databases refused to it, at its first statement, as a database that turned unreadable under it would.
// The work before the read runs as it does, and so does every other work (a lane's writes, a synchronization): only
// the statements of the read itself fail. Counts the reads of a table it refused, and the reads that went on to another
// statement after one was refused: those caught their own failure.
//
// `Refused::OtherTables` lets each read have the first table it reads and refuses every other, so that a read which
// finds its row and then catches the failure of what it reads for it (a name, a category) is met too.
#include "app/common/PackageDataWorkerTestHook.h"
#include "mobile/db/Database.h"

#include <sqlite3.h>

#include <array>
#include <atomic>
#include <cstring>
#include <exception>
#include <string>

namespace testsupport {

class UnreadableTables {
public:
    enum class Refused { Every, OtherTables };

    explicit UnreadableTables(std::array<mobile::Database*, 3> databases, Refused refused = Refused::Every)
        : databases_(databases) {
        on().store(true);
        otherTables().store(refused == Refused::OtherTables);
        before_ = PackageDataWorkerTestHook::pauseBeforeJobs([this](PackageDataWorkerTestHook::Job job) {
            if (before_) before_(job);
            inRead() = job == PackageDataWorkerTestHook::Job::Read;
            job_() = {};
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
    // The reads that started another statement after one of theirs was refused, so far, by every instance.
    static int wentOn() { return wentOnCount().load(); }

private:
    struct InJob {
        std::string firstTable;  // without the suffix of the table of its rows' states, which its statements read too
        bool refused = false;
    };

    static std::string baseTable(const char* table) {
        std::string name(table);
        if (name.size() > 3 && name.compare(name.size() - 3, 3, "_os") == 0) name.resize(name.size() - 3);
        return name;
    }

    static int authorize(void*, int action, const char* table, const char*, const char*, const char*) {
        // The connection keeps the authorizer after this goes: it then lets everything through.
        if (!on().load() || !inRead()) return SQLITE_OK;
        InJob& job = job_();
        if (action == SQLITE_SELECT) {
            // Each statement the read prepares starts with one, and a refusal ends the statement: one after a refusal
            // is the read going on after it caught it.
            if (job.refused) {
                ++wentOnCount();
                job.refused = false;
            }
            return SQLITE_OK;
        }
        if (action != SQLITE_READ || !table || std::strncmp(table, "sqlite_", 7) == 0) return SQLITE_OK;
        if (job.firstTable.empty()) job.firstTable = baseTable(table);
        if (otherTables().load() && baseTable(table) == job.firstTable) return SQLITE_OK;
        if (!job.refused) ++refusals();
        job.refused = true;
        return SQLITE_DENY;
    }
    static InJob& job_() {
        thread_local InJob job;
        return job;
    }
    static std::atomic<bool>& otherTables() {
        static std::atomic<bool> flag{false};
        return flag;
    }
    static std::atomic<int>& wentOnCount() {
        static std::atomic<int> count{0};
        return count;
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
