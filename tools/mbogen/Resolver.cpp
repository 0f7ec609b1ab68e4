/*
 * Checks the parsed model and fills in what is derived from it: class names, tables, columns,
 * attribute lists, metadata operations and SQL texts. run() drives the stages over the entities of
 * model_, and each stage reads what earlier ones stored there, also on other entities, so their
 * order is fixed. Faults go to the diagnostics, and run() stops between certain stages once there
 * are any, since later ones index keys and columns without checking again. Attribute order, column
 * letters and operation numbers all follow from the order and ids in the model, so a small change
 * to a sort or a push here changes the generated classes and tables.
 */
#include "Resolver.h"

#include "mobile/meta/SqlRules.h"

#include <algorithm>
#include <map>
#include <set>

namespace mbogen {

namespace sr = mobile::sqlrules;

namespace {

// Holds the two companion kinds as well, because isKind is asked again after the companions were
// made. That a model does not declare them is checked separately in run(), before that.
const std::set<std::string> kKinds = {"changeable",
                                      "local",
                                      "device",
                                      "operation",
                                      "logRecord",
                                      "operationReplay",
                                      "serverKeyGenerator",
                                      "localKeyGenerator",
                                      "structure",
                                      "changeLog",
                                      "packageProperties",
                                      "personalizationParameters",
                                      "clientPersonalization",
                                      "offlineAuthentication",
                                      "sisSubscription",
                                      "syncParameters",
                                      "pullQuery"};
// Kinds the generator makes from a `synchronized` line; a model does not declare them.
const std::set<std::string> kCompanionKinds = {"syncParameters", "pullQuery"};
// A trailing '?' marks the nullable form; boolean and char have none. These names also bound the
// parameter and column types of finders.
const std::set<std::string> kScalarTypes = {"string",  "string?",  "long", "long?", "int",  "int?",  "boolean",  "char",
                                            "decimal", "decimal?", "date", "date?", "time", "time?", "dateTime", "dateTime?"};
// The scalar types a back-end operation takes. Besides them resolveOperations admits only lists of
// structures.
const std::set<std::string> kParamTypes = {"string", "string?", "int", "int?"};
// Only names listed here are accepted on a 'fixedOperations' line. addFixed in resolveOperations
// maps each to a signature, so a new name needs a look at both places.
const std::set<std::string> kFixedOps = {"create",
                                         "update",
                                         "delete",
                                         "refresh",
                                         "_pk",
                                         "save",
                                         "submitPending",
                                         "cancelPending",
                                         "submitPendingOperations",
                                         "cancelPendingOperations",
                                         "findWithQuery",
                                         "getSize",
                                         "findAll"};

// For these kinds fromDecl asks for the platform SQL type even when the attribute lacks the
// 'platform' flag.
bool platformByDefault(const Entity& e) { return e.kind != "changeable" && e.kind != "local" && e.kind != "operation"; }

// Kinds whose table has the device prefix and no synchronization group.
bool deviceTable(const Entity& e) {
    return e.kind == "device" || e.kind == "localKeyGenerator" || e.kind == "clientPersonalization" ||
           e.kind == "offlineAuthentication" || e.kind == "syncParameters";
}

bool systemGroup(const Entity& e) {
    return e.kind == "logRecord" || e.kind == "operationReplay" || e.kind == "serverKeyGenerator" ||
           e.kind == "packageProperties" || e.kind == "sisSubscription";
}

AttributeDecl companionAttribute(const Loc& loc, std::string name, std::int32_t id, std::string type, std::string sqlType,
                                 int length, std::string defaultValue = "null") {
    AttributeDecl a;
    a.loc = loc;
    // The copy into `column` has to come before `name` is moved from. With a fixed column the
    // companion's attributes take no part in the lettering.
    a.column = name;  // the companions' columns carry the attribute names
    a.name = std::move(name);
    a.id = id;
    a.type = std::move(type);
    a.sqlType = std::move(sqlType);
    a.length = length;
    a.defaultValue = std::move(defaultValue);
    return a;
}

bool ownKeyKind(const Entity& e) { return !(e.kind == "changeable" || e.kind == "local"); }

// Builds an attribute the runtime state needs, with a fixed column and hence no letter.
// Nullability is read from the last character of the type, so `type` must not be empty.
Attribute systemAttribute(std::int32_t id, const char* name, const char* type, const char* sqlType, const char* column) {
    Attribute a;
    a.id = id;
    a.name = name;
    a.dataType = type;
    a.sqlType = sqlType;
    a.column = column;
    a.nullable = std::string(type).back() == '?';
    a.system = true;
    return a;
}

}  // namespace

bool Resolver::isKind(const std::string& kind) { return kKinds.count(kind) > 0; }

// The first match wins, so the order counts: changeLog and pullQuery are decided by their kind
// before pendingState() is asked, and operationReplay only after it. What no test catches is a
// LocalEntity.
std::string Resolver::classKind(const Entity& e) {
    if (e.isStructure()) return "Structure";
    if (e.kind == "changeLog") return "ChangeableEntity";
    if (e.kind == "pullQuery") return "ReadOnlyEntity";
    if (e.pendingState()) return "ChangeableEntity";
    if (e.kind == "operationReplay") return "ReadOnlyEntity";
    if (e.kind == "serverKeyGenerator") return "ServerKeyGenerator";
    if (e.kind == "localKeyGenerator") return "LocalKeyGenerator";
    return "LocalEntity";
}

std::string Resolver::category(const Entity& e) {
    if (e.kind == "changeable" || e.kind == "local") return "ModelEntity";
    if (e.kind == "device") return "DeviceEntity";
    if (e.kind == "operation") return "OperationClass";
    if (e.isStructure()) return "Structure";
    if (e.kind == "syncParameters" || e.kind == "pullQuery") return "Companion";
    return "PackageClass";
}

// Decides only whether resolveStatements writes the general findAll. The pullQuery kind is absent
// because it gets a findAll with a text of its own there.
bool Resolver::hasFindAll(const Entity& e) {
    return e.kind == "changeable" || e.kind == "local" || e.kind == "device" || e.kind == "operation";
}

// Looks at declarations only, so it gives the right answer for an entity whose attributes are not
// resolved yet; resolveAttributes relies on that for parents that come later.
bool Resolver::isCompositeRoot(const Entity& e) { return e.kind == "changeable" && !e.children.empty(); }

// A list type is written with a trailing '*' and must name a structure of the model: 'Line*' is
// valid if Line is a structure, while 'string*' is not, as no structure is found. A lone '*' is
// refused by the size test.
bool Resolver::validType(const std::string& type, bool allowStructureList) {
    if (kScalarTypes.count(type)) return true;
    if (allowStructureList && type.size() > 1 && type.back() == '*') {
        const Entity* s = model_.find(type.substr(0, type.size() - 1));
        return s && s->isStructure();
    }
    return false;
}

void Resolver::run() {
    checkPackage();
    for (const auto& e : model_.entities)
        if (kCompanionKinds.count(e.kind)) diag_.error(e.loc, "kind '" + e.kind + "' comes from a 'synchronized' line");
    // Companions are built from the package's names and prefixes, so nothing is synthesized from a
    // package that failed its checks.
    if (diag_.failed()) return;
    // Has to precede the name check and the stages below, so that the companions get class names
    // and are checked and resolved like declared entities.
    synthesizeCompanions();
    std::set<std::string> names;
    for (auto& e : model_.entities) {
        if (!isKind(e.kind)) {
            diag_.error(e.loc, "unknown kind '" + e.kind + "'");
            continue;
        }
        if (!names.insert(e.name).second) diag_.error(e.loc, "a second class named " + e.name);
        e.className = model_.package.prefix + e.name;
    }
    if (diag_.failed()) return;
    // Finished for all entities before relationships are looked at, because an operation class may
    // copy the resolved group of an entity that stands later in the model.
    for (auto& e : model_.entities) resolveAttributes(e);
    for (auto& e : model_.entities) resolveRelationships(e);
    std::set<std::string> keyClasses;
    for (auto& e : model_.entities) {
        if (e.resolvedKeyClass.empty()) continue;
        // A key class declared as a structure of the model serves as it is (its own ids and types);
        // its attributes name the key attributes.
        const Entity* declared = model_.find(e.resolvedKeyClass);
        // The structure is reused only when a 'keyClass' line names it. With two keys and no such
        // line, Order gets the derived name OrderKey, and a structure of that name in the model is
        // reported as a clash.
        if (declared && declared->isStructure() && e.keyClass) {
            e.declaredKeyClass = true;
            for (int k : e.keyIndexes) {
                const std::string& key = e.list[static_cast<std::size_t>(k)].name;
                if (std::none_of(declared->attributes.begin(), declared->attributes.end(),
                                 [&](const AttributeDecl& a) { return a.name == key; }))
                    diag_.error(e.loc, "key structure " + e.resolvedKeyClass + " has no attribute " + key);
            }
        } else if (names.count(e.resolvedKeyClass)) {
            diag_.error(e.loc, "key structure " + e.resolvedKeyClass + " of " + e.name + " clashes with another class");
        }
        // Two classes cannot share a key structure, not even a declared one.
        if (!keyClasses.insert(e.resolvedKeyClass).second)
            diag_.error(e.loc, "key structure " + e.resolvedKeyClass + " of " + e.name + " is the key of another class too");
    }
    checkUniqueIds();
    // The stages below use keyIndexes.at(0) and the resolved tables of other entities, so they run
    // only on a model without errors.
    if (diag_.failed()) return;
    for (auto& e : model_.entities) resolveOperations(e);
    for (auto& e : model_.entities) resolveStatements(e);
}

// Makes three classes for each entity with a 'synchronized' line: a subscription structure, a pull
// query and a parameters class. Their attribute ids are fixed offsets from parameterBase: with a
// base of 1000 the subscription uses 1000, the parameters 1002 to 1005 and the pull query 1014 to
// 1016 and 1019. Changing an offset changes ids in generated metadata. Overlaps with other ids are
// found later by checkUniqueIds.
void Resolver::synthesizeCompanions() {
    const Package& p = model_.package;
    const std::string& U = p.userIdParameter;
    // Collected apart and appended after the loop, because adding to model_.entities while
    // iterating over it could invalidate `e` and the iteration.
    std::vector<Entity> made;
    for (auto& e : model_.entities) {
        if (!e.sync) continue;
        const SyncMarker& m = *e.sync;
        if (e.kind != "changeable" && e.kind != "local") {
            diag_.error(m.loc, "only changeable and local entities are synchronized");
            continue;
        }
        // The user id is a back-end field where it is stored (four bytes a character), a platform
        // value in the subscription.
        const std::string wide = "varchar(" + std::to_string(4 * m.length) + ")";
        const std::string narrow = "varchar(" + std::to_string(m.length) + ")";
        // The texts "null" and "" are different defaults: the first stands for no value, the
        // second for an empty string. absentDefault below is set only for the first.
        const std::string declared = m.emptyDefault ? "" : "null";

        Entity params;
        params.loc = m.loc;
        params.name = e.name + "SynchronizationParameters";
        params.kind = "syncParameters";
        params.modelFile = e.modelFile;
        params.classId = m.parametersClassId;
        params.group = "";
        params.table = p.deviceTablePrefix + sr::lower(e.name) + "sp";
        AttributeDecl u = companionAttribute(m.loc, U, m.base + 2, "string?", wide, m.length, declared);
        u.absentDefault = !m.emptyDefault;
        u.defaultKey = "PK_USERID";
        u.syncParameter = true;
        // These are listed by id, and resolveAttributes sorts them so anyway, with the key user_sp
        // moved behind the others.
        params.attributes = {u, companionAttribute(m.loc, U + "UserDefined", m.base + 3, "boolean", "tinyint", -1, "false"),
                             companionAttribute(m.loc, "user_sp", m.base + 4, "string", "varchar(300)", 300),
                             companionAttribute(m.loc, "size_sp", m.base + 5, "int", "integer", -1, "1")};
        params.keys = {"user_sp"};
        params.fixedOperations = std::vector<std::string>{"refresh", "_pk", "save"};
        params.companionOf = e.name;
        params.companionRole = "parameters";

        Entity pull;
        pull.loc = m.loc;
        pull.name = e.name + "_pull_pq";
        pull.kind = "pullQuery";
        pull.modelFile = e.modelFile;
        pull.classId = m.pullQueryClassId;
        // Set explicitly because pullQuery is neither a device nor a system kind; without a group
        // resolveAttributes would report the class.
        pull.group = "unsubscribe";
        AttributeDecl param = companionAttribute(m.loc, U + "Param", m.base + 19, "string?", wide, m.length, declared);
        param.defaultKey = "PK_USERID";
        param.syncParameter = true;
        AttributeDecl id = companionAttribute(m.loc, "id", m.base + 14, "long", "decimal(20,0)", -1);
        id.generation = 2;
        pull.attributes = {companionAttribute(m.loc, "username", m.base + 15, "string?", "varchar(300)", 300),
                           companionAttribute(m.loc, "remoteId", m.base + 16, "string?", "varchar(300)", 300), param, id};
        pull.keys = {"id"};
        pull.indexes = {{m.loc, "remoteId", {"remoteId"}}, {m.loc, "param_pull_index", {U + "Param"}}};
        pull.companionOf = e.name;
        pull.companionRole = "pullQuery";

        Entity sub;
        sub.loc = m.loc;
        sub.name = e.name + "Subscription";
        sub.kind = "structure";
        sub.modelFile = e.modelFile;
        AttributeDecl su = companionAttribute(m.loc, U, m.base, "string?", narrow, m.length);
        // companionAttribute fixes a column, but a structure has no table, so the column is taken
        // away again.
        su.column.reset();
        su.defaultKey = "PK_USERID";
        sub.attributes = {su};
        sub.companionOf = e.name;
        sub.companionRole = "subscription";

        // The names link the entity to its companions, which point back through companionOf. Names
        // are stored rather than pointers, as the entities may still move when the new ones are
        // appended.
        e.companions = {sub.name, pull.name, params.name};
        made.push_back(std::move(sub));
        made.push_back(std::move(pull));
        made.push_back(std::move(params));
    }
    for (auto& c : made) model_.entities.push_back(std::move(c));
}

void Resolver::checkPackage() {
    const Package& p = model_.package;
    if (p.name.empty()) {
        diag_.error({p.packageFile.empty() ? "<package>" : p.packageFile, 1}, "no package block");
        return;
    }
    auto need = [&](const std::string& v, const char* what) {
        if (v.empty()) diag_.error(p.loc, std::string("the package needs '") + what + "'");
    };
    need(p.prefix, "prefix");
    need(p.database, "database");
    need(p.versionedPrefix, "versionedPrefix");
    need(p.tablePrefix, "tablePrefix");
    need(p.deviceTablePrefix, "deviceTablePrefix");
    need(p.metadataName, "name");
    if (p.schemaVersion < 1) diag_.error(p.loc, "schemaVersion starts at 1");
}

// Turns one declaration into a resolved attribute, replacing options that were not given by their
// defaults. Faults are reported but an attribute is returned regardless, so the list keeps its
// shape. Whether it is a key is decided by the caller.
Attribute Resolver::fromDecl(const Entity& e, const AttributeDecl& d) {
    Attribute a;
    a.loc = d.loc;
    a.id = d.id;
    a.name = d.name;
    a.dataType = d.type;
    const bool structureList = d.type.size() > 1 && d.type.back() == '*';
    if (d.type == "bigString?" || d.type == "bigString")
        diag_.error(d.loc, "large texts are the runtime's operation texts; use string? for an attribute");
    else if (!validType(d.type, true))
        diag_.error(d.loc, "unknown type '" + d.type + "'");
    const std::string base = d.type.back() == '?' ? d.type.substr(0, d.type.size() - 1) : d.type;
    // A negative length means that none was given, so even length=0 on a number is reported.
    if (d.length >= 0 && base != "string") diag_.error(d.loc, "only strings have a length");
    // char has a fixed length of one, and for types other than string and char -1 says that there
    // is no limit to record.
    a.maxLength = base == "string" ? d.length : base == "char" ? 1 : -1;
    a.nullable = d.type.back() == '?';
    if (d.sqlType)
        a.sqlType = *d.sqlType;
    else if (structureList)
        a.sqlType = "LONG VARCHAR";
    else
        a.sqlType = sr::sqlTypeFor(d.type, d.length, d.platform || platformByDefault(e));
    // decimal without options becomes precision 28 and scale 8; other types get 0 for both.
    a.precision = d.precision.value_or(base == "decimal" ? 28 : 0);
    a.scale = d.scale.value_or(base == "decimal" ? 8 : 0);
    a.shortName = d.shortName.value_or("");
    a.column = e.isStructure() ? "" : d.column.value_or("");
    a.sqlDefault = d.sqlDefault.value_or("");
    a.defaultValue = d.defaultValue.value_or("null");
    a.absentDefault = d.absentDefault;
    a.defaultKey = d.defaultKey.value_or("");
    a.generation = d.generation;
    a.personalization = d.personalization;
    a.syncParameter = d.syncParameter;
    a.encrypted = d.encrypted;
    // A letterOrder of 0 marks the attribute as waiting for a column letter. resolveAttributes
    // replaces it by the real position once the whole list is known. Attributes with a column=
    // option keep their name and take no letter.
    if (!d.column && !e.isStructure()) a.letterOrder = 0;  // lettered below
    return a;
}

// Builds e.list, on which all later stages work. Its order is: data attributes, relationships,
// pending state, foreign keys, keys, then the trailing system attributes. Columns are lettered
// afterwards, and keyIndexes are positions in the finished list, so nothing may be inserted or
// moved after they are taken.
void Resolver::resolveAttributes(Entity& e) {
    const Package& p = model_.package;
    // Table and group.
    if (e.hasTable()) {
        const bool device = deviceTable(e);
        // A 'table' line gives the complete name and gets no prefix. Otherwise the prefix of the
        // kind is put before the entity's name as sr::lower returns it.
        e.resolvedTable = e.table.value_or((device ? p.deviceTablePrefix : p.tablePrefix) + sr::lower(e.name));
        if (e.group)
            e.resolvedGroup = *e.group;
        else if (systemGroup(e))
            e.resolvedGroup = "system";
        else if (device)
            e.resolvedGroup = "";
        else if (e.kind != "operation")
            diag_.error(e.loc, "the entity needs its synchronization group ('group NAME')");
        if (!e.classId) diag_.error(e.loc, "the class needs its class id ('classId N')");
    } else if (e.classId) {
        diag_.error(e.loc, "a structure has no class id");
    }
    if (e.kind == "operation" && (!e.forEntity || !e.forOperation))
        diag_.error(e.loc, "an operation class names its entity and operation: for=ENTITY operation=NAME");

    // Keys.
    std::set<std::string> declared;
    std::set<std::string> jsonNames;  // an object's JSON form has one member per attribute
    for (const auto& d : e.attributes) {
        // Two attributes with distinct names still clash if the short name of one equals the name
        // or short name of the other. An attribute with a repeated name draws only the first
        // message.
        if (!declared.insert(d.name).second)
            diag_.error(d.loc, "a second attribute named " + d.name);
        else if (!jsonNames.insert(d.shortName.value_or(d.name)).second)
            diag_.error(d.loc, "a second attribute with the JSON name " + d.shortName.value_or(d.name));
    }
    // The two ways to key a class exclude each other: changeable and local entities use a
    // surrogate key that is added below, other classes with a table name declared attributes.
    if (e.kind == "changeable" || e.kind == "local") {
        if (!e.surrogateKeyId) diag_.error(e.loc, "the entity needs its surrogate key ('surrogateKey ID')");
        if (!e.keys.empty()) diag_.error(e.loc, "a " + e.kind + " entity is keyed by its surrogate key; write no 'key' line");
    } else if (e.hasTable()) {
        if (e.surrogateKeyId) diag_.error(e.loc, "only changeable and local entities have a surrogate key");
        if (e.keys.empty()) diag_.error(e.loc, "the class needs its key ('key ATTRIBUTE ...')");
        for (const auto& k : e.keys)
            if (!declared.count(k)) diag_.error(e.loc, "key attribute " + k + " is not declared");
    }
    if (e.pendingState() && e.kind != "logRecord" && e.kind != "packageProperties" && !e.operationTexts)
        diag_.error(e.loc, "the class needs the ids of its operation texts ('operationTexts ID ID ID ID')");
    if ((e.kind == "logRecord" || e.kind == "packageProperties") && e.operationTexts)
        diag_.error(e.loc, "a " + e.kind + " class carries no operation texts");
    // The visibility condition and the {V} marker compare a single key column, so a class with
    // pending changes cannot have a composite key.
    if (e.pendingState() && ownKeyKind(e) && e.keys.size() != 1)
        diag_.error(e.loc, "a class with pending changes has exactly one key attribute");

    // The list, in its order.
    std::vector<Attribute> data, keys, rels;
    for (const auto& d : e.attributes) {
        Attribute a = fromDecl(e, d);
        auto pos = std::find(e.keys.begin(), e.keys.end(), d.name);
        if (pos != e.keys.end()) a.key = true;
        (a.key ? keys : data).push_back(a);
    }
    // Structures keep the order they are declared in (a key-package-name structure's ids do not follow
    // its list); classes with tables list their data attributes by id.
    if (!e.isStructure()) std::sort(data.begin(), data.end(), [](const Attribute& a, const Attribute& b) { return a.id < b.id; });
    // Keys follow the order of the 'key' line and not their ids, so that order also reaches the
    // primary key of the table through keyIndexes.
    std::sort(keys.begin(), keys.end(), [&](const Attribute& a, const Attribute& b) {
        return std::find(e.keys.begin(), e.keys.end(), a.name) < std::find(e.keys.begin(), e.keys.end(), b.name);
    });
    // Added after the sort, which looks the names up in e.keys, where the surrogate key does not
    // occur.
    if (e.surrogateKeyId) {
        Attribute s;
        s.loc = e.loc;
        s.id = *e.surrogateKeyId;
        s.name = "surrogateKey";
        s.dataType = "long";
        s.sqlType = "decimal(20,0)";
        s.key = true;
        s.generation = 1;
        s.letterOrder = 0;
        keys.push_back(s);
    }
    for (const auto& c : e.children) {
        Attribute a;
        a.loc = c.loc;
        a.id = c.id;
        a.name = c.list;
        a.dataType = c.child + "*";
        a.sqlType = "LONG VARCHAR";
        a.association = true;
        a.relationship = true;
        // A relationship is counted in the lettering although it gets no column.
        a.letterOrder = 0;
        a.cascadeParent = e.kind == "changeable";
        rels.push_back(a);
    }
    for (const auto& r : e.parents) {
        Attribute a;
        a.loc = r.loc;
        a.id = r.id;
        a.name = r.name;
        a.dataType = r.parent;
        a.sqlType = "LONG VARCHAR";
        a.association = true;
        a.relationship = true;
        a.letterOrder = 0;
        // The parent may be missing at this point; resolveRelationships reports that, so here it
        // merely means no cascade.
        const Entity* parent = model_.find(r.parent);
        a.cascadeParent = parent && isCompositeRoot(*parent);
        rels.push_back(a);
    }
    std::sort(rels.begin(), rels.end(), [](const Attribute& a, const Attribute& b) { return a.id < b.id; });

    std::vector<Attribute>& list = e.list;
    list.clear();
    list.insert(list.end(), data.begin(), data.end());
    list.insert(list.end(), rels.begin(), rels.end());
    if (e.pendingState()) {
        list.push_back(systemAttribute(20001, "pending", "boolean", "tinyint", "pending"));
        Attribute pc = systemAttribute(20002, "pendingChange", "char", "char(1)", "_pc");
        pc.sqlDefault = "default 'N'";
        pc.maxLength = 1;
        list.push_back(pc);
        list.push_back(systemAttribute(20005, "replayPending", "long", "decimal(20,0)", "_rp"));
        list.push_back(systemAttribute(20006, "replayFailure", "long", "decimal(20,0)", "_rf"));
        // operationTexts holds exactly four ids, as the parser accepts no other count. The first
        // two belong to the texts placed here, the last two to their lengths at the end of the
        // list.
        if (e.operationTexts) {
            list.push_back(
                systemAttribute((*e.operationTexts)[0], "cvpOperation", "bigString?", "long varchar", "cvp_operation_header"));
            list.push_back(
                systemAttribute((*e.operationTexts)[1], "cvpOperationLobs", "bigString?", "long varchar", "cvp_operation_lobs"));
        }
    }
    // For each reference to a parent two attributes follow: a reference named customer yields
    // customerFK, stored under that fixed name, and customerValid, which exists only in memory.
    // Child lists are skipped, as the link is stored on the child's side.
    for (const auto& rel : rels) {
        if (!rel.association || rel.dataType.back() == '*') continue;
        // The search finds a match, since every relationship that is not a list was made from an
        // entry of e.parents above. The declaration is needed again for the ids of the two
        // attributes.
        const ParentDecl* r = nullptr;
        for (const auto& pd : e.parents)
            if (pd.name == rel.name) r = &pd;
        Attribute fk;
        fk.loc = r->loc;
        fk.id = r->fkId;
        fk.name = r->name + "FK";
        fk.dataType = "long?";
        fk.sqlType = "decimal(20,0)";
        fk.column = fk.name;
        fk.nullable = true;
        list.push_back(fk);
        Attribute valid;
        valid.loc = r->loc;
        valid.id = r->validId;
        valid.name = r->name + "Valid";
        valid.dataType = "boolean";
        valid.sqlType = "tinyint";
        valid.column = "";  // "none": not stored
        list.push_back(valid);
    }
    list.insert(list.end(), keys.begin(), keys.end());
    if (e.pendingState()) {
        Attribute rc = systemAttribute(20004, "replayCounter", "long", "decimal(20,0)", "_rc");
        rc.shortName = "_rc";
        list.push_back(rc);
        list.push_back(systemAttribute(20003, "disableSubmit", "boolean", "tinyint", "_ds"));
        if (e.operationTexts) {
            list.push_back(
                systemAttribute((*e.operationTexts)[2], "cvpOperationLength", "long", "decimal(20,0)", "cvpOperation_length"));
            list.push_back(systemAttribute((*e.operationTexts)[3], "cvpOperationLobsLength", "long", "decimal(20,0)",
                                           "cvpOperationLobs_length"));
        }
    }
    for (auto& a : list) {
        // Attributes made here have no line of their own, so messages about them point to the
        // entity.
        if (a.loc.file.empty()) a.loc = e.loc;
    }

    // Column letters, in the order of the ids of the attributes without a fixed column.
    if (!e.isStructure()) {
        // Pointers into the list are fine at this stage because it no longer grows or moves.
        std::vector<Attribute*> lettered;
        for (auto& a : list)
            if (a.letterOrder == 0) lettered.push_back(&a);
        std::sort(lettered.begin(), lettered.end(), [](const Attribute* a, const Attribute* b) { return a->id < b->id; });
        for (std::size_t n = 0; n < lettered.size(); ++n) {
            // Letters go by rank among the ids. With ids 1 for a name, 2 for a child list and 3
            // for a city, the name gets letter 0, the list uses up 1 without a column, and the
            // city gets letter 2. A new attribute with a lower id, or a removed relationship,
            // therefore renames the columns after it.
            lettered[n]->letterOrder = static_cast<int>(n);
            lettered[n]->column = lettered[n]->relationship ? "" : sr::columnLetter(static_cast<int>(n));
        }
        std::map<std::string, const Attribute*> columns;
        for (const auto& a : list) {
            if (a.column.empty() || a.column == "none") continue;
            // Names are compared in the form sr::lower gives, so a fixed column can clash with a
            // letter or a system column that differs only in case.
            auto [it, fresh] = columns.emplace(sr::lower(a.column), &a);
            if (!fresh)
                diag_.error(a.loc, "column \"" + a.column + "\" of " + a.name + " is already the column of " + it->second->name);
        }
    }
    e.keyIndexes.clear();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].key) e.keyIndexes.push_back(static_cast<int>(i));
    // Only composite keys need a structure of their own. It is called NAMEKey unless a 'keyClass'
    // line says otherwise.
    if (e.keyIndexes.size() > 1) e.resolvedKeyClass = e.keyClass.value_or(e.name + "Key");
    for (const auto& idx : e.indexes)
        for (const auto& a : idx.attributes)
            if (std::none_of(list.begin(), list.end(), [&](const Attribute& x) { return x.name == a && !x.column.empty(); }))
                diag_.error(idx.loc, "index " + idx.name + " names " + a + ", which is not a stored attribute");
    for (const auto& [loc, name] : e.searches)
        if (std::none_of(list.begin(), list.end(), [&](const Attribute& x) {
                return x.name == name && !x.column.empty() && (x.dataType == "string" || x.dataType == "string?");
            }))
            diag_.error(loc, "search names " + name + ", which is not a stored text attribute");
}

