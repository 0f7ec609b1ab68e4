#pragma once
// The list's reads of the package databases: the own head rows in literal name order, and the dynamic query of
// a filter (the front queries over the back-end client package, then the head rows). Runs on the calling thread.
#include "SUP_MIRVOPDV_HEAD.h"
#include "app/pdv/PVFilterValues.h"

#include <optional>
#include <string_view>

class PVListQuery {
public:
    using Rows = mobile::ObjectList<SUP_MIRVOPDV_HEAD>;

    // Every head row sorted by NAME literally (upper case before lower case, no accent folding).
    static Rows obtenerPuntosVentaOrdenados();
    // The list source of a manager type: every head row with "GC", else only the rows of sales front "FA";
    // sorted as above.
    static Rows getPDVHeadValues(std::string_view appGes);
    // The "GA" manager type's narrowing of a search result by the manager names of each point of sale's root.
    static Rows narrowByManager(const Rows& rows, const PVFilterValues& values);
    // The rows of a filter, sorted as above; nothing when a front query could not run.
    static std::optional<Rows> dinamicQuery(const PVFilterValues& values);
};
