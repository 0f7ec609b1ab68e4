#include "backend/SyncStages.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace backend {

namespace {

std::atomic<bool> timing{false};
std::mutex keptMutex;
std::vector<SyncStages::Record> kept;
thread_local SyncStages* serving = nullptr;
thread_local const SyncStages::Arrival* arriving = nullptr;

// The calling thread's time so far as the scheduler counts it: on a processor, and waiting in a run queue. Read
// twice a synchronization, with one system call each way and no buffer to allocate: a stream opened on the file
// cost the timed load a few per cent of its request threads' time.
SyncStages::Held thisThreadsTimes() {
    const int fd = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    char text[96];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0) return {};
    text[n] = '\0';
    char* end = nullptr;
    const long long onProcessor = std::strtoll(text, &end, 10);
    if (end == text) return {};
    const char* second = end;
    const long long runnable = std::strtoll(second, &end, 10);
    if (end == second) return {};
    return {std::chrono::nanoseconds(onProcessor), std::chrono::nanoseconds(runnable)};
}

}  // namespace

void SyncStages::placeTaken() { takenAt_ = thisThreadsTimes(); }

void SyncStages::placeGivenBack() {
    const Held now = thisThreadsTimes();
    held_.onProcessor += now.onProcessor - takenAt_.onProcessor;
    held_.runnable += now.runnable - takenAt_.runnable;
}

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
    record->stamp(SyncStage::Place, arriving->placed);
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
    kept.push_back({record.spent(), record.held()});
}

std::vector<SyncStages::Record> SyncStages::takeKept() {
    std::lock_guard lock(keptMutex);
    return std::exchange(kept, {});
}

}  // namespace backend
