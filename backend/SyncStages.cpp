#include "backend/SyncStages.h"

#include <atomic>
#include <mutex>

namespace backend {

namespace {

std::atomic<bool> timing{false};
std::mutex keptMutex;
std::vector<SyncStages::Spent> kept;
thread_local SyncStages* serving = nullptr;
thread_local const SyncStages::Arrival* arriving = nullptr;

}  // namespace

void SyncStages::stamp(SyncStage stage, Clock::time_point at) {
    spent_[static_cast<std::size_t>(stage)] += at - last_;
    last_ = at;
}

std::shared_ptr<SyncStages> SyncStages::begin() {
    if (!timing.load(std::memory_order_relaxed)) return nullptr;
    const auto now = Clock::now();
    if (!arriving) return std::make_shared<SyncStages>(now);
    auto record = std::make_shared<SyncStages>(arriving->firstBytes);
    record->stamp(SyncStage::Head, arriving->head);
    record->stamp(SyncStage::Body, arriving->whole);
    record->stamp(SyncStage::Handoff, arriving->taken);
    record->stamp(SyncStage::Route, now);
    return record;
}

SyncStages::Arriving::Arriving(Arrival arrival) : arrival_(arrival), previous_(arriving) { arriving = &arrival_; }

SyncStages::Arriving::~Arriving() { arriving = previous_; }

SyncStages* SyncStages::current() { return serving; }

SyncStages::Serving::Serving(SyncStages* record) : previous_(serving) { serving = record; }

SyncStages::Serving::~Serving() { serving = previous_; }

void SyncStages::timeFromNowOn(bool on) { timing.store(on); }

void SyncStages::keep(const SyncStages& record) {
    std::lock_guard lock(keptMutex);
    kept.push_back(record.spent());
}

std::vector<SyncStages::Spent> SyncStages::takeKept() {
    std::lock_guard lock(keptMutex);
    return std::exchange(kept, {});
}

}  // namespace backend
