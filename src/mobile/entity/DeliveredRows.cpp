#include "mobile/entity/DeliveredRows.h"

#include "mobile/core/PersistenceError.h"

#include <algorithm>

namespace mobile {

DeliveredRows::DeliveredRows(std::shared_ptr<Database> db, const EntityMetaData& meta)
    // Inside a download's transaction the rows share its fate: a savepoint per class would copy every page the
    // rows touch, and a failure undoes the whole download anyway.
    : db_(std::move(db)),
      meta_(meta),
      tx_(db_, Transaction::Inner::Savepoints, Transaction::Nested::Joined),
      upsertBound_(static_cast<int>(meta.storedAttributes().size())),
      insertBound_(static_cast<int>(meta.storedAttributes().size())),
      upsert_(db_->writer().prepare(meta.sql().upsert)),
      insert_(db_->writer().prepare(meta.sql().insert)) {
    const auto& sys = meta.system();
    int position = 0;
    for (int i : meta.storedAttributes()) {
        ++position;
        // A delivered row is never a pending version, whatever the sender put there.
        if (i == sys.pending) {
            notPending_ = position;
            continue;
        }
        if (i == sys.pendingChange) {
            delivered_ = position;
            continue;
        }
        const AttributeMetaData& a = meta.attribute(i);
        slots_.push_back({i, position, !a.nullable() && a.dataType().base() == TypeBase::String});
    }
    texts_.resize(static_cast<std::size_t>(position) + 1);
    bindConstants(upsert_);
    bindConstants(insert_);
}

// The statements are rewound between rows, never cleared, so these stay bound for every row.
void DeliveredRows::bindConstants(Statement& s) {
    if (notPending_) s.bindInt64(notPending_, 0);
    if (delivered_) s.bindStaticText(delivered_, "N");
}

void DeliveredRows::checkWidth(const std::vector<Value>& row) const {
    if (row.size() != meta_.attributes().size())
        throw PersistenceError(errc::kBadValue, "a delivered row needs a value per attribute", {meta_.className()});
}

void DeliveredRows::bindRow(Statement& s, BindingMemo& bound, const std::vector<Value>& row) {
    checkWidth(row);
    const Value* values = row.data();
    for (const Slot& slot : slots_) {
        // The row outlives the run and each text room is this parameter's own, so nothing is copied.
        const Value& v = values[slot.attribute];
        if (v.isNull() && slot.emptyIfNull)
            bound.constant(s, slot.position, "");
        else
            bound.value(s, slot.position, v, texts_[static_cast<std::size_t>(slot.position)]);
    }
}

void DeliveredRows::bindHeld(Statement& s, BindingMemo& bound, const KeyOrderedRows::Row& row) {
    using Kind = KeyOrderedRows::Field::Kind;
    const KeyOrderedRows::Field* fields = row.data();
    for (const Slot& slot : slots_) {
        // As bindRow binds the value the field was made from.
        const KeyOrderedRows::Field& f = fields[slot.attribute];
        switch (f.kind) {
            case Kind::Null:
                if (slot.emptyIfNull)
                    bound.constant(s, slot.position, "");
                else
                    bound.null(s, slot.position);
                break;
            case Kind::Integer:
                bound.integer(s, slot.position, f.integer);
                break;
            case Kind::Text:
                bound.repeatable(s, slot.position, f.text);
                break;
            case Kind::Other:
                bound.value(s, slot.position, *f.other, texts_[static_cast<std::size_t>(slot.position)]);
                break;
        }
    }
}

void DeliveredRows::insertHeld(const KeyOrderedRows::Row& row) {
    bindHeld(insert_, insertBound_, row);
    if (!insert_.runRewoundUnlessRefused()) {
        bindHeld(upsert_, upsertBound_, row);
        upsert_.runRewound();
    }
    written();
}

void DeliveredRows::upsert(const std::vector<Value>& row) {
    flush();
    upsertNow(row);
}

void DeliveredRows::upsertNow(const std::vector<Value>& row) {
    bindRow(upsert_, upsertBound_, row);
    upsert_.runRewound();
    written();
}

void DeliveredRows::written() {
    if (++written_ % kRowsBetweenCalls == 0 && betweenRows_) betweenRows_();
}

void DeliveredRows::insert(const std::vector<Value>& row) {
    if (!waiting_) return insertNow(row);
    checkWidth(row);
    const ValueKind key = row.at(static_cast<std::size_t>(waiting_->key())).kind();
    if (key != ValueKind::Int && key != ValueKind::Long) {
        // Not a rowid: SQLite decides what becomes of it, after the rows before it.
        flush();
        return insertNow(row);
    }
    // Written out before the row that would outgrow the room: grown, the run would hold twice its bound.
    if (!waiting_->fits(row)) flush();
    waiting_->add(row);
    if (waiting_->size() >= waitingRows_ || waiting_->bytes() >= waitingBytes_) flush();
}

void DeliveredRows::insertNow(const std::vector<Value>& row) {
    bindRow(insert_, insertBound_, row);
    if (!insert_.runRewoundUnlessRefused()) return upsertNow(row);
    written();
}

void DeliveredRows::insertInKeyOrder(int keyAttribute, std::size_t rows, std::size_t bytes) {
    flush();
    waiting_ = std::make_unique<KeyOrderedRows>(keyAttribute);
    waitingRows_ = std::max<std::size_t>(rows, 1);
    waitingBytes_ = bytes;
    waiting_->reserve(bytes);
}

void DeliveredRows::flush() {
    if (waiting_) waiting_->drain([this](const KeyOrderedRows::Row& row) { insertHeld(row); });
}

void DeliveredRows::upsert(const LocalEntity& object) {
    std::vector<Value> row;
    row.reserve(meta_.attributes().size());
    for (std::size_t i = 0; i < meta_.attributes().size(); ++i) row.push_back(object.valueAt(static_cast<int>(i)));
    upsert(row);
}

void DeliveredRows::remove(const std::vector<Value>& key) {
    flush();
    const std::string& sql = meta_.hasPendingState() ? meta_.sql().deleteDelivered : meta_.sql().deleteByKey;
    auto s = db_->writer().prepare(sql);
    for (std::size_t i = 0; i < key.size(); ++i) s.bind(static_cast<int>(i) + 1, key[i]);
    s.run();
    written();
}

void DeliveredRows::commit() {
    flush();
    upsert_ = Statement();
    insert_ = Statement();
    tx_.commit();
}

}  // namespace mobile
