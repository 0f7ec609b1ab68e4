#include "app/common/PackageDataWorker.h"

#include "foundation/Dispatch.h"
#include "foundation/SerialQueue.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/log/Logger.h"

#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"

#include <QPointer>

#include <exception>
#include <map>
#include <memory>
#include <mutex>

namespace package_data_worker_detail {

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
std::function<void()> boundAndLogged(const std::string& whose, std::function<void()> work) {
    return [whose, work = std::move(work), dbs = Databases()] {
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

}  // namespace package_data_worker_detail

namespace package_data_worker_detail {

void dispatch(QObject* owner, const std::string& whose, std::function<std::function<void()>()> work, std::function<void()> failed,
              std::function<void()> after) {
    QPointer<QObject> self(owner);
    foundation::performInBackground(
        [self, whose, work = std::move(work), failed = std::move(failed), after = std::move(after), dbs = Databases()] {
            std::function<void()> finish;
            bool ok = true;
            {
                Bound bound(dbs);
                try {
                    finish = work();
                } catch (const std::exception& e) {
                    ok = false;
                    MLOG_ERROR("No se pudieron leer los datos %@: %@", whose, e.what());
                }
            }
            if (!ok) finish = failed;
            foundation::mainAsync([self, whose, finish = std::move(finish), after] {
                if (!self) return;  // the screen went while its data were read: nothing to show them in
                if (finish) {
                    try {
                        finish();
                    } catch (const std::exception& e) {
                        MLOG_ERROR("No se pudieron mostrar los datos %@: %@", whose, e.what());
                    }
                }
                if (self && after) after();
            });
        });
}

// One queue per lane for the life of the process.
foundation::SerialQueue& lane(const std::string& name) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<foundation::SerialQueue>> lanes;
    std::lock_guard lock(mutex);
    auto& q = lanes[name];
    if (!q) q = std::make_unique<foundation::SerialQueue>(QString::fromStdString(name));
    return *q;
}

}  // namespace package_data_worker_detail

void PackageDataWorker::inOrder(const std::string& lane, const std::string& whose, std::function<void()> work) {
    package_data_worker_detail::lane(lane).async(package_data_worker_detail::boundAndLogged(whose, std::move(work)));
}

void PackageDataWorker::inOrderAndWait(const std::string& lane, const std::function<void()>& work) {
    package_data_worker_detail::lane(lane).sync([&work, dbs = package_data_worker_detail::Databases()] {
        package_data_worker_detail::Bound bound(dbs);
        work();
    });
}

void PackageDataWorker::run(QObject* owner, const std::string& whose, std::function<std::function<void()>()> work,
                            std::function<void()> after) {
    package_data_worker_detail::dispatch(owner, whose, std::move(work), {}, std::move(after));
}

void PackageDataWorker::runWithFailure(QObject* owner, const std::string& whose, std::function<std::function<void()>()> work,
                                       std::function<void()> failed) {
    package_data_worker_detail::dispatch(owner, whose, std::move(work), std::move(failed), {});
}

void PackageDataWorker::start(const std::string& whose, std::function<void()> work) {
    foundation::performInBackground(package_data_worker_detail::boundAndLogged(whose, std::move(work)));
}

std::thread PackageDataWorker::joinable(const std::string& whose, std::function<void()> work) {
    return std::thread(package_data_worker_detail::boundAndLogged(whose, std::move(work)));
}
