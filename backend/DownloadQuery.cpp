/*
 * Builds the query for a viewer's rows of a table and a hash of the rule that selects them. What
 * depends on the table alone is prepared once by keptFor, and rows and ruleDigest reuse it for a
 * viewer without filters; for one with filters they build conditions and text anew. Both ways go
 * through the same helpers, which keeps the text, the order of the bound values and the hashed
 * form alike.
 */
#include "backend/DownloadQuery.h"

#include "backend/TableStore.h"

namespace backend {

namespace {
namespace FILE_LOCAL {

// One SELECT for each part, joined by UNION ALL, which does not drop duplicates: the parts must be
// disjoint or a row would go out twice. The parentheses keep an OR inside a part from escaping the
// version test, and each part gets a version placeholder of its own after its other values.
std::string rowsText(const RegisteredTable& t, const std::vector<SqlCondition>& parts, bool newer) {
    const std::string select = "SELECT t.\"_key\", t.\"_ver\", " + TableStore::selectList(t, "t") + " FROM " +
                               quoteIdentifier(t.storeTable) + " t WHERE ";
    std::string sql;
    for (const auto& part : parts)
        sql += (sql.empty() ? "" : " UNION ALL ") + select + "(" + part.sql + ")" + (newer ? " AND t.\"_ver\" > ?" : "");
    return sql;
}

// Leaves the hash open after the layout and the condition, so that the values can be added later
// by finishRule.
void feedRuleStart(crypto_generichash_state& state, const RegisteredTable& t, const std::string& conditionSql) {
    crypto_generichash_init(&state, nullptr, 0, crypto_generichash_BYTES);
    const auto feed = [&state](const std::string& s) {
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(s.data()), s.size());
    };
    feed(t.layoutText);
    feed("\n");
    feed(conditionSql);
    feed("\n");
}

// The values are hashed as one JSON array, which keeps their number, order and types apart: ["1"]
// and [1] give different digests. The hex text needs two characters a byte and one for the
// terminator.
std::string finishRule(crypto_generichash_state& state, const std::vector<nlohmann::json>& binds) {
    const std::string values = nlohmann::json(binds).dump();
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(values.data()), values.size());
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash_final(&state, digest, sizeof digest);
    char hex[sizeof digest * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

}  // namespace FILE_LOCAL
}  // namespace

RegisteredTable::DownloadSql DownloadQuery::keptFor(const RegisteredTable& t) {
    const Viewer anyone = Membership::standIn();
    RegisteredTable::DownloadSql kept;
    const std::vector<SqlCondition> parts = Membership::disjointConditions(t, "t", anyone);
    kept.rows = OwnedSql(FILE_LOCAL::rowsText(t, parts, false));
    kept.newerRows = OwnedSql(FILE_LOCAL::rowsText(t, parts, true));
    // Kept in the order of the parts in the text, since rows binds by position.
    for (const auto& part : parts) kept.userBindsOfPart.push_back(Membership::userBinds(t, part, "download"));
    const SqlCondition rule = Membership::condition(t, "t", anyone);
    kept.ruleUserBinds = Membership::userBinds(t, rule, "download");
    FILE_LOCAL::feedRuleStart(kept.ruleStart, t, rule.sql);
    // The frame's members in name order, as its JSON object would be written: deletes, entity, group, key, table,
    // type, upserts.
    const auto& l = t.layout;
    kept.frameMiddle = "],\"entity\":" + nlohmann::json(l.entity).dump() + ",\"group\":" + nlohmann::json(l.group).dump() +
                       ",\"key\":" + nlohmann::json(l.keyColumns).dump() + ",\"table\":" + nlohmann::json(l.table).dump() +
                       ",\"type\":\"rows\",\"upserts\":[";
    // Opens and closes an empty deletes array, ready for upserts. A frame of deletes instead
    // writes its keys first and then adds frameMiddle.
    kept.frameHead = "{\"deletes\":[" + kept.frameMiddle;
    return kept;
}

std::string DownloadQuery::ruleDigest(const RegisteredTable& t, const Viewer& viewer) {
    if (viewer.filters.empty()) {
        // Worked on as a copy, because finishing a hash uses up its state and the kept one serves
        // every later viewer.
        crypto_generichash_state state = t.download.ruleStart;
        return FILE_LOCAL::finishRule(
            state, std::vector<nlohmann::json>(static_cast<std::size_t>(t.download.ruleUserBinds), viewer.user));
    }
    // The whole condition is hashed, not the disjoint parts that rows runs, just as keptFor does
    // for the kept start.
    const SqlCondition cond = Membership::condition(t, "t", viewer);
    crypto_generichash_state state;
    FILE_LOCAL::feedRuleStart(state, t, cond.sql);
    return FILE_LOCAL::finishRule(state, cond.binds);
}

Statement DownloadQuery::rows(Database& reader, const RegisteredTable& t, const Viewer& viewer,
                              std::optional<std::int64_t> newerThan) {
    int next = 1;
    if (viewer.filters.empty()) {
        Statement stmt = reader.prepare(newerThan ? t.download.newerRows : t.download.rows);
        // Follows the placeholders from left to right: with user counts 1 and 2 and a version of
        // 40, the values are user, 40, user, user, 40.
        for (const int users : t.download.userBindsOfPart) {
            for (int i = 0; i < users; ++i) stmt.bind(next++, viewer.user);
            if (newerThan) stmt.bind(next++, *newerThan);
        }
        return stmt;
    }
    const std::vector<SqlCondition> parts = Membership::disjointConditions(t, "t", viewer);
    Statement stmt = reader.prepareText(FILE_LOCAL::rowsText(t, parts, newerThan.has_value()));
    // The same order as above, but each part brings its own values, which may include more than
    // the user.
    for (const auto& part : parts) {
        for (const auto& b : part.binds) stmt.bindJson(next++, b);
        if (newerThan) stmt.bind(next++, *newerThan);
    }
    return stmt;
}

}  // namespace backend
