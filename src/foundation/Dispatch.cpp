#include "foundation/Dispatch.h"

#include "mobile/db/Database.h"
#include "mobile/log/Logger.h"

#include <QCoreApplication>
#include <QThread>

#include <pthread.h>

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace foundation {

namespace {
namespace FILE_LOCAL {

void runLogged(const std::function<void()>& fn, const char* where) {
    try {
        fn();
    } catch (const std::exception& e) {
        MLOG_ERROR("Excepcion en %s: %@", where, e.what());
    } catch (...) {
        MLOG_ERROR("Excepcion desconocida en %s", where);
    }
}

struct Task {
    std::function<void()> fn;
    BackgroundWork kind = BackgroundWork::Awaited;
};

// A thread waiting for its next task; the task is handed to it, most recently idle first (its caches are warm).
struct IdleThread {
    std::condition_variable wake;
    Task task;
    bool handed = false;  // the task may be empty: it is run and logged as any other
    bool ended = false;   // the background work is ending: the thread leaves, and the one who ended it joins it
};

struct Pool {
    std::mutex mutex;
    std::condition_variable allEnded;
    std::deque<std::function<void()>> queued;  // Bounded work waiting for a place
    std::vector<IdleThread*> idle;
    // The places Bounded work holds now. Awaited work takes none, so however much of it runs (busy lanes, a long
    // synchronization), a read waits only for other reads. Work is queued only while every place is held.
    int bounded = 0;
    int given = 0;  // tasks given and not ended, queued ones included
    int threads = 0;
    int started = 0;  // threads started so far, for their names
    // Every thread is joined: one alive when the process ends would still run while the statics it uses go.
    std::map<int, std::thread> alive;  // by number
    std::thread left;                  // the last that ended by itself, joined by the next or by the end of the work
};

Pool& pool() {
    // Never destroyed: idle threads wait on it while the process exits.
    static auto* p = new Pool;
    return *p;
}

void nameThisThread(int number) {
    char name[16];  // the system keeps 15 characters
    std::snprintf(name, sizeof name, "worker-%d", number);
    pthread_setname_np(pthread_self(), name);
}

// Under the pool's lock, which it lets go: this thread ends and joins the one that ended before it.
void leave(Pool& p, int number, std::unique_lock<std::mutex>& lock) {
    --p.threads;
    auto me = p.alive.find(number);
    std::thread before = std::exchange(p.left, std::move(me->second));
    p.alive.erase(me);
    lock.unlock();
    if (before.joinable()) before.join();  // it has let go of the lock and is returning
}

void work(int number, Task task) {
    nameThisThread(number);
    Pool& p = pool();
    for (;;) {
        runLogged(task.fn, "performInBackground");
        task.fn = nullptr;  // its captures go before the task counts as ended
        mobile::Database::releaseThreadReaders();
        std::unique_lock lock(p.mutex);
        if (--p.given == 0) p.allEnded.notify_all();
        // The place a read leaves goes to the read that waited longest, on this thread.
        if (task.kind == BackgroundWork::Bounded && !p.queued.empty()) {
            task.fn = std::move(p.queued.front());
            p.queued.pop_front();
            continue;
        }
        if (task.kind == BackgroundWork::Bounded) --p.bounded;
        if (static_cast<int>(p.idle.size()) >= kIdleBackgroundThreads) {
            leave(p, number, lock);
            return;
        }
        IdleThread me;
        p.idle.push_back(&me);
        me.wake.wait(lock, [&] { return me.handed || me.ended; });
        if (me.ended) return;
        task = std::move(me.task);
    }
}

// Under the pool's lock; the caller has counted the task's place, if it takes one.
void runNow(Pool& p, Task task) {
    if (!p.idle.empty()) {
        IdleThread* next = p.idle.back();
        p.idle.pop_back();
        next->task = std::move(task);
        next->handed = true;
        next->wake.notify_one();
        return;
    }
    // Under the lock: the thread finds itself among the alive when it ends.
    const int number = p.started + 1;
    p.alive.emplace(number, std::thread(work, number, std::move(task)));
    ++p.started;
    ++p.threads;
}

}  // namespace FILE_LOCAL
}  // namespace

bool isMainThread() {
    auto* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void mainAsync(std::function<void()> fn) {
    auto* app = QCoreApplication::instance();
    if (!app) {
        FILE_LOCAL::runLogged(fn, "mainAsync");
        return;
    }
    QMetaObject::invokeMethod(
        app, [fn = std::move(fn)] { FILE_LOCAL::runLogged(fn, "mainAsync"); }, Qt::QueuedConnection);
}

void mainSync(const std::function<void()>& fn) {
    if (isMainThread()) {
        fn();
        return;
    }
    std::exception_ptr error;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [&] {
            try {
                fn();
            } catch (...) {
                error = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (error) std::rethrow_exception(error);
}

void performInBackground(std::function<void()> fn, BackgroundWork kind) {
    auto& p = FILE_LOCAL::pool();
    std::lock_guard lock(p.mutex);
    if (kind == BackgroundWork::Bounded) {
        if (p.bounded >= kBackgroundThreadBound) {
            p.queued.push_back(std::move(fn));
            ++p.given;
            return;
        }
        ++p.bounded;
    }
    try {
        FILE_LOCAL::runNow(p, {std::move(fn), kind});
    } catch (...) {
        if (kind == BackgroundWork::Bounded) --p.bounded;
        throw;
    }
    ++p.given;
}

bool waitForBackgroundThreads(std::chrono::milliseconds timeout) {
    auto& p = FILE_LOCAL::pool();
    std::unique_lock lock(p.mutex);
    return p.allEnded.wait_for(lock, timeout, [&] { return p.given == 0; });
}

void endBackgroundWork() {
    auto& p = FILE_LOCAL::pool();
    // What the tasks ask of the main thread runs meanwhile: a task waiting for it would otherwise never end.
    const bool onMain = QCoreApplication::instance() && isMainThread();
    std::vector<std::thread> ending;
    std::unique_lock lock(p.mutex);
    while (p.given > 0) {
        if (!onMain) {
            p.allEnded.wait(lock, [&] { return p.given == 0; });
            continue;
        }
        lock.unlock();
        QCoreApplication::processEvents();
        lock.lock();
        p.allEnded.wait_for(lock, std::chrono::milliseconds(5), [&] { return p.given == 0; });
    }
    // Nothing runs: every thread left is idle, or ended and not yet joined.
    for (FILE_LOCAL::IdleThread* idle : p.idle) {
        idle->ended = true;
        idle->wake.notify_one();
    }
    p.threads -= static_cast<int>(p.idle.size());
    p.idle.clear();
    for (auto& [number, thread] : p.alive) ending.push_back(std::move(thread));
    p.alive.clear();
    if (p.left.joinable()) ending.push_back(std::move(p.left));
    lock.unlock();
    for (auto& thread : ending) thread.join();
}

int backgroundThreads() {
    auto& p = FILE_LOCAL::pool();
    std::lock_guard lock(p.mutex);
    return p.threads;
}

}  // namespace foundation
