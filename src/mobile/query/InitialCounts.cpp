#include "mobile/query/InitialCounts.h"

#include "mobile/entity/Finder.h"
#include "mobile/meta/SqlRules.h"
#include "mobile/trace/Trace.h"

#include <algorithm>
#include <map>

namespace mobile {

namespace {
namespace FILE_LOCAL {

bool holdsForEveryRow(const Query& q) {
    if (!q.joins().empty() || q.isDistinct()) return false;
    if (!q.testCriteria()) return true;
    const TestCriteria& t = *q.testCriteria();
    return t.kind() == TestCriteria::Kind::Composite && t.compositeOp() == CompositeOperator::And && t.operands().empty();
}

bool leadsAnIndex(const EntityMetaData& meta, int attribute) {
    for (const auto* list : {&meta.indexes(), &meta.storageIndexes()})
        for (const auto& index : *list)
            if (!index.attributes.empty() && index.attributes.front() == attribute) return true;
    return false;
}

// The first character of a text as its UTF-8 bytes (a byte that leads no valid sequence stands alone).
std::string firstCharacter(const std::string& text) {
    if (text.empty()) return text;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    length = std::min(length, text.size());
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return text.substr(0, 1);
    return text.substr(0, length);
}

// The least text above every text that starts with `prefix` in byte order; none when no text is.
std::optional<std::string> pastPrefix(std::string prefix) {
    while (!prefix.empty()) {
        auto& last = reinterpret_cast<unsigned char&>(prefix.back());
        if (last < 0xFF) {
            ++last;
            return prefix;
        }
        prefix.pop_back();
    }
    return std::nullopt;
}

std::optional<std::string> initialOf(const Statement& row, int column) {
    if (row.isNull(column)) return std::nullopt;
    return firstCharacter(row.text(column));
}

// The whole table, its attribute indexed: the initials are found by seeking from one to the next in the index and
// each counted over its range of the index, so that no row is read; the rows a pending change hides are taken off
// after. A grouped count would read and sort every row.
std::vector<InitialCount> walkIndex(Database& db, const EntityMetaData& meta, const AttributeMetaData& attribute) {
    const std::string table = sqlrules::quote(meta.table());
    const std::string column = "x." + sqlrules::quote(attribute.column());
    const std::string from = " FROM " + table + " x WHERE ";
    auto count = [&](const std::string& condition, std::vector<Value> values) {
        std::int64_t n = 0;
        Finder::run(db, "SELECT COUNT(*)" + from + condition, values, 0, Finder::kAll,
                    [&](const Statement& r) { n = r.int64(0); });
        return n;
    };
    std::vector<InitialCount> out;
    if (const auto nulls = count(column + " IS NULL", {})) out.push_back({std::nullopt, nulls});
    std::string lower;
    bool strict = false;  // after the empty text, the texts above it
    for (;;) {
        std::optional<std::string> next;
        Finder::run(db, "SELECT " + column + from + column + (strict ? " > ?" : " >= ?") + " ORDER BY " + column + " LIMIT 1",
                    {Value(lower)}, 0, Finder::kAll, [&](const Statement& r) { next = r.text(0); });
        if (!next) break;
        const std::string initial = firstCharacter(*next);
        if (initial.empty()) {
            out.push_back({initial, count(column + " = ''", {})});
            strict = true;
            continue;
        }
        const auto past = pastPrefix(initial);
        out.push_back({initial, past ? count(column + " >= ? AND " + column + " < ?", {Value(initial), Value(*past)})
                                     : count(column + " >= ?", {Value(initial)})});
        if (!past) break;
        lower = *past;
        strict = false;
    }
    if (!meta.hasPendingState()) return out;
    // A row whose key has an original state and is not itself the pending version is hidden.
    std::map<std::optional<std::string>, std::int64_t> hidden;
    Finder::run(db, "SELECT " + column + sqlrules::hiddenRowsFrom(meta.table(), meta.attribute(meta.keys().front()).column()), {},
                0, Finder::kAll, [&](const Statement& r) { ++hidden[initialOf(r, 0)]; });
    if (hidden.empty()) return out;
    std::vector<InitialCount> visible;
    for (auto& c : out) {
        if (const auto it = hidden.find(c.initial); it != hidden.end()) c.rows -= it->second;
        if (c.rows > 0) visible.push_back(std::move(c));
    }
    return visible;
}

}  // namespace FILE_LOCAL
}  // namespace

std::vector<InitialCount> InitialCounts::read(const std::shared_ptr<Database>& db, const EntityMetaData& resultClass,
                                              const Query& query, const std::string& attribute) {
    // Checks the names and makes the grouped count, which any other query needs.
    QueryStatement st = statement(db->package(), resultClass, query, attribute);
    auto trace = Trace::shared().openFinder(resultClass.className(), "getSize", -1, -1, st.sql, st.values);
    std::vector<InitialCount> out;
    const int position = resultClass.attributeIndex(attribute);
    if ((query.entity().empty() || query.entity() == resultClass.name()) && FILE_LOCAL::holdsForEveryRow(query) &&
        FILE_LOCAL::leadsAnIndex(resultClass, position)) {
        out = FILE_LOCAL::walkIndex(*db, resultClass, resultClass.attribute(position));
    } else {
        Finder::run(*db, st.sql, st.values, 0, Finder::kAll, [&](const Statement& row) {
            InitialCount c;
            if (!row.isNull(0)) c.initial = row.text(0);
            c.rows = row.int64(1);
            out.push_back(std::move(c));
        });
    }
    Trace::shared().finish(trace, static_cast<int>(out.size()));
    return out;
}

}  // namespace mobile
