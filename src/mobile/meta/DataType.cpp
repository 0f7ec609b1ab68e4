/*
 * Splits a type name into a base, a nullable flag and an element name. The full name is kept as
 * well and decides equality, so "string" and "string?" differ although they share a base.
 */
#include "mobile/meta/DataType.h"

namespace mobile {

namespace {
struct Scalar {
    std::string_view name;
    TypeBase base;
};
constexpr Scalar kScalars[] = {
    {"string", TypeBase::String},     {"bigString", TypeBase::BigString}, {"long", TypeBase::Long},
    {"int", TypeBase::Int},           {"boolean", TypeBase::Boolean},     {"char", TypeBase::Char},
    {"decimal", TypeBase::Decimal},   {"date", TypeBase::Date},           {"time", TypeBase::Time},
    {"dateTime", TypeBase::DateTime}, {"datetime", TypeBase::DateTime},   {"void", TypeBase::Void},
    {"query", TypeBase::Query},
};
}  // namespace

DataType DataType::parse(std::string_view name) {
    DataType t;
    t.name_ = std::string(name);
    std::string_view base = name;
    // The "?" must come off first, or "string?" would miss the table and end up as an Object.
    if (!base.empty() && base.back() == '?') {
        t.nullable_ = true;
        base.remove_suffix(1);
    }
    for (const Scalar& s : kScalars) {
        if (s.name == base) {
            t.base_ = s.base;
            return t;
        }
    }
    // "ORIGINS*" gives List with element "ORIGINS"; "PDV" gives Object with element "PDV". An
    // empty name becomes an Object with an empty element.
    if (!base.empty() && base.back() == '*') {
        t.base_ = TypeBase::List;
        t.element_ = std::string(base.substr(0, base.size() - 1));
    } else {
        t.base_ = TypeBase::Object;
        t.element_ = std::string(base);
    }
    return t;
}

// "void" and "query" are in the table but give false, because isScalar() compares enum positions
// up to DateTime.
bool DataType::isScalarName(std::string_view name) { return parse(name).isScalar(); }

bool DataType::storedAsText() const {
    switch (base_) {
        case TypeBase::String:
        case TypeBase::BigString:
        case TypeBase::Char:
        case TypeBase::Decimal:
        case TypeBase::Date:
        case TypeBase::Time:
        case TypeBase::DateTime:
            return true;
        default:
            return false;
    }
}

}  // namespace mobile
