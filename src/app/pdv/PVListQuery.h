#pragma once
// The list's reads of the package databases: the test of the own list, the dynamic query of a filter (the front
// queries over the back-end client package, then the test on the head rows) and the list's order. Runs on the
// calling thread.
#include "SUP_MIRVOPDV_HEAD.h"
#include "app/pdvfilters/PVFilterValues.h"

#include <optional>
#include <string_view>

class PVListQuery {
public:
    using Rows = mobile::ObjectList<SUP_MIRVOPDV_HEAD>;

    // The head rows of a test sorted by NAME literally (upper case before lower case, no accent folding), rows of
    // one name in key order, so that the list can be read page after page.
    static mobile::Query sortedByName(const mobile::TestCriteria& test);
    // The own list of a manager type: every head row with "GC", else only the rows of sales front "FA".
    static mobile::TestCriteria listTest(std::string_view appGes);
    // The head test of a filter, the front queries run; nothing when a front query could not run.
    static std::optional<mobile::TestCriteria> filterTest(const PVFilterValues& values);
    // The rows of a filter, sorted as above; nothing when a front query could not run.
    static std::optional<Rows> dinamicQuery(const PVFilterValues& values);
    // The "GA" manager type's narrowing of a search result by the manager names of each point of sale's root.
    static Rows narrowByManager(const Rows& rows, const PVFilterValues& values);
};
