/*
 * Makes missing package databases ahead of need, one StepAhead each, and hands over the outcomes
 * in take(), which first passes the barrier in wait().
 */
#include "app/startup/EarlyDatabaseCreation.h"

#include "app/sync/SyncPackages.h"

#include <algorithm>

EarlyDatabaseCreation::EarlyDatabaseCreation(SyncPackages& packages, const std::vector<PackageDatabase>& missing)
    : packages_(packages) {
    // The task copies `package`, as the loop variable may be gone when it runs; `packages` is held
    // by reference and must outlive the tasks.
    for (PackageDatabase package : missing)
        creations_.emplace_back(package, std::make_unique<StepAhead>("de la creación de las bases de datos",
                                                                     [&packages, package] { packages.createDatabase(package); }));
}

void EarlyDatabaseCreation::wait() {
    for (auto& [package, creation] : creations_) creation->wait();
}

void EarlyDatabaseCreation::take(PackageDatabase package) {
    wait();
    const auto made = std::find_if(creations_.begin(), creations_.end(), [package](const auto& c) { return c.first == package; });
    if (made == creations_.end()) return packages_.createDatabase(package);
    // If the creation raised, the exception leaves here and the remake below is not reached.
    made->second->finish();
    // Made aside for a vault that never came: made again now, as the vault (or its absence) has it.
    if (!packages_.databaseExists(package)) packages_.createDatabase(package);
}
