#include "mobile/entity/PendingRow.h"

#include "mobile/db/KeptStatement.h"

#include <algorithm>

namespace mobile::pendingrow {

namespace {

const std::vector<int>& boundAttributes(const DeferredWrite& w, const EntityMetaData& m) {
    return w.sql == &m.sql().insert ? m.storedAttributes() : m.updatedAttributes();
}

}  // namespace

void write(Database& db, const EntityMetaData& m, std::span<const Value> values, const Value& key, bool insert) {
    DeferredWrite w;
    w.sql = insert ? &m.sql().insert : &m.sql().updatePending;
    w.owner = &m;
    w.key = key;
    // Taking the statement runs the write that waits for it, if any: it is then free to be bound for this one.
    KeptStatement& s = db.writer().keep(*w.sql);
    w.statement = &s;
    int position = 1;
    bool refused = false;
    for (int i : boundAttributes(w, m)) {
        const Value& v = values[static_cast<std::size_t>(i)];
        if (v.isNull()) {
            const AttributeMetaData& a = m.attribute(i);
            // An unset text of a NOT NULL column is stored as the empty text (as every row binding does).
            if (!a.nullable() && a.dataType().base() == TypeBase::String) {
                s.bound().constant(s.statement(), position++, "");
                continue;
            }
            refused = refused || !a.nullable();
        }
        // The object may change before the write runs: its texts are bound from copies.
        s.bindHeld(position++, v);
    }
    if (!insert) s.bindHeld(position, key);
    // A row its table refuses is written at once: the failure belongs to the change that made it.
    if (refused)
        db.runWrite(std::move(w));
    else
        db.deferWrite(std::move(w));
    db.noteWorkRecorded();
}

std::optional<DeferredWrite> take(Database& db, const EntityMetaData& m, const Value& key) {
    return db.takeDeferredWrite(&m, key);
}

void setReplayState(DeferredWrite& w, const EntityMetaData& m, std::int64_t replayPending, std::int64_t replayFailure) {
    const auto& attributes = boundAttributes(w, m);
    // Where the two sit among the bound attributes, found once for the list a thread met last: every submission
    // sets them.
    struct Places {
        const std::vector<int>* list = nullptr;
        int pending = -1, failure = -1;
    };
    thread_local Places kept;
    if (kept.list != &attributes) {
        auto place = [&](int attribute) {
            const auto at = std::find(attributes.begin(), attributes.end(), attribute);
            return at == attributes.end() ? -1 : static_cast<int>(at - attributes.begin()) + 1;
        };
        kept = {&attributes, place(m.system().replayPending), place(m.system().replayFailure)};
    }
    KeptStatement& s = *w.statement;
    if (kept.pending > 0) s.bound().integer(s.statement(), kept.pending, replayPending);
    if (kept.failure > 0) s.bound().integer(s.statement(), kept.failure, replayFailure);
}

}  // namespace mobile::pendingrow
