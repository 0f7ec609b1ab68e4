#include "backend/DownloadStream.h"

#include "backend/DownloadQuery.h"
#include "backend/HeaderText.h"
#include "backend/SyncStages.h"
#include "backend/Synchronization.h"
#include "backend/TableStore.h"
#include "mobile/log/Logger.h"
#include "mobile/sync/wire/SyncStream.h"

#include <stdexcept>

namespace backend {

namespace wire = mobile::wire;

DownloadStream::DownloadStream(Synchronization& sync, wire::SyncHeader header, std::vector<std::string> replayTexts,
                               DownloadPlan plan)
    : sync_(sync),
      header_(std::move(header)),
      replayTexts_(std::move(replayTexts)),
      plan_(std::move(plan)),
      chunkRows_(sync.config().rowsPerChunk ? sync.config().rowsPerChunk : 500),
      marks_(sync.deviceStore(plan_.deviceId).markWriter(), header_.token, sync.config().marksPerStep,
             plan_.reset ? plan_.deviceNumber : 0) {}

DownloadStream::~DownloadStream() {
    rows_.reset();
    held_.reset();
}

std::optional<std::int64_t> DownloadStream::heldSince(Database& deviceReader, const RegisteredTable& t, const std::string& rule) {
    auto held = deviceReader.prepare("SELECT ver FROM device_tables WHERE device_id = ? AND tid = ? AND rule = ?");
    held.bind(1, plan_.deviceId).bind(2, t.tid).bind(3, rule);
    if (!held.step()) return std::nullopt;
    return held.integer(0);
}

bool DownloadStream::changedSince(const RegisteredTable& t, std::int64_t since) {
    // Every change of a row or a membership signals the table's group (and the groups of the rows that follow
    // it) to each user whose data it touched, in the transaction that makes it.
    auto newer =
        reader_->prepare("SELECT 1 FROM signals WHERE package = ? AND grp = ? AND user_id IN (?, '*') AND ver > ? LIMIT 1");
    newer.bind(1, t.layout.package).bind(2, t.layout.group).bind(3, plan_.viewer.user).bind(4, since);
    return newer.step();
}

bool DownloadStream::movedSince(const RegisteredTable& t, std::int64_t since) {
    // Before the store recorded what moved, anything may have.
    if (since < shiftsFrom_) return true;
    auto moved = reader_->prepare("SELECT 1 FROM shifts WHERE tid = ? AND user_id IN (?, '*') AND ver > ? LIMIT 1");
    moved.bind(1, t.tid).bind(2, plan_.viewer.user).bind(3, since);
    return moved.step();
}

bool DownloadStream::openQuery(const RegisteredTable& t) {
    const std::string rule = DownloadQuery::ruleDigest(t, plan_.viewer);
    tableRules_.push_back({{"tid", t.tid}, {"rule", rule}});
    std::optional<std::int64_t> newerThan;  // only the rows of a later version go out
    if (!plan_.reset) {
        // What the device holds changes only by its own downloads, which this one's marks go beside; it is read
        // once a table, and the connection goes back to the device store's pool at once.
        auto deviceReader = sync_.deviceStore(plan_.deviceId).openReader();
        const std::optional<std::int64_t> since = heldSince(*deviceReader, t, rule);
        if (since && sync_.config().answerUnchangedAtOnce && !changedSince(t, *since)) return false;
        // Where no row came into or left the device's data but by a new version of its own, the device lacks
        // exactly the rows newer than its last download of the table; else the rows it holds are put beside every
        // row of its data, and only those it lacks or holds in another version go out, then those gone from its
        // data. A reset takes them all.
        if (since && sync_.config().readOnlyChanges && !movedSince(t, *since))
            newerThan = since;
        else
            held_.emplace(*deviceReader, plan_.deviceNumber, t.tid);
    }
    sync_.noteTableRead(!newerThan);
    rows_.emplace(DownloadQuery::rows(*reader_, t, plan_.viewer, newerThan));
    rowText_.emplace(t);
    return true;
}

bool DownloadStream::nextRows(std::string& line) {
    while (tableIndex_ < plan_.tables.size()) {
        const RegisteredTable& t = *plan_.tables[tableIndex_];
        if (!rows_ && !readingDeletes_ && !openQuery(t)) {
            ++tableIndex_;
            continue;
        }
        // The rows go straight from the store into the line.
        const bool deletes = readingDeletes_;
        line.assign(deletes ? "{\"deletes\":[" : t.download.frameHead);
        std::size_t n = 0;
        bool more = true;
        if (!deletes) {
            while (n < chunkRows_ && (more = rows_->step())) {
                const std::string_view key = rows_->textView(0);
                const std::int64_t version = rows_->integer(1);
                if (held_ && held_->holds(key, version)) continue;
                if (n++) line += ',';
                marks_.add(t.tid, key, version, false);
                rowText_->append(line, *rows_, 2);
            }
        } else {
            HeldRows::Row gone;
            while (n < chunkRows_ && (more = held_->nextGone(gone))) {
                if (n++) line += ',';
                marks_.add(t.tid, gone.key, gone.version, true);
                line += TableStore::keyObject(t, std::string(gone.key)).dump();
            }
        }
        if (!more) {
            // This pass is done: the deletes of the same table next (a reset has none), then the next table.
            rows_.reset();
            if (readingDeletes_ || !held_) {
                held_.reset();
                ++tableIndex_;
                readingDeletes_ = false;
            } else {
                readingDeletes_ = true;
            }
        }
        if (n == 0) continue;
        (deletes ? deletes_ : upserts_) += static_cast<std::int64_t>(n);
        if (deletes) line += t.download.frameMiddle;
        line += "]}\n";
        return true;
    }
    return false;
}

bool DownloadStream::next(std::string& line) {
    if (finished_) return false;
    try {
        if (!headerSent_) {
            headerSent_ = true;
            line.clear();
            appendHeaderLine(line, header_, replayTexts_);
            replayTexts_ = {};
            return true;
        }
        if (!reader_) {
            reader_ = sync_.openReader();
            // One snapshot for the whole answer.
            reader_->prepare("BEGIN").run();
            auto version = reader_->prepare("SELECT value FROM counters WHERE name = 'rowver'");
            if (!version.step()) throw std::runtime_error("the store has no row version");
            readAt_ = version.integer(0);
            auto shiftsFrom = reader_->prepare("SELECT value FROM counters WHERE name = 'shifts_from'");
            if (!shiftsFrom.step()) throw std::runtime_error("the store has no first version of what moved");
            shiftsFrom_ = shiftsFrom.integer(0);
        }
        if (nextRows(line)) return true;
        rows_.reset();
        held_.reset();
        reader_->prepare("COMMIT").run();
        SyncStages* stages = SyncStages::current();
        if (stages) stages->stamp(SyncStage::Answer);
        // The end frame goes out only once every mark is written: the device acknowledges what it holds.
        marks_.finish({readAt_, tableRules_.dump()});
        if (stages) stages->stamp(SyncStage::Marks);
        wire::SyncEnd end;
        end.token = header_.token;
        end.upserts = upserts_;
        end.deletes = deletes_;
        line = wire::frameLine(end.toJson());
        finished_ = true;
        return true;
    } catch (const ApiError& e) {
        MLOG_INFO("download of %@ stopped: %@", header_.package, e.what());
        finished_ = true;
        line = wire::frameLine({{"type", "error"}, {"code", e.code()}, {"message", e.what()}});
        return true;
    } catch (const std::exception& e) {
        MLOG_ERROR("download of %@ failed: %@", header_.package, e.what());
        finished_ = true;
        line = wire::frameLine({{"type", "error"}, {"code", 500}, {"message", "the download failed on the server"}});
        return true;
    }
}

}  // namespace backend
