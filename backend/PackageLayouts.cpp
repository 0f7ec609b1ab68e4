/*
 * Turns the metadata of a package into table layouts. The main path picks each entity's columns
 * and key, then decides who sees its rows, and finally orders the tables so that a parent precedes
 * its children; an entity dropped on the way leaves a reason in the skipped list. The two keyed
 * variants at the end build a single layout through entityLayout, without the owner, the parent or
 * the validation.
 */
#include "backend/PackageLayouts.h"

#include "backend/Backend.h"

#include <algorithm>

namespace backend {

namespace {
namespace FILE_LOCAL {

// Relationships refer to attributes by index, so a foreign key or validity flag is recognized by
// its position, whatever its name.
bool isSystemAttribute(const mobile::EntityMetaData& e, const mobile::AttributeMetaData& a) {
    if (isBookkeepingAttribute(a) || a.name() == "surrogateKey") return true;
    for (const auto& r : e.relationships())
        if (r.foreignKey == a.index() || r.valid == a.index()) return true;
    return false;
}

bool isDataAttribute(const mobile::EntityMetaData& e, const mobile::AttributeMetaData& a) {
    return a.stored() && a.dataType().isScalar() && a.generationScheme() == 0 && !isSystemAttribute(e, a);
}

std::string wireType(const mobile::AttributeMetaData& a) {
    // The model's character count, not the column's byte budget.
    if (a.dataType().base() == mobile::TypeBase::String && a.maxLength() > 0)
        return "varchar(" + std::to_string(a.maxLength()) + ")";
    return a.sqlType();
}

}  // namespace FILE_LOCAL
}  // namespace

// Collects the parameterized and surplus named operations first, then the plain kinds, then the
// empty name. Example: two update operations, the first without parameters and the second with
// one, give the second's name and "update", but neither "create" nor "delete".
std::vector<DeclaredOperation> declaredOperations(const mobile::PackageMetaData& package, const mobile::EntityMetaData& e) {
    using Kind = DeclaredOperation::Kind;
    std::vector<DeclaredOperation> out;
    // A child of a composite root travels inside its root's record, never on its own.
    if (e.kind() != mobile::ClassKind::ChangeableEntity || e.cascadeParent()) return out;
    bool named = false;
    std::set<Kind> plain;
    for (const auto& o : e.operations()) {
        // Skipped operations leave `named` unset, so an entity with only static ones still gets
        // the three plain kinds.
        if (o.isStatic || !(o.create || o.update || o.del)) continue;
        // With several flags set, create goes before delete and delete before update.
        const Kind kind = o.create ? Kind::Create : o.del ? Kind::Delete : Kind::Update;
        named = true;
        // The first parameterless operation of a kind is the kind's default: the device records it under the
        // plain kind and never by its name, so the name is no way in of its own.
        if (o.parameters.empty() && plain.insert(kind).second) continue;
        out.push_back({o.name, kind});
    }
    if (!named) plain = {Kind::Create, Kind::Update, Kind::Delete};
    const std::pair<const char*, Kind> kinds[] = {{"create", Kind::Create}, {"update", Kind::Update}, {"delete", Kind::Delete}};
    // An operation may itself be called "update"; the name test keeps it from being listed twice.
    for (const auto& [name, kind] : kinds)
        if (plain.count(kind) &&
            std::none_of(out.begin(), out.end(), [n = name](const DeclaredOperation& o) { return o.name == n; }))
            out.push_back({name, kind});
    for (const auto& r : e.relationships()) {
        const mobile::EntityMetaData* child = r.isList && r.cascades() ? package.entity(r.target) : nullptr;
        if (child && child->kind() == mobile::ClassKind::ChangeableEntity) {
            // One empty name serves the whole record, however many changeable child lists the
            // entity has.
            out.push_back({"", Kind::Update});
            break;
        }
    }
    return out;
}

bool isBookkeepingAttribute(const mobile::AttributeMetaData& a) {
    static const std::set<std::string> names{
        "pending",       "pendingChange", "replayPending",    "replayFailure",      "replayCounter",
        "disableSubmit", "cvpOperation",  "cvpOperationLobs", "cvpOperationLength", "cvpOperationLobsLength"};
    return names.count(a.name()) > 0;
}

TableLayout entityLayout(const mobile::PackageMetaData& package, const mobile::EntityMetaData& e,
                         const std::function<std::optional<bool>(const mobile::AttributeMetaData&)>& nullable) {
    TableLayout l;
    l.package = package.identity().package;
    l.entity = e.name();
    l.table = e.table();
    l.group = e.group();
    // Set without looking at the entity's kind, while declaredOperations does look: for an entity
    // of another kind the layout is changeable but has no operations.
    l.changeable = true;
    l.operations = declaredOperations(package, e);
    for (const auto& a : e.attributes()) {
        if (!a.stored() || !a.dataType().isScalar() || isBookkeepingAttribute(a)) continue;
        if (const auto acceptsNull = nullable(a)) l.columns.push_back({a.shortName(), FILE_LOCAL::wireType(a), *acceptsNull});
    }
    return l;
}

PackageLayouts layoutsFromPackage(const mobile::PackageMetaData& package, const LayoutHints& hints) {
    PackageLayouts out;
    // Entity names that have a pull query, found by cutting the suffix: "ABC_pull_pq" gives "ABC".
    // A member that is nothing but the suffix is ignored.
    std::set<std::string> pullQueries;
    for (const auto& [group, members] : package.groups())
        for (const auto& m : members)
            if (const std::string suffix = "_pull_pq";
                m.size() > suffix.size() && m.compare(m.size() - suffix.size(), suffix.size(), suffix) == 0)
                pullQueries.insert(m.substr(0, m.size() - suffix.size()));

    std::vector<TableLayout> pending;
    for (const mobile::EntityMetaData* e : package.entities()) {
        if (e->category() != mobile::ClassCategory::ModelEntity) continue;
        const std::string& name = e->name();
        if (e->group().empty() || Backend::isPlatformGroup(e->group())) {
            out.skipped.push_back(name + ": in no synchronization group");
            continue;
        }
        TableLayout l;
        l.package = package.identity().package;
        l.entity = name;
        l.table = e->table();
        l.group = e->group();
        l.changeable = e->kind() == mobile::ClassKind::ChangeableEntity;
        l.operations = declaredOperations(package, *e);
        for (const auto& a : e->attributes())
            if (FILE_LOCAL::isDataAttribute(*e, a))
                l.columns.push_back({a.shortName(), FILE_LOCAL::wireType(a), a.dataType().nullable()});

        std::vector<int> key;
        for (const auto& idx : e->indexes())
            if (idx.name == "findByPrimaryKeyIndex") key = idx.attributes;
        if (key.empty()) key = e->keys();
        // One unusable part spoils the whole key, since a key without it could no longer tell rows
        // apart.
        bool keyUsable = !key.empty();
        for (int k : key) {
            const auto& a = e->attribute(k);
            if (!FILE_LOCAL::isDataAttribute(*e, a)) keyUsable = false;
        }
        if (!keyUsable) {
            out.skipped.push_back(name + ": no key the back end knows (only a device-generated one)");
            continue;
        }
        for (int k : key) {
            const std::string& col = e->attribute(k).shortName();
            l.keyColumns.push_back(col);
            // Key columns refuse null even where the model allows it.
            for (auto& c : l.columns)
                if (c.name == col) c.nullable = false;
        }

        std::string userColumn;
        if (auto it = hints.userColumns.find(name); it != hints.userColumns.end())
            userColumn = it->second;
        else if (l.column("USERID"))
            userColumn = "USERID";
        // An entity handed out on request gets no user filter even if it has a user column; it
        // goes on to look for a parent instead.
        if (!userColumn.empty() && !hints.onRequest.count(name)) {
            l.userFilter = UserFilter{userColumn, hints.userParameter};
        } else {
            for (const auto& r : e->relationships()) {
                // Only a to-one reference that copies a value can link rows, because device ids
                // mean nothing here. The first one whose two attributes both resolve is taken.
                if (r.isList || r.copyFrom.empty() || r.copyTo.empty()) continue;
                const mobile::EntityMetaData* parent = package.entity(r.target);
                const mobile::AttributeMetaData* from = parent ? parent->attribute(r.copyFrom) : nullptr;
                const mobile::AttributeMetaData* to = e->attribute(r.copyTo);
                if (!from || !to) continue;
                // The pair is child column first, parent column second, the order in which
                // standing reads it.
                l.parent = ParentLink{r.target, {{to->shortName(), from->shortName()}}};
                break;
            }
            // With a parent found, the parent decides. With neither parent nor pull query nor
            // hint, the layout keeps no restriction at all.
            if (!l.parent && (pullQueries.count(name) || hints.onRequest.count(name))) l.onRequestOnly = true;
        }
        try {
            // An invalid layout costs only its own entity; the loop goes on with the others.
            l.validate();
        } catch (const LayoutError& err) {
            out.skipped.push_back(name + ": " + err.what());
            continue;
        }
        pending.push_back(std::move(l));
    }

    // Parents first; a child whose parent is not served is left out: its rows could reach no one.
    std::set<std::string> placed;
    // Repeats passes until one places nothing. With C under B, B under A, listed C, B, A, the
    // first pass places A, the second B, the third C. Parents that form a circle are never placed,
    // and the loop still ends.
    for (bool progress = true; progress && !pending.empty();) {
        progress = false;
        for (auto it = pending.begin(); it != pending.end();) {
            if (!it->parent || placed.count(it->parent->entity)) {
                placed.insert(it->entity);
                out.layouts.push_back(std::move(*it));
                it = pending.erase(it);
                progress = true;
            } else {
                ++it;
            }
        }
    }
    // Whatever is left has a parent, since the first pass places every layout without one, so the
    // parent can be read here.
    for (const auto& l : pending) out.skipped.push_back(l.entity + ": its parent " + l.parent->entity + " is not served");
    return out;
}

TableLayout naturallyKeyedLayout(const mobile::PackageMetaData& package, const mobile::EntityMetaData& e,
                                 const std::vector<std::string>& key) {
    auto isParentLink = [&e](const mobile::AttributeMetaData& a) {
        for (const auto& r : e.relationships())
            if (r.foreignKey == a.index() || r.valid == a.index()) return true;
        return false;
    };
    TableLayout l = entityLayout(package, e, [&](const mobile::AttributeMetaData& a) -> std::optional<bool> {
        if (a.name() == "surrogateKey" || isParentLink(a)) return std::nullopt;
        // The given key holds column names, so it is matched against the short name, and a match
        // overrides the model's nullability.
        const bool isKey = std::find(key.begin(), key.end(), a.shortName()) != key.end();
        return a.dataType().nullable() && !isKey;
    });
    // Keeps the caller's order of key columns.
    l.keyColumns = key;
    return l;
}

TableLayout surrogateKeyedLayout(const mobile::PackageMetaData& package, const mobile::EntityMetaData& e) {
    TableLayout l = entityLayout(package, e, [](const mobile::AttributeMetaData& a) {
        // Returns a value for each attribute, so foreign keys and the surrogate key stay as
        // columns here, unlike in the naturally keyed layout.
        return std::optional<bool>(a.dataType().nullable() && !a.isKey());
    });
    for (int k : e.keys()) l.keyColumns.push_back(e.attribute(k).shortName());
    return l;
}

}  // namespace backend
