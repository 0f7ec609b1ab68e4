#pragma once
// The own list's name search, read a page at a time: how many rows of the list hold the typed text, case ignored,
// counted from the name index where the index can count it, and the test that gives those rows in list order
// soonest. A text most rows hold is found sooner by testing the rows in name order until a page is full; a rarer
// one by reading the rows the index gives.
#include "mobile/query/TestCriteria.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string>

class PVNameSearch {
public:
    // The search of `typed` among the rows of `list`, a test that `listRows` rows pass.
    PVNameSearch(mobile::TestCriteria list, std::size_t listRows, const QString& typed);

    // How many rows of the list hold the text. Raises the runtime's error when the database cannot be read.
    std::size_t count() const;
    // The list's test and the name's, the name's read through the index or row by row as is cheaper when `found`
    // rows hold the text.
    mobile::TestCriteria test(std::size_t found) const;

    // Whether a row's name holds the typed text by the search's rule: the rule of a list held in memory.
    static bool nameContains(const std::optional<std::string>& name, const std::string& typed);

private:
    mobile::TestCriteria list_;
    std::size_t listRows_;
    std::string typed_;
};
