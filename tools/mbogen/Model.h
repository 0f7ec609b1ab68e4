#pragma once
// The generator's intermediate model: what the parser reads from the model files, and what the
// resolver derives from it (attribute list, columns, SQL types, operations, statements).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mbogen {

struct Loc {
    std::string file;
    int line = 0;
};

struct Param {
    std::string name;
    std::string type;
};

// An attribute as the model declares it.
struct AttributeDecl {
    Loc loc;
    std::string name;
    std::int32_t id = 0;
    std::string type;
    int length = -1;
    std::optional<std::string> sqlType, column, shortName, defaultValue, defaultKey, sqlDefault;
    bool platform = false, absentDefault = false, syncParameter = false, encrypted = false;
    int generation = 0, personalization = 3;
    std::optional<int> precision, scale;
};

struct FinderDecl {
    Loc loc;
    std::string name;
    enum class Kind { List, One, ResultSet } kind = Kind::List;
    std::vector<Param> params;
    std::vector<Param> columns;  // result sets
    std::optional<std::string> where, order, tail, select;
    // The parameters bound to the placeholders, in placeholder order, by name; absent: each parameter once.
    std::optional<std::vector<std::string>> binds;
    bool inMetadata = true;  // listed among the metadata's operations
    bool emit = true;        // false: the generated finder of the same name serves it
    // derived
    std::string sql;
};

struct OperationDecl {
    Loc loc;
    std::string name;
    std::string kind;  // create, update, delete
    std::vector<Param> params;
    bool handwritten = false;  // the method's body is in the entity's partial
    // derived
    bool isDefault = false;
};

struct ChildrenDecl {
    Loc loc;
    std::string list;
    std::int32_t id = 0;
    std::string child;
    std::string inverse;
};

struct ParentDecl {
    Loc loc;
    std::string name;
    std::int32_t id = 0;
    std::string parent;
    std::string list;
    std::int32_t fkId = 0, validId = 0;
    std::string copyFrom, copyTo;
};

struct IndexDecl {
    Loc loc;
    std::string name;
    std::vector<std::string> attributes;
    bool storageOnly = false;  // created in the schema for speed, not listed in the metadata
    bool covering = false;     // the schema's index carries the other stored columns too
};

// One attribute of the final list, with the 23 metadata values.
struct Attribute {
    Loc loc;
    std::int32_t id = 0;
    std::string dataType, sqlType, name, shortName, column, sqlDefault;
    int maxLength = -1, precision = 0, scale = 0;
    std::string defaultValue = "null";
    bool absentDefault = false;
    std::string defaultKey;
    bool key = false, isStatic = false, nullable = false, lazyLoad = false, association = false, cascadeParent = false;
    int generation = 0;
    bool syncParameter = false;
    int personalization = 3;
    bool encrypted = false;
    // derived
    bool system = false;  // a system attribute of a changeable class
    bool relationship = false;
    int letterOrder = -1;  // position in the column-letter sequence, when lettered
};

// The `synchronized` line of an entity: the base id B of its companions' attributes (the id of the
// subscription's attribute), the user id's length, whether its declared defaults are the empty text,
// and the class ids of the synchronization parameters and of the pull query.
struct SyncMarker {
    Loc loc;
    std::int32_t base = 0;
    int length = 0;
    bool emptyDefault = false;
    std::int32_t parametersClassId = 0;
    std::int32_t pullQueryClassId = 0;
};

// A finder the generator adds on its own (findAll, a child's relationship finder, ...).
struct GeneratedFinder {
    std::string name;
    std::string sql;
    std::vector<Param> params;
    bool one = false;
};

struct OperationMeta {
    std::int32_t id = 0;
    std::string name, returnType;
    bool isStatic = false, create = false, update = false, del = false;
    std::vector<Param> params;
};