// Each relationship is declared on both sides, and each side is checked against the other. If
// Customer has 'children orders 5 Order inverse=customer', then Order needs 'parent customer 7
// Customer list=orders' with its fk= and valid= ids. A mismatch is thus reported whichever side is
// wrong or lacks its line.
void Resolver::resolveRelationships(Entity& e) {
    for (const auto& c : e.children) {
        Entity* child = model_.find(c.child);
        if (!child || !child->hasTable()) {
            diag_.error(c.loc, "child list " + c.list + " names unknown entity " + c.child);
            continue;
        }
        auto r =
            std::find_if(child->parents.begin(), child->parents.end(), [&](const ParentDecl& p) { return p.name == c.inverse; });
        if (r == child->parents.end() || r->parent != e.name || r->list != c.list)
            diag_.error(c.loc, c.child + " has no parent reference " + c.inverse + " back to " + e.name + "." + c.list);
        if (e.kind != "changeable" && e.kind != "local")
            diag_.error(c.loc, "only changeable and local entities hold child lists");
    }
    for (const auto& r : e.parents) {
        Entity* parent = model_.find(r.parent);
        if (!parent || !parent->hasTable()) {
            diag_.error(r.loc, "parent reference " + r.name + " names unknown entity " + r.parent);
            continue;
        }
        auto c = std::find_if(parent->children.begin(), parent->children.end(),
                              [&](const ChildrenDecl& d) { return d.list == r.list; });
        if (c == parent->children.end() || c->child != e.name || c->inverse != r.name)
            diag_.error(r.loc, r.parent + " has no child list " + r.list + " of " + e.name + " with inverse=" + r.name);
        if (!r.copyFrom.empty()) {
            // Both ends are looked up among the declared attributes, so a copy cannot name a
            // system attribute, the surrogate key or a foreign key.
            if (std::none_of(parent->attributes.begin(), parent->attributes.end(),
                             [&](const AttributeDecl& a) { return a.name == r.copyFrom; }))
                diag_.error(r.loc, r.parent + " has no attribute " + r.copyFrom + " to copy");
            if (std::none_of(e.attributes.begin(), e.attributes.end(),
                             [&](const AttributeDecl& a) { return a.name == r.copyTo; }))
                diag_.error(r.loc, e.name + " has no attribute " + r.copyTo + " to copy into");
        }
        if (isCompositeRoot(*parent) && e.kind != "changeable")
            diag_.error(r.loc, "a child of a composite root is itself changeable");
    }
    if (e.kind == "operation" && e.forEntity && !model_.find(*e.forEntity))
        diag_.error(e.loc, "operation class for unknown entity " + *e.forEntity);
    if (e.kind == "operation" && !e.group) {
        const Entity* owner = e.forEntity ? model_.find(*e.forEntity) : nullptr;
        // Usable only because the attributes, and with them the groups, of all entities are
        // resolved already. For an unknown owner the group is empty; that case was reported just
        // above.
        e.resolvedGroup = owner ? owner->resolvedGroup : "";
    }
    for (const auto& o : e.otherOperationEntities) {
        const Entity* op = model_.find(o);
        if (!op || op->kind != "operation") diag_.error(e.loc, "other operation entity " + o + " is not an operation class");
    }
}

