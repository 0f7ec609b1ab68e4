/*
 * Forwards an operation on a package to the static function of the same purpose in that package's
 * own database class, chosen at run time from the PackageDatabase value. The choice is made in
 * withClass alone; the methods hand it a generic lambda that is compiled for the three classes, so
 * these must offer the same static functions. Nothing is stored here, and exceptions from the
 * classes reach the caller.
 */
#include "app/sync/DatabaseSyncPackages.h"

#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"

#include <stdexcept>

namespace {
namespace FILE_LOCAL {

// Runs fn with the database class of the package.
template <class Fn>
decltype(auto) withClass(PackageDatabase package, Fn&& fn) {
    // The null pointers carry only a type, from which the lambda deduces DB, so fn must not
    // dereference them. The branches must return one same type, because decltype(auto) deduces a
    // single one.
    switch (package) {
        case PackageDatabase::MIRVO:
            return fn(static_cast<SUP_MIRVOMIRVODB*>(nullptr));
        case PackageDatabase::CMKT:
            return fn(static_cast<SUP_CMKTCMKTDB*>(nullptr));
        case PackageDatabase::JOQ00:
            return fn(static_cast<SUP_JOQ00JOQ00DB*>(nullptr));
    }
    throw std::invalid_argument("unknown package database");
}

}  // namespace FILE_LOCAL
}  // namespace

using FILE_LOCAL::withClass;

std::shared_ptr<mobile::Database> DatabaseSyncPackages::database(PackageDatabase package) {
    // The stated return type turns each class's own pointer into the common base; the branches
    // need it to agree.
    return withClass(package, []<class DB>(DB*) -> std::shared_ptr<mobile::Database> { return DB::instance(); });
}

bool DatabaseSyncPackages::databaseExists(PackageDatabase package) {
    return withClass(package, []<class DB>(DB*) { return DB::databaseExists(); });
}

void DatabaseSyncPackages::createDatabase(PackageDatabase package) {
    withClass(package, []<class DB>(DB*) { DB::createDatabase(); });
}

void DatabaseSyncPackages::deleteDatabase(PackageDatabase package) {
    withClass(package, []<class DB>(DB*) { DB::deleteDatabase(); });
}

bool DatabaseSyncPackages::downloaded(PackageDatabase package) {
    return withClass(package, []<class DB>(DB*) { return DB::isDownloaded(); });
}

mobile::sync::ConnectionProfile& DatabaseSyncPackages::connectionProfile(PackageDatabase package) {
    // Without the stated reference type the lambda would return by value, and settings would be
    // written to a copy.
    return withClass(package, []<class DB>(DB*) -> mobile::sync::ConnectionProfile& { return DB::getConnectionProfile(); });
}

void DatabaseSyncPackages::setApplication(PackageDatabase package, std::shared_ptr<mobile::sync::Application> app) {
    withClass(package, [&]<class DB>(DB*) { DB::setApplication(app); });
}

void DatabaseSyncPackages::subscribe(PackageDatabase package) {
    withClass(package, []<class DB>(DB*) { DB::subscribe(); });
}

void DatabaseSyncPackages::synchronize(PackageDatabase package) {
    withClass(package, []<class DB>(DB*) { DB::synchronize(); });
}

void DatabaseSyncPackages::synchronize(PackageDatabase package, const std::string& groups) {
    withClass(package, [&]<class DB>(DB*) { DB::synchronize(groups); });
}

std::string DatabaseSyncPackages::synchronizationGroupName(PackageDatabase package, const std::string& name) {
    return withClass(package, [&]<class DB>(DB*) -> std::string {
        auto group = DB::getSynchronizationGroup(name);
        // An empty name tells the caller that the class gave no such group.
        return group ? group->name() : std::string();
    });
}

std::shared_ptr<mobile::PersonalizationParameters> DatabaseSyncPackages::personalizationParameters(PackageDatabase package) {
    return withClass(package, []<class DB>(DB*) { return DB::getPersonalizationParameters(); });
}
