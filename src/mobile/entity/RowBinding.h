#pragma once
// Binding an object's values to the columns of its table's statements.
#include "mobile/db/Statement.h"
#include "mobile/meta/EntityMetaData.h"

#include <span>
#include <vector>

namespace mobile::rowbinding {

// An unset text of a NOT NULL column is stored as the empty text; every other value as it is.
// The values belong to an object or row that outlives the statement's run, so texts are not copied.
inline void bindAttribute(Statement& s, int position, const AttributeMetaData& a, const Value& v) {
    if (v.isNull() && !a.nullable() && a.dataType().base() == TypeBase::String) {
        s.bindText(position, "");
        return;
    }
    s.bindStatic(position, v);
}

// Binds the listed attributes from `first`; returns the next free position.
inline int bindAttributes(Statement& s, const EntityMetaData& m, std::span<const Value> values,
                          const std::vector<int>& attributes, int first) {
    for (int i : attributes) bindAttribute(s, first++, m.attribute(i), values[static_cast<std::size_t>(i)]);
    return first;
}

}  // namespace mobile::rowbinding
