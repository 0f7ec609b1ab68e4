/*
 * Reports or refuses statements started by event loop work on one chosen thread. check() acts only
 * when three things hold: the calling thread is the guarded one, it is inside a DispatchedWork,
 * and no Allowance lives on it. Both counts are per thread, so marks set on other threads have no
 * effect here.
 */
#include "mobile/db/StatementGuard.h"

#include "mobile/log/Logger.h"

#include <execinfo.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>

namespace mobile::statementguard {

namespace {
namespace FILE_LOCAL {

std::atomic<std::thread::id> guarded{};
std::atomic<Reaction> reaction{Reaction::Log};
thread_local int allowed = 0;
thread_local int dispatched = 0;

std::mutex handlerMutex;
std::function<void(const std::string&)> handler;

// The frames above the runtime's own, as the executable names them: enough to find the caller.
std::string callSite() {
    void* frames[24];
    const int n = backtrace(frames, 24);
    // backtrace_symbols returns one malloc'd block for all names, so a single free releases it.
    std::unique_ptr<char*, decltype(&std::free)> names(backtrace_symbols(frames, n), &std::free);
    std::string out;
    if (!names) return out;
    for (int i = 2; i < n; ++i) {
        out += "\n    ";
        out += names.get()[i];
    }
    return out;
}

}  // namespace FILE_LOCAL
}  // namespace

void guardThread(std::thread::id thread, Reaction r, std::function<void(const std::string&)> onFault) {
    {
        std::lock_guard lock(FILE_LOCAL::handlerMutex);
        FILE_LOCAL::handler = std::move(onFault);
    }
    // The thread is stored last, so a check that starts to match already has its handler and
    // reaction in place.
    FILE_LOCAL::reaction.store(r);
    FILE_LOCAL::guarded.store(thread);
}

std::thread::id guardedThread() { return FILE_LOCAL::guarded.load(); }

DispatchedWork::DispatchedWork() { ++FILE_LOCAL::dispatched; }
DispatchedWork::~DispatchedWork() { --FILE_LOCAL::dispatched; }

Allowance::Allowance(const char*) { ++FILE_LOCAL::allowed; }
Allowance::~Allowance() { --FILE_LOCAL::allowed; }

void check(std::string_view sql) {
    if (FILE_LOCAL::dispatched == 0 || FILE_LOCAL::allowed > 0 ||
        std::this_thread::get_id() != FILE_LOCAL::guarded.load(std::memory_order_relaxed))
        return;
    const std::string what = "a statement on the thread of the windows: " + std::string(sql.substr(0, 1000));
    if (FILE_LOCAL::reaction.load() == Reaction::Log) {
        MLOG_ERROR("%@%@", what, FILE_LOCAL::callSite());
        return;
    }
    std::function<void(const std::string&)> told;
    {
        std::lock_guard lock(FILE_LOCAL::handlerMutex);
        // Copied under the lock and called outside it: a handler that calls guardThread would
        // otherwise lock this non-recursive mutex twice.
        told = FILE_LOCAL::handler;
    }
    if (told) told(what + FILE_LOCAL::callSite());
    throw StatementOnGuardedThread(what);
}

}  // namespace mobile::statementguard
