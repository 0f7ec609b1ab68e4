/*
 * Reads one line of a synchronization stream in a single forward pass, without building a document
 * for its rows. frame() walks the top-level object: rows(), row() and member() feed the "upserts"
 * and "deletes" lists straight into RowSets, while other members are cut out by valueText() and
 * handed to nlohmann::json. The methods share one position, p_, and each leaves it just behind
 * what it read. Whatever breaks the grammar ends in fail(), which throws WireError, so no
 * half-read frame reaches the caller.
 */
#include "mobile/sync/wire/FrameScanner.h"

#include "mobile/sync/wire/WireError.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

namespace mobile::wire {

namespace {
namespace FILE_LOCAL {

using Kind = WireScalar::Kind;

// A scanner serves one text once. It does not own the text, which must outlive it, and it needs no
// terminating zero: reads are bounded by end_.
class Scanner {
public:
    explicit Scanner(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    ScannedFrame frame() {
        ScannedFrame out;
        // A byte order mark before the text is allowed, as JSON readers allow it.
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
        skipBlanks();
        expect('{');
        skipBlanks();
        if (!eat('}')) {
            for (;;) {
                skipBlanks();
                // Copied, because the rows read below use nameScratch_ for their own member names
                // while this name is still needed for members.
                std::string name(string(nameScratch_));
                skipBlanks();
                expect(':');
                skipBlanks();
                const bool upserts = name == "upserts", deletes = name == "deletes";
                // Only an array takes the row path. {"upserts": null} is read as a plain member,
                // so the RowSet stays unset, whereas {"upserts": []} gives a set with no rows.
                if ((upserts || deletes) && peek() == '[') {
                    auto& set = upserts ? out.upserts : out.deletes;
                    bool& notObject = upserts ? out.upsertNotObject : out.deleteNotObject;
                    // When a name comes twice, the last one wins: emplace() throws away the rows
                    // of an earlier list, erase() an earlier plain value, and the other branch
                    // resets the set in turn.
                    set.emplace();
                    notObject = rows(*set);
                    out.members.erase(name);
                } else {
                    out.members[name] = document();
                    if (upserts) out.upserts.reset(), out.upsertNotObject = false;
                    if (deletes) out.deletes.reset(), out.deleteNotObject = false;
                }
                skipBlanks();
                // After a comma the loop wants another name, so a trailing comma as in {"a":1,}
                // fails in string().
                if (eat(',')) continue;
                expect('}');
                break;
            }
        }
        skipBlanks();
        // Only blanks may follow the object; a second value on the same line fails.
        if (p_ != end_) fail();
        return out;
    }

private:
    [[noreturn]] static void fail() { throw WireError("a synchronization frame is not a JSON object"); }

    // Gives a zero character at the end of the text. No branch accepts one as the start of a
    // value, so a line that is cut short ends in fail().
    char peek() const { return p_ < end_ ? *p_ : '\0'; }
    bool eat(char c) {
        if (p_ < end_ && *p_ == c) {
            ++p_;
            return true;
        }
        return false;
    }
    void expect(char c) {
        if (!eat(c)) fail();
    }
    void skipBlanks() {
        while (p_ < end_ && (*p_ == ' ' || *p_ == '\t' || *p_ == '\n' || *p_ == '\r')) ++p_;
    }

    // A list of rows; true when an entry is not an object (still read, to hold the whole line to the grammar).
    bool rows(RowSet& set) {
        expect('[');
        bool notObject = false;
        skipBlanks();
        if (eat(']')) return false;
        for (;;) {
            skipBlanks();
            if (peek() == '{')
                row(set);
            else
                validValue(), notObject = true;
            skipBlanks();
            if (eat(',')) continue;
            expect(']');
            return notObject;
        }
    }

    void row(RowSet& set) {
        expect('{');
        set.beginRow();
        skipBlanks();
        if (!eat('}')) {
            for (;;) {
                skipBlanks();
                // The view may point into nameScratch_, so it has to stay untouched until member()
                // is done; that is why values are decoded into valueScratch_.
                const std::string_view name = string(nameScratch_);
                skipBlanks();
                expect(':');
                skipBlanks();
                member(set, name);
                skipBlanks();
                if (eat(',')) continue;
                expect('}');
                break;
            }
        }
        set.endRow();
    }

    void member(RowSet& set, std::string_view name) {
        // The first character settles the kind of value. Anything not listed goes to number(),
        // which fails unless it finds a minus sign or a digit.
        switch (peek()) {
            case '"':
                set.addText(name, Kind::String, string(valueScratch_));
                return;
            case 't':
                literal("true");
                set.addBoolean(name, true);
                return;
            case 'f':
                literal("false");
                set.addBoolean(name, false);
                return;
            case 'n':
                literal("null");
                set.addNull(name);
                return;
            case '[':
            case '{':
                // Nested arrays and objects are passed on as their JSON text, escapes and blanks
                // included, not decoded as strings are.
                set.addText(name, Kind::Composite, validValue());
                return;
            default:
                number(set, name);
                return;
        }
    }

    void literal(const char* word) {
        const std::size_t n = std::strlen(word);
        if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) fail();
        p_ += n;
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?: an integer a signed 64-bit value holds, an unsigned one
    // beyond it, or any other number (kept as text).
    void number(RowSet& set, std::string_view name) {
        const char* start = p_;
        const bool negative = eat('-');
        auto digit = [&] { return p_ < end_ && *p_ >= '0' && *p_ <= '9'; };
        // A leading zero must stand alone: of 012 only the 0 is taken, and the caller then fails
        // on the 1 where it wants a comma or a bracket.
        if (eat('0')) {
        } else if (digit()) {
            while (digit()) ++p_;
        } else {
            fail();
        }
        const char* integerEnd = p_;
        bool integral = true;
        if (eat('.')) {
            if (!digit()) fail();
            while (digit()) ++p_;
            // A fraction or exponent makes the number a Float even when its value is whole: 1.0
            // and 1e2 keep their text.
            integral = false;
        }
        if (eat('e') || eat('E')) {
            if (!eat('+')) eat('-');
            if (!digit()) fail();
            while (digit()) ++p_;
            integral = false;
        }
        const std::string_view text(start, static_cast<std::size_t>(p_ - start));
        if (integral) {
            std::uint64_t magnitude = 0;
            bool overflow = false;
            for (const char* d = start + (negative ? 1 : 0); d < integerEnd; ++d) {
                const auto n = static_cast<std::uint64_t>(*d - '0');
                // Tested before multiplying, as unsigned arithmetic would wrap silently. With
                // 1844674407370955161 read so far, a next digit 5 gives exactly the largest 64-bit
                // value, while a 6 sets overflow.
                if (magnitude > (std::numeric_limits<std::uint64_t>::max() - n) / 10) overflow = true;
                magnitude = magnitude * 10 + n;
            }
            constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
            if (!overflow && !negative && magnitude <= kMax) return set.addInteger(name, static_cast<std::int64_t>(magnitude));
            // The negative side reaches one further than the positive. 9223372036854775808 has no
            // signed 64-bit form to negate, so that magnitude is mapped to the minimum directly.
            if (!overflow && negative && magnitude <= kMax + 1)
                return set.addInteger(name, magnitude == kMax + 1 ? std::numeric_limits<std::int64_t>::min()
                                                                  : -static_cast<std::int64_t>(magnitude));
            if (!overflow && !negative) return set.addText(name, Kind::BigUnsigned, text);
        }
        // Integers outside both ranges end here as well: 18446744073709551616 and
        // -9223372036854775809 are kept as Float text, so no digit is lost.
        set.addText(name, Kind::Float, text);
    }

    // A JSON string, decoded: a view of the line when it holds no escape, else of `scratch`.
    std::string_view string(std::string& scratch) {
        expect('"');
        const char* start = p_;
        // Fast path for plain ASCII. It stops at the first escape, control or non-ASCII byte and
        // leaves p_ there for the full loop below, which also fails a string without a closing
        // quote.
        while (p_ < end_) {
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') return std::string_view(start, static_cast<std::size_t>(p_++ - start));
            if (c == '\\' || c < 0x20 || c >= 0x80) break;
            ++p_;
        }
        bool escaped = false;
        const char* copied = start;  // what of the line is not yet in scratch, once escaped
        for (;;) {
            if (p_ >= end_) fail();
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                if (!escaped) return std::string_view(start, static_cast<std::size_t>(p_++ - start));
                scratch.append(copied, p_);
                ++p_;
                return scratch;
            }
            if (c < 0x20) fail();
            if (c == '\\') {
                if (!escaped) scratch.clear(), escaped = true;
                // Unescaped stretches are copied in one go. For ab\nc, "ab" is appended here,
                // escape() adds the line feed, copied moves behind the n, and "c" follows at the
                // closing quote.
                scratch.append(copied, p_);
                ++p_;
                escape(scratch);
                copied = p_;
                continue;
            }
            if (c < 0x80)
                ++p_;
            else
                utf8Character();
        }
    }

