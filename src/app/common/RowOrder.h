#pragma once
// Rows, sections and segments by name: a screen lists its names once, in the order they show, and the data
// source, the delegate and the dispatch all read that list, so moving or removing a row is one edit.
#include <cstddef>
#include <iterator>
#include <optional>
#include <type_traits>

namespace rows {

// The name at a table index; none past either end.
template <typename Order>
constexpr auto at(const Order& order, int index) -> std::optional<std::decay_t<decltype(*std::begin(order))>> {
    if (index < 0 || static_cast<std::size_t>(index) >= std::size(order)) return std::nullopt;
    return *(std::begin(order) + index);
}

// The table index of a name; -1 when the order does not hold it.
template <typename Order, typename Name>
constexpr int indexOf(const Order& order, Name name) {
    int i = 0;
    for (const auto& n : order) {
        if (n == name) return i;
        ++i;
    }
    return -1;
}

template <typename Order>
constexpr int count(const Order& order) {
    return static_cast<int>(std::size(order));
}

}  // namespace rows
