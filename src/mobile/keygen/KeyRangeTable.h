#pragma once
// The columns of a key-generator table (first, last and next id of a range, remote id, batch id),
// read from the metadata of the package's key-generator class.
#include "mobile/meta/EntityMetaData.h"

#include <string>

namespace mobile {

struct KeyRangeTable {
    std::string table, firstId, lastId, nextId, remoteId, batchId;

    static KeyRangeTable from(const EntityMetaData& meta);
};

}  // namespace mobile
