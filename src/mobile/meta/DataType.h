#pragma once
// A data type of the metadata, looked up by its name ("string?", "decimal", "PDV", "ORIGINS*").
#include <string>
#include <string_view>

namespace mobile {

enum class TypeBase : unsigned char {
    String,
    BigString,
    Long,
    Int,
    Boolean,
    Char,
    Decimal,
    Date,
    Time,
    DateTime,
    Object,  // a parent reference: the bare name of an entity
    List,    // a child list or a list of structures: a name followed by "*"
    Void,
    Query,
};

class DataType {
public:
    DataType() = default;
    // Never fails: a name that is not a scalar type names an entity (Object) or, with "*", a list.
    static DataType parse(std::string_view name);
    static bool isScalarName(std::string_view name);

    TypeBase base() const { return base_; }
    bool nullable() const { return nullable_; }
    const std::string& element() const { return element_; }  // entity or structure of Object and List
    const std::string& name() const { return name_; }
    bool isScalar() const { return base_ <= TypeBase::DateTime; }
    // Values kept as text in the database (strings, decimals, dates, characters).
    bool storedAsText() const;

    bool operator==(const DataType& o) const { return name_ == o.name_; }

private:
    TypeBase base_ = TypeBase::Void;
    bool nullable_ = false;
    std::string element_;
    std::string name_;
};

}  // namespace mobile
