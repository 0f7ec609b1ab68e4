#pragma once
// One exchange as it is read, of one group or of several: the header's outcomes (key ranges, completed replay
// records with the back end's log records, pull queries) and the groups' rows go into one transaction, opened when
// the header arrives and committed only after the whole stream was read and checked, together with the token that
// acknowledges the download and each group's synchronization time. Anything that does not have the form the
// protocol gives raises SynchronizationError (Malformed); abandon() then undoes every write.
//
// A download whose header carries no outcome, while it fills only tables that were empty (a first download),
// commits its rows in pieces whenever the pages they changed fill the writer's cache, inside one durable unit (the
// log is synced once, at the end): the tables are noted to be emptied again, by abandon() or when the database is
// next opened, unless the last commit, which drops the notes, was made.
#include "mobile/db/Database.h"
#include "mobile/db/DurableUnit.h"
#include "mobile/db/WriterCache.h"
#include "mobile/sync/PackageClient.h"
#include "mobile/sync/SyncCallbacks.h"
#include "mobile/sync/wire/SyncStream.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mobile::sync {

class DownloadApplier;

// Reports to a status listener, each with the bytes moved since the previous report.
struct SyncProgress {
    SyncStatusListener* listener = nullptr;
    std::string package;
    std::int64_t received = 0;
    std::int64_t sent = 0;

    void report(int state, const std::string& mbo = {});
};

namespace synctables {
// The quoted column of an attribute of a package class; raises when the class lacks it.
std::string column(const EntityMetaData& m, const char* attribute);
const EntityMetaData* serverKeyClass(const PackageMetaData& package);
[[noreturn]] void malformed(const std::string& what);
}  // namespace synctables

class GroupExchange : public wire::SyncStreamHandler {
public:
    using PullQueries = std::function<void(const std::vector<wire::PullQuery>&)>;

    // `uploaded`: request ids of the replay records sent; `keyBatches`: key ranges asked for; `cacheKiB`: what the
    // exchange's download may hold in memory while its rows are applied, the writer's page cache and the rows held back
    // to be written in key order together; `deferIndexesFrom`: as DownloadApplier takes it.
    GroupExchange(std::shared_ptr<Database> db, std::vector<std::string> groups, std::set<std::int64_t> uploaded,
                  std::set<std::int64_t> keyBatches, SyncProgress& progress, std::function<void(SyncStep)> step,
                  PullQueries pullQueries, int cacheKiB, std::size_t deferIndexesFrom);
    ~GroupExchange() override;

    void onHeader(const wire::SyncHeader& h) override;
    void onRows(const wire::RowChunk& c) override;
    void onFrame(const wire::RowFrame& f) override;
    void onEnd(const wire::SyncEnd& e) override;

    // The rows from which a download's freed memory goes back to the system once it committed: by then it has freed
    // its frames, the rows it held for key order and the writer's extra pages, tens of megabytes no list reuses.
    static constexpr std::int64_t kGiveBackFromRows = 20000;

    // After the stream was read whole: the token and the time go in, then the transaction commits.
    void commit(SystemTime now);
    // Undoes whatever was written.
    void abandon();

    const wire::SyncHeader& header() const { return header_; }
    bool headerSeen() const { return headerSeen_; }
    const std::vector<std::string>& imported() const { return imported_; }
    std::int64_t rows() const { return rows_; }

private:
    void applyKeyRanges(const std::vector<wire::KeyRange>& ranges);
    void applyReplays(const std::vector<wire::ReplayRecord>& records);
    void storeLogRecord(const wire::LogRecord& l);
    void commitPiece();

    std::shared_ptr<Database> db_;
    std::vector<std::string> groups_;
    std::set<std::int64_t> uploaded_;
    std::set<std::int64_t> keyBatches_;
    SyncProgress& progress_;
    std::function<void(SyncStep)> step_;
    PullQueries pullQueries_;
    int cacheKiB_;
    std::size_t deferIndexesFrom_;
    wire::SyncHeader header_;
    std::optional<WriterCache> cache_;  // given back after tx_ ends
    std::optional<DurableUnit> unit_;   // of a download in pieces: ends after tx_
    std::optional<Transaction> tx_;
    std::unique_ptr<DownloadApplier> applier_;  // its writes end before tx_
    std::string currentEntity_;
    bool headerSeen_ = false;
    bool ended_ = false;
    std::vector<std::string> imported_;
    std::int64_t rows_ = 0;
    int pieces_ = 0;  // committed before the end, to be undone if the download does not end
};

}  // namespace mobile::sync
