#include "mobile/entity/PendingRow.h"

#include <algorithm>

namespace mobile::pendingrow {

namespace {

const std::vector<int>& boundAttributes(const DeferredWrite& w, const EntityMetaData& m) {
    return w.sql == &m.sql().insert ? m.storedAttributes() : m.updatedAttributes();
}

}  // namespace

void write(Database& db, const EntityMetaData& m, std::span<const Value> values, const Value& key, bool insert) {
    static const Value kEmptyText{std::string()};
    DeferredWrite w;
    w.sql = insert ? &m.sql().insert : &m.sql().updatePending;
    w.owner = &m;
    w.key = key;
    const auto& attributes = boundAttributes(w, m);
    // Assigned over the last write's parameters: a change writes a row every time.
    w.parameters = db.parameterRoom();
    w.parameters.resize(attributes.size() + (insert ? 0 : 1));
    auto out = w.parameters.begin();
    bool refused = false;
    for (int i : attributes) {
        const Value& v = values[static_cast<std::size_t>(i)];
        if (v.isNull()) {
            const AttributeMetaData& a = m.attribute(i);
            // An unset text of a NOT NULL column is stored as the empty text (as every row binding does).
            if (!a.nullable() && a.dataType().base() == TypeBase::String) {
                (out++)->copyFrom(kEmptyText);
                continue;
            }
            refused = refused || !a.nullable();
        }
        (out++)->copyFrom(v);
    }
    if (!insert) out->copyFrom(key);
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
        std::ptrdiff_t pending = -1, failure = -1;
    };
    thread_local Places kept;
    if (kept.list != &attributes) {
        auto place = [&](int attribute) {
            const auto at = std::find(attributes.begin(), attributes.end(), attribute);
            return at == attributes.end() ? std::ptrdiff_t{-1} : at - attributes.begin();
        };
        kept = {&attributes, place(m.system().replayPending), place(m.system().replayFailure)};
    }
    if (kept.pending >= 0) w.parameters[static_cast<std::size_t>(kept.pending)] = Value(replayPending);
    if (kept.failure >= 0) w.parameters[static_cast<std::size_t>(kept.failure)] = Value(replayFailure);
}

}  // namespace mobile::pendingrow
