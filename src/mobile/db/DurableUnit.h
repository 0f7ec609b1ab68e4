#pragma once
// Work of several commits that is made durable once, at its end: a change and the submission that follows it,
// or several changes and their submissions. Each commit inside stays a transaction of its own (a submission that
// fails leaves its change recorded), but the disk is synced once, when the unit ends, not once per commit. The
// unit holds the package's write lock for its whole life: keep it around the writes only, never around work that
// waits for another thread. Begun inside a transaction it does nothing: that transaction's commit syncs.
#include <memory>

namespace mobile {

class Database;

class DurableUnit {
public:
    explicit DurableUnit(std::shared_ptr<Database> db);
    DurableUnit(DurableUnit&& o) noexcept : db_(std::move(o.db_)) { o.db_ = nullptr; }
    DurableUnit& operator=(DurableUnit&&) = delete;
    DurableUnit(const DurableUnit&) = delete;
    DurableUnit& operator=(const DurableUnit&) = delete;
    // Ends the unit: what was committed inside is on disk when it returns; throws when the disk cannot be synced.
    void finish();
    // A unit not finished (the work inside threw, or returned early) is synced here; a failure is logged.
    ~DurableUnit();

private:
    std::shared_ptr<Database> db_;
};

}  // namespace mobile
