#include "mobile/entity/DeliveredRows.h"

#include "mobile/core/PersistenceError.h"

namespace mobile {

DeliveredRows::DeliveredRows(std::shared_ptr<Database> db, const EntityMetaData& meta)
    // Inside a download's transaction the rows share its fate: a savepoint per class would copy every page the
    // rows touch, and a failure undoes the whole download anyway.
    : db_(std::move(db)),
      meta_(meta),
      tx_(db_, Transaction::Inner::Savepoints, Transaction::Nested::Joined),
      upsert_(db_->writer().prepare(meta.sql().upsert)),
      insert_(db_->writer().prepare(meta.sql().insert)) {
    const auto& sys = meta.system();
    for (int i : meta.storedAttributes()) {
        Slot slot;
        slot.attribute = i;
        // A delivered row is never a pending version, whatever the sender put there.
        if (i == sys.pending)
            slot.fill = Slot::Fill::NotPending;
        else if (i == sys.pendingChange)
            slot.fill = Slot::Fill::Delivered;
        const AttributeMetaData& a = meta.attribute(i);
        slot.emptyIfNull = !a.nullable() && a.dataType().base() == TypeBase::String;
        slots_.push_back(slot);
    }
    texts_.resize(slots_.size());
}

void DeliveredRows::bindRow(Statement& s, const std::vector<Value>& row) {
    if (row.size() != meta_.attributes().size())
        throw PersistenceError(errc::kBadValue, "a delivered row needs a value per attribute", {meta_.className()});
    int position = 1;
    for (const Slot& slot : slots_) {
        switch (slot.fill) {
            case Slot::Fill::NotPending:
                s.bindInt64(position, 0);
                break;
            case Slot::Fill::Delivered:
                s.bindStaticText(position, "N");
                break;
            case Slot::Fill::Value: {
                // The row outlives the run and each text room is this parameter's own, so nothing is copied.
                const Value& v = row[static_cast<std::size_t>(slot.attribute)];
                switch (v.kind()) {
                    case ValueKind::Null:
                        if (slot.emptyIfNull)
                            s.bindStaticText(position, "");
                        else
                            s.bindNull(position);
                        break;
                    case ValueKind::Bool:
                    case ValueKind::Int:
                    case ValueKind::Long:
                        s.bindInt64(position, v.asLong());
                        break;
                    case ValueKind::String:
                        s.bindStaticText(position, v.string());
                        break;
                    default:
                        s.bindStaticText(position, v.textView(texts_[static_cast<std::size_t>(position - 1)]));
                        break;
                }
                break;
            }
        }
        ++position;
    }
}

void DeliveredRows::upsert(const std::vector<Value>& row) {
    bindRow(upsert_, row);
    upsert_.run();
    upsert_.rewind();
    ++written_;
}

void DeliveredRows::insert(const std::vector<Value>& row) {
    bindRow(insert_, row);
    const bool inserted = insert_.runUnlessRefused();
    insert_.rewind();
    if (!inserted) return upsert(row);
    ++written_;
}

void DeliveredRows::upsert(const LocalEntity& object) {
    std::vector<Value> row;
    row.reserve(meta_.attributes().size());
    for (std::size_t i = 0; i < meta_.attributes().size(); ++i) row.push_back(object.valueAt(static_cast<int>(i)));
    upsert(row);
}

void DeliveredRows::remove(const std::vector<Value>& key) {
    const std::string& sql = meta_.hasPendingState() ? meta_.sql().deleteDelivered : meta_.sql().deleteByKey;
    auto s = db_->writer().prepare(sql);
    for (std::size_t i = 0; i < key.size(); ++i) s.bind(static_cast<int>(i) + 1, key[i]);
    s.run();
    ++written_;
}

void DeliveredRows::commit() {
    upsert_ = Statement();
    insert_ = Statement();
    tx_.commit();
}

}  // namespace mobile
