#pragma once
// The statements the runtime runs for one class, derived once from its metadata. Columns are the
// table's stored columns in attribute order; placeholders bind in the order each comment gives.
#include <string>
#include <vector>

namespace mobile {

class EntityMetaData;

struct EntitySql {
    std::string selectText;                     // ' x."a",... FROM "T" x' (large texts left out)
    std::string visibility;                     // the visibility clause of alias x; empty without pending state
    std::vector<std::string> createStatements;  // tables and indexes

    std::string findByKey;    // visible row by key: keys
    std::string insert;       // every stored column, in order
    std::string upsert;       // as insert, replacing a row with the same primary key
    std::string updateByKey;  // rows without pending state: non-key columns but large texts, then keys
    std::string deleteByKey;  // keys

    // Pending state (changeable entities); K is the single key column.
    std::string selectDelivered;          // K
    std::string selectPending;            // K
    std::string selectOriginal;           // K (from the original-state table)
    std::string updatePending;            // non-key columns but large texts, then K
    std::string copyDeliveredToOriginal;  // K; keeps an existing original state
    std::string insertOriginal;           // every stored column (a marker for a pending create)
    std::string deletePending;            // K
    std::string deleteOriginal;           // K
    std::string deleteDelivered;          // K
    std::string pendingObjects;           // no parameters
    std::string anyPending;               // no parameters
    std::string countPending;             // no parameters
    std::string anyToSend;                // no parameters: a pending version that is not a refusal left as it was
    std::string readHeader;               // K -> header text
    std::string writeHeader;              // header, header length, K
    std::string markSubmitted;            // replayPending, replayFailure, K
    std::string setReplayState;           // replayCounter, replayPending, replayFailure, K
    std::string updateDelivered;          // non-key columns but large texts, then K
    std::string readSystem;               // K -> pending, _pc, _rp, _rf, _rc of the pending row
    std::string maxReplayCounter;         // no parameters

    // Per relationship (same index as the metadata's list); filled for parent references only.
    struct ChildSql {
        std::string byParent;         // visible children of a parent: parent key
        std::string pendingByParent;  // pending versions among them: parent key
        std::string cancelOriginals;  // parent key
        std::string cancelPending;    // parent key
    };
    std::vector<ChildSql> children;
};

EntitySql buildEntitySql(const EntityMetaData& meta);

}  // namespace mobile
