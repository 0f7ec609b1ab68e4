#pragma once
// Applies the row frames of one group's download to the package database, inside the transaction the caller
// holds. Every frame is checked before it touches a table: the entity must belong to a requested group, its
// table must be the entity's, each value must fit its column's declared type, and every row must carry its
// key. A frame that fails a check raises SynchronizationError (Malformed) and the caller rolls back.
//
// Rows are matched to the device's rows by the back end's key: the columns the frame names, else the
// attributes of "findByPrimaryKeyIndex", else the declared key. A row the device does not hold gets a surrogate key of its own,
// drawn from a region that server and local ids never reach; a row the device created and that now comes back keeps the device's
// key, so objects held by the screens stay valid. Foreign keys of children are resolved from the copied key
// of their parent. Only delivered rows are written: pending versions and original states stay as they are.
#include "mobile/db/Database.h"
#include "mobile/entity/DeliveredRows.h"
#include "mobile/sync/wire/RowFrame.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mobile::sync {

// The batches an empty table's rows are sorted in by their rowid key before they go in: a bound well inside the
// writer's cache, large enough that a table many times the cache has each leaf written a few rows at a time.
struct KeyOrderBatch {
    std::size_t rows = 256 * 1024;
    std::size_t bytes = std::size_t{16} << 20;  // of the rows' values
};

// How a download too large for the writer's cache commits in pieces while it only fills tables that were empty:
// `due` tells whether the pages it changed fill the cache, `commit` commits them (Database::commitPiece). Without
// `commit` the download is one transaction.
struct DownloadPieces {
    std::function<bool()> due;
    std::function<void()> commit;
};

class DownloadApplier {
public:
    // The rows of a table filled from empty from which its indexes wait for the rest: below them, dropping the
    // indexes and building them again (the schema changed twice, a piece committed, a text index filled anew) costs
    // more than keeping them in step row by row. A frame this full is seldom a table's last.
    static constexpr std::size_t kDeferIndexesFrom = 500;

    // `groups`: the groups this download was asked for. The caller holds the write lock and a transaction. With
    // `pieces`, each table filled from empty is noted (UnfinishedFills) before a piece can hold its rows, and pieces
    // are committed until the first table that held rows: what the caller undoes by emptying the tables noted.
    // An empty table's indexes wait once the frame that would bring its rows to `deferIndexesFrom` comes.
    DownloadApplier(std::shared_ptr<Database> db, std::vector<std::string> groups, KeyOrderBatch batch = {},
                    DownloadPieces pieces = {}, std::size_t deferIndexesFrom = kDeferIndexesFrom);
    ~DownloadApplier();
    DownloadApplier(const DownloadApplier&) = delete;
    DownloadApplier& operator=(const DownloadApplier&) = delete;

    void apply(const wire::RowFrame& chunk);
    void apply(const wire::RowChunk& chunk) { apply(wire::RowFrame::fromChunk(chunk)); }
    // Ends the last entity's writes; call before committing the caller's transaction.
    void finish();

    std::int64_t upserts() const { return upserts_; }
    std::int64_t deletes() const { return deletes_; }
    // Class names whose rows were applied, in the order they came.
    const std::vector<std::string>& importedClasses() const { return imported_; }

    // Surrogate keys of rows the device did not hold start here: far above every range the back end hands
    // out and every id the back end makes for rows of its own.
    static constexpr std::int64_t kDownloadKeyBase = std::int64_t{1} << 62;

private:
    struct Plan;
    Plan& plan(const wire::RowFrame& chunk);
    std::vector<int> keyFor(Plan& p, const wire::RowFrame& chunk);
    Statement& lookupFor(Plan& p, const std::vector<int>& key);
    // Points the plan at the members of the row's form, by name only when they are not the last row's.
    void resolveMembers(Plan& p, const wire::RowSet& rows, std::size_t row, const std::vector<int>& matchKey);
    void upsertRow(Plan& p, const std::vector<int>& key, Statement& lookup, const wire::RowSet& rows, std::size_t row);
    void deleteRow(Plan& p, const std::vector<int>& key, Statement& lookup, const wire::RowSet& rows, std::size_t row);
    // A key that came twice for a table that was empty (the rows were written without looking).
    void checkDuplicates(const Plan& p);
    // An empty table's rows are written without its indexes, built once they are in: from the frame that brings
    // them to `deferIndexesFrom_`, the rows before it having gone in with the indexes.
    void deferIndexesAsRowsCome(Plan& p, std::size_t frameRows);
    void deferIndexes(Plan& p);
    // The declared key attribute when it is the rowid and the only unique key of a table without triggers, else -1.
    int rowidKey(const EntityMetaData& m);
    void restoreIndexes(Plan& p);
    // Commits a piece when pieces may still be committed, and `always` or the cache is full.
    void piece(bool always);
    std::vector<Value> keyOf(Plan& p, const wire::RowSet& rows, std::size_t row, const std::vector<int>& attributes);

    std::shared_ptr<Database> db_;
    std::vector<std::string> groups_;
    KeyOrderBatch batch_;
    DownloadPieces pieces_;
    std::size_t deferIndexesFrom_;
    bool fillingOnly_ = true;  // every table written so far was empty when the download began
    std::map<std::string, std::unique_ptr<Plan>> plans_;
    std::unique_ptr<DeliveredRows> rows_;  // of the entity being written
    std::string rowsEntity_;
    std::uint64_t frames_ = 0;      // frames applied: tells one frame's row forms from another's
    std::uint64_t entityRuns_ = 0;  // runs of frames of one entity: between two, other tables were written
    std::int64_t upserts_ = 0;
    std::int64_t deletes_ = 0;
    std::vector<std::string> imported_;
    std::string scratch_;  // a value's text as it is stored, before it goes into the row
};

}  // namespace mobile::sync