// Attribute ids are unique over the whole model and not just within a class, and so are class ids,
// which are counted separately. The maps keep pointers to the first holder for the message, so the
// entities and their lists must not change meanwhile.
void Resolver::checkUniqueIds() {
    std::map<std::int32_t, const Attribute*> ids;
    std::map<std::int32_t, const Entity*> classIds;
    for (const auto& e : model_.entities) {
        if (e.classId) {
            auto [it, fresh] = classIds.emplace(*e.classId, &e);
            if (!fresh)
                diag_.error(e.loc, "class id " + std::to_string(*e.classId) + " is already the id of " + it->second->name);
        }
        for (const auto& a : e.list) {
            // The built-in state attributes carry the same ids in each class that has them. The
            // ids of operation texts are also system attributes but come from the model and lie
            // outside this skip unless chosen within the range, so they take part in the check.
            if (a.id >= 20001 && a.id <= 20006 && a.system) continue;
            auto [it, fresh] = ids.emplace(a.id, &a);
            if (!fresh)
                diag_.error(a.loc, "attribute id " + std::to_string(a.id) + " of " + e.name + "." + a.name +
                                       " is already used by " + it->second->name + " (" + it->second->loc.file + ":" +
                                       std::to_string(it->second->loc.line) + ")");
        }
    }
}

