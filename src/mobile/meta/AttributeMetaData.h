#pragma once
// One attribute of a class: its id, data type, SQL type, name, column and flags, and its place in
// the attribute list (which is also its place in an object's value vector).
#include "mobile/meta/AttributeSpec.h"
#include "mobile/meta/DataType.h"

#include <string>

namespace mobile {

class AttributeMetaData {
public:
    AttributeMetaData(const AttributeSpec& spec, int index);

    std::int32_t id() const { return id_; }
    const DataType& dataType() const { return type_; }
    const std::string& sqlType() const { return sqlType_; }
    const std::string& name() const { return name_; }
    // The JSON key: the short name, or the name when the short name is empty.
    const std::string& shortName() const { return shortName_.empty() ? name_ : shortName_; }
    // The JSON key as a member of an object's text begins: the key as a JSON string, then ':'.
    const std::string& jsonMember() const { return jsonMember_; }
    // Empty when the attribute is not stored (column "none", relationship attributes, structures).
    const std::string& column() const { return column_; }
    bool stored() const { return !column_.empty(); }
    const std::string& sqlDefault() const { return sqlDefault_; }
    std::int32_t maxLength() const { return maxLength_; }
    std::int32_t precision() const { return precision_; }
    std::int32_t scale() const { return scale_; }
    const std::string& defaultValue() const { return defaultValue_; }
    bool absentDefault() const { return absentDefault_; }
    const std::string& defaultKey() const { return defaultKey_; }
    bool isKey() const { return key_; }
    bool isStatic() const { return static_; }
    bool nullable() const { return nullable_; }
    bool lazyLoad() const { return lazyLoad_; }
    bool association() const { return association_; }
    bool cascadeParent() const { return cascadeParent_; }
    std::int32_t generationScheme() const { return generationScheme_; }
    bool syncParameter() const { return syncParameter_; }
    std::int32_t personalizationKind() const { return personalizationKind_; }
    bool encrypted() const { return encrypted_; }
    int index() const { return index_; }

private:
    std::int32_t id_;
    DataType type_;
    std::string sqlType_, name_, shortName_, jsonMember_, column_, sqlDefault_;
    std::int32_t maxLength_, precision_, scale_;
    std::string defaultValue_;
    bool absentDefault_;
    std::string defaultKey_;
    bool key_, static_, nullable_, lazyLoad_, association_, cascadeParent_;
    std::int32_t generationScheme_;
    bool syncParameter_;
    std::int32_t personalizationKind_;
    bool encrypted_;
    int index_;
};

}  // namespace mobile
