#pragma once
// What the runtime knows of a generated class: its names, kind and attributes. Entity metadata
// (EntityMetaData) adds the table, keys, indexes, operations and relationships.
#include "mobile/meta/AttributeMetaData.h"
#include "mobile/values/Value.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace mobile {

enum class ClassKind : unsigned char {
    Structure,         // values only: key, parameter and subscription structures
    LocalEntity,       // downloaded or device-only rows, no pending state
    ReadOnlyEntity,    // read-only rows (replay records, pull queries)
    ChangeableEntity,  // pending changes with an original-state table
    ServerKeyGenerator,
    LocalKeyGenerator,
};

// What a class is to its package, for the package-level maps (entity names, table map).
enum class ClassCategory : unsigned char {
    ModelEntity,   // a business object synchronized with the back end
    DeviceEntity,  // a business object that lives only on the device
    OperationClass,
    PackageClass,  // log records, replay records, key generators, ...
    Companion,     // synchronization parameters, pull queries, subscriptions
    Structure,
};

class ClassMetaData {
public:
    virtual ~ClassMetaData() = default;
    ClassMetaData(const ClassMetaData&) = default;
    ClassMetaData(ClassMetaData&&) = default;

    const std::string& name() const { return name_; }            // metadata name, "PDV_HEAD"
    const std::string& className() const { return className_; }  // full class name, "SUP_MIRVOPDV_HEAD"
    ClassKind kind() const { return kind_; }
    ClassCategory category() const { return category_; }
    bool isEntity() const { return kind_ != ClassKind::Structure; }

    const std::vector<AttributeMetaData>& attributes() const { return attributes_; }
    const AttributeMetaData& attribute(int index) const { return attributes_[static_cast<std::size_t>(index)]; }
    const AttributeMetaData* attribute(std::string_view name) const;
    const AttributeMetaData* attributeById(std::int32_t id) const;
    int attributeIndex(std::string_view name) const;  // -1 when absent
    // The values of a new object: absent, or zero and false for attributes that may not be absent.
    const std::vector<Value>& initialValues() const { return initialValues_; }

protected:
    ClassMetaData(std::string name, std::string className, ClassKind kind, ClassCategory category,
                  std::vector<AttributeMetaData> attributes);

private:
    std::string name_, className_;
    ClassKind kind_;
    ClassCategory category_;
    std::vector<AttributeMetaData> attributes_;
    std::vector<Value> initialValues_;
    std::unordered_map<std::string, int> byName_;
    std::unordered_map<std::int32_t, int> byId_;

    friend class StructureMetaData;
};

// Metadata of a structure: names and attributes, no table.
class StructureMetaData final : public ClassMetaData {
public:
    StructureMetaData(std::string name, std::string className, const AttributeSpec* specs, std::size_t count);
};

}  // namespace mobile
