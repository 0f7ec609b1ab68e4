#include "EntityWriter.h"

#include "CppNames.h"
#include "Resolver.h"

#include <algorithm>
#include <set>

namespace mbogen {

namespace {

std::string b(bool v) { return v ? "true" : "false"; }

std::string paramList(const std::vector<Param>& params, const std::string& prefix) {
    std::string out;
    for (std::size_t i = 0; i < params.size(); ++i)
        out += (i ? ", " : "") + cppType(params[i].type, prefix).param + " " + identifier(params[i].name);
    return out;
}

std::string valueList(const std::vector<Param>& params) {
    std::string out = "{";
    for (std::size_t i = 0; i < params.size(); ++i)
        out += (i ? ", " : "") + std::string("mobile::Value(") + identifier(params[i].name) + ")";
    return out + "}";
}

// The values a finder binds: its `binds` names when it has them, else each parameter once.
std::string bindList(const FinderDecl& f) {
    if (!f.binds) return valueList(f.params);
    std::string out = "{";
    for (std::size_t i = 0; i < f.binds->size(); ++i)
        out += (i ? ", " : "") + std::string("mobile::Value(") + identifier((*f.binds)[i]) + ")";
    return out + "}";
}

// The parameter list of a finder's definition; a parameter it declares but binds to no placeholder is marked unused.
std::string definitionParams(const FinderDecl& f, const std::string& prefix) {
    if (!f.binds) return paramList(f.params, prefix);
    std::string out;
    for (std::size_t i = 0; i < f.params.size(); ++i) {
        const bool bound = std::find(f.binds->begin(), f.binds->end(), f.params[i].name) != f.binds->end();
        out += (i ? ", " : "") + std::string(bound ? "" : "[[maybe_unused]] ") + cppType(f.params[i].type, prefix).param + " " +
               identifier(f.params[i].name);
    }
    return out;
}

std::string withSkipTake(const std::string& params) {
    return params.empty() ? "std::int32_t skip, std::int32_t take" : params + ", std::int32_t skip, std::int32_t take";
}

std::string callNames(const std::vector<Param>& params) {
    std::string out;
    for (std::size_t i = 0; i < params.size(); ++i) out += (i ? ", " : "") + identifier(params[i].name);
    return out;
}

std::string baseClass(const Entity& e) {
    if (e.kind == "personalizationParameters") return "mobile::PersonalizationParameters";
    if (e.isStructure()) return e.companionRole == "subscription" ? "mobile::Subscription" : "mobile::Structure";
    if (e.kind == "syncParameters") return "mobile::SynchronizationParameters";
    if (e.kind == "pullQuery") return "mobile::PullQuery";
    if (e.pendingState()) return "mobile::ChangeableEntity";
    if (e.kind == "operationReplay") return "mobile::ReadOnlyEntity";
    return "mobile::LocalEntity";
}

// A class's list forms in JSON, each element made by getInstance().
std::string jsonListSource(const std::string& cls) {
    const std::string list = "mobile::ObjectList<" + cls + ">";
    return "std::optional<" + list + "> " + cls + "::fromJSONList(const mobile::Json& array) {\n" +
           "    return mobile::Structure::listOfJsonArray<" + cls + ">(array);\n}\n\n" + "mobile::Json " + cls +
           "::toJSONList(const " + list + "& list) { return mobile::Structure::jsonArrayOf(list); }\n\n";
}

// The entity bases that can take their values' memory from a result list's arena.
bool takesValuePlace(const Entity& e) {
    const std::string base = baseClass(e);
    return base == "mobile::ChangeableEntity" || base == "mobile::ReadOnlyEntity" || base == "mobile::LocalEntity";
}

}  // namespace

bool EntityWriter::hasOperation(const std::string& name) const {
    for (const auto& o : e_.ops)
        if (o.name == name) return true;
    return false;
}

const Entity* EntityWriter::logRecordClass() const {
    for (const auto& x : model_.entities)
        if (x.kind == "logRecord") return &x;
    return nullptr;
}

int EntityWriter::relationshipIndex(const std::string& attributeName) const {
    int r = 0;
    for (const auto& a : e_.list) {
        if (!a.relationship) continue;
        if (a.name == attributeName) return r;
        ++r;
    }
    return -1;
}

std::vector<const Attribute*> EntityWriter::accessorAttributes() const {
    std::vector<const Attribute*> out;
    for (const auto& a : e_.list)
        if (!a.system && !a.relationship) out.push_back(&a);
    return out;
}

std::string EntityWriter::keyType() const {
    if (e_.keyIndexes.size() != 1) return "std::shared_ptr<" + model_.package.prefix + e_.resolvedKeyClass + ">";
    return cppType(e_.list[static_cast<std::size_t>(e_.keyIndexes[0])].dataType, model_.package.prefix).value;
}

std::string EntityWriter::keyParams() const {
    if (e_.keyIndexes.size() != 1) return "const " + model_.package.prefix + e_.resolvedKeyClass + "& key";
    const Attribute& k = e_.list[static_cast<std::size_t>(e_.keyIndexes[0])];
    return cppType(k.dataType, model_.package.prefix).param + " " + identifier(k.name);
}

std::string EntityWriter::keyValues() const {
    if (e_.keyIndexes.size() != 1 && e_.declaredKeyClass) {
        std::string out = "{";
        for (std::size_t k = 0; k < e_.keyIndexes.size(); ++k)
            out += (k ? ", " : "") + std::string("mobile::Value(key.") +
                   identifier(e_.list[static_cast<std::size_t>(e_.keyIndexes[k])].name) + "())";
        return out + "}";
    }
    if (e_.keyIndexes.size() != 1) return "key.values()";
    return "{mobile::Value(" + identifier(e_.list[static_cast<std::size_t>(e_.keyIndexes[0])].name) + ")}";
}

std::string EntityWriter::attributeSpecs(const std::vector<const Attribute*>& attrs, bool structure) const {
    std::string out = "    static const mobile::AttributeSpec kAttributes[] = {\n";
    for (const Attribute* a : attrs) {
        std::string column = structure ? "" : (a->column.empty() ? "none" : a->column);
        out += "        {" + std::to_string(a->id) + ", " + literal(a->dataType) + ", " + literal(a->sqlType) + ", " +
               literal(a->name) + ", " + literal(a->shortName) + ", " + literal(column) + ", " + literal(a->sqlDefault) + ", " +
               std::to_string(a->maxLength) + ", " + std::to_string(a->precision) + ", " + std::to_string(a->scale) + ", " +
               literal(a->defaultValue) + ", " + b(a->absentDefault) + ", " + literal(a->defaultKey) + ", " +
               b(structure ? false : a->key) + ", " + b(a->isStatic) + ", " + b(a->nullable) + ", " + b(a->lazyLoad) + ", " +
               b(a->association) + ", " + b(a->cascadeParent) + ", " + std::to_string(a->generation) + ", " +
               b(a->syncParameter) + ", " + std::to_string(a->personalization) + ", " + b(a->encrypted) + "},\n";
    }
    return out + "    };\n";
}

// The operations as constant tables (parameters of all operations in one): stating them as builder calls
// made every class's metadata function long and slow to compile.
std::string EntityWriter::operationSpecs() const {
    if (e_.ops.empty()) return "";
    std::string params, ops;
    std::size_t offset = 0;
    for (const auto& o : e_.ops) {
        for (std::size_t i = 0; i < o.params.size(); ++i)
            params += "        {" + std::to_string(i + 1) + ", " + literal(o.params[i].name) + ", " + literal(o.params[i].type) +
                      "},\n";
        const std::string first = o.params.empty() ? "nullptr" : "kParameters + " + std::to_string(offset);
        const auto finder = std::find_if(e_.finders.begin(), e_.finders.end(),
                                         [&](const FinderDecl& f) { return f.emit && f.inMetadata && f.name == o.name; });
        const std::string statement = finder == e_.finders.end() ? "" : ", " + literal(finder->sql);
        ops += "        {" + std::to_string(o.id) + ", " + literal(o.name) + ", " + literal(o.returnType) + ", " + b(o.isStatic) +
               ", " + b(o.create) + ", " + b(o.update) + ", " + b(o.del) + ", " + first + ", " + std::to_string(o.params.size()) +
               statement + "},\n";
        offset += o.params.size();
    }
    std::string out;
    if (offset > 0) out += "    static const mobile::ParameterSpec kParameters[] = {\n" + params + "    };\n";
    return out + "    static const mobile::OperationSpec kOperations[] = {\n" + ops + "    };\n";
}

// ---- structures (parameter structures and key structures) ----

std::string EntityWriter::structureHeader(const std::string& cls, const std::vector<const Attribute*>& attrs,
                                          bool keyStruct) const {
    const std::string& prefix = model_.package.prefix;
    std::string h;
    h += "// " +
         std::string(keyStruct ? "The key of " + e_.className + ", field by field."
                               : "A structure of the model: values only, no table.") +
         "\n";
    const bool subscription = !keyStruct && e_.companionRole == "subscription";
    if (subscription)
        h = "// One subscribed value of " + prefix + e_.companionOf +
            ", handed to and returned by its subscription operations.\n";
    h += "class " + cls + " : public " + (keyStruct ? std::string("mobile::Structure") : baseClass(e_)) + " {\npublic:\n";
    h += "    " + cls + "();\n";
    h += "    static std::shared_ptr<" + cls + "> getInstance();\n";
    h += "    static const mobile::ClassMetaData& metaData();\n";
    h += "    static std::optional<mobile::ObjectList<" + cls + ">> fromJSONList(const mobile::Json& array);\n";
    h += "    static mobile::Json toJSONList(const mobile::ObjectList<" + cls + ">& list);\n";
    if (keyStruct) h += "    std::vector<mobile::Value> values() const { return values_.toVector(); }\n";
    h += "\n";
    int i = 0;
    for (const Attribute* a : attrs) {
        CppType t = cppType(a->dataType, prefix);
        std::string prop = identifier(a->name);
        if (!t.structure.empty()) {
            h += "    " + t.value + " " + prop + "() const;\n";
            h += "    void " + setterName(prop) + "(" + t.param + " v);\n";
        } else if (subscription) {
            h += "    // The value set, null included; never set: a new pull-query row's, the current PK_USERID.\n";
            h += "    " + t.value + " " + prop + "() const;\n";
            h += "    void " + setterName(prop) + "(" + t.param + " v) { setAttributeAt(" + std::to_string(i) +
                 ", mobile::Value(v)); }\n";
        } else {
            h += "    " + t.value + " " + prop + "() const { return " + t.getter + "(" + std::to_string(i) + "); }\n";
            h += "    void " + setterName(prop) + "(" + t.param + " v) { setValueAt(" + std::to_string(i) +
                 ", mobile::Value(v)); }\n";
        }
        ++i;
    }
    h += "};\n\n";
    return h;
}

std::string EntityWriter::structureSource(const std::string& cls, const std::string& metadataName,
                                          const std::vector<const Attribute*>& attrs, bool keyStruct) const {
    const std::string& prefix = model_.package.prefix;
    std::string s;
    s += "const mobile::ClassMetaData& " + cls + "::metaData() {\n";
    s += attributeSpecs(attrs, true);
    s += "    static const mobile::StructureMetaData meta(" + literal(metadataName) + ", " + literal(cls) +
         ", kAttributes, std::size(kAttributes));\n";
    s += "    return meta;\n}\n\n";
    s += cls + "::" + cls + "() : " + (keyStruct ? std::string("mobile::Structure") : baseClass(e_)) + "(metaData()) {}\n\n";
    s += "std::shared_ptr<" + cls + "> " + cls + "::getInstance() { return std::make_shared<" + cls + ">(); }\n\n";
    s += jsonListSource(cls);
    int i = 0;
    for (const Attribute* a : attrs) {
        CppType t = cppType(a->dataType, prefix);
        std::string prop = identifier(a->name);
        if (!t.structure.empty()) {
            s += t.value + " " + cls + "::" + prop + "() const {\n    return " + t.structure + "::fromJSONList(jsonArrayAt(" +
                 std::to_string(i) + ")).value_or(" + t.value + "{});\n}\n";
            s += "void " + cls + "::" + setterName(prop) + "(" + t.param + " v) { setJsonArrayAt(" + std::to_string(i) + ", " +
                 t.structure + "::toJSONList(v)); }\n\n";
        } else if (!keyStruct && e_.companionRole == "subscription") {
            // Read anew each time: a later change of PK_USERID shows.
            s += t.value + " " + cls + "::" + prop + "() const {\n    if (valueSet()) return " + t.getter + "(" +
                 std::to_string(i) + ");\n    return " + prefix + e_.companionOf + "_pull_pq::getInstance()->" +
                 identifier(a->name + "Param") + "();\n}\n\n";
        }
        ++i;
    }
    return s;
}

// ---- personalization parameters ----

std::string EntityWriter::personalizationHeader() const {
    const std::string& prefix = model_.package.prefix;
    const std::string& cls = e_.className;
    const std::string list = "mobile::ObjectList<" + cls + ">";
    std::string h =
        "// The personalization keys of the package: PK_USERID, kept per synchronization user, and the transient\n"
        "// credentials of a synchronization, kept in memory only.\n";
    h += "class " + cls + " : public mobile::PersonalizationParameters {\npublic:\n";
    h += "    explicit " + cls + "(std::shared_ptr<mobile::Database> db);\n";
    h += "    // A new object of the current database, loaded: it becomes the database's current one.\n";
    h += "    static std::shared_ptr<" + cls + "> getInstance();\n";
    h += "    static const mobile::ClassMetaData& metaData();\n";
    h += "    static std::shared_ptr<mobile::Database> currentDatabase();\n";
    h += "    static std::optional<" + list + "> fromJSONList(const mobile::Json& array);\n";
    h += "    static mobile::Json toJSONList(const " + list + "& list);\n\n";
    std::set<std::string> keys;
    for (const auto& a : e_.list)
        if (a.personalization != 3) keys.insert(a.name);
    int i = -1;
    for (const auto& a : e_.list) {
        ++i;
        const std::string prop = identifier(a.name), at = std::to_string(i);
        if (keys.count(a.name)) {
            // A key may be absent whatever its type; its setter marks it set, also with the value held.
            h += "    std::optional<std::string> " + prop + "() const { return optStringAt(" + at + "); }\n";
            h += "    void " + setterName(prop) + "(const std::optional<std::string>& v) { setKeyAt(" + at +
                 ", mobile::Value(v)); }\n";
        } else if (a.dataType == "boolean" && a.name.size() > 11 && keys.count(a.name.substr(0, a.name.size() - 11))) {
            h += "    bool " + prop + "() const { return boolAt(" + at + "); }\n";
            h += "    void " + setterName(prop) + "(bool v) { setFlagAt(" + at + ", v); }\n";
        } else {
            CppType t = cppType(a.dataType, prefix);
            h += "    " + t.value + " " + prop + "() const { return " + t.getter + "(" + at + "); }\n";
            h += "    void " + setterName(prop) + "(" + t.param + " v) { setValueAt(" + at + ", mobile::Value(v)); }\n";
        }
    }
    return h + "};\n\n";
}

std::string EntityWriter::personalizationSource() const {
    const std::string& prefix = model_.package.prefix;
    const std::string& cls = e_.className;
    const std::string list = "mobile::ObjectList<" + cls + ">";
    std::vector<const Attribute*> attrs;
    for (const auto& a : e_.list) attrs.push_back(&a);
    std::string s = "const mobile::ClassMetaData& " + cls + "::metaData() {\n";
    s += attributeSpecs(attrs, true);
    s += "    static const mobile::StructureMetaData meta(" + literal(e_.name) + ", " + literal(cls) +
         ", kAttributes, std::size(kAttributes));\n";
    s += "    return meta;\n}\n\n";
    s += cls + "::" + cls +
         "(std::shared_ptr<mobile::Database> db) : mobile::PersonalizationParameters(metaData(), std::move(db)) {}\n\n";
    s += "std::shared_ptr<mobile::Database> " + cls + "::currentDatabase() {\n    return mobile::DatabaseDirectory::current(" +
         prefix + "Package::metaData());\n}\n\n";
    s += "std::shared_ptr<" + cls + "> " + cls + "::getInstance() {\n    auto p = std::make_shared<" + cls +
         ">(currentDatabase());\n    p->load();\n    return p;\n}\n\n";
    s += jsonListSource(cls);
    return s;
}

// ---- header ----

std::vector<EntityWriter> EntityWriter::companionWriters() const {
    std::vector<EntityWriter> out;
    for (const auto& name : e_.companions)
        for (const auto& c : model_.entities)
            if (c.name == name) out.emplace_back(model_, c);
    return out;
}

std::string EntityWriter::header() const {
    std::string h = "// generated from " + e_.modelFile + ", do not edit\n#pragma once\n";
    std::set<std::string> includes, declared;
    headerNeeds(includes, declared);
    auto companions = companionWriters();
    for (const auto& w : companions) w.headerNeeds(includes, declared);
    std::set<std::string> own;
    own.insert(e_.className);
    for (const auto& w : companions) own.insert(w.e_.className);
    for (const auto& i : includes)
        if (!own.count(i)) h += "#include \"" + i + (i.find('/') == std::string::npos ? ".h" : "") + "\"\n";
    h += "\n";
    for (const auto& d : declared)
        if (!own.count(d)) h += "class " + d + ";\n";
    if (!declared.empty()) h += "\n";
    for (const auto& w : companions) h += w.declaration() + "\n";
    return h + declaration();
}

void EntityWriter::headerNeeds(std::set<std::string>& includes, std::set<std::string>& declared) const {
    const std::string& prefix = model_.package.prefix;
    includes.insert("mobile/values/Lists.h");
    // Structures used by value (operation parameters and structure lists) are included; related entities are declared.
    for (const auto& a : e_.list)
        if (!cppType(a.dataType, prefix).structure.empty()) includes.insert(cppType(a.dataType, prefix).structure);
    for (const auto& o : e_.operations)
        for (const auto& p : o.params)
            if (!cppType(p.type, prefix).structure.empty()) includes.insert(cppType(p.type, prefix).structure);
    if (e_.kind == "personalizationParameters") {
        includes.insert("mobile/db/PersonalizationParameters.h");
        return;
    }
    if (e_.isStructure()) {
        includes.insert(e_.companionRole == "subscription" ? "mobile/companion/SynchronizationParameters.h"
                                                           : "mobile/entity/Structure.h");
        return;
    }
    includes.insert(e_.pendingState() ? "mobile/entity/ChangeableEntity.h" : "mobile/entity/LocalEntity.h");
    if (!e_.companionOf.empty() || !e_.companions.empty()) includes.insert("mobile/companion/SynchronizationParameters.h");
    includes.insert("mobile/entity/CallbackHandler.h");
    includes.insert("mobile/entity/ResultSet.h");
    includes.insert("mobile/query/Query.h");
    if (e_.declaredKeyClass) includes.insert(prefix + e_.resolvedKeyClass);
    for (const auto& c : e_.children) declared.insert(prefix + c.child);
    for (const auto& p : e_.parents) declared.insert(prefix + p.parent);
    const Entity* logs = logRecordClass();
    if (logs && logs != &e_) declared.insert(logs->className);
}

std::string EntityWriter::declaration() const {
    const std::string& prefix = model_.package.prefix;
    const std::string& cls = e_.className;
    std::string h;
    const Entity* logs = logRecordClass();
    if (e_.kind == "personalizationParameters") return personalizationHeader();
    if (e_.isStructure()) {
        std::vector<const Attribute*> attrs;
        for (const auto& a : e_.list) attrs.push_back(&a);
        return structureHeader(cls, attrs, false);
    }

    if (e_.generatesKeyClass()) {
        std::vector<const Attribute*> keys;
        for (int k : e_.keyIndexes) keys.push_back(&e_.list[static_cast<std::size_t>(k)]);
        h += structureHeader(prefix + e_.resolvedKeyClass, keys, true);
    }

    const std::string list = "mobile::ObjectList<" + cls + ">";
    h += "// " +
         std::string(e_.kind == "changeable"       ? "A business object whose changes go to the back end as pending operations."
                     : e_.kind == "local"          ? "A business object downloaded from the back end."
                     : e_.kind == "device"         ? "A business object that lives only on the device."
                     : e_.kind == "operation"      ? "The parameters of one back-end operation, queued as an object of their own."
                     : e_.kind == "syncParameters" ? "The synchronization parameters of " + prefix + e_.companionOf +
                                                         ": the user id its downloads are filtered by."
                     : e_.kind == "pullQuery" ? "The subscriptions of " + prefix + e_.companionOf +
                                                    ": one row per synchronization user and parameter value."
                                              : "A class of the package's infrastructure.") +
         "\n";
    h += "class " + cls + " : public " + baseClass(e_) + " {\npublic:\n";
    if (takesValuePlace(e_))
        h += "    explicit " + cls + "(std::shared_ptr<mobile::Database> db, mobile::ValuePlace place = {});\n";
    else
        h += "    explicit " + cls + "(std::shared_ptr<mobile::Database> db);\n";
    h += "    static std::shared_ptr<" + cls + "> getInstance();\n";
    h += "    static std::shared_ptr<" + cls + "> new_() { return getInstance(); }\n";
    h += "    static const mobile::EntityMetaData& metaData();\n";
    h += "    // The package database this class works on (the current one of the calling thread).\n";
    h += "    static std::shared_ptr<mobile::Database> currentDatabase();\n\n";

    h += "    static std::shared_ptr<" + cls + "> find(" + keyParams() + ");\n";
    h += "    static std::shared_ptr<" + cls + "> load(" + keyParams() + ");\n";
    for (const auto& g : e_.generated) {
        std::string ps = paramList(g.params, prefix);
        if (g.name == "findSub") {
            // The user and the value, each bound twice by the null-safe statement.
            h += "    static std::shared_ptr<" + cls +
                 "> findSub(const std::optional<std::string>& _username, const std::optional<std::string>& " +
                 identifier(model_.package.userIdParameter) + ");\n";
            continue;
        }
        if (g.name == "findByEntity") {
            h += "    static " + list + " " + g.name + "(" + ps + ");\n";
            continue;
        }
        h += "    static " + list + " " + g.name + "(" + ps + ");\n";
        h += "    static " + list + " " + g.name + "(" + withSkipTake(ps) + ");\n";
    }
    for (const auto& f : e_.finders) {
        if (!f.emit) continue;
        std::string ps = paramList(f.params, prefix);
        if (f.kind == FinderDecl::Kind::One) {
            h += "    static std::shared_ptr<" + cls + "> " + f.name + "(" + ps + ");\n";
        } else {
            std::string ret = f.kind == FinderDecl::Kind::List ? list : "mobile::ResultSet";
            h += "    static " + ret + " " + f.name + "(" + ps + ");\n";
            h += "    static " + ret + " " + f.name + "(" + withSkipTake(ps) + ");\n";
        }
    }
    if (e_.pendingState()) {
        h += "    static " + list + " getPendingObjects();\n";
        h += "    static " + list + " getPendingObjects(std::int32_t skip, std::int32_t take);\n";
        h += "    static void submitPendingOperations();\n    static void cancelPendingOperations();\n";
        h += "    static void registerCallbackHandler(std::shared_ptr<mobile::CallbackHandler> handler);\n";
        h += "    static std::shared_ptr<mobile::CallbackHandler> callbackHandler();\n";
    }
    if (hasOperation("findWithQuery")) h += "    static " + list + " findWithQuery(const mobile::Query& query);\n";
    if (hasOperation("getSize")) h += "    static std::int32_t getSize(const mobile::Query& query);\n";
    if (e_.kind == "changeLog")
        h += "    // Empties the change log (inside the caller's transaction when there is one).\n    static void "
             "deleteChangeLogs();\n";
    if (!e_.companions.empty()) {
        const std::string sub = prefix + e_.name + "Subscription";
        h += "    // The synchronization parameters handed out for the current synchronization user.\n";
        h += "    static std::shared_ptr<" + prefix + e_.name + "SynchronizationParameters> getSynchronizationParameters();\n";
        h += "    // The subscribed values of every user, in the pull query's row order.\n";
        h += "    static mobile::ObjectList<" + sub + "> getSubscriptions();\n";
        h += "    static void addSubscription(const std::shared_ptr<" + sub + ">& subscription);\n";
        h += "    static void removeSubscription(const std::shared_ptr<" + sub + ">& subscription);\n";
    }
    h += "    static std::optional<" + list + "> fromJSONList(const mobile::Json& array);\n";
    h += "    static mobile::Json toJSONList(const " + list + "& list);\n\n";

    int i = -1;
    for (const auto& a : e_.list) {
        ++i;
        if (a.system || a.relationship) continue;
        CppType t = cppType(a.dataType, prefix);
        std::string prop = identifier(a.name);
        if (!t.structure.empty()) {
            h += "    " + t.value + " " + prop + "() const;\n";
            h += "    void " + setterName(prop) + "(" + t.param + " v);\n";
        } else if (e_.kind == "syncParameters" && a.syncParameter) {
            // Setting the user id, also to the value held, marks it set by the program.
            h += "    " + t.value + " " + prop + "() const { return " + t.getter + "(" + std::to_string(i) + "); }\n";
            h += "    void " + setterName(prop) + "(" + t.param + " v) { setParameterValue(v); }\n";
        } else {
            h += "    " + t.value + " " + prop + "() const { return " + t.getter + "(" + std::to_string(i) + "); }\n";
            h += "    void " + setterName(prop) + "(" + t.param + " v) { setValueAt(" + std::to_string(i) +
                 ", mobile::Value(v)); }\n";
        }
    }
    h += "    " + keyType() + " _pk() const;\n";
    if (logs) h += "    mobile::ObjectList<" + logs->className + "> getLogRecords();\n";

    if (e_.pendingState()) {
        h += "\n    std::shared_ptr<" + cls + "> getDownloadState();\n    std::shared_ptr<" + cls + "> getOriginalState();\n";
        if (!e_.operations.empty())
            h += "    void create() override;\n    void update() override;\n    void delete_() override;\n";
        for (const auto& o : e_.operations) {
            h += "    void " + o.name + "(" + paramList(o.params, prefix) + ");\n";
            for (const auto& p : o.params) {
                CppType t = cppType(p.type, prefix);
                std::string ret = !t.structure.empty()          ? "std::optional<" + t.value + ">"
                                  : p.type.rfind("int", 0) == 0 ? "std::optional<std::int32_t>"
                                                                : "std::optional<std::string>";
                h += "    " + ret + " " + o.name + p.name + "();\n";
            }
        }
    }
    for (const auto& c : e_.children) {
        std::string child = "mobile::ObjectList<" + prefix + c.child + ">";
        h += "\n    " + child + " " + c.list + "();\n";
        if (e_.pendingState()) h += "    " + child + " " + c.list + "(bool pendingOnly, bool submittableOnly);\n";
        h += "    void set" + c.list + "(const " + child + "& list);\n";
        h += "    // Takes the list as read on another thread (from another copy of this row) as loaded here; see "
             "adoptChildList.\n";
        h += "    bool adopt" + c.list + "(const " + child + "& list);\n";
        h += "    // The children of this object the query selects; the query itself is left as it is.\n";
        h += "    " + child + " get" + c.list + "FilterBy(const mobile::Query& query);\n";
        h += "    " + child + " get" + c.list + "FilterBy(const mobile::Query& query, std::int32_t skip, std::int32_t take);\n";
        h += "    std::int32_t get" + c.list + "Size(const mobile::Query& query);\n";
    }
    for (const auto& p : e_.parents) {
        std::string parent = "std::shared_ptr<" + prefix + p.parent + ">";
        h += "\n    " + parent + " " + p.name + "();\n";
        h += "    " + parent + " " + p.name + "Entity();\n";
        h += "    void set" + p.name + "(const " + parent + "& parent);\n";
        h += "    void set" + p.name + "Entity(const " + parent + "& parent);\n";
    }
    if (e_.kind == "logRecord") h += "\n    static std::shared_ptr<" + cls + "> createRealLogRecord();\n";
    if (e_.kind == "operationReplay") h += "\n    static void replay();\n    void mbsReplay();\n    void saveErrorInfo();\n";
    if (e_.kind == "serverKeyGenerator") h += "\n    static std::int64_t generateId();\n";
    if (e_.kind == "localKeyGenerator") h += "\n    static std::int64_t generateId();\n    static std::string generateGuid();\n";
    if (!e_.members.empty()) {
        h += "\n    // Declared by the model; defined next to it.\n";
        for (const auto& m : e_.members) h += "    " + m + "\n";
    }
    h += "};\n";
    return h;
}

// ---- source ----

std::string EntityWriter::metaData() const {
    const std::string& cls = e_.className;
    std::string s = "const mobile::EntityMetaData& " + cls + "::metaData() {\n";
    std::vector<const Attribute*> attrs;
    for (const auto& a : e_.list) attrs.push_back(&a);
    s += attributeSpecs(attrs, false);
    s += operationSpecs();
    s += "    static const mobile::EntityMetaData meta = mobile::EntityMetaData::Builder()\n";
    s += "        .classId(" + std::to_string(e_.classId.value_or(-1)) + ")\n";
    s += "        .name(" + literal(e_.name) + ", " + literal(cls) + ")\n";
    s += "        .kind(mobile::ClassKind::" + Resolver::classKind(e_) + ", mobile::ClassCategory::" + Resolver::category(e_) +
         ")\n";
    const bool pendingAllowed = e_.pendingState();
    s += "        .flags(" + b(pendingAllowed) + ", " + b(!pendingAllowed) + ")\n";
    s += "        .attributes(kAttributes, std::size(kAttributes))\n";
    if (!e_.ops.empty()) s += "        .operations(kOperations, std::size(kOperations))\n";
    s += "        .table(" + literal(e_.resolvedTable) + ")\n";
    s += "        .group(" + literal(e_.resolvedGroup) + ")\n";
    auto nameList = [](const std::vector<std::string>& names) {
        std::string out = "{";
        for (std::size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + literal(names[i]);
        return out + "}";
    };
    for (const auto& idx : e_.indexes)
        s += std::string("        .") + (idx.storageOnly ? "storageIndex(" : "index(") + literal(idx.name) + ", " +
             nameList(idx.attributes) + (idx.covering ? ", true" : "") + ")\n";
    for (const auto& p : e_.parents) s += "        .index(" + literal(p.name + "FK") + ", " + nameList({p.name + "FK"}) + ")\n";
    for (const auto& search : e_.searches) s += "        .textSearch(" + literal(search.second) + ")\n";
    std::vector<std::string> keys;
    for (int k : e_.keyIndexes) keys.push_back(e_.list[static_cast<std::size_t>(k)].name);
    s += "        .keys(" + nameList(keys) + ")\n";
    if (!e_.resolvedKeyClass.empty()) s += "        .keyClass(" + literal(e_.resolvedKeyClass) + ")\n";
    for (const auto& a : e_.list) {
        if (!a.relationship) continue;
        for (const auto& c : e_.children)
            if (c.list == a.name)
                s += "        .childList(" + literal(c.list) + ", " + literal(c.child) + ", " + literal(c.inverse) + ", " +
                     literal(e_.kind == "changeable" ? "save,create,update,delete" : "none") + ")\n";
        for (const auto& p : e_.parents)
            if (p.name == a.name)
                s += "        .parentReference(" + literal(p.name) + ", " + literal(p.parent) + ", " + literal(p.list) + ", " +
                     literal(p.name + "FK") + ", " + literal(p.name + "Valid") + ", " + b(a.cascadeParent) + ", " +
                     literal(p.copyFrom) + ", " + literal(p.copyTo) + ")\n";
    }
    for (const auto& o : e_.otherOperationEntities) s += "        .otherOperationEntity(" + literal(o) + ")\n";
    const bool keyGenerator = e_.kind == "serverKeyGenerator" || e_.kind == "localKeyGenerator";
    s += "        .superclassDefined(" + b(!keyGenerator) + ")\n";
    if (!e_.countsAsPending) s += "        .countsAsPending(false)\n";
    s += "        .build();\n    return meta;\n}\n\n";
    return s;
}

std::string EntityWriter::source() const {
    const std::string& prefix = model_.package.prefix;
    std::string s = "// generated from " + e_.modelFile + ", do not edit\n#include \"" + e_.className + ".h\"\n\n";
    std::set<std::string> includes;
    sourceNeeds(includes);
    auto companions = companionWriters();
    for (const auto& w : companions) w.sourceNeeds(includes);
    includes.erase(e_.className);
    for (const auto& i : includes) s += "#include \"" + i + (i.find('/') == std::string::npos ? ".h" : "") + "\"\n";
    s += "\n";
    (void)prefix;
    for (const auto& w : companions) s += w.definitions() + w.classEntries();
    return s + definitions() + classEntries();
}

// The registration entries of this class and of its generated key structure: the package's list calls
// them, so that the factory is compiled here, with the class, and the list needs no class header.
std::string EntityWriter::classEntries() const {
    const std::string& prefix = model_.package.prefix;
    const std::string& cls = e_.className;
    auto entry = [&](const std::string& name, const std::string& className, const std::string& make, bool usesDb, bool registered,
                     const std::string& read = "") {
        return "mobile::ClassEntry " + entryFunction(name) + "() {\n    return {" + literal(name) +
               ", []() -> const mobile::ClassMetaData& { return " + className + "::metaData(); },\n" +
               "            [](const std::shared_ptr<mobile::Database>&" + (usesDb ? " db" : "") +
               ") -> std::shared_ptr<mobile::Structure> { " + make + " }, " + b(registered) + (read.empty() ? "" : ", " + read) +
               "};\n}\n";
    };
    std::string s = "namespace " + entryNamespace(prefix) + " {\n";
    if (e_.kind == "personalizationParameters")
        // Made loaded: the load makes them the database's current ones.
        s += entry(e_.name, cls, "auto p = std::make_shared<" + cls + ">(db); p->load(); return p;", true, true);
    else if (e_.isStructure())
        s += entry(e_.name, cls, "return " + cls + "::getInstance();", false, true);
    else
        s += entry(e_.name, cls, "return mobile::makeRow<" + cls + ">(db);", true, e_.kind != "localKeyGenerator",
                   "&mobile::readRow<" + cls + ">");
    if (e_.generatesKeyClass()) {
        const std::string key = prefix + e_.resolvedKeyClass;
        s += entry(e_.resolvedKeyClass, key, "return " + key + "::getInstance();", false, true);
    }
    return s + "}  // namespace " + entryNamespace(prefix) + "\n\n";
}

void EntityWriter::sourceNeeds(std::set<std::string>& includes) const {
    const std::string& prefix = model_.package.prefix;
    includes.insert("mobile/meta/PackageMetaData.h");
    if (e_.kind == "personalizationParameters") {
        includes.insert(prefix + "Package");
        includes.insert("mobile/db/DatabaseScope.h");
        return;
    }
    if (e_.isStructure()) return;
    includes.insert(prefix + "Package");
    for (const auto& c : e_.children) includes.insert(prefix + c.child);
    for (const auto& p : e_.parents) includes.insert(prefix + p.parent);
    const Entity* logs = logRecordClass();
    if (logs) includes.insert(logs->className);
    for (const char* i : {"mobile/core/PersistenceError.h", "mobile/db/DatabaseScope.h", "mobile/entity/Finder.h",
                          "mobile/entity/PackageLogger.h", "mobile/entity/Submission.h", "mobile/query/QueryRunner.h"})
        includes.insert(i);
    if (!e_.companions.empty() || !e_.companionOf.empty()) includes.insert("mobile/companion/SynchronizationParameters.h");
}

std::string EntityWriter::definitions() const {
    const std::string& prefix = model_.package.prefix;
    const std::string& cls = e_.className;
    std::string s;
    if (e_.kind == "personalizationParameters") return personalizationSource();
    if (e_.isStructure()) {
        std::vector<const Attribute*> attrs;
        for (const auto& a : e_.list) attrs.push_back(&a);
        return structureSource(cls, e_.name, attrs, false);
    }
    const Entity* logs = logRecordClass();

    if (e_.generatesKeyClass()) {
        std::vector<const Attribute*> keys;
        for (int k : e_.keyIndexes) keys.push_back(&e_.list[static_cast<std::size_t>(k)]);
        s += structureSource(prefix + e_.resolvedKeyClass, e_.resolvedKeyClass, keys, true);
    }
    s += metaData();
    s += lifecycleSource();
    s += generatedFindersSource();
    s += findersSource();
    if (e_.pendingState()) s += pendingStateSource();
    s += jsonListSource(cls);
    s += querySource();
    if (!e_.companions.empty()) s += subscriptionSource();
    s += structureListSource();
    s += primaryKeySource();
    if (logs)
        s += "mobile::ObjectList<" + logs->className + "> " + cls + "::getLogRecords() {\n    return " + logs->className +
             "::findByEntity(metaData().name(), keyText());\n}\n\n";

    if (e_.pendingState()) s += operationsSource();
    s += relationsSource();
    s += kindSource();
    return s;
}

// The constructor, the current database and the look-ups by key.
std::string EntityWriter::lifecycleSource() const {
    const std::string& prefix = model_.package.prefix;
    const std::string& cls = e_.className;
    std::string s;
    if (takesValuePlace(e_))
        s += cls + "::" + cls + "(std::shared_ptr<mobile::Database> db, mobile::ValuePlace place)\n    : " + baseClass(e_) +
             "(metaData(), std::move(db), place) {}\n\n";
    else
        s +=
            cls + "::" + cls + "(std::shared_ptr<mobile::Database> db) : " + baseClass(e_) + "(metaData(), std::move(db)) {}\n\n";
    s += "std::shared_ptr<mobile::Database> " + cls + "::currentDatabase() {\n    return mobile::DatabaseDirectory::current(" +
         prefix + "Package::metaData());\n}\n\n";
    s += "std::shared_ptr<" + cls + "> " + cls + "::getInstance() { return std::make_shared<" + cls +
         ">(currentDatabase()); }\n\n";
    s += "std::shared_ptr<" + cls + "> " + cls + "::find(" + keyParams() + ") {\n    return mobile::Finder::find<" + cls +
         ">(currentDatabase(), " + keyValues() + ");\n}\n\n";
    s += "std::shared_ptr<" + cls + "> " + cls + "::load(" + keyParams() + ") {\n    return mobile::Finder::load<" + cls +
         ">(currentDatabase(), " + keyValues() + ");\n}\n\n";
    return s;
}

// The finders every entity gets (findAll, findByPrimaryKey, findSub, ...).
std::string EntityWriter::generatedFindersSource() const {
    const std::string& prefix = model_.package.prefix;
    const std::string& cls = e_.className;
    const std::string list = "mobile::ObjectList<" + cls + ">";
    std::string s;
    for (const auto& g : e_.generated) {
        std::string ps = paramList(g.params, prefix);
        if (g.name == "findSub") {
            const std::string u = identifier(model_.package.userIdParameter);
            s += "std::shared_ptr<" + cls + "> " + cls +
                 "::findSub(const std::optional<std::string>& _username, const std::optional<std::string>& " + u + ") {\n";
            s += "    static const std::string kSql = " + literal(g.sql) + ";\n";
            s += "    return mobile::Finder::one<" + cls +
                 ">(currentDatabase(), kSql, {mobile::Value(_username), mobile::Value(_username), mobile::Value(" + u +
                 "), mobile::Value(" + u + ")}, \"findSub\");\n}\n\n";
            continue;
        }
        if (g.name != "findByEntity")
            s += list + " " + cls + "::" + g.name + "(" + ps + ") { return " + g.name + "(" + callNames(g.params) +
                 (g.params.empty() ? "" : ", ") + "0, mobile::Finder::kAll); }\n\n";
        s += list + " " + cls + "::" + g.name + "(" + (g.name == "findByEntity" ? ps : withSkipTake(ps)) + ") {\n";
        s += "    static const std::string kSql = " + literal(g.sql) + ";\n";
        s += "    return mobile::Finder::list<" + cls + ">(currentDatabase(), kSql, " + valueList(g.params) + ", " +
             literal(g.name) + ", " + (g.name == "findByEntity" ? "0, mobile::Finder::kAll" : "skip, take") + ");\n}\n\n";
    }
    return s;
}

// The model's own finders: one object, a list or a result set.
std::string EntityWriter::findersSource() const {
    const std::string& prefix = model_.package.prefix;
    const std::string& cls = e_.className;
    const std::string list = "mobile::ObjectList<" + cls + ">";
    std::string s;
    for (const auto& f : e_.finders) {
        if (!f.emit) continue;
        std::string ps = paramList(f.params, prefix);
        if (f.kind == FinderDecl::Kind::One) {
            s += "std::shared_ptr<" + cls + "> " + cls + "::" + f.name + "(" + definitionParams(f, prefix) + ") {\n";
            s += "    static const std::string kSql = " + literal(f.sql) + ";\n";
            s += "    return mobile::Finder::one<" + cls + ">(currentDatabase(), kSql, " + bindList(f) + ", " + literal(f.name) +
                 ");\n}\n\n";
            continue;
        }
        std::string ret = f.kind == FinderDecl::Kind::List ? list : "mobile::ResultSet";
        s += ret + " " + cls + "::" + f.name + "(" + ps + ") { return " + f.name + "(" + callNames(f.params) +
             (f.params.empty() ? "" : ", ") + "0, mobile::Finder::kAll); }\n\n";
        s += ret + " " + cls + "::" + f.name + "(" + withSkipTake(definitionParams(f, prefix)) + ") {\n";
        s += "    static const std::string kSql = " + literal(f.sql) + ";\n";
        if (f.kind == FinderDecl::Kind::List) {
            s += "    return mobile::Finder::list<" + cls + ">(currentDatabase(), kSql, " + bindList(f) + ", " + literal(f.name) +
                 ", skip, take);\n}\n\n";
        } else {
            std::string names = "{", types = "{";
            for (std::size_t c = 0; c < f.columns.size(); ++c) {
                names += (c ? ", " : "") + literal(f.columns[c].name);
                types += (c ? ", " : "") + std::string("mobile::DataType::parse(") + literal(f.columns[c].type) + ")";
            }
            s += "    return mobile::Finder::resultSet(currentDatabase(), metaData(), kSql, " + bindList(f) + ", " + names +
                 "}, " + types + "}, " + literal(f.name) + ", skip, take);\n}\n\n";
        }
    }
    return s;
}

// The pending objects, their submission and callbacks, and the download and original states.
std::string EntityWriter::pendingStateSource() const {
    const std::string& cls = e_.className;
    const std::string list = "mobile::ObjectList<" + cls + ">";
    std::string s;
    s += list + " " + cls + "::getPendingObjects() { return getPendingObjects(0, mobile::Finder::kAll); }\n\n";
    s += list + " " + cls +
         "::getPendingObjects(std::int32_t skip, std::int32_t take) {\n    return mobile::Finder::pendingObjects<" + cls +
         ">(currentDatabase(), skip, take);\n}\n\n";
    s += "void " + cls + "::submitPendingOperations() { mobile::Submission::submitAll(currentDatabase(), metaData()); }\n\n";
    s += "void " + cls + "::cancelPendingOperations() { mobile::Submission::cancelAll(currentDatabase(), metaData()); }\n\n";
    s += "void " + cls +
         "::registerCallbackHandler(std::shared_ptr<mobile::CallbackHandler> handler) {\n"
         "    currentDatabase()->registerCallbackHandler(metaData().className(), std::move(handler));\n}\n\n";
    s += "std::shared_ptr<mobile::CallbackHandler> " + cls +
         "::callbackHandler() {\n"
         "    return currentDatabase()->callbackHandler(metaData().className());\n}\n\n";
    s += "std::shared_ptr<" + cls + "> " + cls + "::getDownloadState() { return std::static_pointer_cast<" + cls +
         ">(downloadState()); }\n\n";
    s += "std::shared_ptr<" + cls + "> " + cls + "::getOriginalState() { return std::static_pointer_cast<" + cls +
         ">(originalState()); }\n\n";
    return s;
}

// The queries a model asks for, and the truncation of a change log.
std::string EntityWriter::querySource() const {
    const std::string& cls = e_.className;
    const std::string list = "mobile::ObjectList<" + cls + ">";
    std::string s;
    if (hasOperation("findWithQuery"))
        s += list + " " + cls + "::findWithQuery(const mobile::Query& query) {\n    return mobile::QueryRunner::findWithQuery<" +
             cls + ">(currentDatabase(), query);\n}\n\n";
    if (hasOperation("getSize"))
        s += "std::int32_t " + cls +
             "::getSize(const mobile::Query& query) {\n    return mobile::QueryRunner::getSize(currentDatabase(), metaData(), "
             "query);\n}\n\n";
    if (e_.kind == "changeLog") {
        s += "void " + cls + "::deleteChangeLogs() {\n    auto db = currentDatabase();\n    mobile::Transaction tx(db);\n";
        s += "    db->writer().exec(\"truncate table \" + metaData().table());\n    tx.commit();\n}\n\n";
    }
    return s;
}

// The synchronization parameters and the subscriptions of an entity with companions.
std::string EntityWriter::subscriptionSource() const {
    const std::string& prefix = model_.package.prefix;
    const std::string& cls = e_.className;
    std::string s;
    const std::string params = prefix + e_.name + "SynchronizationParameters";
    const std::string sub = prefix + e_.name + "Subscription";
    const std::string pq = prefix + e_.name + "_pull_pq";
    const std::string u = identifier(model_.package.userIdParameter);
    s += "std::shared_ptr<" + params + "> " + cls + "::getSynchronizationParameters() {\n";
    s += "    return mobile::SynchronizationParameters::current<" + params + ">(currentDatabase());\n}\n\n";
    s += "mobile::ObjectList<" + sub + "> " + cls + "::getSubscriptions() {\n    mobile::ObjectList<" + sub + "> out;\n";
    s += "    for (const auto& value : mobile::PullQuery::subscribedValues(" + pq + "::currentDatabase(), " + pq +
         "::metaData())) {\n";
    s += "        auto subscription = " + sub + "::getInstance();\n";
    s += "        subscription->" + setterName(u) +
         "(value);\n        out.push_back(std::move(subscription));\n    }\n    return out;\n}\n\n";
    for (const char* op : {"add", "remove"}) {
        s += "void " + cls + "::" + op + "Subscription(const std::shared_ptr<" + sub + ">& subscription) {\n";
        s += "    auto db = " + pq + "::currentDatabase();\n";
        s += "    mobile::PullQuery::" + std::string(op[0] == 'a' ? "subscribe" : "unsubscribe") + "(db, " + pq +
             "::metaData(), db->getSyncUsername(), subscription ? subscription->" + u + "() : std::nullopt);\n}\n\n";
    }
    return s;
}

// The accessors of attributes that hold lists of structures.
std::string EntityWriter::structureListSource() const {
    const std::string& prefix = model_.package.prefix;
    const std::string& cls = e_.className;
    std::string s;
    int i = -1;
    for (const auto& a : e_.list) {
        ++i;
        if (a.system || a.relationship) continue;
        CppType t = cppType(a.dataType, prefix);
        if (t.structure.empty()) continue;
        std::string prop = identifier(a.name);
        s += t.value + " " + cls + "::" + prop + "() const {\n    return " + t.structure + "::fromJSONList(jsonArrayAt(" +
             std::to_string(i) + ")).value_or(" + t.value + "{});\n}\n\n";
        s += "void " + cls + "::" + setterName(prop) + "(" + t.param + " v) { setJsonArrayAt(" + std::to_string(i) + ", " +
             t.structure + "::toJSONList(v)); }\n\n";
    }
    return s;
}

std::string EntityWriter::primaryKeySource() const {
    const std::string& prefix = model_.package.prefix;
    const std::string& cls = e_.className;
    std::string s;
    if (e_.keyIndexes.size() == 1) {
        s += keyType() + " " + cls + "::_pk() const { return " +
             identifier(e_.list[static_cast<std::size_t>(e_.keyIndexes[0])].name) + "(); }\n\n";
    } else {
        std::string kc = prefix + e_.resolvedKeyClass;
        s += "std::shared_ptr<" + kc + "> " + cls + "::_pk() const {\n    auto key = " + kc + "::getInstance();\n";
        for (int k : e_.keyIndexes) {
            std::string prop = identifier(e_.list[static_cast<std::size_t>(k)].name);
            s += "    key->" + setterName(prop) + "(" + prop + "());\n";
        }
        s += "    return key;\n}\n\n";
    }
    return s;
}

// The generic create, update and delete, the operations and their read-backs.
std::string EntityWriter::operationsSource() const {
    const std::string& prefix = model_.package.prefix;
    const std::string& cls = e_.className;
    std::string s;
    if (!e_.operations.empty()) {
        std::set<std::string> refused(e_.refused.begin(), e_.refused.end());
        s += "void " + cls + "::create() { " + (refused.count("create") ? "refuse(\"create\");" : "genericCreate();") + " }\n";
        const bool updateOverHeader = std::count(e_.updatesOverHeader.begin(), e_.updatesOverHeader.end(), "update") > 0;
        s += "void " + cls + "::update() { " +
             (refused.count("update") ? "refuse(\"update\");"
              : updateOverHeader      ? "genericUpdate(true);"
                                      : "genericUpdate();") +
             " }\n";
        s += "void " + cls + "::delete_() { " + (refused.count("delete") ? "refuse(\"delete\");" : "genericDelete();") + " }\n\n";
    }
    for (const auto& o : e_.operations) {
        const std::string code = o.kind == "create" ? "Create" : o.kind == "update" ? "Update" : "Delete";
        // A hand-written body (in the entity's partial) keeps the declaration and the read-backs.
        if (o.handwritten) {
            // nothing generated for the method itself
        } else if (o.isDefault) {
            const bool overHeader =
                o.kind == "update" && std::count(e_.updatesOverHeader.begin(), e_.updatesOverHeader.end(), o.name) > 0;
            s += "void " + cls + "::" + o.name + "(" + paramList(o.params, prefix) + ") {\n";
            s += "    default" + std::string(1, static_cast<char>(o.kind[0] - 'a' + 'A')) + o.kind.substr(1) + "Operation(" +
                 (overHeader ? "true" : "") + ");\n}\n\n";
        } else {
            s += "void " + cls + "::" + o.name + "(" + paramList(o.params, prefix) + ") {\n";
            s += "    setIsDirty(true);\n    mobile::Json parameters = mobile::Json::object();\n";
            for (const auto& p : o.params) {
                CppType t = cppType(p.type, prefix);
                std::string v = identifier(p.name);
                if (!t.structure.empty())
                    s += "    parameters[" + literal(p.name) + "] = " + t.structure + "::toJSONList(" + v + ");\n";
                else if (p.type.back() == '?')
                    s += "    parameters[" + literal(p.name) + "] = " + v + " ? mobile::Json(*" + v +
                         ") : mobile::Json(nullptr);\n";
                else
                    s += "    parameters[" + literal(p.name) + "] = " + v + ";\n";
            }
            s += "    invokeOperation(" + literal(o.name) + ", std::move(parameters), mobile::OperationCode::" + code +
                 ");\n}\n\n";
        }
        for (const auto& p : o.params) {
            CppType t = cppType(p.type, prefix);
            const std::string read = "    mobile::Json v = readBack(" + literal(o.name) + ", " + literal(p.name) + ");\n";
            if (!t.structure.empty()) {
                s += "std::optional<" + t.value + "> " + cls + "::" + o.name + p.name + "() {\n" + read;
                s += "    if (!v.is_array()) return std::nullopt;\n    return " + t.structure + "::fromJSONList(v);\n}\n\n";
            } else if (p.type.rfind("int", 0) == 0) {
                s += "std::optional<std::int32_t> " + cls + "::" + o.name + p.name + "() {\n" + read;
                s += "    if (!v.is_number_integer()) return std::nullopt;\n    return v.get<std::int32_t>();\n}\n\n";
            } else {
                s += "std::optional<std::string> " + cls + "::" + o.name + p.name + "() {\n" + read;
                s += "    if (!v.is_string()) return std::nullopt;\n    return v.get<std::string>();\n}\n\n";
            }
        }
    }
    return s;
}

// The child lists and the parent objects.
std::string EntityWriter::relationsSource() const {
    const std::string& prefix = model_.package.prefix;
    const std::string& cls = e_.className;
    std::string s;
    for (const auto& c : e_.children) {
        const std::string child = prefix + c.child;
        const std::string cl = "mobile::ObjectList<" + child + ">";
        const std::string r = std::to_string(relationshipIndex(c.list));
        if (e_.pendingState()) {
            s += cl + " " + cls + "::" + c.list + "() { return " + c.list + "(false, false); }\n\n";
            s += cl + " " + cls + "::" + c.list + "(bool pendingOnly, bool submittableOnly) {\n    return mobile::listCast<" +
                 child + ">(childList(" + r + ", pendingOnly, submittableOnly));\n}\n\n";
        } else {
            s += cl + " " + cls + "::" + c.list + "() { return mobile::listCast<" + child + ">(childList(" + r + ")); }\n\n";
        }
        s += "void " + cls + "::set" + c.list + "(const " + cl + "& list) { setChildList(" + r +
             ", mobile::EntityList(list.begin(), list.end())); }\n\n";
        s += "bool " + cls + "::adopt" + c.list + "(const " + cl + "& list) { return adoptChildList(" + r +
             ", mobile::EntityList(list.begin(), list.end())); }\n\n";
        // The caller's query narrowed to this object's children (a copy: the caller may run it again).
        const std::string narrowed = "query.narrowed({" + literal(c.inverse + "FK") + "}, keyValue())";
        s += cl + " " + cls + "::get" + c.list +
             "FilterBy(const mobile::Query& query) {\n    return mobile::QueryRunner::findWithQuery<" + child + ">(database(), " +
             narrowed + ");\n}\n\n";
        s += cl + " " + cls + "::get" + c.list + "FilterBy(const mobile::Query& query, std::int32_t, std::int32_t) { return get" +
             c.list + "FilterBy(query); }\n\n";
        s += "std::int32_t " + cls + "::get" + c.list +
             "Size(const mobile::Query& query) {\n    return mobile::QueryRunner::getSize(database(), " + child +
             "::metaData(), " + narrowed + ");\n}\n\n";
    }
    for (const auto& p : e_.parents) {
        const std::string parent = prefix + p.parent;
        const std::string r = std::to_string(relationshipIndex(p.name));
        s += "std::shared_ptr<" + parent + "> " + cls + "::" + p.name + "() { return std::static_pointer_cast<" + parent +
             ">(parentObject(" + r + ")); }\n\n";
        s += "std::shared_ptr<" + parent + "> " + cls + "::" + p.name + "Entity() { return " + p.name + "(); }\n\n";
        s += "void " + cls + "::set" + p.name + "(const std::shared_ptr<" + parent + ">& parent) { setParentObject(" + r +
             ", parent, false); }\n\n";
        s += "void " + cls + "::set" + p.name + "Entity(const std::shared_ptr<" + parent + ">& parent) { setParentObject(" + r +
             ", parent, true); }\n\n";
    }
    return s;
}

// What a log record, an operation replay or a key generator adds.
std::string EntityWriter::kindSource() const {
    const std::string& cls = e_.className;
    std::string s;
    if (e_.kind == "logRecord")
        s += "std::shared_ptr<" + cls + "> " + cls + "::createRealLogRecord() {\n    return std::static_pointer_cast<" + cls +
             ">(currentDatabase()->getLogger().createRealLogRecord());\n}\n\n";
    if (e_.kind == "operationReplay") {
        const std::string raise = "    throw mobile::PersistenceError(mobile::errc::kReplayNotSupported, \"\", {\"void\"});\n";
        s += "void " + cls + "::replay() {\n" + raise + "}\n\nvoid " + cls + "::mbsReplay() {\n" + raise + "}\n\nvoid " + cls +
             "::saveErrorInfo() {\n" + raise + "}\n\n";
    }
    if (e_.kind == "serverKeyGenerator")
        s += "std::int64_t " + cls + "::generateId() { return currentDatabase()->generateServerId(); }\n";
    if (e_.kind == "localKeyGenerator") {
        s += "std::int64_t " + cls + "::generateId() { return currentDatabase()->generateLocalId(); }\n\n";
        s += "std::string " + cls + "::generateGuid() { return mobile::Database::generateGuid(); }\n";
    }
    return s;
}

}  // namespace mbogen
