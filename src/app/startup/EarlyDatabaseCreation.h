#pragma once
// The package databases a start-up finds missing, made on workers while the steps before theirs run (the data
// vault's key derivation above all): the step that needs them takes each one's outcome as if it had made it.
#include "app/settings/SyncProfileAccess.h"
#include "app/startup/StepAhead.h"

#include <memory>
#include <utility>
#include <vector>

class SyncPackages;

class EarlyDatabaseCreation {
public:
    // Starts making each package of `missing`, each on a worker of its own.
    EarlyDatabaseCreation(SyncPackages& packages, const std::vector<PackageDatabase>& missing);

    // Waits for every creation started here: nothing is still being made when a database is looked at, removed or
    // made again.
    void wait();
    // Waits, then raises what the creation of `package` raised. A package not started here is made now.
    void take(PackageDatabase package);

private:
    SyncPackages& packages_;
    std::vector<std::pair<PackageDatabase, std::unique_ptr<StepAhead>>> creations_;
};
