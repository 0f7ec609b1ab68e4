#pragma once
// A query object: select items, a source entity with its alias, joins by alias, distinct, test
// criteria, sort criteria and paging. Built by callers, run by a class's findWithQuery / getSize or
// by a package's executeQuery (QueryRunner). It holds names and values only; the translation checks
// every entity and attribute name against the package metadata and binds every value.
//
//   mobile::Query q;
//   q.from("PDV_HEAD", "c").select("c.*").orderBy("c.NAME")
//    .where(mobile::TestCriteria::contains("c.NAME", "bar") && mobile::TestCriteria::match("c.POSTAL_CODE", typed));
//   auto heads = SUP_MIRVOPDV_HEAD::findWithQuery(q);
//
// Select items: "alias.*", "alias.ATTRIBUTE", or one aggregate "count(alias.ATTRIBUTE)",
// "max(...)", "min(...)", "sum(...)" (any letter case; "count(*)" in executeQuery). Run by a class's
// findWithQuery, a query with an aggregate gives one object whose attribute of that name holds the
// aggregate's value and whose other attributes are null; without an aggregate the items only name
// what the caller wants, and the objects are whole rows.
#include "mobile/query/TestCriteria.h"

#include <climits>
#include <optional>
#include <string>
#include <vector>

namespace mobile {

enum class SortOrder : unsigned char { Ascending, Descending };

struct SortCriterion {
    std::string attribute;  // "NAME" or "c.NAME"
    SortOrder order = SortOrder::Ascending;
    // Texts sort by the Spanish collation unless the caller asks for literal order (upper case
    // before lower case, no accent folding), as some screens do.
    TextRule rule = TextRule::Spanish;
};

struct JoinClause {
    std::string entity;          // metadata name, "CLIE_SEGMENTACION"
    std::string alias;           // "d"
    std::string leftAttribute;   // "c.CODCLIE"
    std::string rightAttribute;  // "d.CODCLIE"
};

class Query {
public:
    static constexpr int kAll = INT_MAX;

    Query& select(std::string item);
    Query& from(std::string entity, std::string alias = "x");
    // An inner join of another entity under its own alias, on the equality of two attributes.
    Query& join(std::string entity, std::string alias, std::string leftAttribute, std::string rightAttribute);
    Query& distinct(bool on = true);
    Query& where(TestCriteria test);
    Query& clearTest();
    Query& orderBy(std::string attribute, SortOrder order = SortOrder::Ascending, TextRule rule = TextRule::Spanish);
    Query& skip(int rows);
    Query& take(int rows);
    // Keyset paging: the order closes with the source's key, so that a row's sort values and key place it
    // exactly, and after() keeps only the rows that follow such a place. A page then costs the rows it reads
    // (with an index on the first sort attribute), where skip steps over every row before it. The sort
    // attributes are the source's own. QueryRunner::pageAfter reads the place off the last object of a page.
    Query& keysetPaging(bool on = true);
    Query& after(std::vector<Value> sortValues, std::vector<Value> keyValues);

    const std::vector<std::string>& selectItems() const { return select_; }
    const std::string& entity() const { return entity_; }  // empty: the class the query is run on
    const std::string& alias() const { return alias_; }
    const std::vector<JoinClause>& joins() const { return joins_; }
    bool isDistinct() const { return distinct_; }
    const std::optional<TestCriteria>& testCriteria() const { return test_; }
    const std::vector<SortCriterion>& sortCriteria() const { return sort_; }
    int skipRows() const { return skip_; }
    int takeRows() const { return take_; }
    bool isKeysetPaged() const { return keyset_; }
    // The place after() was given: the values of the sort attributes, then of the key. None: the first page.
    struct Place {
        std::vector<Value> sortValues;
        std::vector<Value> keyValues;
    };
    const std::optional<Place>& place() const { return after_; }

    // A copy whose test also requires each named attribute to equal `value`, joined by AND behind
    // the query's own test (a parent's child-list filter: the child's foreign key equals the
    // parent's key). This query is left as it is, so a caller can run it again.
    Query narrowed(const std::vector<std::string>& attributes, const Value& value) const;

private:
    std::vector<std::string> select_;
    std::string entity_;
    std::string alias_ = "x";
    std::vector<JoinClause> joins_;
    bool distinct_ = false;
    std::optional<TestCriteria> test_;
    std::vector<SortCriterion> sort_;
    int skip_ = 0;
    int take_ = kAll;
    bool keyset_ = false;
    std::optional<Place> after_;
};

}  // namespace mobile
