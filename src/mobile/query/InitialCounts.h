#pragma once
// How many rows a query selects per initial (first character) of a text attribute of its source, read by one
// grouped count: what a list in letter sections needs to lay itself out without reading its rows. The
// initials come in the attribute's literal order (by code point), a null attribute first; an empty text has the
// empty initial. The query's test and the visibility of pending changes apply; its order and paging do not.
#include "mobile/db/Database.h"
#include "mobile/query/QuerySql.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mobile {

struct InitialCount {
    std::optional<std::string> initial;  // none: the attribute is null
    std::int64_t rows = 0;
};

class InitialCounts {
public:
    static QueryStatement statement(const PackageMetaData& package, const EntityMetaData& resultClass, const Query& query,
                                    const std::string& attribute);
    static std::vector<InitialCount> read(const std::shared_ptr<Database>& db, const EntityMetaData& resultClass,
                                          const Query& query, const std::string& attribute);
};

}  // namespace mobile
