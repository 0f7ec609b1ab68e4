#pragma once
// Applies rows the back end delivered to one class's table, in one transaction: inserts or replaces
// delivered rows and removes them by key. Begun inside another transaction it joins it without a savepoint:
// undone after a write, it makes the enclosing transaction's commit fail rather than keep part of the rows. It touches delivered
// rows only: a pending version and an original state stay as they are, so the user's pending work survives every download.
#include "mobile/db/BindingMemo.h"
#include "mobile/db/Database.h"
#include "mobile/entity/KeyOrderedRows.h"
#include "mobile/entity/LocalEntity.h"

#include <functional>
#include <memory>

namespace mobile {

class DeliveredRows {
public:
    DeliveredRows(std::shared_ptr<Database> db, const EntityMetaData& meta);

    // One value per attribute of the class's attribute list (the positions objects use).
    void upsert(const std::vector<Value>& row);
    void upsert(const LocalEntity& object);
    // As upsert, for a row the table is not known to hold. A plain insert: SQLite journals every page an
    // INSERT OR REPLACE touches, per row, in case the replace fails half-way. A row whose key is there after
    // all is replaced as upsert would.
    void insert(const std::vector<Value>& row);
    void remove(const std::vector<Value>& key);
    void commit();
    std::size_t written() const { return written_; }

    // For a table whose only unique key is its rowid, `keyAttribute`, and that has no triggers: inserts wait in
    // batches of at most `rows` rows (or `bytes` of values) and go in sorted by that key, a later row for a key
    // after an earlier one. Rows that arrive in random key order would each land on another leaf of the table;
    // once it outgrows the cache every insert reads a page back in. Every other write, and commit, writes the
    // waiting rows first; so does `flush`, for a reader of the table.
    void insertInKeyOrder(int keyAttribute, std::size_t rows, std::size_t bytes);
    void flush();
    // The memory the rows held back for key order take, in bytes: reserved once, at least `bytes`.
    std::size_t heldCapacity() const { return waiting_ ? waiting_->capacity() : 0; }
    // Called between two rows every few rows written: where work too large for one transaction may commit what it
    // wrote (Database::commitPiece), this level being joined.
    void betweenRows(std::function<void()> call) { betweenRows_ = std::move(call); }
    static constexpr std::size_t kRowsBetweenCalls = 32;

private:
    // A parameter of the insert bound from the row, worked out once for the class. The system columns every
    // delivered row has alike are bound once, when the statements are taken.
    struct Slot {
        int attribute = -1;
        int position = 0;
        bool emptyIfNull = false;  // an unset text of a NOT NULL column is stored as the empty text
    };

    void bindConstants(Statement& s);
    void checkWidth(const std::vector<Value>& row) const;
    void insertNow(const std::vector<Value>& row);
    void upsertNow(const std::vector<Value>& row);
    void bindRow(Statement& s, BindingMemo& bound, const std::vector<Value>& row);
    // A row held back to go in by key, bound from where its values are held.
    void insertHeld(const KeyOrderedRows::Row& row);
    void bindHeld(Statement& s, BindingMemo& bound, const KeyOrderedRows::Row& row);
    void written();

    std::shared_ptr<Database> db_;
    const EntityMetaData& meta_;
    Transaction tx_;
    // What each statement holds from the row before: the statements are rewound between rows, never cleared.
    // Made before the statements, so that the texts they keep outlive the statements' bindings.
    BindingMemo upsertBound_;
    BindingMemo insertBound_;
    Statement upsert_;
    Statement insert_;
    std::vector<Slot> slots_;
    int notPending_ = 0, delivered_ = 0;  // the positions of pending and pendingChange, 0 without them
    // The texts of decimals, dates and times, written for the statement's next run and bound without a copy.
    std::vector<ValueText> texts_;
    std::size_t written_ = 0;
    std::function<void()> betweenRows_;

    // Inserts waiting to go in by key, with their bounds; none unless asked for.
    std::unique_ptr<KeyOrderedRows> waiting_;
    std::size_t waitingRows_ = 0, waitingBytes_ = 0;
};

}  // namespace mobile
