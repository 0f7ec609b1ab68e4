#pragma once
// One of the stores that hold what each device was handed: the marks of its downloads (staged beside the
// download until the device acknowledges it, or a reset's written straight), the rows it holds and the version
// it holds each table at. A device's state lives in one of them for good, chosen by its id (DeviceStores); each
// store has a writer of its own, so a device's marks and acknowledgements never queue behind the data store's
// writes or behind devices of another store, and its own writes keep the order they were made in.
#include "backend/Checkpointer.h"
#include "backend/GroupWriter.h"
#include "backend/MarkWriter.h"
#include "backend/ReaderPool.h"
#include "backend/Sqlite.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>

namespace backend {

class DeviceStore {
public:
    // Opens (and makes) the store. `marksPerHold`: marks written in one unit of its writer at most;
    // `unitsPerCommit`: units sharing one of its commits at most.
    DeviceStore(std::filesystem::path file, std::size_t marksPerHold, std::size_t unitsPerCommit);
    // Writes what is queued, then closes.
    ~DeviceStore();
    DeviceStore(const DeviceStore&) = delete;
    DeviceStore& operator=(const DeviceStore&) = delete;

    const std::filesystem::path& file() const { return file_; }
    // Runs the work on this store's writer and returns once it is committed; throws what the work threw, and then
    // nothing of it is kept.
    void write(const std::function<void(Database&)>& work);
    ReaderPool::Lease openReader() const;
    MarkWriter& markWriter() { return *markWriter_; }
    std::int64_t writerCommits() const { return writer_->commits(); }
    std::int64_t writerCheckpoints() const { return checkpointer_->writerCheckpoints(); }
    std::chrono::nanoseconds writerProcessorTime() const { return writer_->processorTime(); }

private:
    const std::filesystem::path file_;
    std::shared_ptr<ReaderPool> readers_;
    std::unique_ptr<Checkpointer> checkpointer_;  // declared before the writer, which it outlives
    std::unique_ptr<Database> db_;
    std::mutex guard_;
    // Last: they write through the members above until they stop, the marks through the writer.
    std::unique_ptr<GroupWriter> writer_;
    std::unique_ptr<MarkWriter> markWriter_;
};

}  // namespace backend
