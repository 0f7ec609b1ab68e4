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
#include <mutex>
#include <thread>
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
            --p.threads;
            return;
        }
        IdleThread me;
        p.idle.push_back(&me);
        me.wake.wait(lock, [&] { return me.handed; });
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
    std::thread(work, p.started + 1, std::move(task)).detach();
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

int backgroundThreads() {
    auto& p = FILE_LOCAL::pool();
    std::lock_guard lock(p.mutex);
    return p.threads;
}

}  // namespace foundation
