#pragma once
// A write that a package's writer may hold back until just before its next statement, or until the commit of
// the transaction level that made it. Its maker may take it back unwritten and write it in a final form: an
// object's pending version recorded and submitted in one transaction goes to its table once, already submitted.
// The write is its kept statement, bound already from copies of its own: the statement is not bound again before
// the write runs, since taking the statement for any other use runs the write first.
#include "mobile/values/Value.h"

#include <string>

namespace mobile {

class KeptStatement;

struct DeferredWrite {
    const std::string* sql = nullptr;    // held by the metadata, which outlives the write
    KeptStatement* statement = nullptr;  // the writer's, bound for this write
    const void* owner = nullptr;         // who may take it back (an entity's metadata) ...
    Value key;                           // ... for which object
    int depth = 0;                       // the transaction level it belongs to (set by the database)
};

}  // namespace mobile
