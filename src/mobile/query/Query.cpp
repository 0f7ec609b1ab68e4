/*
 * Builds a query step by step: each setter changes the object and returns it, so calls can be
 * chained. select, join and orderBy append in call order, while the other setters replace what was
 * set before. narrowed is the exception, working on a copy.
 */
#include "mobile/query/Query.h"

namespace mobile {

Query& Query::select(std::string item) {
    select_.push_back(std::move(item));
    return *this;
}

Query& Query::from(std::string entity, std::string alias) {
    entity_ = std::move(entity);
    // An explicitly empty alias falls back to the same "x" a new query starts with.
    alias_ = alias.empty() ? "x" : std::move(alias);
    return *this;
}

Query& Query::join(std::string entity, std::string alias, std::string leftAttribute, std::string rightAttribute) {
    joins_.push_back({std::move(entity), std::move(alias), std::move(leftAttribute), std::move(rightAttribute)});
    return *this;
}

Query& Query::distinct(bool on) {
    distinct_ = on;
    return *this;
}

// A second call replaces the first test; conditions that must both hold have to be combined before
// the call.
Query& Query::where(TestCriteria test) {
    test_ = std::move(test);
    return *this;
}

Query& Query::clearTest() {
    test_.reset();
    return *this;
}

Query& Query::orderBy(std::string attribute, SortOrder order, TextRule rule) {
    sort_.push_back({std::move(attribute), order, rule});
    return *this;
}

Query& Query::skip(int rows) {
    skip_ = rows < 0 ? 0 : rows;
    return *this;
}

Query& Query::take(int rows) {
    // Negative means no limit, while 0 is kept as a limit of zero rows.
    take_ = rows < 0 ? kAll : rows;
    return *this;
}

Query& Query::keysetPaging(bool on) {
    keyset_ = on;
    // A place has meaning only under keyset paging, so it goes when paging is turned off; turning
    // it on keeps one already set.
    if (!on) after_.reset();
    return *this;
}

Query& Query::after(std::vector<Value> sortValues, std::vector<Value> keyValues) {
    keyset_ = true;
    after_ = Place{std::move(sortValues), std::move(keyValues)};
    return *this;
}

Query Query::narrowed(const std::vector<std::string>& attributes, const Value& value) const {
    Query out = *this;
    std::vector<TestCriteria> parts;
    if (test_) parts.push_back(*test_);
    for (const auto& a : attributes) parts.push_back(TestCriteria::equal(a, value));
    // A lone part is used without an AND around it. With no test and no attributes, the copy stays
    // without a test.
    if (parts.size() == 1)
        out.test_ = parts.front();
    else if (!parts.empty())
        out.test_ = TestCriteria::all(std::move(parts));
    return out;
}

}  // namespace mobile