struct Entity {
    Loc loc;
    std::string name;       // metadata name
    std::string kind;       // changeable, local, device, operation, logRecord, operationReplay,
                            // serverKeyGenerator, localKeyGenerator, structure
    std::string modelFile;  // relative path for the "generated from" line
    std::optional<std::int32_t> classId;
    std::optional<std::string> group, table, keyClass;
    std::vector<AttributeDecl> attributes;
    std::optional<std::int32_t> surrogateKeyId;
    std::vector<std::string> keys;
    std::optional<std::vector<std::int32_t>> operationTexts;
    std::vector<IndexDecl> indexes;
    // Text attributes indexed for searches that ignore case ("search NAME").
    std::vector<std::pair<Loc, std::string>> searches;
    std::vector<FinderDecl> finders;
    std::vector<OperationDecl> operations;
    std::vector<int> modelOrder;  // finders (>= 0, index) and operations (< 0, -1 - index) in line order
    std::vector<ChildrenDecl> children;
    std::vector<ParentDecl> parents;
    std::vector<std::string> otherOperationEntities;
    std::optional<std::vector<std::string>> refuses;
    // Updates that may follow a queued named operation ("update", the default update operation).
    std::vector<std::string> updatesOverHeader;
    std::optional<std::vector<std::string>> fixedOperations;
    // Rows are requests to the back end (load controls), not the user's work: they never make the package
    // report pending operations.
    bool countsAsPending = true;
    std::optional<std::string> forEntity, forOperation;
    std::optional<std::string> synchronized;  // the marker line's options, carried as text
    std::optional<SyncMarker> sync;           // the same, read
    std::vector<std::string> members;
    // Companions: made by the generator from the owner's `synchronized` line and written into the
    // owner's header and source.
    std::string companionOf;              // the owner's metadata name
    std::string companionRole;            // "parameters", "pullQuery", "subscription"
    std::vector<std::string> companions;  // on the owner: its companions' metadata names

    // derived
    std::string className;
    std::string resolvedTable, resolvedGroup, resolvedKeyClass;
    bool declaredKeyClass = false;  // the key class is a structure of the model, not generated
    std::vector<Attribute> list;
    std::vector<int> keyIndexes;
    std::vector<OperationMeta> ops;
    std::vector<std::string> refused;  // generic operations refused
    std::string selectText;            // ' x."a",... FROM "T" x'
    std::string visibility;            // for alias x, empty without pending state
    std::vector<std::string> createStatements;
    std::vector<GeneratedFinder> generated;

    bool isStructure() const { return kind == "structure" || kind == "personalizationParameters"; }
    bool pendingState() const {
        return kind == "changeable" || kind == "operation" || kind == "logRecord" || kind == "packageProperties";
    }
    // The class whose header and source hold this one (a companion lives with its entity).
    std::string fileClass(const std::string& prefix) const { return prefix + (companionOf.empty() ? name : companionOf); }
    bool hasTable() const { return !isStructure(); }
    // A composite key without a key structure in the model gets a generated one, registered as a class.
    bool generatesKeyClass() const { return !isStructure() && keyIndexes.size() > 1 && !declaredKeyClass; }
};

struct Package {
    Loc loc;
    std::string name, prefix, database, versionedPrefix, tablePrefix, deviceTablePrefix, metadataName, databaseClass;
    std::string domain = "MIRVODA", syncParamsVersion;
    // The user-id parameter of the package's synchronized entities, and whether the metadata marks
    // its synchronization parameters' operations static.
    std::string userIdParameter = "SyncpUserid";
    bool staticParameterOperations = false;
    int protocolVersion = 4, pageSize = 16384, schemaVersion = 1;
    std::vector<std::pair<std::string, std::vector<std::string>>> groups;
    // The names the database class registers, in their order (classes not modelled yet are passed over).
    std::vector<std::string> registrations;
    // The database's own class-level operations, in declaration order (their ids).
    struct Operation {
        Loc loc;
        std::string name, returnType;
        std::vector<Param> params;
    };
    std::vector<Operation> operations;
    std::string packageFile;
};

struct Model {
    Package package;
    std::vector<Entity> entities;

    Entity* find(const std::string& name) {
        for (auto& e : entities)
            if (e.name == name) return &e;
        return nullptr;
    }
};

}  // namespace mbogen
