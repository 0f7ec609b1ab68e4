#include "app/startup/EarlyDatabaseCreation.h"

#include "app/common/PackageDataWorker.h"
#include "app/sync/SyncPackages.h"

#include <algorithm>
#include <system_error>

EarlyDatabaseCreation::EarlyDatabaseCreation(SyncPackages& packages, const std::vector<PackageDatabase>& missing)
    : packages_(packages), creations_(missing.size()) {
    for (std::size_t i = 0; i < missing.size(); ++i) {
        Creation& c = creations_[i];
        c.package = missing[i];
        auto make = [&c, &packages] {
            try {
                packages.createDatabase(c.package);
            } catch (...) {
                c.error = std::current_exception();
            }
        };
        try {
            c.worker = PackageDataWorker::joinable("de la creación de las bases de datos", make);
        } catch (const std::system_error&) {
            make();  // no thread to spare: made here and now
        }
    }
}

EarlyDatabaseCreation::~EarlyDatabaseCreation() { wait(); }

void EarlyDatabaseCreation::wait() {
    for (Creation& c : creations_)
        if (c.worker.joinable()) c.worker.join();
}

void EarlyDatabaseCreation::take(PackageDatabase package) {
    wait();
    const auto made =
        std::find_if(creations_.begin(), creations_.end(), [package](const Creation& c) { return c.package == package; });
    if (made == creations_.end()) return packages_.createDatabase(package);
    if (made->error) std::rethrow_exception(made->error);
}
