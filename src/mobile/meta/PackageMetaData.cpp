/*
 * Holds the class table of one package and answers lookups by class name, class id, operation and
 * table. The constructor does the preparation: it indexes the names, settles the registration
 * order and collects the entities, and the lookups then read those results. The registration list
 * and find() hand out pointers into classes_, which must therefore not change after construction.
 */
#include "mobile/meta/PackageMetaData.h"

namespace mobile {

PackageMetaData::PackageMetaData(PackageIdentity identity, std::vector<ClassEntry> classes,
                                 std::vector<std::pair<std::string, std::vector<std::string>>> groups,
                                 std::vector<OperationMetaData> operations, std::vector<std::string> registrations)
    : identity_(std::move(identity)),
      classes_(std::move(classes)),
      groups_(std::move(groups)),
      operations_(std::move(operations)) {
    // Maps each name to its position; if a name occurs twice, emplace keeps the first.
    for (std::size_t i = 0; i < classes_.size(); ++i) byName_.emplace(classes_[i].name, i);
    if (registrations.empty()) {
        for (const auto& c : classes_)
            if (c.registered) registrations_.push_back(&c);
    } else {
        // The given order wins over that of classes_; names that are unknown or not marked as
        // registered are skipped silently.
        for (const auto& name : registrations)
            if (const ClassEntry* c = find(name); c && c->registered) registrations_.push_back(c);
    }
    // Every class with a table is built once up front, so that metadata is complete before any
    // thread uses the package (and later lookups only read).
    for (const auto& c : classes_) {
        // entity() is null for a class whose metadata is not entity metadata.
        if (const EntityMetaData* e = c.entity(); e && !e->table().empty()) entities_.push_back(e);
    }
}

const ClassEntry* PackageMetaData::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : &classes_[it->second];
}

const OperationMetaData* PackageMetaData::operation(std::string_view name, std::size_t parameterCount) const {
    for (const auto& o : operations_)
        if (o.name == name && o.parameters.size() == parameterCount) return &o;
    return nullptr;
}

const EntityMetaData* PackageMetaData::entity(std::string_view name) const {
    const ClassEntry* c = find(name);
    return c ? c->entity() : nullptr;
}

const std::vector<const EntityMetaData*>& PackageMetaData::entities() const { return entities_; }

std::optional<std::string> PackageMetaData::entityName(std::int32_t classId) const {
    if (classId < 0) return std::nullopt;
    for (const auto& c : classes_) {
        const EntityMetaData* e = c.entity();
        // Other categories are passed over even when their id is equal, so an id resolves to model
        // entities only.
        if (e && e->category() == ClassCategory::ModelEntity && e->classId() == classId) return e->className();
    }
    return std::nullopt;
}

std::map<std::string, std::string> PackageMetaData::tableMap() const {
    std::map<std::string, std::string> out;
    for (const auto& c : classes_) {
        const EntityMetaData* e = c.entity();
        // If two classes share a table, the first one listed keeps it.
        if (e && !e->table().empty()) out.emplace(e->table(), c.name);
    }
    return out;
}

}  // namespace mobile