// First settles which back-end operations are defaults and which kinds are refused, then builds
// e.ops. Operation ids are simply the position in e.ops starting at 1, so the order of the add
// calls below is part of the result.
void Resolver::resolveOperations(Entity& e) {
    // Back-end operations: defaults and refusals.
    std::set<std::string> withDefault;
    for (auto& o : e.operations) {
        if (o.kind != "create" && o.kind != "update" && o.kind != "delete")
            diag_.error(o.loc, "operation kind is create, update or delete, not '" + o.kind + "'");
        if (e.kind != "changeable") diag_.error(o.loc, "only changeable entities carry back-end operations");
        for (const auto& p : o.params)
            if (!kParamTypes.count(p.type) && !validType(p.type, true))
                diag_.error(o.loc, "unknown parameter type '" + p.type + "' of " + p.name);
            else if (!kParamTypes.count(p.type) && p.type.back() != '*')
                diag_.error(o.loc, "operation parameters are string, string?, int, int? or a structure list, not " + p.type);
        // The default of a kind is its first operation without parameters; a later one of the same
        // kind stays an ordinary operation.
        if (o.params.empty() && withDefault.insert(o.kind).second) o.isDefault = true;
    }
    for (const auto& name : e.updatesOverHeader) {
        const bool defaultUpdate = std::any_of(e.operations.begin(), e.operations.end(), [&](const OperationDecl& o) {
            return o.isDefault && o.kind == "update" && o.name == name;
        });
        if (name != "update" && !defaultUpdate)
            diag_.error(e.loc, "'updatesOverHeader' names 'update' or the default update operation, not '" + name + "'");
        if (!withDefault.count("update")) diag_.error(e.loc, "'updatesOverHeader' needs a default update operation");
    }
    e.refused.clear();
    // An entity without any operation refuses nothing. Once it has one, each kind lacking a
    // default is refused: create() together with update(reason string) leaves update and delete
    // refused.
    if (!e.operations.empty()) {
        for (const char* k : {"create", "update", "delete"})
            if (!withDefault.count(k)) e.refused.push_back(k);
    }
    if (e.refuses) {
        std::set<std::string> said(e.refuses->begin(), e.refuses->end()), derived(e.refused.begin(), e.refused.end());
        // Compared as sets, so the order and repetition of names on the 'refuses' line do not
        // matter. The line only confirms what the operations imply; it cannot change it.
        if (said != derived) {
            std::string d;
            for (const auto& r : derived) d += (d.empty() ? "" : " ") + r;
            diag_.error(
                e.loc, "'refuses' does not match the operations: they imply refuses " + (d.empty() ? std::string("nothing") : d));
        }
    }

    // Metadata operations.
    e.ops.clear();
    auto add = [&](std::string name, std::string ret, bool isStatic, std::vector<Param> params = {}, bool c = false,
                   bool u = false, bool d = false) {
        OperationMeta m;
        m.id = static_cast<std::int32_t>(e.ops.size()) + 1;
        m.name = std::move(name);
        m.returnType = std::move(ret);
        m.isStatic = isStatic;
        m.create = c;
        m.update = u;
        m.del = d;
        m.params = std::move(params);
        e.ops.push_back(std::move(m));
    };
    if (e.isStructure()) return;
    // Complete in itself: finders and 'fixedOperations' lines play no part for this kind. findSub
    // shows two parameters here, although its SQL binds each of them twice.
    if (e.kind == "pullQuery") {
        add("findAll", e.name + "*", true);
        add("findSub", e.name + "?", true, {{"_username", "string?"}, {model_.package.userIdParameter, "string?"}});
        add("refresh", "void", false);
        add("_pk", "long?", false);
        add("save", "void", false);
        return;
    }
    if (e.kind == "operationReplay") add("saveErrorInfo", "void", false);
    // Decodes the parser's modelOrder: 0 and above index the finders, while -1 is operation 0 and
    // -2 is operation 1. This keeps the ids in the order of the model file even where finders and
    // operations alternate.
    for (int ref : e.modelOrder) {
        if (ref >= 0) {
            const auto& f = e.finders[static_cast<std::size_t>(ref)];
            // A hidden finder takes no id, yet resolveStatements still gives it its SQL.
            if (!f.inMetadata) continue;
            std::string ret = f.kind == FinderDecl::Kind::List  ? e.name + "*"
                              : f.kind == FinderDecl::Kind::One ? e.name
                                                                : "ResultSet";
            add(f.name, ret, true, f.params);
        } else {
            const auto& o = e.operations[static_cast<std::size_t>(-1 - ref)];
            add(o.name, "void", false, o.params, o.kind == "create", o.kind == "update", o.kind == "delete");
        }
    }
    // The name is built the same way as for the loader in resolveStatements; the two have to stay
    // equal for the metadata to match the statement.
    for (const auto& r : e.parents) add("get" + r.list + "_for_" + r.parent, e.name + "*", true, {{"surrogateKey", "long?"}});
    // The type _pk returns: the key structure for composite keys, 'string?' for a text key and
    // 'long?' for any other single key, even if the attribute itself is an int.
    const std::string pkType = [&] {
        if (e.keyIndexes.size() != 1) return e.resolvedKeyClass;
        const std::string& t = e.list[static_cast<std::size_t>(e.keyIndexes[0])].dataType;
        return t.rfind("string", 0) == 0 ? std::string("string?") : std::string("long?");
    }();
    const std::vector<Param> query = {{"query", "query"}};
    auto addFixed = [&](const std::string& n) {
        if (n == "create")
            add("create", "void", false, {}, true);
        else if (n == "update")
            add("update", "void", false, {}, false, true);
        else if (n == "delete")
            add("delete", "void", false, {}, false, false, true);
        else if (n == "_pk")
            add("_pk", pkType, false);
        else if (n == "submitPendingOperations" || n == "cancelPendingOperations")
            add(n, "void", true);
        else if (n == "findWithQuery")
            add(n, e.name + "*", true, query);
        else if (n == "getSize")
            add(n, "int", true, query);
        else if (n == "findAll")
            add(n, e.name + "*", true);
        else
            add(n, "void", false);
    };
    std::vector<std::string> fixed;
    // A 'fixedOperations' line replaces the whole list of the kind, and its order decides the ids.
    if (e.fixedOperations) {
        for (const auto& n : *e.fixedOperations)
            if (!kFixedOps.count(n)) diag_.error(e.loc, "unknown fixed operation '" + n + "'");
        fixed = *e.fixedOperations;
    } else if (e.kind == "changeable" || e.kind == "packageProperties") {
        // create, update and delete are not in this list; for a changeable entity they come in
        // through its 'operation' lines.
        fixed = {
            "refresh", "_pk",           "submitPending", "cancelPending", "submitPendingOperations", "cancelPendingOperations",
            "save",    "findWithQuery", "getSize"};
    } else if (e.kind == "logRecord") {
        fixed = {"create",
                 "update",
                 "delete",
                 "refresh",
                 "_pk",
                 "submitPending",
                 "cancelPending",
                 "submitPendingOperations",
                 "cancelPendingOperations",
                 "save",
                 "findWithQuery",
                 "getSize"};
    } else if (e.kind == "operation") {
        fixed = {"findAll",
                 "create",
                 "refresh",
                 "_pk",
                 "submitPending",
                 "cancelPending",
                 "submitPendingOperations",
                 "cancelPendingOperations",
                 "save"};
    } else if (e.kind == "local") {
        fixed = {"refresh", "_pk", "findWithQuery", "getSize"};
    } else if (e.kind == "device" || e.kind == "operationReplay" || e.kind == "clientPersonalization" ||
               e.kind == "offlineAuthentication") {
        fixed = {"refresh", "_pk", "save"};
    } else {
        fixed = {"refresh", "save"};
    }
    for (const auto& n : fixed) addFixed(n);
    if (e.kind == "syncParameters" && model_.package.staticParameterOperations)
        for (auto& o : e.ops) o.isStatic = true;
    for (const auto& c : e.children) {
        add("get" + c.list + "FilterBy", c.child + "*", false, query);
        add("get" + c.list + "Size", "int", false, query);
    }
}

