#pragma once
// Copies the write-ahead log back into the store on a thread of its own. Left to the writer, every commit past
// the log's threshold runs a checkpoint on the request's time, and while a download holds its snapshot open none
// of them can finish: a large download's own steps of marks would each pay for one. Here a commit only notes
// that the log has grown, and the checkpoint runs beside the requests on a connection of its own.
//
// A writer that never pauses leaves no moment at which the copied log can start over, so past a ceiling the
// writer's commit checkpoints itself, as it would by default: the log stays bounded under a bulk load. Readers that
// never pause leave none either: a store whose reads are all short has that commit wait for them, so that the log
// starts over and its file is cut back, however many read beside the writer.
#include "backend/Sqlite.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace backend {

class Checkpointer {
public:
    // How long the store's readers keep a snapshot: a download's reads last as long as its stream, and no commit may
    // wait for them; short ones end in moments.
    enum class Reads { Long, Short };

    // `frames`: the log's length, in pages, past which a commit asks for a checkpoint; `ceiling`: past which the
    // commit runs one itself.
    explicit Checkpointer(const std::filesystem::path& file, int frames = 1000, int ceiling = 16000, Reads reads = Reads::Long);
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // Takes over the writer's checkpoints. The writer must be closed before this object goes.
    void watch(Database& writer);
    // Checkpoints run so far (tests).
    int runs() const;
    // Commits that found the log past its ceiling and tried a checkpoint on the writer's own time.
    std::int64_t writerCheckpoints() const { return writerCheckpoints_.load(); }

private:
    static int onCommit(void* self, sqlite3* db, const char* schema, int frames);
    void run();

    const int frames_;
    const int ceiling_;
    const Reads reads_;
    std::unique_ptr<Database> db_;  // used by the thread only
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool due_ = false;
    bool stopping_ = false;
    int runs_ = 0;
    std::atomic<std::int64_t> writerCheckpoints_{0};
    std::thread thread_;
};

}  // namespace backend
