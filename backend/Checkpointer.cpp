#include "backend/Checkpointer.h"

#include "backend/ThreadName.h"
#include "mobile/log/Logger.h"

namespace backend {

Checkpointer::Checkpointer(const std::filesystem::path& file, int frames, int ceiling, Reads reads)
    : frames_(frames > 0 ? frames : 1),
      ceiling_(ceiling > 0 ? ceiling : 1),
      reads_(reads),
      db_(std::make_unique<Database>(file)) {
    thread_ = std::thread([this] {
        nameThisThread("checkpoint");
        run();
    });
}

Checkpointer::~Checkpointer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void Checkpointer::watch(Database& writer) {
    // Replaces the connection's own automatic checkpoints.
    sqlite3_wal_hook(writer.handle(), &Checkpointer::onCommit, this);
}

int Checkpointer::runs() const {
    std::lock_guard lock(mutex_);
    return runs_;
}

int Checkpointer::onCommit(void* self, sqlite3* db, const char* schema, int frames) {
    auto& c = *static_cast<Checkpointer*>(self);
    if (frames < c.frames_ && frames < c.ceiling_) return SQLITE_OK;
    // The commit has happened whatever the checkpoint does (what the hook answers becomes the commit's own
    // outcome): one that cannot run now, because another is at work or a statement of this connection is still
    // reading, is left to the thread.
    if (frames >= c.ceiling_) {
        ++c.writerCheckpoints_;
        // Truncating waits (the connection's busy timeout at most) for the readers still in the log; those that start
        // meanwhile read the store, so short reads end the wait in moments.
        const int mode = c.reads_ == Reads::Short ? SQLITE_CHECKPOINT_TRUNCATE : SQLITE_CHECKPOINT_PASSIVE;
        if (sqlite3_wal_checkpoint_v2(db, schema, mode, nullptr, nullptr) == SQLITE_OK) return SQLITE_OK;
    }
    {
        std::lock_guard lock(c.mutex_);
        c.due_ = true;
    }
    c.wake_.notify_one();
    return SQLITE_OK;
}

void Checkpointer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return due_ || stopping_; });
        if (stopping_) return;
        due_ = false;
        lock.unlock();
        // Passive: copies what no open snapshot still needs, and never waits for a reader or the writer.
        const int rc = sqlite3_wal_checkpoint_v2(db_->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY) MLOG_WARN("checkpoint of the store failed: %@", sqlite3_errstr(rc));
        lock.lock();
        ++runs_;
    }
}

}  // namespace backend
