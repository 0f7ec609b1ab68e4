#include "backend/MarkWriter.h"

#include "backend/ApiError.h"
#include "backend/GroupWriter.h"
#include "mobile/log/Logger.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace backend {

namespace {

// Steps of one download queued and not yet written, past which it waits.
constexpr int kStepsAhead = 2;
// Marks per insert statement: a statement's start and end for each row would cost about as much as the row.
constexpr std::size_t kMarksPerInsert = 50;

std::string insertSql(bool direct, std::size_t rows) {
    const char* values = direct ? "(?, ?, ?, ?)" : "(?, ?, ?, ?, ?)";
    std::string sql = direct ? "INSERT INTO device_rows (device, tid, rowkey, ver) VALUES "
                             : "INSERT INTO staged (token, tid, rowkey, ver, deleted) VALUES ";
    for (std::size_t i = 0; i < rows; ++i) (sql += i ? ", " : "") += values;
    if (direct) sql += " ON CONFLICT(device, tid, rowkey) DO UPDATE SET ver = excluded.ver";
    return sql;
}

}  // namespace

void MarkStep::add(std::int64_t tid, std::string_view key, std::int64_t version, bool deleted) {
    if (keys.size() + key.size() > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("a step of marks outgrew its key offsets");
    marks.push_back({tid, static_cast<std::uint32_t>(keys.size()), static_cast<std::uint32_t>(key.size()), version, deleted});
    keys += key;
}

void MarkStep::sort() {
    std::sort(marks.begin(), marks.end(),
              [&](const Mark& a, const Mark& b) { return a.tid != b.tid ? a.tid < b.tid : key(a) < key(b); });
}

bool MarkStep::write(Database& db, std::size_t from, std::size_t to) const {
    auto live = db.prepare("SELECT 1 FROM downloads WHERE token = ?");
    live.bind(1, token);
    if (!live.step()) return false;
    live.reset();  // done reading: a statement still reading keeps the commit from checkpointing
    const bool direct = directDevice != 0;
    const int columns = direct ? 4 : 5;
    auto bindMark = [&](Statement& insert, std::size_t row, const Mark& m) {
        const int at = static_cast<int>(row) * columns;
        if (direct) {
            insert.bind(at + 1, directDevice).bind(at + 2, m.tid).bind(at + 3, key(m)).bind(at + 4, m.version);
        } else {
            insert.bind(at + 1, token)
                .bind(at + 2, m.tid)
                .bind(at + 3, key(m))
                .bind(at + 4, m.version)
                .bind(at + 5, m.deleted ? 1 : 0);
        }
    };
    // Statements of as many marks as there are, up to a batch, then one for what is left.
    for (std::size_t i = from; i < to;) {
        const std::size_t rows = std::min(kMarksPerInsert, to - i);
        auto insert = db.prepareText(insertSql(direct, rows));
        for (; to - i >= rows; i += rows) {
            insert.reset();
            for (std::size_t r = 0; r < rows; ++r) bindMark(insert, r, marks[i + r]);
            insert.run();
        }
    }
    if (seal && to == marks.size()) {
        auto sealed = db.prepare("UPDATE downloads SET read_at = ?, tables = ? WHERE token = ?");
        sealed.bind(1, seal->readAt).bind(2, seal->tables).bind(3, token).run();
    }
    return true;
}

MarkWriter::MarkWriter(GroupWriter& writer, std::size_t marksPerHold)
    : writer_(writer), marksPerHold_(std::max<std::size_t>(marksPerHold, 1)) {}

MarkWriter::~MarkWriter() {
    // The writer answers every slice it holds; the answers reach this object.
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return posted_ == 0; });
}

void MarkWriter::rethrow(const Progress& progress) {
    if (progress.failure) std::rethrow_exception(progress.failure);
    if (progress.replaced) throw ApiError(409, "a later synchronization of this device replaced this download");
}

void MarkWriter::submit(const std::shared_ptr<Progress>& progress, MarkStep step) {
    // Sorted here, on the download's thread: the writer only writes.
    step.sort();
    std::unique_lock lock(mutex_);
    progress->wake.wait(lock, [&] {
        return progress->steps.size() < static_cast<std::size_t>(kStepsAhead) || progress->failure || progress->replaced;
    });
    rethrow(*progress);
    progress->steps.push_back(std::move(step));
    if (!progress->posting) postNext(progress);
}

void MarkWriter::wait(const std::shared_ptr<Progress>& progress) {
    std::unique_lock lock(mutex_);
    progress->wake.wait(lock, [&] { return progress->steps.empty(); });
    rethrow(*progress);
}

void MarkWriter::postNext(const std::shared_ptr<Progress>& progress) {
    const MarkStep& step = progress->steps.front();
    const std::size_t from = progress->written;
    const std::size_t to = from + std::min(step.marks.size() - from, marksPerHold_);
    progress->posting = true;
    // The slices of every download posted while the writer has not started on the last batch join it, as long as
    // it has room: one unit writes them all.
    if (open_ && open_->marks + (to - from) <= marksPerHold_) {
        open_->slices.push_back({progress, &step, from, to});
        open_->marks += to - from;
        return;
    }
    auto batch = std::make_shared<Batch>();
    batch->slices.push_back({progress, &step, from, to});
    batch->marks = to - from;
    open_ = batch;
    ++posted_;
    // Weighed as full: it may fill up before the writer comes to it.
    writer_.post(
        [this, batch](Database& db) {
            writeBatch(*batch, db);
            return true;
        },
        [this, batch](std::exception_ptr failure) { batchDone(*batch, failure); }, marksPerHold_);
}

void MarkWriter::writeBatch(Batch& batch, Database& db) {
    {
        std::lock_guard lock(mutex_);
        if (open_.get() == &batch) open_.reset();
    }
    // Closed: its slices are its own from here. Each is read through the pointer taken under the lock: the
    // download may queue its next step meanwhile.
    for (auto& slice : batch.slices) slice.live = slice.step->write(db, slice.from, slice.to);
}

void MarkWriter::batchDone(Batch& batch, std::exception_ptr failure) {
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            MLOG_ERROR("the marks of %@ downloads could not be written: %@", batch.slices.size(), e.what());
        }
    }
    {
        std::lock_guard lock(mutex_);
        // A batch the writer never started (its transaction failed before) is closed too.
        if (open_.get() == &batch) open_.reset();
        for (const auto& slice : batch.slices) {
            Progress& p = *slice.progress;
            p.posting = false;
            if (failure)
                p.failure = failure;
            else if (!slice.live)
                p.replaced = true;
            if (failure || !slice.live) {
                // What is left of the download is dropped.
                p.steps.clear();
                p.written = 0;
                continue;
            }
            p.written = slice.to;
            if (p.written == p.steps.front().marks.size()) {
                p.steps.pop_front();
                p.written = 0;
            }
            if (!p.steps.empty()) postNext(slice.progress);
        }
        --posted_;
        // Under the lock: the destructor may go as soon as it hears of it.
        if (posted_ == 0) idle_.notify_all();
    }
    for (const auto& slice : batch.slices) slice.progress->wake.notify_all();
}

}  // namespace backend
