/*
 * Translates query objects to SQLite text with positional parameters. One Translator serves one
 * statement: it fixes the sources, checks the select items, then writes the FROM, WHERE and ORDER
 * BY parts while collecting the values to bind. The public functions put their own column list
 * before that text and take the values afterwards. Since each "?" is matched by position, values
 * must be collected in the order their marks appear in the finished SQL. A query that cannot be
 * translated ends in a PersistenceError.
 */
#include "mobile/query/QuerySql.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/db/SqlFunctions.h"
#include "mobile/meta/PackageMetaData.h"
#include "mobile/meta/SqlRules.h"
#include "mobile/meta/TextSearchSql.h"
#include "mobile/query/InitialCounts.h"
#include "mobile/query/MatchExpression.h"

#include <cctype>

namespace mobile {

namespace {
namespace FILE_LOCAL {

// Marked noreturn so that functions such as source() may end in a call to it without returning a
// value.
[[noreturn]] void bad(const std::string& message, std::vector<std::string> args) {
    throw PersistenceError(errc::kBadQuery, message, std::move(args));
}

// The cast to unsigned char is required: tolower is undefined for negative char values, which
// bytes of UTF-8 text can be.
std::string lowerText(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Returns a view into the caller's text, so the result is valid only as long as that text is; a
// blank text gives an empty view.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Aliases reach the SQL text, so only plain identifiers are accepted.
bool isIdentifier(std::string_view s) {
    // The empty check must come first, as the next test reads s[0].
    if (s.empty() || s.size() > 64) return false;
    if (!(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

bool isText(const AttributeMetaData& a) {
    return a.dataType().base() == TypeBase::String || a.dataType().base() == TypeBase::BigString;
}
bool isDecimal(const AttributeMetaData& a) { return a.dataType().base() == TypeBase::Decimal; }

// One table of the FROM clause under its alias; the entity metadata is borrowed, not owned.
struct Source {
    std::string alias;
    const EntityMetaData* entity;
};

// A checked attribute together with the source it is read from. The source pointer leads into the
// Translator's own list, so a Column must not outlive its Translator.
struct Column {
    const Source* source;
    const AttributeMetaData* attribute;
    std::string sql() const { return source->alias + "." + sqlrules::quote(attribute->column()); }
};

struct Aggregate {
    std::string function;          // count, max, min, sum (lower case)
    std::optional<Column> column;  // none: count(*)
    // The item as the caller wrote it, trimmed; it names the result column and appears in error
    // messages.
    std::string text;
};

// Used in a fixed order: construct, read the select items if they matter, then call fromWhere once
// and move the values out. A second fromWhere would collect each value again and leave more values
// than marks.
class Translator {
public:
    // The source comes from the query, or from the result class when the query names none. The two
    // are compared by address, so the result class must be the very metadata object the package
    // returns for that name.
    Translator(const PackageMetaData& package, const Query& query, const EntityMetaData* resultClass)
        : package_(package), query_(query) {
        const EntityMetaData* primary = resultClass;
        if (!query.entity().empty()) {
            primary = entityNamed(query.entity());
            if (resultClass && primary != resultClass)
                bad("the query's source is not the class it is run on", {query.entity(), resultClass->name()});
        }
        if (!primary) bad("the query names no source entity", {});
        addSource(query.alias(), primary);
        // Join i becomes sources_[i + 1], which fromWhere relies on; index 0 is always the query's
        // own source. Nothing is added after construction, so pointers into the list stay valid.
        for (const auto& j : query.joins()) addSource(j.alias, entityNamed(j.entity));
    }

    // " FROM "T" x JOIN "U" d ON x."a" = d."b" WHERE ... ORDER BY ..."
    std::string fromWhere(bool withOrder) {
        std::string out = " FROM " + sqlrules::quote(sources_[0].entity->table()) + " " + sources_[0].alias;
        for (std::size_t i = 0; i < query_.joins().size(); ++i) {
            const auto& j = query_.joins()[i];
            // All sources are known by now, so either side of a join may name its alias; a name
            // without one means the query's source, not the joined entity.
            Column l = resolve(j.leftAttribute), r = resolve(j.rightAttribute);
            // The collation is written on the left operand, where SQLite applies it to the whole
            // comparison.
            out += " JOIN " + sqlrules::quote(sources_[i + 1].entity->table()) + " " + sources_[i + 1].alias + " ON " + l.sql() +
                   comparedAs(*l.attribute) + " = " + r.sql();
        }
        std::vector<std::string> visibility;
        for (const auto& s : sources_) {
            // An entity without pending state needs no visibility condition, and a query over such
            // entities alone gets a WHERE only from its own tests.
            if (!s.entity->hasPendingState()) continue;
            const auto& key = s.entity->attribute(s.entity->keys().front());
            visibility.push_back(sqlrules::visibilityCondition(s.alias, s.entity->table(), key.column()));
        }
        // The criteria are translated before the place because their text stands first in the
        // clause; swapping the two calls would bind values to the wrong marks.
        std::string condition = query_.testCriteria() ? test(*query_.testCriteria(), 0) : std::string();
        if (query_.isKeysetPaged() && query_.place()) {
            std::string place = afterPlace(*query_.place());
            // The parentheses keep the criteria one operand of the AND, whatever operators they
            // contain.
            condition = condition.empty() ? place : "(" + condition + ") AND " + place;
        }
        if (!visibility.empty()) {
            out += " WHERE " + sqlrules::visibilityClause(visibility);
            if (!condition.empty()) out += " and ( " + condition + " )";
        } else if (!condition.empty()) {
            out += " WHERE " + condition;
        }
        // A keyset-paged query is ordered even without sort criteria, by its key alone, since a
        // place has meaning only within a fixed order.
        if (withOrder && (!query_.sortCriteria().empty() || query_.isKeysetPaged())) {
            out += " ORDER BY ";
            const auto terms = orderTerms();
            for (std::size_t i = 0; i < terms.size(); ++i)
                out += (i ? ", " : "") + terms[i].expression + (terms[i].descending ? " DESC" : " ASC");
        }
        return out;
    }

    // The select items: plain columns, or exactly one aggregate.
    void readSelectItems(bool starAllowed) {
        // Fills aggregates_ and plain_ without writing SQL, so the rule against mixing them is
        // checked once all items are known.
        for (const auto& raw : query_.selectItems()) {
            std::string_view item = trimmed(raw);
            auto open = item.find('(');
            // A parenthesis marks an aggregate. " Max( d.amount ) " is trimmed to 15 characters
            // with the parenthesis at 3, giving the function "max" and, from the 10 characters
            // inside, the argument "d.amount".
            if (open != std::string_view::npos) {
                if (item.back() != ')') bad("a select item is not an aggregate of one attribute", {raw});
                Aggregate a;
                a.text = std::string(item);
                a.function = lowerText(trimmed(item.substr(0, open)));
                std::string_view arg = trimmed(item.substr(open + 1, item.size() - open - 2));
                if (a.function != "count" && a.function != "max" && a.function != "min" && a.function != "sum")
                    bad("only count, max, min and sum are aggregates of a query", {raw});
                // count(*) keeps its column empty, which later code reads as a count of rows
                // rather than of an attribute's non-null values.
                if (arg == "*") {
                    if (a.function != "count") bad("only count takes *", {raw});
                } else {
                    a.column = resolve(arg);
                    if (a.function == "sum" && isText(*a.column->attribute)) bad("a text has no sum", {raw});
                }
                aggregates_.push_back(std::move(a));
                continue;
            }
            // No alias before the star means the query's source; "d.*" expands to the selected
            // attributes of the source named d.
            auto dot = item.find('.');
            std::string_view alias = dot == std::string_view::npos ? std::string_view() : item.substr(0, dot);
            std::string_view name = dot == std::string_view::npos ? item : item.substr(dot + 1);
            if (name == "*") {
                const Source& s = alias.empty() ? sources_[0] : source(alias);
                // Comparing addresses works because source() returns a reference into sources_,
                // not a copy.
                if (!starAllowed && &s != &sources_[0]) bad("the objects of a query are rows of its source", {raw});
                for (int i : s.entity->selectedAttributes()) plain_.push_back({&s, &s.entity->attribute(i)});
                continue;
            }
            plain_.push_back(resolve(item));
        }
        if (aggregates_.size() > 1) bad("a query selects at most one aggregate", {});
        if (!aggregates_.empty() && !plain_.empty()) bad("an aggregate is selected alone (no grouping)", {});
    }

    // For a count or sum of an attribute, DISTINCT belongs inside the call, as in COUNT(DISTINCT
    // x."a"); it would not change a maximum or minimum, so it is left out there. The text holds no
    // parameter, so it can stand before fromWhere without disturbing the order of values.
    std::string aggregateSql(const Aggregate& a) const {
        std::string distinct = query_.isDistinct() ? "DISTINCT " : "";
        if (!a.column) return "COUNT(*)";
        const std::string col = a.column->sql();
        if (a.function == "count") return "COUNT(" + distinct + col + ")";
        if (a.function == "sum")
            return isDecimal(*a.column->attribute) ? std::string(sqlnames::kDecimalSum) + "(" + distinct + col + ")"
                                                   : "SUM(" + distinct + col + ")";
        // Maxima of decimals by value; of texts and codes literally (months "yyyyMM", keys).
        std::string coll = isDecimal(*a.column->attribute) ? std::string(" COLLATE ") + sqlnames::kDecimalCollation : "";
        return (a.function == "max" ? "MAX(" : "MIN(") + col + coll + ")";
    }

    // An attribute named by the caller, checked as the query's own are.
    Column column(std::string_view ref) const { return resolve(ref); }

    const std::vector<Aggregate>& aggregates() const { return aggregates_; }
    const std::vector<Column>& plain() const { return plain_; }
    const std::vector<Source>& sources() const { return sources_; }
    // Not const, so that the caller can move the values into its statement once fromWhere has
    // filled them.
    std::vector<Value>& values() { return values_; }

private:
    // An entity without a table is refused like an unknown one, because there would be nothing to
    // select from.
    const EntityMetaData* entityNamed(const std::string& name) const {
        const EntityMetaData* e = package_.entity(name);
        if (!e || e->table().empty())
            bad("the query names an entity the package does not have", {name, package_.identity().package});
        return e;
    }

    void addSource(const std::string& alias, const EntityMetaData* e) {
        // Aliases go into the SQL unquoted, unlike table and column names, hence the check before
        // one is stored.
        if (!isIdentifier(alias)) bad("an alias of a query is a plain name", {alias});
        for (const auto& s : sources_)
            if (s.alias == alias) bad("the query uses an alias twice", {alias});
        sources_.push_back({alias, e});
    }

    const Source& source(std::string_view alias) const {
        for (const auto& s : sources_)
            if (s.alias == alias) return s;
        bad("the query has no alias of this name", {std::string(alias)});
    }

    // Splits at the first dot: "d.name" is looked up in the source d, and "name" in the query's
    // own source. Associations and attributes that are not stored are refused because no column of
    // the table stands behind them.
    Column resolve(std::string_view ref) const {
        ref = trimmed(ref);
        auto dot = ref.find('.');
        const Source& s = dot == std::string_view::npos ? sources_[0] : source(ref.substr(0, dot));
        std::string name(dot == std::string_view::npos ? ref : ref.substr(dot + 1));
        const AttributeMetaData* a = s.entity->attribute(name);
        if (!a) bad("the entity has no attribute of this name", {s.entity->name(), name});
        if (a->association() || !a->stored()) bad("the attribute is not stored in the entity's table", {s.entity->name(), name});
        return {&s, a};
    }

    // A term of the order: what is sorted (decimals by a key computed once per row, not by a collation that
    // reads both texts at every comparison) and how a bound value is made comparable with it.
    struct OrderTerm {
        std::string expression;
        std::string valueExpression;
        bool descending;
        const AttributeMetaData* attribute;
    };

    // Used both for ORDER BY and for the place condition. The two must agree term by term, or a
    // following page would skip or repeat rows.
    std::vector<OrderTerm> orderTerms() const {
        std::vector<OrderTerm> terms;
        for (const auto& s : query_.sortCriteria()) {
            Column c = resolve(s.attribute);
            // A place is built from one object of the query's source, which holds no values of
            // joined entities.
            if (query_.isKeysetPaged() && c.source != &sources_[0])
                bad("keyset paging sorts by attributes of the query's source", {s.attribute});
            terms.push_back(orderTerm(c, s.order == SortOrder::Descending, s.rule));
        }
        // The key comes last to break ties between rows with equal sort values, so that a page
        // boundary falls between two definite rows. Key terms ascend even when the sort attributes
        // descend.
        if (query_.isKeysetPaged()) {
            const Source& primary = sources_[0];
            for (int k : primary.entity->keys())
                terms.push_back(orderTerm({&primary, &primary.entity->attribute(k)}, false, TextRule::Literal));
        }
        return terms;
    }

    static OrderTerm orderTerm(const Column& c, bool descending, TextRule rule) {
        const AttributeMetaData& a = *c.attribute;
        // Column and bound value both go through the key function; comparing a key with the plain
        // decimal text would give a meaningless order.
        if (isDecimal(a)) {
            const std::string key = sqlnames::kDecimalKey;
            return {key + "(" + c.sql() + ")", key + "(?)", descending, &a};
        }
        std::string expression = c.sql();
        // With the collation in the expression, sorting and the place's comparisons treat texts
        // alike, including which ones count as equal.
        if (isText(a) && rule == TextRule::Spanish) expression += std::string(" COLLATE ") + sqlnames::kSpanishCollation;
        return {expression, "?", descending, &a};
    }

    // The rows after a place in the keyset order: after it in the first term, or level with it in the first
    // terms and after it in the next. Nulls sort first, as SQLite sorts them. An ascending first term bounds
    // the range as well, so an index on it starts the walk at the place.
    std::string afterPlace(const Query::Place& place) {
        const auto terms = orderTerms();
        // Sort values first, then key values: the same sequence in which orderTerms lists its
        // terms.
        std::vector<Value> values = place.sortValues;
        values.insert(values.end(), place.keyValues.begin(), place.keyValues.end());
        // Catches a place taken under other sort criteria; past this check values and terms can
        // share an index.
        if (values.size() != terms.size())
            bad("the place of keyset paging gives a value for each sort attribute and key", {std::to_string(values.size())});
        for (std::size_t i = 0; i < terms.size(); ++i) values[i] = typed(*terms[i].attribute, values[i]);
        // For an ascending sort by a, a key k and the place (5, 9) the result is a >= ? AND ((a >
        // ?) OR (a = ? AND k > ?)), with 5, 5, 5, 9 bound.
        std::string out;
        // No lower bound is possible for a null, which compares with nothing. A descending term
        // gets none either, because its nulls come at the end and must stay in reach.
        if (!terms[0].descending && !values[0].isNull())
            out = terms[0].expression + " >= " + bindAs(terms[0], values[0]) + " AND ";
        out += "(";
        for (std::size_t i = 0; i < terms.size(); ++i) {
            out += i ? " OR (" : "(";
            for (std::size_t j = 0; j < i; ++j)
                out += values[j].isNull() ? terms[j].expression + " IS NULL AND "
                                          : terms[j].expression + " = " + bindAs(terms[j], values[j]) + " AND ";
            // Ascending, whatever is not null follows a null. Descending, nulls come last: they
            // follow every value, and nothing follows a null, so that branch is the constant 0.
            const OrderTerm& t = terms[i];
            if (!t.descending)
                out += values[i].isNull() ? t.expression + " IS NOT NULL" : t.expression + " > " + bindAs(t, values[i]);
            else
                out += values[i].isNull()
                           ? std::string("0")
                           : "(" + t.expression + " < " + bindAs(t, values[i]) + " OR " + t.expression + " IS NULL)";
            out += ")";
        }
        return out + ")";
    }

    // A value used in several branches is bound again each time, because each "?" is a parameter
    // of its own.
    std::string bindAs(const OrderTerm& t, const Value& v) {
        bind(v);
        return t.valueExpression;
    }

    // Empty for other types, so callers can append it without a test of their own.
    static std::string comparedAs(const AttributeMetaData& a) {
        return isDecimal(a) ? std::string(" COLLATE ") + sqlnames::kDecimalCollation : std::string();
    }

    // The sole way a value enters the statement. Call it exactly where its mark is added to the
    // text, left to right.
    std::string bind(Value v) {
        values_.push_back(std::move(v));
        return "?";
    }

    // Gives a value the form of the column it is compared with: text for a text column, otherwise
    // the attribute's data type. Null passes unchanged and is left to the caller.
    Value typed(const AttributeMetaData& a, const Value& v) const {
        if (v.isNull()) return v;
        if (isText(a)) return v.kind() == ValueKind::String ? v : Value(v.toText());
        return v.convertedTo(a.dataType());
    }

    // Returns one SQL condition, calling itself for operands and for parsed match expressions. The
    // depth starts at 0 and bounds that recursion; level 201 is refused.
    std::string test(const TestCriteria& t, int depth) {
        if (depth > 200) bad("the test criteria nest too deeply", {});
        if (t.kind() == TestCriteria::Kind::Composite) {
            const auto& ops = t.operands();
            if (t.compositeOp() == CompositeOperator::Not) {
                if (ops.size() != 1) bad("a not test has one operand", {});
                // SQL logic has three values: negating an equality does not select rows whose
                // column is null, because NOT of null is still null.
                return "NOT (" + test(ops[0], depth + 1) + ")";
            }
            // An empty AND holds for every row and an empty OR for none; writing the constants
            // avoids empty parentheses, which SQL does not accept.
            if (ops.empty()) return t.compositeOp() == CompositeOperator::And ? "1" : "0";
            std::string out = "(";
            for (std::size_t i = 0; i < ops.size(); ++i)
                out += (i ? (t.compositeOp() == CompositeOperator::And ? " AND " : " OR ") : "") + test(ops[i], depth + 1);
            return out + ")";
        }
        Column c = resolve(t.attributeName());
        const AttributeMetaData& a = *c.attribute;
        const std::string col = c.sql();
        const std::string coll = comparedAs(a);
        const char* fn = t.rule() == TextRule::Spanish ? sqlnames::kLike : sqlnames::kLikeLiteral;
        const bool caseFolded = t.rule() == TextRule::CaseFolded || t.rule() == TextRule::CaseFoldedEachRow;
        // Checked ahead of the switch, since the other operators would otherwise ignore the
        // case-folded rule silently.
        if (caseFolded && t.op() != TestOperator::Contains) bad("only a contains test ignores case alone", {t.attributeName()});
        switch (t.op()) {
            case TestOperator::Equal:
                // "= NULL" is never true in SQL, so a null value turns into a null test. The
                // ordering operators have no such form: given a null they bind it and match no
                // row.
                if (t.value().isNull()) return col + " IS NULL";
                return col + coll + " = " + bind(typed(a, t.value()));
            case TestOperator::NotEqual:
                if (t.value().isNull()) return col + " IS NOT NULL";
                // Rows whose column is null do not match here, as the comparison yields null for
                // them.
                return col + coll + " <> " + bind(typed(a, t.value()));
            case TestOperator::LessThan:
                return col + coll + " < " + bind(typed(a, t.value()));
            case TestOperator::LessEqual:
                return col + coll + " <= " + bind(typed(a, t.value()));
            case TestOperator::GreaterThan:
                return col + coll + " > " + bind(typed(a, t.value()));
            case TestOperator::GreaterEqual:
                return col + coll + " >= " + bind(typed(a, t.value()));
            case TestOperator::Contains:
                // Nothing contains a null, so the test is the constant 0 and no value is bound.
                if (t.value().isNull()) return "0";
                if (t.rule() == TextRule::CaseFolded) return caseFoldedContains(c, t.value().toText());
                // Same function as the plain case-folded rule, but called for each row without
                // asking the text index for candidates.
                if (t.rule() == TextRule::CaseFoldedEachRow)
                    return std::string(sqlnames::kCaseContains) + "(" + col + ", " + bind(Value(t.value().toText())) + ")";
                if (t.rule() == TextRule::Literal) return "instr(" + col + ", " + bind(Value(t.value().toText())) + ") > 0";
                return std::string(sqlnames::kContains) + "(" + col + ", " + bind(Value(t.value().toText())) + ")";
            case TestOperator::Like:
                if (t.value().isNull()) return "0";
                // The third argument names the backslash as the escape character of the pattern.
                return std::string(fn) + "(" + col + ", " + bind(Value(t.value().toText())) + ", '\\')";
            case TestOperator::NotLike:
                // A null pattern selects no row here either, so this is not the negation of the
                // like test.
                if (t.value().isNull()) return "0";
                return "NOT " + std::string(fn) + "(" + col + ", " + bind(Value(t.value().toText())) + ", '\\')";
            case TestOperator::Match:
                // The expression is parsed into ordinary criteria and translated in place; passing
                // depth + 1 keeps them under the same nesting limit.
                return test(
                    match::parse(t.attributeName(), t.value().isNull() ? std::string("null") : t.value().toText(), isText(a)),
                    depth + 1);
            case TestOperator::In:
            case TestOperator::NotIn: {
                const bool in = t.op() == TestOperator::In;
                // Nulls are taken out of the list because IN never finds them, and one null within
                // NOT IN would keep every row from matching. For 1, null, 2 the list is "?,?", and
                // the null becomes a separate test.
                std::string list;
                bool withNull = false;
                for (const auto& v : t.values()) {
                    if (v.isNull()) {
                        withNull = true;
                        continue;
                    }
                    list += (list.empty() ? "" : ",") + bind(typed(a, v));
                }
                if (in) {
                    // With no values left, IN matches nothing. A list of just null gives (0 OR
                    // x."a" IS NULL).
                    std::string out = list.empty() ? "0" : col + coll + " IN (" + list + ")";
                    return withNull ? "(" + out + " OR " + col + " IS NULL)" : out;
                }
                // With no values at all, each row passes, those with a null column included. As
                // soon as the list has a value, rows with a null column drop out.
                std::string out = list.empty() ? "1" : col + coll + " NOT IN (" + list + ")";
                return withNull ? "(" + col + " IS NOT NULL AND " + out + ")" : out;
            }
            case TestOperator::IsNull:
                return col + " IS NULL";
            case TestOperator::NotNull:
                return col + " IS NOT NULL";
        }
        bad("unknown test operator", {});
    }

    // Every row that holds the needle is among the index's candidates; the function then decides each of them.
    std::string caseFoldedContains(const Column& c, const std::string& needle) {
        const auto& entity = *c.source->entity;
        std::vector<Value> values;
        std::string found;
        // Without a text index on the attribute, found stays empty and the function alone decides,
        // row by row.
        if (entity.hasTextSearch(entity.attributeIndex(c.attribute->name())))
            found = textsearch::candidates(entity.table(), c.attribute->column(), needle, values);
        // Bound in the order their places take in the text.
        for (auto& v : values) bind(std::move(v));
        // The needle is bound after the candidates' values because its mark follows theirs in the
        // combined condition.
        const std::string test = std::string(sqlnames::kCaseContains) + "(" + c.sql() + ", " + bind(Value(needle)) + ")";
        if (found.empty()) return test;
        return "(" + c.source->alias + ".rowid IN (" + found + ") AND " + test + ")";
    }

    const PackageMetaData& package_;
    // Held by reference like the package, so both must outlive the Translator.
    const Query& query_;
    std::vector<Source> sources_;
    std::vector<Value> values_;
    std::vector<Aggregate> aggregates_;
    std::vector<Column> plain_;
};

}  // namespace FILE_LOCAL
}  // namespace

QueryStatement QuerySql::objects(const PackageMetaData& package, const EntityMetaData& resultClass, const Query& query) {
    FILE_LOCAL::Translator tr(package, query, &resultClass);
    // Plain select items are only checked here: an object is always read with all the selected
    // attributes of its class, in the order the factory expects.
    tr.readSelectItems(false);
    const FILE_LOCAL::Source& primary = tr.sources()[0];
    std::string columns;
    if (!tr.aggregates().empty()) {
        const FILE_LOCAL::Aggregate& agg = tr.aggregates()[0];
        // count(*) is refused as well, since it names no attribute of the object that could carry
        // the number.
        if (!agg.column || agg.column->source != &primary)
            FILE_LOCAL::bad("the aggregate of an object query names an attribute of its source", {agg.text});
        // One object: the aggregate's value in its attribute, the other attributes null.
        for (int i : resultClass.selectedAttributes())
            columns += std::string(columns.empty() ? "" : ",") +
                       (&resultClass.attribute(i) == agg.column->attribute ? tr.aggregateSql(agg) : std::string("NULL"));
    } else {
        for (int i : resultClass.selectedAttributes())
            columns += (columns.empty() ? "" : ",") + primary.alias + "." + sqlrules::quote(resultClass.attribute(i).column());
    }
    QueryStatement out;
    // With an aggregate, DISTINCT has already gone into the call, and its single row needs no
    // order.
    const bool distinct = query.isDistinct() && tr.aggregates().empty();
    out.sql = std::string("SELECT ") + (distinct ? "DISTINCT " : "") + columns + tr.fromWhere(tr.aggregates().empty());
    // Must follow the line above, because fromWhere is what fills the values.
    out.values = std::move(tr.values());
    out.skip = query.skipRows();
    out.take = query.takeRows();
    return out;
}

// Counts the rows of a subquery instead of replacing its columns by COUNT(*), so that DISTINCT and
// paging act before the counting. The select items are not read.
QueryStatement QuerySql::count(const PackageMetaData& package, const EntityMetaData& resultClass, const Query& query) {
    FILE_LOCAL::Translator tr(package, query, &resultClass);
    const FILE_LOCAL::Source& primary = tr.sources()[0];
    std::string columns;
    for (int i : resultClass.selectedAttributes())
        columns += (columns.empty() ? "" : ",") + primary.alias + "." + sqlrules::quote(resultClass.attribute(i).column());
    // The order is left out because it does not change how many rows there are, even within a
    // page.
    std::string inner = std::string("SELECT ") + (query.isDistinct() ? "DISTINCT " : "") + columns + tr.fromWhere(false);
    QueryStatement out;
    out.values = std::move(tr.values());
    // With 25 matching rows, a skip of 20 and a take of 10, the subquery yields 5 rows and the
    // count is 5.
    if (query.skipRows() > 0 || query.takeRows() != Query::kAll) {
        inner += " LIMIT ? OFFSET ?";
        // SQLite accepts OFFSET only after LIMIT, and a negative limit means none, so -1 stands
        // for a query that only skips. Both values go last, as their marks do.
        out.values.emplace_back(static_cast<std::int64_t>(query.takeRows() == Query::kAll ? -1 : query.takeRows()));
        out.values.emplace_back(static_cast<std::int64_t>(query.skipRows()));
    }
    out.sql = "SELECT COUNT(*) FROM (" + inner + ")";
    return out;
}

QueryStatement QuerySql::resultSet(const PackageMetaData& package, const Query& query) {
    // There is no result class to fall back on, so the query itself must name its source.
    if (query.entity().empty()) FILE_LOCAL::bad("the query names no source entity", {});
    FILE_LOCAL::Translator tr(package, query, nullptr);
    tr.readSelectItems(true);
    QueryStatement out;
    std::string columns;
    if (!tr.aggregates().empty()) {
        const FILE_LOCAL::Aggregate& a = tr.aggregates()[0];
        columns = tr.aggregateSql(a);
        out.columnNames.push_back(a.text);
        // A count is never null. A sum over no rows is, hence the nullable type; decimal sums,
        // maxima and minima keep the type of their attribute.
        if (a.function == "count" || !a.column)
            out.columnTypes.push_back(DataType::parse("long"));
        else if (a.function == "sum" && !FILE_LOCAL::isDecimal(*a.column->attribute))
            out.columnTypes.push_back(DataType::parse("long?"));
        else
            out.columnTypes.push_back(a.column->attribute->dataType());
    } else {
        if (tr.plain().empty()) FILE_LOCAL::bad("a query run on the package selects its columns", {});
        for (const auto& c : tr.plain()) {
            columns += (columns.empty() ? "" : ",") + c.sql();
            // The name carries no alias, so equally named attributes of two sources give two
            // columns of the same name, told apart by position.
            out.columnNames.push_back(c.attribute->name());
            out.columnTypes.push_back(c.attribute->dataType());
        }
    }
    const bool distinct = query.isDistinct() && tr.aggregates().empty();
    out.sql = std::string("SELECT ") + (distinct ? "DISTINCT " : "") + columns + tr.fromWhere(tr.aggregates().empty());
    out.values = std::move(tr.values());
    out.skip = query.skipRows();
    out.take = query.takeRows();
    return out;
}

// Counts the rows for each first character of a text attribute, under the query's joins and
// criteria.
QueryStatement InitialCounts::statement(const PackageMetaData& package, const EntityMetaData& resultClass, const Query& query,
                                        const std::string& attribute) {
    FILE_LOCAL::Translator tr(package, query, &resultClass);
    // The attribute goes through the same checks as those of the query, so an unknown or unstored
    // name fails here.
    const FILE_LOCAL::Column c = tr.column(attribute);
    if (c.source != &tr.sources()[0] || !FILE_LOCAL::isText(*c.attribute))
        FILE_LOCAL::bad("the initials are those of a text of the query's source", {attribute});
    if (query.isDistinct()) FILE_LOCAL::bad("the initials count rows, not distinct ones", {attribute});
    // For "Ana", "Alba", "Bea" and a null the rows are (null, 1), ("A", 2), ("B", 1). An empty
    // text forms a group of its own, with an empty initial.
    QueryStatement out;
    // Grouped by code point: the groups come in the literal order of the texts, nulls first.
    out.sql = "SELECT substr(" + c.sql() + ", 1, 1), COUNT(*)" + tr.fromWhere(false) + " GROUP BY 1 ORDER BY 1";
    out.values = std::move(tr.values());
    return out;
}

}  // namespace mobile
