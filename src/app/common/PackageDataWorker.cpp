#include "app/common/PackageDataWorker.h"

#include "app/common/PackageDataWorkerPauses.h"
#include "foundation/Dispatch.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/log/Logger.h"

#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"

#include <QPointer>

#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <map>
#include <memory>
#include <mutex>

namespace {
namespace FILE_LOCAL {

// The calling thread's databases, taken where the work is asked for and bound where it runs.
struct Databases {
    std::shared_ptr<mobile::Database> mirvo = mobile::DatabaseDirectory::current(SUP_MIRVOMIRVODB::metaData());
    std::shared_ptr<mobile::Database> cmkt = mobile::DatabaseDirectory::current(SUP_CMKTCMKTDB::metaData());
    std::shared_ptr<mobile::Database> joq = mobile::DatabaseDirectory::current(SUP_JOQ00JOQ00DB::metaData());
};

class Bound {
public:
    explicit Bound(const Databases& dbs) : mirvo_(dbs.mirvo), cmkt_(dbs.cmkt), joq_(dbs.joq) {}

private:
    mobile::DatabaseScope mirvo_;
    mobile::DatabaseScope cmkt_;
    mobile::DatabaseScope joq_;
};

// `work` with the databases bound; what it throws is logged, never passed on.
std::function<void()> boundAndLogged(PackageDataWorkerTestHook::Job job, const std::string& whose, std::function<void()> work) {
    return [job, whose, work = std::move(work), dbs = Databases()] {
        packagedataworker::pauseBeforeJob(job);
        Bound bound(dbs);
        try {
            work();
        } catch (const std::exception& e) {
            MLOG_ERROR("Error en el trabajo %@: %@", whose, e.what());
        } catch (...) {
            MLOG_ERROR("Error desconocido en el trabajo %@", whose);
        }
    };
}

}  // namespace FILE_LOCAL
}  // namespace

namespace {
namespace FILE_LOCAL {

void dispatch(QObject* owner, const std::string& whose, std::function<std::function<void()>()> work, std::function<void()> failed,
              std::function<void()> after) {
    QPointer<QObject> self(owner);
    foundation::performInBackground(
        [self, whose, work = std::move(work), failed = std::move(failed), after = std::move(after), dbs = Databases()] {
            std::function<void()> finish;
            bool ok = true;
            try {
                packagedataworker::pauseBeforeJob(PackageDataWorkerTestHook::Job::Read);
                Bound bound(dbs);
                finish = work();
            } catch (const std::exception& e) {
                ok = false;
                MLOG_ERROR("No se pudieron leer los datos %@: %@", whose, e.what());
            } catch (...) {
                ok = false;
                MLOG_ERROR("No se pudieron leer los datos %@: error desconocido", whose);
            }
            if (!ok) finish = failed;
            packagedataworker::pauseBeforeAnswer();
            foundation::mainAsync([self, whose, finish = std::move(finish), after] {
                if (!self) return;  // the screen went while its data were read: nothing to show them in
                if (finish) {
                    try {
                        finish();
                    } catch (const std::exception& e) {
                        MLOG_ERROR("No se pudieron mostrar los datos %@: %@", whose, e.what());
                    } catch (...) {
                        MLOG_ERROR("No se pudieron mostrar los datos %@: error desconocido", whose);
                    }
                }
                if (self && after) after();
            });
        },
        // Nothing waits for a screen's read: it may wait for a thread.
        foundation::BackgroundWork::Bounded);
}

// A lane runs on a thread of its own only while it has work: the thread ends when the lane is idle, so the
// threads alive are those of the lanes busy now, however many lane names the process has used.
struct Lane {
    std::deque<std::function<void()>> tasks;
    bool running = false;
};

struct Lanes {
    std::mutex mutex;
    std::condition_variable idle;
    std::map<std::string, Lane> byName;
    int threads = 0;
};

// What was given to a lane is run before the process ends, as a queue's worker would be joined.
struct LanesAtExit {
    Lanes* all = new Lanes;  // never destroyed: a lane's thread may still be returning while the process ends
    ~LanesAtExit() {
        std::unique_lock lock(all->mutex);
        all->idle.wait(lock, [&] { return all->threads == 0; });
    }
};

Lanes& lanes() {
    static LanesAtExit atExit;
    return *atExit.all;
}

thread_local const std::string* currentLane = nullptr;

// The thread goes on to other work once the lane is idle: there it is on no lane.
class OnLane {
public:
    explicit OnLane(const std::string& name) { currentLane = &name; }
    ~OnLane() { currentLane = nullptr; }
    OnLane(const OnLane&) = delete;
    OnLane& operator=(const OnLane&) = delete;
};

void drain(const std::string& name) {
    Lanes& all = lanes();
    const OnLane on(name);
    std::unique_lock lock(all.mutex);
    for (;;) {
        auto it = all.byName.find(name);
        if (it->second.tasks.empty()) {
            all.byName.erase(it);
            --all.threads;
            all.idle.notify_all();
            return;
        }
        auto task = std::move(it->second.tasks.front());
        it->second.tasks.pop_front();
        lock.unlock();
        task();          // logs what it throws
        task = nullptr;  // its captures go before the lock is taken again
        lock.lock();
    }
}

void enqueue(const std::string& name, std::function<void()> task) {
    Lanes& all = lanes();
    std::lock_guard lock(all.mutex);
    Lane& lane = all.byName[name];
    lane.tasks.push_back(std::move(task));
    if (lane.running) return;
    ++all.threads;
    lane.running = true;
    // Background work as any other: whoever waits for the background work (a test settling) waits for the lane. Work
    // and screens wait for lanes, so a lane never waits for a thread.
    foundation::performInBackground([name] { drain(name); }, foundation::BackgroundWork::Awaited);
}

bool onLane(const std::string& name) { return currentLane && *currentLane == name; }

}  // namespace FILE_LOCAL
}  // namespace

