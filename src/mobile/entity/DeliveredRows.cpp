#include "mobile/entity/DeliveredRows.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/entity/RowBinding.h"

namespace mobile {

DeliveredRows::DeliveredRows(std::shared_ptr<Database> db, const EntityMetaData& meta)
    // Inside a download's transaction the rows share its fate: a savepoint per class would copy every page the
    // rows touch, and a failure undoes the whole download anyway.
    : db_(std::move(db)),
      meta_(meta),
      tx_(db_, Transaction::Inner::Savepoints, Transaction::Nested::Joined),
      upsert_(db_->writer().prepare(meta.sql().upsert)),
      insert_(db_->writer().prepare(meta.sql().insert)) {}

void DeliveredRows::bindRow(Statement& s, const std::vector<Value>& row) {
    if (row.size() != meta_.attributes().size())
        throw PersistenceError(errc::kBadValue, "a delivered row needs a value per attribute", {meta_.className()});
    const auto& sys = meta_.system();
    int position = 1;
    for (int i : meta_.storedAttributes()) {
        // A delivered row is never a pending version, whatever the sender put there.
        if (i == sys.pending)
            s.bindInt64(position, 0);
        else if (i == sys.pendingChange)
            s.bindText(position, "N");
        else
            rowbinding::bindAttribute(s, position, meta_.attribute(i), row[static_cast<std::size_t>(i)]);
        ++position;
    }
}

void DeliveredRows::upsert(const std::vector<Value>& row) {
    bindRow(upsert_, row);
    upsert_.run();
    upsert_.reset();
    ++written_;
}

void DeliveredRows::insert(const std::vector<Value>& row) {
    bindRow(insert_, row);
    const bool inserted = insert_.runUnlessRefused();
    insert_.reset();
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
