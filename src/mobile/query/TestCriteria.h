#pragma once
// The test criteria of a query object: attribute tests (one attribute, one value or a list of values)
// and composite tests (all of, any of, not). A TestCriteria is an immutable value: copying it shares the tree,
// and combining tests makes new ones, so a query handed to a finder is never changed by it.
//
// Attributes are named as the metadata names them, bare ("NAME", the query's source entity) or with
// an alias of the query ("d.FRENTE"); the translation checks every name against the metadata. Values
// are always bound as parameters, never written into the SQL text.
#include "mobile/values/Value.h"

#include <memory>
#include <string>
#include <vector>

namespace mobile {

enum class TestOperator : unsigned char {
    Equal,     // a null value tests for null
    NotEqual,  // a null value tests for not null
    LessThan,
    LessEqual,
    GreaterThan,
    GreaterEqual,
    Contains,  // the attribute's text contains the value (the value's "%" and "_" are plain characters)
    Like,      // SQL LIKE pattern: "%" and "_" are wildcards, "\" escapes
    NotLike,
    Match,  // the match language: the value is read as an expression (MatchExpression.h)
    In,     // the value is one of a list
    NotIn,
    IsNull,
    NotNull,
};

enum class CompositeOperator : unsigned char { And, Or, Not };

// How a text test compares: by Spanish matching rules (case and accents ignored, ñ kept apart from
// n), literally (every character as it is), or by the same matching rules read through the attribute's text index
// when it has one (CaseFold.h; "contains" only). CaseFoldedEachRow compares as CaseFolded but tests each row
// the query walks instead of reading the index: for a text most rows hold, whose first page the rows in an indexed
// order give sooner than the index's long list of rows.
enum class TextRule : unsigned char { Spanish, Literal, CaseFolded, CaseFoldedEachRow };

class TestCriteria {
public:
    enum class Kind : unsigned char { Attribute, Composite };

    static TestCriteria equal(std::string attribute, Value value);
    static TestCriteria notEqual(std::string attribute, Value value);
    static TestCriteria lessThan(std::string attribute, Value value);
    static TestCriteria lessEqual(std::string attribute, Value value);
    static TestCriteria greaterThan(std::string attribute, Value value);
    static TestCriteria greaterEqual(std::string attribute, Value value);
    static TestCriteria contains(std::string attribute, std::string text, TextRule rule = TextRule::Spanish);
    static TestCriteria like(std::string attribute, std::string pattern, TextRule rule = TextRule::Spanish);
    static TestCriteria notLike(std::string attribute, std::string pattern, TextRule rule = TextRule::Spanish);
    static TestCriteria match(std::string attribute, std::string expression);
    static TestCriteria in(std::string attribute, std::vector<Value> values);
    static TestCriteria notIn(std::string attribute, std::vector<Value> values);
    static TestCriteria isNull(std::string attribute);
    static TestCriteria notNull(std::string attribute);
    // An attribute test of any operator (In and NotIn take their values from `values`).
    static TestCriteria attribute(std::string attribute, TestOperator op, Value value, std::vector<Value> values = {},
                                  TextRule rule = TextRule::Spanish);

    // Composite tests. all({}) holds always, any({}) never.
    static TestCriteria all(std::vector<TestCriteria> operands);
    static TestCriteria any(std::vector<TestCriteria> operands);
    static TestCriteria negate(TestCriteria operand);

    Kind kind() const;
    // Attribute tests.
    const std::string& attributeName() const;
    TestOperator op() const;
    const Value& value() const;
    const std::vector<Value>& values() const;
    TextRule rule() const;
    // Composite tests.
    CompositeOperator compositeOp() const;
    const std::vector<TestCriteria>& operands() const;

    // A readable form for traces and messages, e.g. (NAME contains "bar" AND CITY = "Vigo").
    std::string toString() const;

private:
    struct Node;
    explicit TestCriteria(std::shared_ptr<const Node> node) : node_(std::move(node)) {}
    std::shared_ptr<const Node> node_;
};

TestCriteria operator&&(const TestCriteria& a, const TestCriteria& b);
TestCriteria operator||(const TestCriteria& a, const TestCriteria& b);
TestCriteria operator!(const TestCriteria& a);

const char* testOperatorName(TestOperator op);

}  // namespace mobile
