#pragma once
// The row lists of the sales tables, in table order: product lines, each group closed by its subtotal line,
// the point-of-sale total last. Grouping is by code in order of first appearance, so two brands that share a
// description never interleave and a group coded "00" is closed like any other.
#include "app/sales/InfoCatNoCerveza.h"
#include "app/sales/InfoMarca.h"
#include "app/sales/InfoVenta.h"
#include "app/sales/InfoVentaNoCerveza.h"

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

using InfoVentaRow = std::variant<InfoVenta, InfoMarca>;
using InfoNoCervezaRow = std::variant<InfoVentaNoCerveza, InfoCatNoCerveza>;

namespace sales {

inline const std::string kTotalCode = "-";

// The rows regrouped by `code` in order of first appearance, keeping their order within a group; rows
// without a code take no part unless `keepUncoded`, which groups them like a code of their own.
template <class List, class Code>
auto groupByFirstAppearance(const List& rows, Code code, bool keepUncoded = false) {
    using Ptr = std::decay_t<decltype(*rows.begin())>;
    std::map<std::string, std::size_t> index;
    std::vector<std::vector<Ptr>> groups;
    for (const auto& row : rows) {
        const std::string c = code(*row);
        if (c.empty() && !keepUncoded) continue;
        const auto [it, added] = index.emplace(c, groups.size());
        if (added) groups.emplace_back();
        groups[it->second].push_back(row);
    }
    std::vector<Ptr> out;
    for (auto& g : groups) out.insert(out.end(), g.begin(), g.end());
    return out;
}

// Walks grouped rows: `line(row)` for each, `subtotal(lastRowOfGroup, code)` when a group ends, and
// `subtotal(lastRow, "-")` for the point-of-sale total after the last group.
template <class Ptr, class Code, class Line, class Subtotal>
void walkGroups(const std::vector<Ptr>& grouped, Code code, Line line, Subtotal subtotal) {
    const Ptr* previous = nullptr;
    for (const auto& row : grouped) {
        if (previous && code(**previous) != code(*row)) subtotal(**previous, code(**previous));
        line(*row);
        previous = &row;
    }
    if (!previous) return;
    subtotal(**previous, code(**previous));
    subtotal(**previous, kTotalCode);
}

}  // namespace sales
