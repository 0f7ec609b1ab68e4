/*
 * Builds the lookup tables of a class once, in the constructor: name to index, id to index, and
 * the starting values of a new object. The lookups then answer with an index or a pointer into
 * attributes_. An attribute's index() must equal its position in that vector, which
 * buildAttributes ensures for structures by numbering from zero.
 */
#include "mobile/meta/ClassMetaData.h"

namespace mobile {

namespace {
// Types outside the switch start absent even when they are not nullable: "int" starts at 0, while
// "int?" and plain "decimal" start absent.
Value initialValue(const AttributeMetaData& a) {
    if (a.dataType().nullable() || a.association()) return {};
    switch (a.dataType().base()) {
        case TypeBase::Long:
            return std::int64_t{0};
        case TypeBase::Int:
            return std::int32_t{0};
        case TypeBase::Boolean:
            return false;
        case TypeBase::Char:
            return char16_t{0};
        default:
            return {};
    }
}
}  // namespace

ClassMetaData::ClassMetaData(std::string name, std::string className, ClassKind kind, ClassCategory category,
                             std::vector<AttributeMetaData> attributes)
    : name_(std::move(name)),
      className_(std::move(className)),
      kind_(kind),
      category_(category),
      attributes_(std::move(attributes)) {
    initialValues_.reserve(attributes_.size());
    for (const auto& a : attributes_) {
        // emplace keeps the first entry, so for a duplicate name or id the lookups find the
        // earlier attribute.
        byName_.emplace(a.name(), a.index());
        byId_.emplace(a.id(), a.index());
        initialValues_.push_back(initialValue(a));
    }
}

// The pointer refers into attributes_, so it must not outlive this object.
const AttributeMetaData* ClassMetaData::attribute(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : &attributes_[static_cast<std::size_t>(it->second)];
}

const AttributeMetaData* ClassMetaData::attributeById(std::int32_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &attributes_[static_cast<std::size_t>(it->second)];
}

int ClassMetaData::attributeIndex(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? -1 : it->second;
}

namespace {
std::vector<AttributeMetaData> buildAttributes(const AttributeSpec* specs, std::size_t count) {
    std::vector<AttributeMetaData> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) out.emplace_back(specs[i], static_cast<int>(i));
    return out;
}
}  // namespace

StructureMetaData::StructureMetaData(std::string name, std::string className, const AttributeSpec* specs, std::size_t count)
    : ClassMetaData(std::move(name), std::move(className), ClassKind::Structure, ClassCategory::Structure,
                    buildAttributes(specs, count)) {}

}  // namespace mobile
