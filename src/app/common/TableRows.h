#pragma once
// Rows, sections and segments named by an enum and declared once, in order (a std::array or a std::vector of
// them, or of row structs): the data source counts the list, the delegate and the dispatch ask which entry an index
// is, so reordering or removing a row is one edit.
#include "kit/table/IndexPath.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace TableRows {

// The entry at `index`, or nothing past either end (a table may ask for a row it no longer has).
template <typename Rows>
constexpr std::optional<typename Rows::value_type> at(const Rows& rows, int index) {
    if (index < 0 || index >= static_cast<int>(std::size(rows))) return std::nullopt;
    return rows[static_cast<std::size_t>(index)];
}

template <typename Rows>
constexpr int count(const Rows& rows) {
    return static_cast<int>(std::size(rows));
}

// Where `row` stands in `rows`, or nothing when the list leaves it out.
template <typename Rows>
constexpr std::optional<int> indexOf(const Rows& rows, const typename Rows::value_type& row) {
    const auto found = std::find(std::begin(rows), std::end(rows), row);
    if (found == std::end(rows)) return std::nullopt;
    return static_cast<int>(found - std::begin(rows));
}

// For a table of sections, each a list of rows: the row at `ip`, and how many rows `section` has.
template <typename Sections>
constexpr std::optional<typename Sections::value_type::value_type> at(const Sections& sections, const kit::IndexPath& ip) {
    const auto section = at(sections, ip.section);
    if (!section) return std::nullopt;
    return at(*section, ip.row);
}

template <typename Sections>
constexpr int count(const Sections& sections, int section) {
    const auto rows = at(sections, section);
    return rows ? count(*rows) : 0;
}

}  // namespace TableRows
