#pragma once
// Which database of a package the generated classes use. Every package has a process-wide default
// instance (in the data folder, created on first use), which a test can replace or reset; a
// DatabaseScope binds another instance for the calling thread while it lives, so that two clients
// (two device databases of one package) can run in one process.
#include <memory>

namespace mobile {

class Database;
class PackageMetaData;

class DatabaseDirectory {
public:
    // The database the calling thread works on: the innermost scope's, else the package's default.
    static std::shared_ptr<Database> current(const PackageMetaData& package);
    static std::shared_ptr<Database> defaultInstance(const PackageMetaData& package);
    static void setDefault(const PackageMetaData& package, std::shared_ptr<Database> db);
    // Drops the default instance; the next use creates a new one.
    static void resetDefault(const PackageMetaData& package);
};

class DatabaseScope {
public:
    explicit DatabaseScope(std::shared_ptr<Database> db);
    ~DatabaseScope();
    DatabaseScope(const DatabaseScope&) = delete;
    DatabaseScope& operator=(const DatabaseScope&) = delete;

private:
    std::shared_ptr<Database> db_;
};

}  // namespace mobile
