#include "backend/MarkWriter.h"

#include "backend/WriteScope.h"
#include "mobile/log/Logger.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace backend {

namespace {

// Steps and marks written under one hold of the writer at most (past the first step): the hold stays short for
// the requests waiting for it.
constexpr std::size_t kStepsPerCommit = 8;
constexpr std::size_t kMarksPerCommit = 20000;
// Steps of one download queued and not yet written, past which it waits.
constexpr int kStepsAhead = 2;

}  // namespace

std::string_view MarkStep::key(std::size_t i) const {
    const std::size_t start = i ? marks[i - 1].keyEnd : 0;
    return std::string_view(keys).substr(start, marks[i].keyEnd - start);
}

bool MarkStep::write(Database& db) const {
    auto live = db.prepare("SELECT 1 FROM sync_tokens WHERE token = ?");
    live.bind(1, token);
    if (!live.step()) return false;
    live.reset();  // done reading: a statement still reading keeps the commit from checkpointing
    const bool direct = !directDevice.empty();
    auto insert = db.prepare(direct ? "INSERT INTO device_rows (device_id, tid, rowkey, ver) VALUES (?, ?, ?, ?) "
                                      "ON CONFLICT(device_id, tid, rowkey) DO UPDATE SET ver = excluded.ver"
                                    : "INSERT INTO staged (token, tid, rowkey, ver, deleted) VALUES (?, ?, ?, ?, ?)");
    // In the table's key order: each row then goes next to the one before it instead of to a page of its own,
    // which keeps the writer's hold short.
    std::vector<std::size_t> order(marks.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return marks[a].tid != marks[b].tid ? marks[a].tid < marks[b].tid : key(a) < key(b);
    });
    for (std::size_t i : order) {
        const Mark& m = marks[i];
        insert.reset();
        if (direct) {
            insert.bind(1, directDevice).bind(2, m.tid).bind(3, key(i)).bind(4, m.version).run();
        } else {
            insert.bind(1, token).bind(2, m.tid).bind(3, key(i)).bind(4, m.version).bind(5, m.deleted ? 1 : 0).run();
        }
    }
    if (seal) {
        auto sealed = db.prepare("UPDATE sync_tokens SET read_at = ?, tables = ? WHERE token = ?");
        sealed.bind(1, seal->readAt).bind(2, seal->tables).bind(3, token).run();
    }
    return true;
}

MarkWriter::MarkWriter(Backend& backend) : backend_(backend), thread_([this] { run(); }) {}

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

void MarkWriter::run() {
    std::vector<Item> items;
    std::vector<char> written;
    for (;;) {
        items.clear();
        {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
            std::size_t marks = 0;
            while (!queue_.empty() && items.size() < kStepsPerCommit &&
                   (items.empty() || marks + queue_.front().step.marks.size() <= kMarksPerCommit)) {
                marks += queue_.front().step.marks.size();
                items.push_back(std::move(queue_.front()));
                queue_.pop_front();
            }
        }
        written.assign(items.size(), 0);
        std::exception_ptr failure;
        try {
            Backend::WriteScope scope(backend_);
            for (std::size_t i = 0; i < items.size(); ++i) written[i] = items[i].step.write(scope.db());
            scope.commit();
        } catch (const std::exception& e) {
            MLOG_ERROR("the marks of %@ downloads could not be written: %@", items.size(), e.what());
            failure = std::current_exception();
        }
        {
            std::lock_guard lock(mutex_);
            for (std::size_t i = 0; i < items.size(); ++i) {
                Progress& p = *items[i].progress;
                --p.pending;
                if (failure)
                    p.failure = failure;
                else if (!written[i])
                    p.replaced = true;
            }
        }
        done_.notify_all();
    }
}

}  // namespace backend
