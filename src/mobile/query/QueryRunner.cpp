/*
 * Sits between callers and the database: it has QuerySql turn a query into a statement, runs that
 * through Finder and brackets the run with a Trace entry. Entity lists, counts and result sets
 * differ in the row callback, which builds objects, keeps one number or collects typed values.
 * Keyset paging closes a loop, since the last object of a page gives the place from which the next
 * statement is built.
 */
#include "mobile/query/QueryRunner.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/log/Logger.h"
#include "mobile/meta/PackageMetaData.h"

namespace mobile {

EntityList QueryRunner::findEntities(const std::shared_ptr<Database>& db, const EntityMetaData& meta, const Query& query,
                                     const Finder::Factory& make) {
    QueryStatement st = QuerySql::objects(db->package(), meta, query);
    auto trace = Trace::shared().openFinder(meta.className(), "findWithQuery", st.skip, st.take, st.sql, st.values);
    EntityList out;
    Finder::run(*db, st.sql, st.values, st.skip, st.take, [&](const Statement& row) { out.push_back(make.read(row)); });
    Trace::shared().finish(trace, static_cast<int>(out.size()));
    return out;
}

Query QueryRunner::pageAfter(const Query& query, const LocalEntity& last) {
    std::vector<Value> sortValues;
    for (const auto& s : query.sortCriteria()) {
        // Sort attributes may carry an alias: "x.name" is looked up in the object as "name".
        const auto dot = s.attribute.find('.');
        const std::string name = dot == std::string::npos ? s.attribute : s.attribute.substr(dot + 1);
        const int i = last.metaData().attributeIndex(name);
        if (i < 0)
            throw PersistenceError(errc::kBadQuery, "the entity has no attribute of this name", {last.metaData().name(), name});
        // Kept in the order of the sort criteria, because the translator pairs these values with
        // its order terms by position.
        sortValues.push_back(last.valueAt(i));
    }
    Query next = query;
    next.after(std::move(sortValues), last.keyValues());
    return next;
}

std::int32_t QueryRunner::getSize(const std::shared_ptr<Database>& db, const EntityMetaData& meta, const Query& query) {
    QueryStatement st = QuerySql::count(db->package(), meta, query);
    auto trace = Trace::shared().openFinder(meta.className(), "getSize", -1, -1, st.sql, st.values);
    std::int64_t n = 0;
    // The statement already holds its own LIMIT and OFFSET, so the run must not page again; that
    // would cut the single count row.
    Finder::run(*db, st.sql, st.values, 0, Finder::kAll, [&](const Statement& row) { n = row.int64(0); });
    Trace::shared().finish(trace, 1);
    return static_cast<std::int32_t>(n);
}

std::optional<ResultSet> QueryRunner::executeQuery(const std::shared_ptr<Database>& db, const Query& query) {
    // Read outside the try block because the handler's log line needs it too.
    const std::string& owner = db->package().identity().databaseClass;
    try {
        QueryStatement st = QuerySql::resultSet(db->package(), query);
        auto trace = Trace::shared().openFinder(owner, "executeQuery", st.skip, st.take, st.sql, st.values);
        ResultSet rs(st.columnNames, st.columnTypes);
        Finder::run(*db, st.sql, st.values, st.skip, st.take, [&](const Statement& row) {
            std::vector<Value> values;
            values.reserve(st.columnTypes.size());
            // The statement's column types are in select order, so one index serves both the row
            // and the type.
            for (std::size_t c = 0; c < st.columnTypes.size(); ++c)
                values.push_back(row.read(static_cast<int>(c), st.columnTypes[c]));
            rs.addRow(std::move(values));
        });
        Trace::shared().finish(trace, static_cast<int>(rs.size()));
        return rs;
    } catch (const PersistenceError& e) {
        MLOG_ERROR("executeQuery of %@ failed: %@ (%@)", owner, e.message(), e.code());
        return std::nullopt;
    }
}

}  // namespace mobile
