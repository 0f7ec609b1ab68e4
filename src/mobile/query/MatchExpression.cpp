/*
 * Turns typed text into a test tree by recursive descent. read splits at " or ", then at " and ",
 * and hands each undivided piece to rest, which tries the keyword prefixes, then a range, then a
 * comparison; plain takes whatever no rule claims. The order of these attempts sets the
 * precedence, so moving one changes what existing input means. The depth count passes through read
 * and rest alike and bounds their mutual recursion.
 */
#include "mobile/query/MatchExpression.h"

#include <cctype>
#include <optional>

namespace mobile::match {

namespace {
namespace FILE_LOCAL {

// Past this depth ("not not not ...", long chains of "or") the rest is read as plain text: a typed
// value never exhausts the stack.
constexpr int kMaxDepth = 64;

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Only `s` is folded, so `keyword` must be given in lower case.
bool startsWith(std::string_view s, std::string_view keyword) {
    if (s.size() < keyword.size()) return false;
    for (std::size_t i = 0; i < keyword.size(); ++i)
        if (lower(s[i]) != keyword[i]) return false;
    return true;
}

bool equalsKeyword(std::string_view s, std::string_view keyword) { return s.size() == keyword.size() && startsWith(s, keyword); }

// The first place of `keyword` (lower case) outside double quotes, or npos.
std::size_t findOutsideQuotes(std::string_view s, std::string_view keyword) {
    // A quote without a partner hides the rest of the text: in `"a or b` no " or " is found, and
    // the piece stays whole.
    bool quoted = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"') {
            quoted = !quoted;
            continue;
        }
        if (!quoted && startsWith(s.substr(i), keyword)) return i;
    }
    return std::string_view::npos;
}

// "text" with no other double quote inside.
bool isQuoted(std::string_view s) {
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return false;
    return s.substr(1, s.size() - 2).find('"') == std::string_view::npos;
}

// Spaces outside the quotes go, those inside stay. The size check keeps a lone quote character
// from counting as both ends of a pair.
std::string unquote(std::string_view s) {
    s = trim(s);
    if (s.size() >= 2 && ((s.front() == '"' && s.back() == '"') || (s.front() == '\'' && s.back() == '\'')))
        s = s.substr(1, s.size() - 2);
    return std::string(s);
}

class Reader {
public:
    Reader(const std::string& attribute, bool text) : attribute_(attribute), text_(text) {}

    TestCriteria read(std::string_view raw, int depth) {
        std::string_view s = trim(raw);
        if (depth > kMaxDepth) return plain(s);
        // `"a" or "b"` also begins and ends with a quote, but its inner quotes fail isQuoted and
        // it goes on to the split below.
        if (isQuoted(s)) return TestCriteria::equal(attribute_, Value(std::string(s.substr(1, s.size() - 2))));
        // Splitting at "or" first makes "and" bind tighter: "a or b and c" becomes a || (b && c).
        // As `s` is trimmed, neither side of the keyword can be blank.
        if (auto at = findOutsideQuotes(s, " or "); at != std::string_view::npos)
            return read(s.substr(0, at), depth + 1) || read(s.substr(at + 4), depth + 1);
        if (auto at = findOutsideQuotes(s, " and "); at != std::string_view::npos)
            return read(s.substr(0, at), depth + 1) && read(s.substr(at + 5), depth + 1);
        if (startsWith(s, "is ")) return rest(trim(s.substr(3)), depth + 1);
        return rest(s, depth);
    }

private:
    // The rules that follow "is ".
    TestCriteria rest(std::string_view s, int depth) {
        if (depth > kMaxDepth) return plain(s);
        if (equalsKeyword(s, "null")) return TestCriteria::isNull(attribute_);
        if (startsWith(s, "like ")) return TestCriteria::like(attribute_, unquote(s.substr(5)));
        if (startsWith(s, "not ")) {
            std::string_view r = trim(s.substr(4));
            if (equalsKeyword(r, "null")) return TestCriteria::notNull(attribute_);
            if (startsWith(r, "like ")) return TestCriteria::notLike(attribute_, unquote(r.substr(5)));
            // The splits in read came first, so "not" covers just its own piece: "not a or b" is
            // (not a) or b, while "not 5..10" negates the whole range.
            return TestCriteria::negate(read(r, depth + 1));
        }
        if (auto range = rangeOf(s)) return *range;
        // The two-character operators are tried before their one-character prefixes; otherwise
        // "<=5" would compare with the text "=5".
        if (startsWith(s, "<=")) return compared(s.substr(2), TestOperator::LessEqual, s);
        if (startsWith(s, "<")) return compared(s.substr(1), TestOperator::LessThan, s);
        if (startsWith(s, ">=")) return compared(s.substr(2), TestOperator::GreaterEqual, s);
        if (startsWith(s, ">")) return compared(s.substr(1), TestOperator::GreaterThan, s);
        return plain(s);
    }

    // "5..10" gives at = 1, low "5" and high "10", hence >= 5 and <= 10. An empty end leaves that
    // side open: "..10" is <= 10 and "5.." is >= 5. With both ends empty there is no range, and
    // ".." falls through to the later rules.
    std::optional<TestCriteria> rangeOf(std::string_view s) {
        std::size_t at = findOutsideQuotes(s, "..");
        std::size_t width = 2;
        if (at == std::string_view::npos) {
            at = findOutsideQuotes(s, " to ");
            width = 4;
        }
        if (at == std::string_view::npos) return std::nullopt;
        std::string low = unquote(s.substr(0, at)), high = unquote(s.substr(at + width));
        if (low.empty() && high.empty()) return std::nullopt;
        if (low.empty()) return TestCriteria::lessEqual(attribute_, Value(high));
        if (high.empty()) return TestCriteria::greaterEqual(attribute_, Value(low));
        return TestCriteria::greaterEqual(attribute_, Value(low)) && TestCriteria::lessEqual(attribute_, Value(high));
    }

    TestCriteria compared(std::string_view operand, TestOperator op, std::string_view whole) {
        std::string v = unquote(operand);
        // An operator with no operand is ordinary text: "<" alone is searched for as typed, which
        // is why the whole piece is passed along.
        if (v.empty()) return plain(whole);
        return TestCriteria::attribute(attribute_, op, Value(v));
    }

    TestCriteria plain(std::string_view s) {
        if (text_) return TestCriteria::contains(attribute_, std::string(s));
        return TestCriteria::equal(attribute_, Value(std::string(s)));
    }

    // A reference, so a Reader must not outlive the name it was given; parse uses it within one
    // expression.
    const std::string& attribute_;
    bool text_;
};

}  // namespace FILE_LOCAL
}  // namespace

TestCriteria parse(const std::string& attribute, std::string_view value, bool textAttribute) {
    return FILE_LOCAL::Reader(attribute, textAttribute).read(value, 0);
}

}  // namespace mobile::match
