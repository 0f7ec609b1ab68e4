// A burst of short background tasks, as a screen's reads come when it opens: the time per task and the most tasks
// running at once, on the pool and with a new thread per task (the raw side).
#include "foundation/Dispatch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {
namespace FILE_LOCAL {

// Counts what runs at once, and when the last task of a burst has ended.
struct Burst {
    std::atomic<int> running{0};
    std::atomic<int> most{0};
    std::mutex mutex;
    std::condition_variable done;
    int left = 0;

    void task() {
        const int now = ++running;
        int seen = most.load();
        while (now > seen && !most.compare_exchange_weak(seen, now)) {
        }
        // A short read's worth of work.
        volatile unsigned sum = 0;
        for (unsigned i = 0; i < 20000; ++i) sum = sum + i;
        --running;
        std::lock_guard lock(mutex);
        if (--left == 0) done.notify_all();
    }
    void wait() {
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return left == 0; });
    }
};

template <class Give>
void burst(benchmark::State& state, Give give) {
    const int tasks = static_cast<int>(state.range(0));
    Burst b;
    for (auto _ : state) {
        b.left = tasks;
        for (int i = 0; i < tasks; ++i) give(b);
        b.wait();
    }
    state.counters["most_at_once"] = b.most.load();
    state.counters["task_time"] = benchmark::Counter(static_cast<double>(state.iterations()) * tasks,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void onThePool(benchmark::State& state) {
    burst(state, [](Burst& b) { foundation::performInBackground([&b] { b.task(); }, foundation::BackgroundWork::Bounded); });
    foundation::waitForBackgroundThreads(std::chrono::seconds(10));
    state.counters["threads_left"] = foundation::backgroundThreads();
}

void threadPerTask(benchmark::State& state) {
    burst(state, [](Burst& b) { std::thread([&b] { b.task(); }).detach(); });
}

BENCHMARK(onThePool)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(threadPerTask)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace FILE_LOCAL
}  // namespace

BENCHMARK_MAIN();
