/*
 * Runs one count on the text index and, for a class with pending state, a second over the hidden
 * rows, and returns the difference.
 */
#include "mobile/query/TextSearchCount.h"

#include "mobile/db/SqlFunctions.h"
#include "mobile/entity/Finder.h"
#include "mobile/meta/SqlRules.h"
#include "mobile/meta/TextSearchSql.h"
#include "mobile/trace/Trace.h"

#include <vector>

namespace mobile {

std::optional<std::int64_t> TextSearchCount::read(const std::shared_ptr<Database>& db, const EntityMetaData& meta,
                                                  const std::string& attribute, std::string_view text) {
    const int position = meta.attributeIndex(attribute);
    // The position is tested first because an unknown attribute gives a negative one, which must
    // not reach the calls that take it.
    if (position < 0 || !meta.hasTextSearch(position)) return std::nullopt;
    const std::string& column = meta.attribute(position).column();
    std::vector<Value> values;
    const std::string sql = textsearch::count(meta.table(), column, text, values);
    // An empty statement means the text cannot be counted this way; leaving here also keeps a
    // query that never runs out of the trace.
    if (sql.empty()) return std::nullopt;
    auto trace = Trace::shared().openFinder(meta.className(), "getSize", -1, -1, sql, values);
    std::int64_t n = 0;
    Finder::run(*db, sql, values, 0, Finder::kAll, [&](const Statement& r) { n = r.int64(0); });
    if (meta.hasPendingState()) {
        // A row whose key has an original state and is not itself the pending version is hidden.
        const std::string& key = meta.attribute(meta.keys().front()).column();
        // The text test is repeated so that only hidden rows holding the text are subtracted: 12
        // counted by the index, 3 of them hidden, gives 9.
        Finder::run(*db,
                    "SELECT COUNT(*)" + sqlrules::hiddenRowsFrom(meta.table(), key) + " AND " + sqlnames::kCaseContains + "(x." +
                        sqlrules::quote(column) + ", ?)",
                    {Value(std::string(text))}, 0, Finder::kAll, [&](const Statement& r) { n -= r.int64(0); });
    }
    Trace::shared().finish(trace, 1);
    return n;
}

}  // namespace mobile
