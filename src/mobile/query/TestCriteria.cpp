/*
 * Builds the condition tree of a query and prints it as text. Each criterion wraps one node,
 * either a test of an attribute or a composite over further criteria, and the named factories fill
 * that node before handing it over. Nothing here checks attribute names, operand counts or
 * nesting; those rules apply when QuerySql walks the tree through the accessors.
 */
#include "mobile/query/TestCriteria.h"

namespace mobile {

// One node type serves both kinds, and kind tells which fields count: attribute, op, value, values
// and rule for a test, composite and operands for a composite. The fields of the other kind keep
// their defaults, so read kind first.
struct TestCriteria::Node {
    Kind kind = Kind::Attribute;
    std::string attribute;
    TestOperator op = TestOperator::Equal;
    Value value;
    // Used by In and NotIn alone; the other operators read the single value.
    std::vector<Value> values;
    TextRule rule = TextRule::Spanish;
    CompositeOperator composite = CompositeOperator::And;
    std::vector<TestCriteria> operands;
};

// The attribute tests all come through here, so each field of a test is set in one place.
TestCriteria TestCriteria::attribute(std::string attribute, TestOperator op, Value value, std::vector<Value> values,
                                     TextRule rule) {
    auto n = std::make_shared<Node>();
    n->kind = Kind::Attribute;
    n->attribute = std::move(attribute);
    n->op = op;
    n->value = std::move(value);
    n->values = std::move(values);
    n->rule = rule;
    return TestCriteria(std::move(n));
}

TestCriteria TestCriteria::equal(std::string a, Value v) { return attribute(std::move(a), TestOperator::Equal, std::move(v)); }
TestCriteria TestCriteria::notEqual(std::string a, Value v) {
    return attribute(std::move(a), TestOperator::NotEqual, std::move(v));
}
TestCriteria TestCriteria::lessThan(std::string a, Value v) {
    return attribute(std::move(a), TestOperator::LessThan, std::move(v));
}
TestCriteria TestCriteria::lessEqual(std::string a, Value v) {
    return attribute(std::move(a), TestOperator::LessEqual, std::move(v));
}
TestCriteria TestCriteria::greaterThan(std::string a, Value v) {
    return attribute(std::move(a), TestOperator::GreaterThan, std::move(v));
}
TestCriteria TestCriteria::greaterEqual(std::string a, Value v) {
    return attribute(std::move(a), TestOperator::GreaterEqual, std::move(v));
}
// Takes a text rather than a Value, so this factory cannot produce a null needle.
TestCriteria TestCriteria::contains(std::string a, std::string t, TextRule r) {
    return attribute(std::move(a), TestOperator::Contains, Value(std::move(t)), {}, r);
}
TestCriteria TestCriteria::like(std::string a, std::string p, TextRule r) {
    return attribute(std::move(a), TestOperator::Like, Value(std::move(p)), {}, r);
}
TestCriteria TestCriteria::notLike(std::string a, std::string p, TextRule r) {
    return attribute(std::move(a), TestOperator::NotLike, Value(std::move(p)), {}, r);
}
// The expression is kept as plain text and parsed only at translation, so a malformed one is not
// noticed here.
TestCriteria TestCriteria::match(std::string a, std::string e) {
    return attribute(std::move(a), TestOperator::Match, Value(std::move(e)));
}
// The list may be empty or contain nulls; the translator gives both a defined meaning.
TestCriteria TestCriteria::in(std::string a, std::vector<Value> vs) {
    return attribute(std::move(a), TestOperator::In, {}, std::move(vs));
}
TestCriteria TestCriteria::notIn(std::string a, std::vector<Value> vs) {
    return attribute(std::move(a), TestOperator::NotIn, {}, std::move(vs));
}
TestCriteria TestCriteria::isNull(std::string a) { return attribute(std::move(a), TestOperator::IsNull, {}); }
TestCriteria TestCriteria::notNull(std::string a) { return attribute(std::move(a), TestOperator::NotNull, {}); }

// An empty list is allowed and means true, so a caller can gather conditions in a loop without
// treating "none" specially.
TestCriteria TestCriteria::all(std::vector<TestCriteria> operands) {
    auto n = std::make_shared<Node>();
    n->kind = Kind::Composite;
    n->composite = CompositeOperator::And;
    n->operands = std::move(operands);
    return TestCriteria(std::move(n));
}

// An empty list means false here, the opposite of all(): a filter built from no alternatives
// selects nothing.
TestCriteria TestCriteria::any(std::vector<TestCriteria> operands) {
    auto n = std::make_shared<Node>();
    n->kind = Kind::Composite;
    n->composite = CompositeOperator::Or;
    n->operands = std::move(operands);
    return TestCriteria(std::move(n));
}

// Stores exactly one operand, which the translator insists on for a NOT.
TestCriteria TestCriteria::negate(TestCriteria operand) {
    auto n = std::make_shared<Node>();
    n->kind = Kind::Composite;
    n->composite = CompositeOperator::Not;
    n->operands.push_back(std::move(operand));
    return TestCriteria(std::move(n));
}

TestCriteria::Kind TestCriteria::kind() const { return node_->kind; }
// For a composite this is the empty default, as are the value and the list of values.
const std::string& TestCriteria::attributeName() const { return node_->attribute; }
TestOperator TestCriteria::op() const { return node_->op; }
const Value& TestCriteria::value() const { return node_->value; }
const std::vector<Value>& TestCriteria::values() const { return node_->values; }
TextRule TestCriteria::rule() const { return node_->rule; }
CompositeOperator TestCriteria::compositeOp() const { return node_->composite; }
const std::vector<TestCriteria>& TestCriteria::operands() const { return node_->operands; }

// The names appear in toString. The switch has no default, so compilers that check enum switches
// can point out an operator added without a name.
const char* testOperatorName(TestOperator op) {
    switch (op) {
        case TestOperator::Equal:
            return "=";
        case TestOperator::NotEqual:
            return "<>";
        case TestOperator::LessThan:
            return "<";
        case TestOperator::LessEqual:
            return "<=";
        case TestOperator::GreaterThan:
            return ">";
        case TestOperator::GreaterEqual:
            return ">=";
        case TestOperator::Contains:
            return "contains";
        case TestOperator::Like:
            return "like";
        case TestOperator::NotLike:
            return "not like";
        case TestOperator::Match:
            return "match";
        case TestOperator::In:
            return "in";
        case TestOperator::NotIn:
            return "not in";
        case TestOperator::IsNull:
            return "is null";
        case TestOperator::NotNull:
            return "is not null";
    }
    // Reached only by a value outside the enumerators handled above.
    return "?";
}

// A readable form of the tree, not SQL: values appear in the text, and the text rule is not shown,
// so criteria that differ only in it print alike. An equality of a with "x" and a null test of b
// under all() give (a = "x" AND b is null).
std::string TestCriteria::toString() const {
    const Node& n = *node_;
    if (n.kind == Kind::Composite) {
        if (n.composite == CompositeOperator::Not)
            return "NOT " + (n.operands.empty() ? std::string("()") : n.operands[0].toString());
        // Matches the constants the translator writes for empty composites, 1 and 0.
        if (n.operands.empty()) return n.composite == CompositeOperator::And ? "(true)" : "(false)";
        std::string out = "(";
        for (std::size_t i = 0; i < n.operands.size(); ++i)
            out += (i ? (n.composite == CompositeOperator::And ? " AND " : " OR ") : "") + n.operands[i].toString();
        return out + ")";
    }
    std::string out = n.attribute + " " + testOperatorName(n.op);
    // A null prints without quotes, which sets it apart from the text "null".
    auto quoted = [](const Value& v) { return v.isNull() ? std::string("null") : "\"" + v.toText() + "\""; };
    switch (n.op) {
        case TestOperator::IsNull:
        case TestOperator::NotNull:
            return out;
        case TestOperator::In:
        case TestOperator::NotIn: {
            out += " (";
            // A list of "x" and a null prints as a in ("x", null); an empty one as a in ().
            for (std::size_t i = 0; i < n.values.size(); ++i) out += (i ? ", " : "") + quoted(n.values[i]);
            return out + ")";
        }
        default:
            return out + " " + quoted(n.value);
    }
}

// Being overloads, these evaluate both operands and do not short-circuit. Each use adds a level: a
// && b && c is all(all(a, b), c). A chain of 202 operands puts the first at depth 201, which the
// translator refuses, so long lists should go to all() or any() directly.
TestCriteria operator&&(const TestCriteria& a, const TestCriteria& b) { return TestCriteria::all({a, b}); }
TestCriteria operator||(const TestCriteria& a, const TestCriteria& b) { return TestCriteria::any({a, b}); }
TestCriteria operator!(const TestCriteria& a) { return TestCriteria::negate(a); }

}  // namespace mobile
