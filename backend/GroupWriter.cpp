#include "backend/GroupWriter.h"

#include "backend/StoreMemory.h"
#include "backend/ThreadName.h"
#include "backend/ThreadPriority.h"
#include "mobile/log/Logger.h"

#include <ctime>
#include <stdexcept>
#include <vector>

namespace backend {

namespace {

// A failure may take the whole transaction with it (SQLite rolls back on a full disk or an I/O error): the units
// kept before it are gone too.
bool transactionGone(Database& db) { return sqlite3_get_autocommit(db.handle()) != 0; }

}  // namespace

GroupWriter::GroupWriter(Database& db, std::mutex& guard, std::function<void()> committed, std::size_t unitsPerCommit,
                         std::size_t weightPerCommit, const char* threadName)
    : db_(db),
      guard_(guard),
      committed_(std::move(committed)),
      unitsPerCommit_(unitsPerCommit ? unitsPerCommit : 1),
      weightPerCommit_(weightPerCommit),
      thread_([this, threadName] {
          nameThisThread(threadName);
          // Every write of the store waits for this one thread (with a thousand devices at once it otherwise spends
          // about a fifth of its time at work off the processors).
          raiseThisThreadsPriority();
          keepStoreMemoryOnThisThread();
          loop();
      }) {}

GroupWriter::~GroupWriter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    thread_.join();
}

void GroupWriter::run(Unit unit) {
    if (std::this_thread::get_id() == thread_.get_id()) throw std::logic_error("a unit of writing queued another one");
    auto answer = std::make_shared<std::promise<void>>();
    std::future<void> answered = answer->get_future();
    post(std::move(unit), [answer](std::exception_ptr failure) {
        if (failure)
            answer->set_exception(failure);
        else
            answer->set_value();
    });
    answered.get();
}

void GroupWriter::post(Unit unit, Answer answer, std::size_t weight) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({std::move(unit), std::move(answer), weight});
    }
    work_.notify_one();
}

std::int64_t GroupWriter::commits() const {
    std::lock_guard lock(mutex_);
    return commits_;
}

std::size_t GroupWriter::queued() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

bool GroupWriter::take(Pending& out, std::size_t weightSoFar) {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return false;
    // The first unit always goes, however heavy; the next ones only while the transaction has room left.
    if (weightPerCommit_ && weightSoFar > 0 && weightSoFar + queue_.front().weight > weightPerCommit_) return false;
    out = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

void GroupWriter::loop() {
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            work_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) return;
        }
        writeGroup();
    }
}

namespace {

std::int64_t threadProcessorNanos() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Adds the thread's processor time from here to the end of the scope.
struct ProcessorTime {
    std::atomic<std::int64_t>& total;
    const std::int64_t start = threadProcessorNanos();
    ~ProcessorTime() { total += threadProcessorNanos() - start; }
};

}  // namespace

void GroupWriter::writeGroup() {
    ProcessorTime spent{processorNanos_};
    std::unique_lock hold(guard_);
    std::vector<Pending> kept;  // answered once the transaction commits
    auto failAll = [&](std::exception_ptr failure) {
        for (auto& p : kept) p.answer(failure);
        kept.clear();
    };
    std::size_t taken = 0, weight = 0;
    bool open = false;
    Pending p;
    while (taken < unitsPerCommit_ && take(p, weight)) {
        ++taken;
        weight += p.weight;
        try {
            if (!open) {
                db_.prepare("BEGIN IMMEDIATE").run();
                open = true;
            }
            Savepoint unit(db_);
            if (p.unit(db_))
                unit.release();
            else
                unit.rollback();
        } catch (...) {
            // The savepoint has rolled the unit back as it went.
            p.answer(std::current_exception());
            if (open && transactionGone(db_)) {
                open = false;
                failAll(std::current_exception());
            }
            continue;
        }
        kept.push_back(std::move(p));
    }
    if (!open) return;
    try {
        db_.prepare("COMMIT").run();
    } catch (...) {
        MLOG_ERROR("a commit of %d units of writing failed", static_cast<int>(kept.size()));
        if (!transactionGone(db_)) {
            try {
                db_.prepare("ROLLBACK").run();
            } catch (...) {
            }
        }
        failAll(std::current_exception());
        return;
    }
    {
        std::lock_guard lock(mutex_);
        ++commits_;
    }
    if (committed_) committed_();
    hold.unlock();
    for (auto& k : kept) k.answer(nullptr);
}

}  // namespace backend
