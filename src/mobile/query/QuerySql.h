#pragma once
// Translation of a query object into one SQL statement of a package database. Entity names, aliases
// and attribute names are checked against the package metadata (PersistenceError kBadQuery when one
// is unknown) and only the metadata's own table and column names reach the SQL text; every value is a
// bound parameter. Every alias over a changeable entity gets the visibility clause, so a pending
// change never shows a row twice. Texts compare by Spanish rules through the functions and
// collations of SqlFunctions.h; decimals compare by value.
#include "mobile/meta/DataType.h"
#include "mobile/query/Query.h"

#include <string>
#include <vector>

namespace mobile {

class EntityMetaData;
class PackageMetaData;

namespace errc {
inline constexpr int kBadQuery = 3209;  // a query names an unknown entity, alias or attribute, or an unsupported form
}  // namespace errc

struct QueryStatement {
    std::string sql;  // without paging: the runner adds LIMIT/OFFSET for skip and take
    std::vector<Value> values;
    int skip = 0;
    int take = Query::kAll;
    // executeQuery: the result columns, named by attribute (or by the aggregate's text), typed by it.
    std::vector<std::string> columnNames;
    std::vector<DataType> columnTypes;
};

class QuerySql {
public:
    // Rows of `resultClass`, its selected columns in order, for findWithQuery. The query's source, when
    // it names one, must be the result class.
    static QueryStatement objects(const PackageMetaData& package, const EntityMetaData& resultClass, const Query& query);
    // One row with the number of rows the query selects (its paging applied), for getSize.
    static QueryStatement count(const PackageMetaData& package, const EntityMetaData& resultClass, const Query& query);
    // The query's select items as columns, for executeQuery; the query names its source.
    static QueryStatement resultSet(const PackageMetaData& package, const Query& query);
};

}  // namespace mobile
