#include "mobile/query/InitialCounts.h"

#include "mobile/entity/Finder.h"
#include "mobile/trace/Trace.h"

namespace mobile {

std::vector<InitialCount> InitialCounts::read(const std::shared_ptr<Database>& db, const EntityMetaData& resultClass,
                                              const Query& query, const std::string& attribute) {
    QueryStatement st = statement(db->package(), resultClass, query, attribute);
    auto trace = Trace::shared().openFinder(resultClass.className(), "getSize", -1, -1, st.sql, st.values);
    std::vector<InitialCount> out;
    Finder::run(*db, st.sql, st.values, 0, Finder::kAll, [&](const Statement& row) {
        InitialCount c;
        if (!row.isNull(0)) c.initial = row.text(0);
        c.rows = row.int64(1);
        out.push_back(std::move(c));
    });
    Trace::shared().finish(trace, static_cast<int>(out.size()));
    return out;
}

}  // namespace mobile
