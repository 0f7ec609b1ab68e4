#pragma once
// Runs query objects on a package database: a class's findWithQuery (objects of the class) and
// getSize (their number), and the package's executeQuery (a result set of the selected columns).
// Finders are traced like the generated ones ("findWithQuery", "getSize", "executeQuery").
#include "mobile/entity/Finder.h"
#include "mobile/query/QuerySql.h"

#include <optional>

namespace mobile {

class QueryRunner {
public:
    template <class T>
    static ObjectList<T> findWithQuery(const std::shared_ptr<Database>& db, const Query& query) {
        QueryStatement st = QuerySql::objects(db->package(), T::metaData(), query);
        return Finder::list<T>(db, st.sql, st.values, "findWithQuery", st.skip, st.take);
    }

    // The generic form, for code that knows the class by its metadata only.
    static EntityList findEntities(const std::shared_ptr<Database>& db, const EntityMetaData& meta, const Query& query,
                                   const Finder::Factory& make);

    // The query of the page that follows `last`, the last object of a page the keyset-paged `query` read: its
    // sort attributes' values and its key are the place the next page starts after.
    static Query pageAfter(const Query& query, const LocalEntity& last);

    static std::int32_t getSize(const std::shared_ptr<Database>& db, const EntityMetaData& meta, const Query& query);

    // The rows of the query's select items, or none when the query cannot run (an unknown name, a
    // database failure); the reason goes to the error log. Callers treat none as a failure.
    static std::optional<ResultSet> executeQuery(const std::shared_ptr<Database>& db, const Query& query);
};

}  // namespace mobile
