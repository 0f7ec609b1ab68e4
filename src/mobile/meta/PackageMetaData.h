#pragma once
// What the runtime knows of one business-object package: its identity (database name, prefixes,
// versions), its classes in registration order with a factory for each, and its synchronization
// groups. Generated per package from its package file and models.
#include "mobile/meta/EntityMetaData.h"
#include "mobile/meta/OperationMetaData.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace mobile {

class Database;
class LocalEntity;
class Statement;
class Structure;

struct ClassEntry {
    std::string name;  // registration (metadata) name, "PDV_HEAD"
    const ClassMetaData& (*metaData)();
    // A new object of the class bound to the database (structures ignore it).
    std::shared_ptr<Structure> (*create)(const std::shared_ptr<Database>&);
    bool registered = true;  // false: in the table map only (the local key generator)
    // The object of one row of the class, read from it (see readRow); null where create's object is read.
    std::shared_ptr<LocalEntity> (*read)(const std::shared_ptr<Database>&, const Statement&) = nullptr;

    const EntityMetaData* entity() const { return dynamic_cast<const EntityMetaData*>(&metaData()); }
};

struct PackageIdentity {
    std::string package;            // "MIRVO"
    std::string prefix;             // "SUP_MIRVO"; also the key-generator registry name
    std::string databaseName;       // "MIRVO1_0"
    std::string versionedPrefix;    // "MIRVO:1.0"
    std::string tablePrefix;        // "mirvo_1_0_"
    std::string deviceTablePrefix;  // "co_mirvo_1_0_"
    std::string metadataName;       // "MIRVODB"
    std::string databaseClass;      // "SUP_MIRVOMIRVODB"
    std::string domain;             // "MIRVODA"
    std::string syncParamsVersion;  // "%@_mirvo.1_0"
    int protocolVersion = 4;
    int pageSize = 16384;
    int schemaVersion = 1;
};

class PackageMetaData {
public:
    // `operations`: the database's own class-level operations as the package file declares them, with ids
    // counted from 1 in that order.
    // `registrations`: the names the database class registers, in its order; empty: every registered class in
    // the order of `classes`.
    PackageMetaData(PackageIdentity identity, std::vector<ClassEntry> classes,
                    std::vector<std::pair<std::string, std::vector<std::string>>> groups,
                    std::vector<OperationMetaData> operations = {}, std::vector<std::string> registrations = {});

    const PackageIdentity& identity() const { return identity_; }
    std::string databaseFileName() const { return identity_.databaseName + ".udb"; }
    const std::vector<ClassEntry>& classes() const { return classes_; }
    const ClassEntry* find(std::string_view name) const;
    const EntityMetaData* entity(std::string_view name) const;
    // Every class with a table, in registration order (the schema and the package-wide operations).
    const std::vector<const EntityMetaData*>& entities() const;
    // The classes the database class registers (each with its message listener), in the registration order.
    const std::vector<const ClassEntry*>& registrations() const { return registrations_; }
    const std::vector<std::pair<std::string, std::vector<std::string>>>& groups() const { return groups_; }

    // The database described as a class: its name ("MIRVODB"), no attributes, and its operations. A name
    // that occurs twice ("synchronize", with and without groups) is told apart by its parameter count.
    const std::string& name() const { return identity_.metadataName; }
    const std::vector<AttributeMetaData>& attributes() const { return attributes_; }
    const std::vector<OperationMetaData>& operations() const { return operations_; }
    const OperationMetaData* operation(std::string_view name, std::size_t parameterCount) const;

    // Class id to class name for the business entities of the package; none for any other id.
    std::optional<std::string> entityName(std::int32_t classId) const;
    // Table name to registered name, for every class with a table.
    std::map<std::string, std::string> tableMap() const;

    // Called once the database file exists, inside the schema transaction: version V of the file
    // becomes V+1 by step V (step 0 creates the tables). Packages append steps as the schema moves on.
    using MigrationStep = std::function<void(class Connection&)>;
    void addMigrationStep(MigrationStep step) { migrations_.push_back(std::move(step)); }
    const std::vector<MigrationStep>& migrations() const { return migrations_; }

private:
    PackageIdentity identity_;
    std::vector<ClassEntry> classes_;
    std::vector<std::pair<std::string, std::vector<std::string>>> groups_;
    std::map<std::string, std::size_t, std::less<>> byName_;
    std::vector<const EntityMetaData*> entities_;
    std::vector<const ClassEntry*> registrations_;
    std::vector<MigrationStep> migrations_;
    std::vector<AttributeMetaData> attributes_;
    std::vector<OperationMetaData> operations_;
};

}  // namespace mobile
