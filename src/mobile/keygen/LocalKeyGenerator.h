#pragma once
// Hands out ids unique within one package database (replay counters, local row ids) from the row
// (remote id "*", batch 1) of the package's local key-generator table. The counter lives in the row,
// so ids stay unique across restarts; ids are reserved in blocks under the write lock (a block left unused at
// exit is only a gap: the counter is the database's own).
#include "mobile/keygen/KeyRangeTable.h"

#include <cstdint>

namespace mobile {

class Connection;

class LocalKeyGenerator {
public:
    explicit LocalKeyGenerator(KeyRangeTable table) : t_(std::move(table)) {}

    std::int64_t next(Connection& writer);
    void invalidate() { next_ = end_ = 0; }

    static constexpr std::int64_t kBatchSize = 100000;
    static constexpr std::int64_t kBlock = 1024;

private:
    KeyRangeTable t_;
    std::int64_t next_ = 0, end_ = 0;
};

}  // namespace mobile