// Replaces each {V ...} marker by a condition that selects the visible rows of one or more
// aliases. '{V}' means alias x of this entity, and '{V a b=Order}' means alias a of this entity
// together with alias b of Order. It reads the resolved table and key column of the other entity,
// so attributes must be resolved for the whole model first.
std::string Resolver::expandVisibility(const Entity& e, const std::string& text, const Loc& loc) {
    std::string out;
    std::size_t pos = 0;
    while (true) {
        auto open = text.find("{V", pos);
        if (open == std::string::npos) break;
        auto close = text.find('}', open);
        if (close == std::string::npos) {
            diag_.error(loc, "unterminated {V ...} marker");
            return text;
        }
        // Only the text between markers is copied, and `pos` then moves behind the closing brace,
        // so inserted conditions are not searched for markers again.
        out += text.substr(pos, open - pos);
        std::string inner = text.substr(open + 2, close - open - 2);
        std::vector<std::string> aliases;
        std::size_t p = 0;
        while (p < inner.size()) {
            while (p < inner.size() && inner[p] == ' ') ++p;
            std::size_t q = p;
            while (q < inner.size() && inner[q] != ' ') ++q;
            if (q > p) aliases.push_back(inner.substr(p, q - p));
            p = q;
        }
        if (aliases.empty()) aliases.push_back("x");
        std::vector<std::string> conditions;
        for (const auto& a : aliases) {
            auto eq = a.find('=');
            std::string alias = eq == std::string::npos ? a : a.substr(0, eq);
            const Entity* target = eq == std::string::npos ? &e : model_.find(a.substr(eq + 1));
            if (!target || !target->pendingState()) {
                diag_.error(loc,
                            "{V} needs an entity with pending changes: " + (eq == std::string::npos ? e.name : a.substr(eq + 1)));
                continue;
            }
            // Element 0 is the whole key, as a class with pending changes has a single key
            // attribute.
            const Attribute& key = target->list[static_cast<std::size_t>(target->keyIndexes.at(0))];
            conditions.push_back(sr::visibilityCondition(alias, target->resolvedTable, key.column));
        }
        out += sr::visibilityClause(conditions);
        pos = close + 1;
    }
    return out + text.substr(pos);
}

