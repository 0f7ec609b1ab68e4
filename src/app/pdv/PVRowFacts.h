#pragma once
// What a row of the point-of-sale list shows besides its own columns: whether the point of sale is on the device,
// its sales front's description and its customers' badges. Read for a page of rows at once, in a fixed number of
// statements however many rows the page has, so that drawing a row reads nothing.
#include "app/pdv/PVListRow.h"
#include "app/pdv/PVRowRules.h"

#include <QString>

#include <optional>
#include <vector>

struct PVRowFacts {
    bool downloaded = false;                  // the point of sale's root is on the device
    std::optional<QString> frontDescription;  // the description of the row's sales front
    std::vector<PVRowRules::Customer> customers;

    // The facts of each row, in the rows' order. A read that fails is logged and leaves its part empty, as a row
    // drawn without it.
    static std::vector<PVRowFacts> read(const std::vector<const PVListRow*>& rows);
};