    // Called with p_ just behind the backslash; appends the decoded character as UTF-8 and leaves
    // p_ after the escape.
    void escape(std::string& out) {
        if (p_ >= end_) fail();
        switch (*p_++) {
            case '"':
                out += '"';
                return;
            case '\\':
                out += '\\';
                return;
            case '/':
                out += '/';
                return;
            case 'b':
                out += '\b';
                return;
            case 'f':
                out += '\f';
                return;
            case 'n':
                out += '\n';
                return;
            case 'r':
                out += '\r';
                return;
            case 't':
                out += '\t';
                return;
            case 'u':
                break;
            default:
                fail();
        }
        std::uint32_t code = hex4();
        if (code >= 0xDC00 && code <= 0xDFFF) fail();  // a low surrogate alone
        if (code >= 0xD800 && code <= 0xDBFF) {
            if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') fail();
            p_ += 2;
            const std::uint32_t low = hex4();
            if (low < 0xDC00 || low > 0xDFFF) fail();
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, code);
    }

    // Exactly four hex digits, in either case, the first one highest: 00e9 gives 0xE9.
    std::uint32_t hex4() {
        if (end_ - p_ < 4) fail();
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = *p_++;
            v <<= 4;
            if (h >= '0' && h <= '9')
                v |= static_cast<std::uint32_t>(h - '0');
            else if (h >= 'a' && h <= 'f')
                v |= static_cast<std::uint32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                v |= static_cast<std::uint32_t>(h - 'A' + 10);
            else
                fail();
        }
        return v;
    }