// Builds the table statements and the SQL of generated and declared finders. The generated ones
// have to be complete before the model's finders are compared with them, and {V} is expanded last,
// so it works in each form a finder can take.
void Resolver::resolveStatements(Entity& e) {
    if (!e.hasTable()) return;
    std::vector<std::string> selectCols;
    std::vector<sr::Column> columns;
    for (const auto& a : e.list) {
        if (a.column.empty() || a.column == "none") continue;
        columns.push_back({a.column, a.sqlType, !a.nullable, a.sqlDefault});
        // Large operation texts are columns of the table but are left out of the select list, so
        // finders do not read them.
        if (a.dataType.rfind("bigString", 0) != 0) selectCols.push_back(a.column);
    }
    e.selectText = sr::selectText("x", selectCols, e.resolvedTable);
    std::vector<std::string> keyCols;
    for (int k : e.keyIndexes) keyCols.push_back(e.list[static_cast<std::size_t>(k)].column);
    std::vector<std::string> pk = keyCols;
    if (e.pendingState()) {
        // With `pending` in the primary key, a row with pending changes and the unchanged row can
        // share one key value. The original-state table below uses the plain key, so it holds at
        // most one row for each key.
        pk.push_back("pending");
        e.visibility = sr::visibilityClause({sr::visibilityCondition("x", e.resolvedTable, keyCols.at(0))});
    }
    e.createStatements = {sr::createTable(e.resolvedTable, columns, pk)};
    if (e.pendingState())
        e.createStatements.push_back(sr::createTable(sr::originalStateTable(e.resolvedTable), columns, keyCols));

    // The finders every class of its kind has.
    e.generated.clear();
    if (hasFindAll(e)) {
        std::string sql = "select " + e.selectText;
        if (e.pendingState()) sql += " where " + e.visibility;
        e.generated.push_back({"findAll", sql, {}, false});
    }
    // The loaders and the pull query ask for a lower-case 'from', so e.selectText cannot be reused
    // for them.
    const std::string loaderSelect = sr::selectText("x", selectCols, e.resolvedTable, "from");
    for (const auto& r : e.parents) {
        std::string fk = sr::quote(r.name + "FK");
        std::string sql = "select " + loaderSelect + " where " +
                          (e.pendingState() ? e.visibility + " and ( x." + fk + "=?)" : "x." + fk + "=?");
        e.generated.push_back({"get" + r.list + "_for_" + r.parent, sql, {{"surrogateKey", "long?"}}, false});
    }
    if (e.kind == "pullQuery") {
        // Alias s and a lower-case from, as the texts of the pull queries read.
        const std::string pq = sr::selectText("s", selectCols, e.resolvedTable, "from");
        e.generated.push_back({"findAll", "select " + pq, {}, false});
        const std::string U = model_.package.userIdParameter;
        const std::string user = "s.\"username\"", param = "s." + sr::quote(U + "Param");
        // Null-safe on both sides: a null user or value matches a row whose column is null.
        const std::string sql = "select" + pq + " where (" + user + " =? or (" + user +
                                " IS NULL AND CAST(? AS varchar(100)) IS NULL)) and ( " + param + "=? or (" + param +
                                " IS NULL AND CAST(? AS varchar(100)) IS NULL))";
        // The name and value occur twice because each condition has two placeholders, one in the
        // comparison and one in the null test. The order here must follow the placeholders in the
        // text.
        e.generated.push_back(
            {"findSub", sql, {{"_username", "string?"}, {"_username", "string?"}, {U, "string?"}, {U, "string?"}}, true});
    }
    if (e.kind == "logRecord") {
        // Looks the column up by attribute name, because columns may be letters. For a missing
        // attribute the error is recorded and a stand-alone text returned, so the statement can
        // still be put together.
        auto col = [&](const char* name) -> std::string {
            for (const auto& a : e.list)
                if (a.name == name && !a.column.empty()) return "x." + sr::quote(a.column);
            diag_.error(e.loc, std::string("a log-record class needs the attribute ") + name);
            return "x.\"?\"";
        };
        // Newest first by the request id read as a number; a text sort would put "9" before "10".
        std::string requestId = col("requestId");
        // The text of the id is a second sort key that settles ids with the same number, such as
        // '9' and '09'. The parameters entity and key bind to component and entityKey in that
        // order.
        std::string sql = "select " + e.selectText + " where " + e.visibility + " and ( " + col("component") + " = ? AND " +
                          col("entityKey") + " = ?) ORDER BY CAST(" + requestId + " AS INTEGER) DESC, " + requestId + " DESC";
        e.generated.push_back({"findByEntity", sql, {{"entity", "string?"}, {"key", "string?"}}, false});
    }

    // A model finder named like a generated one: without SQL of its own it only lists the finder among
    // the metadata's operations; with SQL it replaces the generated one.
    for (auto& f : e.finders) {
        auto g = std::find_if(e.generated.begin(), e.generated.end(), [&](const GeneratedFinder& x) { return x.name == f.name; });
        if (g == e.generated.end()) continue;
        // Parameters or a 'binds' line do not count as SQL of its own; only these four lines do.
        if (!f.where && !f.order && !f.tail && !f.select)
            f.emit = false;
        else
            e.generated.erase(g);
    }

    for (auto& f : e.finders) {
        for (const auto& p : f.params)
            if (!kScalarTypes.count(p.type)) diag_.error(f.loc, "unknown parameter type '" + p.type + "' of " + p.name);
        // Just the names are checked: a parameter may be bound more than once, or not at all, as
        // repeated placeholders need.
        if (f.binds)
            for (const auto& name : *f.binds)
                if (std::none_of(f.params.begin(), f.params.end(), [&](const Param& p) { return p.name == name; }))
                    diag_.error(f.loc, "finder " + f.name + " binds '" + name + "', which is none of its parameters");
        for (const auto& c : f.columns)
            if (!kScalarTypes.count(c.type)) diag_.error(f.loc, "unknown column type '" + c.type + "' of " + c.name);
        // where and order together count as one form, so they may be combined with each other but
        // not with a tail or a select line.
        const int forms = (f.select ? 1 : 0) + (f.tail ? 1 : 0) + ((f.where || f.order) ? 1 : 0);
        if (forms > 1) diag_.error(f.loc, "a finder has either where/order, a tail or a select line, not several");
        if (f.kind == FinderDecl::Kind::ResultSet && !f.select) diag_.error(f.loc, "a result set needs its select line");
        std::string sql;
        if (f.select) {
            sql = "select " + *f.select;
        } else {
            std::string tail;
            if (f.tail) {
                // A tail is taken as written. For an entity with pending changes the visibility
                // condition is not added, so the line has to contain {V} itself where it is
                // wanted.
                tail = *f.tail;
            } else if (e.pendingState()) {
                // The parentheses keep an 'or' in the model's condition from escaping the
                // visibility test: 'x.a=? or x.b=?' becomes 'WHERE {V} and ( x.a=? or x.b=?)'.
                tail = f.where ? "WHERE {V} and ( " + *f.where + ")" : "where {V}";
                // The text of the order line is appended unchanged, so it has to bring its own
                // ORDER BY.
                if (f.order) tail += " " + *f.order;
            } else {
                tail = f.where ? "WHERE " + *f.where : "";
                if (f.order) tail += (tail.empty() ? "" : " ") + *f.order;
            }
            // "select %@" over a select text that starts with a blank; a one-object finder writes "SELECT" and the text.
            sql = (f.kind == FinderDecl::Kind::One ? "SELECT" : "select ") + e.selectText + (tail.empty() ? "" : " " + tail);
        }
        // Also expands the {V} that was put into the tail above. In an entity without pending
        // changes a plain {V} is reported, while one that names another entity with them still
        // works.
        f.sql = expandVisibility(e, sql, f.loc);
    }
}

}  // namespace mbogen
