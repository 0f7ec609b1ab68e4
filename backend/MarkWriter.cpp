#include "backend/MarkWriter.h"

#include "backend/ThreadName.h"
#include "backend/WriteScope.h"
#include "mobile/log/Logger.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace backend {

namespace {

// Steps written under one hold of the writer at most; their marks are bounded by the sync's marksPerHold.
constexpr std::size_t kStepsPerCommit = 8;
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
    auto live = db.prepare("SELECT 1 FROM sync_tokens WHERE token = ?");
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
        auto insert = db.prepare(insertSql(direct, rows));
        for (; to - i >= rows; i += rows) {
            insert.reset();
            for (std::size_t r = 0; r < rows; ++r) bindMark(insert, r, marks[i + r]);
            insert.run();
        }
    }
    if (seal && to == marks.size()) {
        auto sealed = db.prepare("UPDATE sync_tokens SET read_at = ?, tables = ? WHERE token = ?");
        sealed.bind(1, seal->readAt).bind(2, seal->tables).bind(3, token).run();
    }
    return true;
}

MarkWriter::MarkWriter(Synchronization& sync)
    : sync_(sync), marksPerHold_(std::max<std::size_t>(sync.config().marksPerHold, 1)), thread_([this] {
          nameThisThread("marks");
          run();
      }) {}

MarkWriter::~MarkWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    thread_.join();
}

void MarkWriter::rethrow(const Progress& progress) {
    if (progress.failure) std::rethrow_exception(progress.failure);
    if (progress.replaced) throw ApiError(409, "a later synchronization of this device replaced this download");
}

void MarkWriter::submit(const std::shared_ptr<Progress>& progress, MarkStep step) {
    {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return progress->pending < kStepsAhead || progress->failure || progress->replaced; });
        rethrow(*progress);
        ++progress->pending;
        queue_.push_back({progress, std::move(step)});
    }
    work_.notify_one();
}

void MarkWriter::wait(const std::shared_ptr<Progress>& progress) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return progress->pending == 0; });
    rethrow(*progress);
}

std::vector<MarkWriter::Slice> MarkWriter::nextHold() {
    std::vector<Slice> slices;
    std::size_t budget = marksPerHold_;
    for (auto& item : taken_) {
        if (slices.size() == kStepsPerCommit || (budget == 0 && !slices.empty())) break;
        // Sorted once, as its first slice goes in: the rest of it follows in key order.
        if (item.written == 0) item.step.sort();
        const std::size_t left = item.step.marks.size() - item.written;
        const std::size_t n = std::min(left, budget);
        slices.push_back({&item, item.written + n});
        budget -= n;
        // A step's later marks (and its seal) go in after its earlier ones, and each step after the one before.
        if (n < left) break;
    }
    return slices;
}

void MarkWriter::run() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [&] { return stopping_ || !queue_.empty() || !taken_.empty(); });
            if (queue_.empty() && taken_.empty()) return;
            while (!queue_.empty()) {
                taken_.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
        }
        std::vector<Slice> slices = nextHold();
        std::exception_ptr failure;
        try {
            sync_.write([&](Synchronization::WriteScope& scope) {
                for (auto& s : slices) s.live = s.item->step.write(scope.db(), s.item->written, s.to);
                scope.commit();
            });
        } catch (const std::exception& e) {
            MLOG_ERROR("the marks of %@ downloads could not be written: %@", slices.size(), e.what());
            failure = std::current_exception();
        }
        {
            std::lock_guard lock(mutex_);
            std::size_t done = 0;
            for (auto& s : slices) {
                Item& item = *s.item;
                item.written = s.to;
                Progress& p = *item.progress;
                if (failure)
                    p.failure = failure;
                else if (!s.live)
                    p.replaced = true;
                // A step that failed or lost its token is dropped with what is left of it.
                if (failure || !s.live || item.written == item.step.marks.size()) {
                    --p.pending;
                    ++done;
                }
            }
            // Only a prefix of taken_ can be done: the slices cover it in order, and only the last may stop short.
            for (; done > 0; --done) taken_.pop_front();
        }
        done_.notify_all();
    }
}

}  // namespace backend
