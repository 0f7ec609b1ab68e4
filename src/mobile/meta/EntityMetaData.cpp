/*
 * Turns a Builder's declarations into finished entity metadata. The Builder only records what it
 * is told; names are resolved at build(), where the constructor lets the base class index the
 * attributes, then changes index, key, text search and relationship names into attribute
 * positions, and last calls derive() to sort the columns and build the SQL. Lookups store
 * positions instead of pointers, so a copied object refers to its own vectors. A required name
 * that does not resolve throws std::logic_error, and no object results.
 */
#include "mobile/meta/EntityMetaData.h"

#include <algorithm>

#include <stdexcept>

namespace mobile {

namespace {
// The position in the spec table becomes the attribute's index, so reordering the table moves the
// values of an object too.
std::vector<AttributeMetaData> buildEntityAttributes(const AttributeSpec* specs, std::size_t count) {
    std::vector<AttributeMetaData> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.emplace_back(specs[i], static_cast<int>(i));
    return out;
}

// Metadata is generated; a name that does not resolve is a generator fault, found at first use.
int requireAttribute(const ClassMetaData& meta, const std::string& name) {
    int i = meta.attributeIndex(name);
    if (i < 0) throw std::logic_error("metadata of " + meta.className() + " names unknown attribute " + name);
    return i;
}
}  // namespace

// Copies from the builder, so the same builder can build again. The base class is constructed
// first, and requireAttribute depends on that: it searches the name map the base constructor
// fills.
EntityMetaData::EntityMetaData(const Builder& b, std::vector<AttributeMetaData> attributes)
    : ClassMetaData(b.name_, b.className_, b.kind_, b.category_, std::move(attributes)),
      classId_(b.classId_),
      pendingAllowed_(b.pendingAllowed_),
      clientOnly_(b.clientOnly_),
      operations_(b.operations_),
      table_(b.table_),
      group_(b.group_),
      keyClass_(b.keyClass_),
      otherOperationEntities_(b.otherOperationEntities_),
      superclassDefined_(b.superclassDefined_),
      countsAsPending_(b.countsAsPending_) {
    // With two operations of the same name the map keeps the first, while operations_ holds both.
    for (std::size_t i = 0; i < operations_.size(); ++i) operationByName_.emplace(operations_[i].name, static_cast<int>(i));
    // Generic because the builder's index type differs from IndexMetaData. Positions are added in
    // the declared order of the names.
    auto resolveIndexes = [this](const auto& declared, std::vector<IndexMetaData>& into) {
        for (const auto& declaredIndex : declared) {
            IndexMetaData idx{declaredIndex.name, {}, declaredIndex.covering};
            for (const auto& a : declaredIndex.attributes) idx.attributes.push_back(requireAttribute(*this, a));
            into.push_back(std::move(idx));
        }
    };
    resolveIndexes(b.indexes_, indexes_);
    resolveIndexes(b.storageIndexes_, storageIndexes_);
    for (const auto& a : b.textSearches_) textSearches_.push_back(requireAttribute(*this, a));
    for (const auto& k : b.keys_) keys_.push_back(requireAttribute(*this, k));
    for (const auto& r : b.relationships_) {
        RelationshipMetaData rel;
        rel.attribute = requireAttribute(*this, r.attribute);
        rel.isList = r.isList;
        rel.target = r.target;
        rel.inverseEntity = r.target;
        rel.inverseAttribute = r.inverse;
        rel.cascade = r.isList ? r.cascade : "none";
        // A list leaves the foreign key fields at their defaults. A parent reference must name
        // existing attributes for both foreignKey and valid, or construction fails.
        if (!r.isList) {
            rel.foreignKeyName = r.foreignKey;
            rel.foreignKey = requireAttribute(*this, r.foreignKey);
            rel.valid = requireAttribute(*this, r.valid);
            rel.cascadeParent = r.cascadeParent;
            rel.copyFrom = r.copyFrom;
            rel.copyTo = r.copyTo;
            // Checks that the attribute exists; the position is dropped because the relationship
            // keeps the name.
            if (!r.copyTo.empty()) requireAttribute(*this, r.copyTo);
            // The size before push_back is the position this relationship is about to take: with
            // two already added it is 2. If several references set the flag, the last one wins.
            if (r.cascadeParent) cascadeParent_ = static_cast<int>(relationships_.size());
        }
        relationshipByName_.emplace(r.attribute, static_cast<int>(relationships_.size()));
        relationships_.push_back(std::move(rel));
    }
    // Must come last: it checks keys_ and hands the whole object to buildEntitySql.
    derive();
}

void EntityMetaData::derive() {
    auto idx = [&](const char* n) { return attributeIndex(n); };
    system_.pending = idx("pending");
    system_.pendingChange = idx("pendingChange");
    system_.replayPending = idx("replayPending");
    system_.replayFailure = idx("replayFailure");
    system_.replayCounter = idx("replayCounter");
    system_.disableSubmit = idx("disableSubmit");
    system_.cvpOperation = idx("cvpOperation");
    system_.cvpOperationLobs = idx("cvpOperationLobs");
    system_.cvpOperationLength = idx("cvpOperationLength");
    system_.cvpOperationLobsLength = idx("cvpOperationLobsLength");
    // Walking the attributes in order gives every list the column order of the table. A stored
    // string key goes into stored_, selected_ and readColumns_ but not updated_; a stored
    // bigString goes into stored_ alone; a stored non-key int goes into all four.
    for (const auto& a : attributes()) {
        if (!a.stored()) continue;
        stored_.push_back(a.index());
        if (a.dataType().base() != TypeBase::BigString) {
            selected_.push_back(a.index());
            readColumns_.push_back({a.index(), a.dataType().base()});
        }
        if (!a.isKey() && a.dataType().base() != TypeBase::BigString) updated_.push_back(a.index());
    }
    // The complement of selected_: attributes without a column, and large texts, which have a
    // column but are left out of the normal read.
    for (const auto& a : attributes())
        if (std::find(selected_.begin(), selected_.end(), a.index()) == selected_.end()) unread_.push_back(a.index());
    // Pending rows need exactly one key plus the pending and replayCounter attributes. A
    // changeable class with pendingAllowed off has no pending state and skips this check.
    if (hasPendingState() && (keys_.size() != 1 || system_.pending < 0 || system_.replayCounter < 0))
        throw std::logic_error("changeable class " + className() + " needs one key and the system attributes");
    // Runs after the column lists, system positions and keys are complete, since it receives this
    // object to build from.
    sql_ = buildEntitySql(*this);
}

bool EntityMetaData::hasTextSearch(int attribute) const {
    return std::find(textSearches_.begin(), textSearches_.end(), attribute) != textSearches_.end();
}

const OperationMetaData* EntityMetaData::operation(std::string_view name) const {
    auto it = operationByName_.find(name);
    return it == operationByName_.end() ? nullptr : &operations_[static_cast<std::size_t>(it->second)];
}

// Null when the name is not a relationship, even if it is an ordinary attribute. The pointer is
// into relationships_ and lives as long as this object.
const RelationshipMetaData* EntityMetaData::relationship(std::string_view attributeName) const {
    int i = relationshipIndex(attributeName);
    return i < 0 ? nullptr : &relationships_[static_cast<std::size_t>(i)];
}

int EntityMetaData::relationshipIndex(std::string_view attributeName) const {
    auto it = relationshipByName_.find(attributeName);
    return it == relationshipByName_.end() ? -1 : it->second;
}

const RelationshipMetaData* EntityMetaData::cascadeParent() const {
    return cascadeParent_ < 0 ? nullptr : &relationships_[static_cast<std::size_t>(cascadeParent_)];
}

// ---- Builder ----

using B = EntityMetaData::Builder;

B& B::classId(std::int32_t id) {
    classId_ = id;
    return *this;
}
B& B::name(std::string metadataName, std::string className) {
    name_ = std::move(metadataName);
    className_ = std::move(className);
    return *this;
}
B& B::kind(ClassKind kind, ClassCategory category) {
    kind_ = kind;
    category_ = category;
    return *this;
}
B& B::flags(bool pendingAllowed, bool clientOnly) {
    pendingAllowed_ = pendingAllowed;
    clientOnly_ = clientOnly;
    return *this;
}
// Keeps only the pointer, so the table must still exist when build() is called.
B& B::attributes(const AttributeSpec* specs, std::size_t count) {
    specs_ = specs;
    specCount_ = count;
    return *this;
}
// Adds to the list, so calls to this and to operations() can be mixed; their order is the order of
// operations().
B& B::operation(std::int32_t id, std::string name, std::string returnType, bool isStatic, bool create, bool update, bool del,
                std::vector<ParameterMetaData> parameters) {
    operations_.push_back({id, std::move(name), std::move(returnType), isStatic, create, update, del, std::move(parameters)});
    return *this;
}
B& B::operations(const OperationSpec* specs, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const OperationSpec& o = specs[i];
        std::vector<ParameterMetaData> parameters;
        for (std::int32_t p = 0; p < o.parameterCount; ++p)
            parameters.push_back({o.parameters[p].id, o.parameters[p].name, o.parameters[p].dataType});
        // A null statement becomes an empty view, because a string_view must not be built from a
        // null pointer.
        operations_.push_back({o.id, o.name, o.returnType, o.isStatic, o.create, o.update, o.del, std::move(parameters),
                               o.statement ? std::string_view(o.statement) : std::string_view()});
    }
    return *this;
}
B& B::table(std::string table) {
    table_ = std::move(table);
    return *this;
}
B& B::group(std::string group) {
    group_ = std::move(group);
    return *this;
}
B& B::index(std::string name, std::initializer_list<const char*> attributes, bool covering) {
    indexes_.push_back({std::move(name), std::vector<std::string>(attributes.begin(), attributes.end()), covering});
    return *this;
}
B& B::storageIndex(std::string name, std::initializer_list<const char*> attributes, bool covering) {
    storageIndexes_.push_back({std::move(name), std::vector<std::string>(attributes.begin(), attributes.end()), covering});
    return *this;
}
B& B::textSearch(std::string attribute) {
    textSearches_.push_back(std::move(attribute));
    return *this;
}
// Replaces keys given earlier, unlike index() and textSearch(), which add to theirs. The order
// given is the order of the resolved keys.
B& B::keys(std::initializer_list<const char*> attributes) {
    keys_.assign(attributes.begin(), attributes.end());
    return *this;
}
B& B::keyClass(std::string name) {
    keyClass_ = std::move(name);
    return *this;
}
// The values fill Rel by position, so their order must follow its fields. The four empty ones are
// foreignKey, valid, copyFrom and copyTo, which a list does not use.
B& B::childList(std::string attribute, std::string childEntity, std::string inverseAttribute, std::string cascade) {
    relationships_.push_back({true,
                              std::move(attribute),
                              std::move(childEntity),
                              std::move(inverseAttribute),
                              std::move(cascade),
                              {},
                              {},
                              {},
                              {},
                              false});
    return *this;
}
// The fixed "none" fills the cascade field; for a parent reference cascadeParent carries that
// information instead.
B& B::parentReference(std::string attribute, std::string parentEntity, std::string inverseAttribute, std::string foreignKey,
                      std::string valid, bool cascadeParent, std::string copyFrom, std::string copyTo) {
    relationships_.push_back({false, std::move(attribute), std::move(parentEntity), std::move(inverseAttribute), "none",
                              std::move(foreignKey), std::move(valid), std::move(copyFrom), std::move(copyTo), cascadeParent});
    return *this;
}
B& B::otherOperationEntity(std::string name) {
    otherOperationEntities_.push_back(std::move(name));
    return *this;
}
B& B::superclassDefined(bool on) {
    superclassDefined_ = on;
    return *this;
}
B& B::countsAsPending(bool on) {
    countsAsPending_ = on;
    return *this;
}

// Does not change the builder. The spec table is read here, and unresolved names or a changeable
// class without its system attributes throw from this call.
EntityMetaData B::build() const { return EntityMetaData(*this, buildEntityAttributes(specs_, specCount_)); }

}  // namespace mobile
