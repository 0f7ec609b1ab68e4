#pragma once
// For a table declared as sections of named rows (a list of lists): the name at an index path, and how many rows a
// section has, both nothing or none outside the table.
#include "app/common/RowOrder.h"
#include "kit/table/IndexPath.h"

namespace rows {

template <typename Sections>
constexpr auto atPath(const Sections& sections, const kit::IndexPath& ip) {
    const auto section = at(sections, ip.section);
    return section ? at(*section, ip.row) : decltype(at(*section, ip.row)){};
}

template <typename Sections>
constexpr int countIn(const Sections& sections, int section) {
    const auto rowsOf = at(sections, section);
    return rowsOf ? count(*rowsOf) : 0;
}

}  // namespace rows