    // Splits the code into groups of six bits behind a lead byte that tells the length. 0xE9
    // becomes C3 A9, and 0x1F600 becomes F0 9F 98 80. The caller has already ruled out lone
    // surrogates.
    static void appendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // One well-formed UTF-8 sequence of two to four bytes: no overlong form, no surrogate, nothing past U+10FFFF.
    void utf8Character() {
        const auto lead = static_cast<unsigned char>(*p_);
        int more = 0;
        // Only the second byte's range depends on the lead: after E0 and F0 a raised lower bound
        // shuts out overlong forms, after ED a reduced upper bound shuts out surrogates, and after
        // F4 one shuts out codes past U+10FFFF. Leads C0, C1 and F5 upwards, and a stray
        // continuation byte, match no branch and fail.
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            more = 1;
        } else if (lead == 0xE0) {
            more = 2, low = 0xA0;
        } else if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF) {
            more = 2;
        } else if (lead == 0xED) {
            more = 2, high = 0x9F;
        } else if (lead == 0xF0) {
            more = 3, low = 0x90;
        } else if (lead >= 0xF1 && lead <= 0xF3) {
            more = 3;
        } else if (lead == 0xF4) {
            more = 3, high = 0x8F;
        } else {
            fail();
        }
        // The lead and all its following bytes must lie inside the text before p_[i] is read.
        if (end_ - p_ <= more) fail();
        for (int i = 1; i <= more; ++i) {
            const auto b = static_cast<unsigned char>(p_[i]);
            if (i == 1 ? (b < low || b > high) : (b < 0x80 || b > 0xBF)) fail();
        }
        p_ += more + 1;
    }

    // Any JSON value, as a document: the reader is the document's own, so its grammar is the same.
    nlohmann::json document() {
        const std::string_view text = valueText();
        // The last argument turns exceptions off: a syntax error comes back as a discarded value
        // and is reported by fail() like any other.
        auto j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
        if (j.is_discarded()) fail();
        return j;
    }

    // Any JSON value, checked and kept as its text.
    std::string_view validValue() {
        const std::string_view text = valueText();
        // accept() checks the grammar without building a document, which is enough where only the
        // text is kept.
        if (!nlohmann::json::accept(text.begin(), text.end())) fail();
        return text;
    }

    // The extent of the value that starts here, for the document reader to check: a string to its closing quote,
    // an array or object to its closing bracket, anything else to the next delimiter.
    std::string_view valueText() {
        const char* start = p_;
        // The document reader would skip a byte order mark at the start of what it is given, here inside the line.
        if (peek() == '\xEF') fail();
        auto skipString = [&] {
            ++p_;
            for (; p_ < end_; ++p_) {
                // The character behind a backslash is stepped over unseen, so the escaped quote in
                // "a\"b" does not end the string.
                if (*p_ == '\\') {
                    ++p_;
                } else if (*p_ == '"') {
                    ++p_;
                    return;
                }
            }
            fail();
        };
        const char c = peek();
        if (c == '"') {
            skipString();
        } else if (c == '[' || c == '{') {
            // Both kinds of bracket share one count, so [1} is cut out as a complete value; the
            // document reader then rejects the mismatch. Strings are skipped whole, since a
            // bracket inside one must not count.
            std::size_t depth = 0;
            for (;;) {
                if (p_ >= end_) fail();
                const char d = *p_;
                if (d == '"') {
                    skipString();
                    continue;
                }
                ++p_;
                if (d == '[' || d == '{') {
                    ++depth;
                } else if (d == ']' || d == '}') {
                    if (--depth == 0) break;
                }
            }
        } else {
            while (p_ < end_ && !std::strchr(",}] \t\n\r", *p_)) ++p_;
        }
        // May be empty, as for the missing value in {"a":,}; the document reader refuses an empty
        // text.
        return std::string_view(start, static_cast<std::size_t>(p_ - start));
    }

    const char* p_;
    const char* end_;
    std::string nameScratch_;
    std::string valueScratch_;
};

}  // namespace FILE_LOCAL
}  // namespace

// Each line gets a scanner of its own, so neither position nor scratch carries over from the line
// before. Throws WireError when the line is not one well-formed JSON object.
ScannedFrame scanFrame(std::string_view line) { return FILE_LOCAL::Scanner(line).frame(); }

}  // namespace mobile::wire
