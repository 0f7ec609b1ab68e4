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

// A thread waiting for its next task; the task is handed to it, most recently idle first (its caches are warm).
struct IdleThread {
    std::condition_variable wake;
    std::function<void()> task;
    bool handed = false;  // the task may be empty: it is run and logged as any other
};

struct Pool {
    std::mutex mutex;
    std::condition_variable allEnded;
    std::deque<std::function<void()>> queued;  // Bounded work waiting for the bound
    std::vector<IdleThread*> idle;
    int running = 0;  // tasks running now
    int given = 0;    // tasks given and not ended, queued ones included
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

void work(int number, std::function<void()> task) {
    nameThisThread(number);
    Pool& p = pool();
    for (;;) {
        runLogged(task, "performInBackground");
        task = nullptr;  // its captures go before the task counts as ended
        mobile::Database::releaseThreadReaders();
        std::unique_lock lock(p.mutex);
        --p.running;
        if (--p.given == 0) p.allEnded.notify_all();
        if (!p.queued.empty() && p.running < kBackgroundThreadBound) {
            task = std::move(p.queued.front());
            p.queued.pop_front();
            ++p.running;
            continue;
        }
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

// Under the pool's lock.
void runNow(Pool& p, std::function<void()> task) {
    ++p.running;
    if (!p.idle.empty()) {
        IdleThread* next = p.idle.back();
        p.idle.pop_back();
        next->task = std::move(task);
        next->handed = true;
        next->wake.notify_one();
        return;
    }
    try {
        std::thread(work, p.started + 1, std::move(task)).detach();
    } catch (...) {
        --p.running;
        throw;
    }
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
    if (kind == BackgroundWork::Bounded && p.running >= kBackgroundThreadBound) {
        p.queued.push_back(std::move(fn));
    } else {
        FILE_LOCAL::runNow(p, std::move(fn));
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