void PackageDataWorker::inOrder(const std::string& lane, const std::string& whose, std::function<void()> work) {
    FILE_LOCAL::enqueue(lane, FILE_LOCAL::boundAndLogged(PackageDataWorkerTestHook::Job::Lane, whose, std::move(work)));
}

void PackageDataWorker::inOrderAndWait(const std::string& lane, const std::function<void()>& work) {
    if (FILE_LOCAL::onLane(lane)) {
        work();  // waiting for the lane from its own work would wait for itself
        return;
    }
    std::promise<void> done;
    auto finished = done.get_future();
    FILE_LOCAL::enqueue(lane, [&work, &done, dbs = FILE_LOCAL::Databases()] {
        packagedataworker::pauseBeforeJob(PackageDataWorkerTestHook::Job::Lane);
        try {
            FILE_LOCAL::Bound bound(dbs);
            work();
            done.set_value();
        } catch (...) {
            done.set_exception(std::current_exception());
        }
    });
    finished.get();
}

int PackageDataWorker::laneThreads() {
    auto& all = FILE_LOCAL::lanes();
    std::lock_guard lock(all.mutex);
    return all.threads;
}

int PackageDataWorker::queuedOn(const std::string& lane) {
    auto& all = FILE_LOCAL::lanes();
    std::lock_guard lock(all.mutex);
    const auto it = all.byName.find(lane);
    return it == all.byName.end() ? 0 : static_cast<int>(it->second.tasks.size());
}

void PackageDataWorker::run(QObject* owner, const std::string& whose, std::function<std::function<void()>()> work,
                            std::function<void()> after) {
    FILE_LOCAL::dispatch(owner, whose, std::move(work), {}, std::move(after));
}

void PackageDataWorker::runWithFailure(QObject* owner, const std::string& whose, std::function<std::function<void()>()> work,
                                       std::function<void()> failed) {
    FILE_LOCAL::dispatch(owner, whose, std::move(work), std::move(failed), {});
}

void PackageDataWorker::answer(const QPointer<QObject>& owner, std::function<void()> answer) {
    if (!foundation::isMainThread()) packagedataworker::pauseBeforeAnswer();
    foundation::mainAsync([owner, answer = std::move(answer)] {
        if (owner) answer();
    });
}

void PackageDataWorker::start(const std::string& whose, std::function<void()> work) {
    // Carried-on work waits for other work (a synchronization for its lanes and the main thread): it never waits for a
    // thread.
    foundation::performInBackground(FILE_LOCAL::boundAndLogged(PackageDataWorkerTestHook::Job::CarriedOn, whose, std::move(work)),
                                    foundation::BackgroundWork::Awaited);
}

std::thread PackageDataWorker::joinable(const std::string& whose, std::function<void()> work) {
    return std::thread(FILE_LOCAL::boundAndLogged(PackageDataWorkerTestHook::Job::CarriedOn, whose, std::move(work)));
}
