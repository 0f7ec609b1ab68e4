#pragma once
// Hands out server ids from the ranges the back end assigns to the device (rows of the package's
// key-generator table). Ids are reserved from the table in small blocks; every call runs on the
// writer under the write lock.
#include "mobile/keygen/KeyRangeTable.h"

#include <cstdint>
#include <string>

namespace mobile {

class Connection;

class ServerKeyGenerator {
public:
    // A range the back end assigned to one of the table's batches.
    struct FilledRange {
        std::string remoteId;
        std::int64_t batchId = 0, firstId = 0, lastId = -1, nextId = 0;
    };

    explicit ServerKeyGenerator(KeyRangeTable table) : t_(std::move(table)) {}

    // The next id, higher than every id handed out before; SynchronizeRequiredError when no range has ids left.
    std::int64_t next(Connection& writer);
    // Forgets the reserved block (after a rollback undid its reservation).
    void invalidate() { next_ = end_ = 0; }
    // Two empty ranges (remote id ".", last id -1, batches 1 and 2) when the table has none, for the
    // back end to fill at the next synchronization.
    void ensurePlaceholders(Connection& writer);
    // Puts a new range in place of its batch's. No range keeps an id at or below one already handed out, so
    // ids only grow, however the ranges come.
    static void fill(Connection& writer, const KeyRangeTable& table, const FilledRange& range);

    static constexpr std::int64_t kBlock = 64;

private:
    KeyRangeTable t_;
    std::string readRanges_, reserveRange_;  // made at the first block
    std::int64_t next_ = 0, end_ = 0;        // reserved ids [next_, end_)
};

}  // namespace mobile
