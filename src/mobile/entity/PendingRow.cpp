#include "mobile/entity/PendingRow.h"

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
    const auto& attributes = boundAttributes(w, m);
    w.parameters.reserve(attributes.size() + 1);
    bool refused = false;
    for (int i : attributes) {
        const Value& v = values[static_cast<std::size_t>(i)];
        if (v.isNull()) {
            const AttributeMetaData& a = m.attribute(i);
            // An unset text of a NOT NULL column is stored as the empty text (as every row binding does).
            if (!a.nullable() && a.dataType().base() == TypeBase::String) {
                w.parameters.emplace_back(std::string());
                continue;
            }
            refused = refused || !a.nullable();
        }
        w.parameters.push_back(v);
    }
    if (!insert) w.parameters.push_back(key);
    // A row its table refuses is written at once: the failure belongs to the change that made it.
    if (refused)
        db.runWrite(w);
    else
        db.deferWrite(std::move(w));
}

std::optional<DeferredWrite> take(Database& db, const EntityMetaData& m, const Value& key) {
    return db.takeDeferredWrite(&m, key);
}

void setReplayState(DeferredWrite& w, const EntityMetaData& m, std::int64_t replayPending, std::int64_t replayFailure) {
    const auto& attributes = boundAttributes(w, m);
    auto set = [&](int attribute, std::int64_t v) {
        const auto at = std::find(attributes.begin(), attributes.end(), attribute);
        if (at != attributes.end()) w.parameters[static_cast<std::size_t>(at - attributes.begin())] = Value(v);
    };
    set(m.system().replayPending, replayPending);
    set(m.system().replayFailure, replayFailure);
}

}  // namespace mobile::pendingrow
