#include "foundation/Dispatch.h"

#include "mobile/log/Logger.h"

#include <QCoreApplication>
#include <QThread>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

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

struct BackgroundCount {
    std::mutex mutex;
    std::condition_variable done;
    int running = 0;
};

BackgroundCount& backgroundCount() {
    // Never destroyed: detached threads may still finish while the process exits.
    static auto* count = new BackgroundCount;
    return *count;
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

void performInBackground(std::function<void()> fn) {
    auto& count = FILE_LOCAL::backgroundCount();
    {
        std::lock_guard lock(count.mutex);
        ++count.running;
    }
    std::thread([fn = std::move(fn), &count] {
        FILE_LOCAL::runLogged(fn, "performInBackground");
        {
            std::lock_guard lock(count.mutex);
            --count.running;
        }
        count.done.notify_all();
    }).detach();
}

bool waitForBackgroundThreads(std::chrono::milliseconds timeout) {
    auto& count = FILE_LOCAL::backgroundCount();
    std::unique_lock lock(count.mutex);
    return count.done.wait_for(lock, timeout, [&] { return count.running == 0; });
}

}  // namespace foundation
