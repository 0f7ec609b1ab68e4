#pragma once
// Metadata of a class with a table: id, flags, attributes, operations, table, home group, indexes,
// key, relationships. Built once per class by generated code through EntityMetaData::Builder;
// read by the runtime to store, find, submit and replay objects of the class.
#include "mobile/meta/ClassMetaData.h"
#include "mobile/meta/EntitySql.h"
#include "mobile/meta/OperationMetaData.h"

#include <initializer_list>
#include <map>
#include <optional>

namespace mobile {

// Positions of the system attributes in the attribute list; -1 where the class has none.
struct SystemAttributes {
    int pending = -1, pendingChange = -1, replayPending = -1, replayFailure = -1, replayCounter = -1, disableSubmit = -1;
    int cvpOperation = -1, cvpOperationLobs = -1, cvpOperationLength = -1, cvpOperationLobsLength = -1;
};

class EntityMetaData final : public ClassMetaData {
public:
    class Builder;

    std::int32_t classId() const { return classId_; }
    bool pendingAllowed() const { return pendingAllowed_; }
    bool clientOnly() const { return clientOnly_; }
    const std::vector<OperationMetaData>& operations() const { return operations_; }
    const OperationMetaData* operation(std::string_view name) const;
    const std::string& table() const { return table_; }
    const std::string& group() const { return group_; }
    const std::vector<IndexMetaData>& indexes() const { return indexes_; }
    // Indexes the schema creates for speed alone: not part of the class's declared metadata.
    const std::vector<IndexMetaData>& storageIndexes() const { return storageIndexes_; }
    // Text attributes with an index for searches that ignore case (TextSearchSql.h).
    const std::vector<int>& textSearches() const { return textSearches_; }
    bool hasTextSearch(int attribute) const;
    const std::vector<int>& keys() const { return keys_; }
    const std::string& keyClass() const { return keyClass_; }
    const std::vector<RelationshipMetaData>& relationships() const { return relationships_; }
    const RelationshipMetaData* relationship(std::string_view attributeName) const;
    int relationshipIndex(std::string_view attributeName) const;
    // The parent reference whose parent is a composite root, when this class is such a child.
    const RelationshipMetaData* cascadeParent() const;
    const std::vector<std::string>& otherOperationEntities() const { return otherOperationEntities_; }
    bool superclassDefined() const { return superclassDefined_; }
    // False for requests to the back end (load controls): their pending rows are not the user's work, so
    // they never make the package report pending operations.
    bool countsAsPending() const { return countsAsPending_; }

    // Derived facts the runtime works with.
    const SystemAttributes& system() const { return system_; }
    // Pending versions live in the main table beside delivered rows, original states in <table>_os.
    bool hasPendingState() const { return kind() == ClassKind::ChangeableEntity && pendingAllowed_; }
    bool hasOperationHeader() const { return system_.cvpOperation >= 0; }
    bool deviceOnly() const { return category() == ClassCategory::DeviceEntity; }
    // Stored attributes (column order of the table) and the selected ones (large texts left out).
    const std::vector<int>& storedAttributes() const { return stored_; }
    const std::vector<int>& selectedAttributes() const { return selected_; }
    // The attributes a row of the class does not carry: an object read from a row keeps their initial values.
    const std::vector<int>& unreadAttributes() const { return unread_; }
    // The columns an update writes: stored, not key, not large text (in column order).
    const std::vector<int>& updatedAttributes() const { return updated_; }
    // The selected attributes as a row read walks them: each one's value and its type's base side by side, so
    // that reading a row column by column does not visit each attribute's whole description.
    struct ReadColumn {
        int value;
        TypeBase base;
    };
    const std::vector<ReadColumn>& readColumns() const { return readColumns_; }
    const EntitySql& sql() const { return sql_; }

private:
    EntityMetaData(const Builder& b, std::vector<AttributeMetaData> attributes);
    void derive();

    std::int32_t classId_ = -1;
    bool pendingAllowed_ = false;
    bool clientOnly_ = false;
    std::vector<OperationMetaData> operations_;
    std::map<std::string, int, std::less<>> operationByName_;
    std::string table_, group_;
    std::vector<IndexMetaData> indexes_;
    std::vector<IndexMetaData> storageIndexes_;
    std::vector<int> textSearches_;
    std::vector<int> keys_;
    std::string keyClass_;
    std::vector<RelationshipMetaData> relationships_;
    std::map<std::string, int, std::less<>> relationshipByName_;
    int cascadeParent_ = -1;
    std::vector<std::string> otherOperationEntities_;
    bool superclassDefined_ = false;
    bool countsAsPending_ = true;
    SystemAttributes system_;
    std::vector<int> stored_, selected_, updated_, unread_;
    std::vector<ReadColumn> readColumns_;
    EntitySql sql_;
};

// Declares entity metadata in the order the generated code states it.
class EntityMetaData::Builder {
public:
    Builder& classId(std::int32_t id);
    Builder& name(std::string metadataName, std::string className);
    Builder& kind(ClassKind kind, ClassCategory category);
    Builder& flags(bool pendingAllowed, bool clientOnly);
    Builder& attributes(const AttributeSpec* specs, std::size_t count);
    Builder& operation(std::int32_t id, std::string name, std::string returnType, bool isStatic, bool create, bool update,
                       bool del, std::vector<ParameterMetaData> parameters = {});
    Builder& operations(const OperationSpec* specs, std::size_t count);
    Builder& table(std::string table);
    Builder& group(std::string group);
    // `covering`: see IndexMetaData::covering.
    Builder& index(std::string name, std::initializer_list<const char*> attributes, bool covering = false);
    Builder& storageIndex(std::string name, std::initializer_list<const char*> attributes, bool covering = false);
    Builder& textSearch(std::string attribute);
    Builder& keys(std::initializer_list<const char*> attributes);
    Builder& keyClass(std::string name);
    Builder& childList(std::string attribute, std::string childEntity, std::string inverseAttribute, std::string cascade);
    Builder& parentReference(std::string attribute, std::string parentEntity, std::string inverseAttribute,
                             std::string foreignKey, std::string valid, bool cascadeParent, std::string copyFrom = {},
                             std::string copyTo = {});
    Builder& otherOperationEntity(std::string name);
    Builder& superclassDefined(bool on);
    Builder& countsAsPending(bool on);
    EntityMetaData build() const;

private:
    friend class EntityMetaData;
    std::int32_t classId_ = -1;
    std::string name_, className_;
    ClassKind kind_ = ClassKind::LocalEntity;
    ClassCategory category_ = ClassCategory::ModelEntity;
    bool pendingAllowed_ = false, clientOnly_ = false;
    const AttributeSpec* specs_ = nullptr;
    std::size_t specCount_ = 0;
    std::vector<OperationMetaData> operations_;
    std::string table_, group_;
    struct Index {
        std::string name;
        std::vector<std::string> attributes;
        bool covering = false;
    };
    std::vector<Index> indexes_;
    std::vector<Index> storageIndexes_;
    std::vector<std::string> textSearches_;
    std::vector<std::string> keys_;
    std::string keyClass_;
    struct Rel {
        bool isList;
        std::string attribute, target, inverse, cascade, foreignKey, valid, copyFrom, copyTo;
        bool cascadeParent;
    };
    std::vector<Rel> relationships_;
    std::vector<std::string> otherOperationEntities_;
    bool superclassDefined_ = false;
    bool countsAsPending_ = true;
};

}  // namespace mobile
