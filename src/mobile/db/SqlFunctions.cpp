/*
 * Gives an SQLite connection the text search, LIKE and exact decimal operations that SQL
 * statements need, as C callbacks registered by registerSqlFunctions. Arguments arrive as SQLite
 * values and are read as UTF-8 views; a NULL argument gives NULL, except that sums skip it and the
 * index fill refuses it. Decimals are summed as 128-bit mantissas and ordered either by a
 * collation or by a sortable key, and those two must agree on the order. Callbacks report failures
 * through the SQLite context, while a failed registration throws.
 */
#include "mobile/db/SqlFunctions.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/meta/TextSearchFill.h"
#include "mobile/text/CaseFold.h"
#include "mobile/text/SpanishText.h"
#include "mobile/values/Decimal.h"

#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <new>
#include <optional>
#include <string_view>

namespace mobile {

namespace {
namespace FILE_LOCAL {

// The text call must precede the byte count, because it may convert the value to UTF-8 and change
// its length. The view points into memory owned by SQLite and must not be kept beyond the
// callback.
std::string_view textArg(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    if (!p) return {};
    return {p, static_cast<std::size_t>(sqlite3_value_bytes(v))};
}

bool anyNull(int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i)
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) return true;
    return false;
}

// The result is an integer 1 or 0, as SQL has no separate boolean.
void containsFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, text::containsSpanish(textArg(argv[0]), textArg(argv[1])) ? 1 : 0);
}

void caseContainsFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    // The needle is the same for every row of a statement: folded once and kept with it.
    auto* needle = static_cast<std::string*>(sqlite3_get_auxdata(ctx, 1));
    // Empty on the first row, and again whenever SQLite has discarded the cached needle, so both
    // cases build it anew.
    if (!needle) {
        needle = new (std::nothrow) std::string(text::foldNeedle(textArg(argv[1])));
        if (!needle) return sqlite3_result_error_nomem(ctx);
        // From here SQLite owns the string and frees it through the lambda, possibly before this
        // call returns; the pointer must therefore be fetched again before use.
        sqlite3_set_auxdata(ctx, 1, needle, [](void* p) { delete static_cast<std::string*>(p); });
        // SQLite may have dropped it at once; then it is asked again for the next row.
        needle = static_cast<std::string*>(sqlite3_get_auxdata(ctx, 1));
        if (!needle) {
            // Answers this row without the cache, from the arguments themselves.
            const bool found = text::containsFoldedCase(textArg(argv[0]), textArg(argv[1]));
            return sqlite3_result_int(ctx, found ? 1 : 0);
        }
    }
    sqlite3_result_int(ctx, text::foldCase(textArg(argv[0])).find(*needle) != std::string::npos ? 1 : 0);
}

// The pieces as a JSON array, which json_each turns into rows inside a trigger.
template <std::vector<std::string> (*Pieces)(std::string_view)>
void piecesFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // NULL gives NULL rather than an empty array, so a missing text stays distinct from a text
    // without pieces.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    nlohmann::json grams = nlohmann::json::array();
    for (auto& g : Pieces(textArg(argv[0]))) grams.push_back(std::move(g));
    // Compact output, for example ["ab","cd"] for the pieces ab and cd. Invalid UTF-8 is replaced
    // by the substitute character, where the default handler would throw through SQLite's C code.
    const std::string out = grams.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because out ends with this
    // call.
    sqlite3_result_text(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

void searchFillFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_error(ctx, "a text index is filled for a named table and column", -1);
    // Exceptions are turned into SQL errors here, since they must not unwind through SQLite's C
    // frames. The connection is the owner given at registration and has to outlive the function.
    try {
        textsearch::fillFromRows(*static_cast<Connection*>(sqlite3_user_data(ctx)), textArg(argv[0]), textArg(argv[1]));
    } catch (const std::exception& e) {
        return sqlite3_result_error(ctx, e.what(), -1);
    }
    sqlite3_result_null(ctx);
}

// One body serves both LIKE variants; the template argument picks the comparison, so the
// registered function needs no user data.
template <bool Spanish>
void likeFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    // Zero stands for no escape, both when the third argument is missing and when it is an empty
    // text. The length is counted in bytes, so the escape has to be a single-byte character.
    char32_t escape = 0;
    if (argc > 2) {
        std::string_view e = textArg(argv[2]);
        if (e.size() > 1) return sqlite3_result_error(ctx, "the escape of a LIKE is one character", -1);
        if (e.size() == 1) escape = static_cast<unsigned char>(e[0]);
    }
    const bool hit = Spanish ? text::likeSpanish(textArg(argv[0]), textArg(argv[1]), escape)
                             : text::likeLiteral(textArg(argv[0]), textArg(argv[1]), escape);
    sqlite3_result_int(ctx, hit ? 1 : 0);
}

// SQLite's aggregate context is only 8-byte aligned: the 128-bit total is kept as bytes and copied.
struct SumState {
    // No constructor runs for this struct: SQLite hands out zeroed memory, so all-zero bytes must
    // mean that nothing was added and nothing failed.
    bool any;
    bool failed;
    unsigned char total[sizeof(DecimalMantissa)];

    DecimalMantissa load() const {
        DecimalMantissa m;
        std::memcpy(&m, total, sizeof m);
        return m;
    }
    void store(DecimalMantissa m) { std::memcpy(total, &m, sizeof m); }
};

// Adds one row to the group's total. NULLs are skipped, so 1.5, NULL and 2 give 3.5; after a
// failure the remaining rows are ignored.
void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, sizeof(SumState)));
    if (!s) return sqlite3_result_error_nomem(ctx);
    if (s->failed || sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    std::optional<Decimal> d;
    // Integers are taken as they are; other values go through their text, so a decimal stored as
    // text is not rounded by a detour through floating point.
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        d = Decimal(static_cast<std::int64_t>(sqlite3_value_int64(argv[0])));
    else
        d = Decimal::parse(textArg(argv[0]));
    if (!d) {
        s->failed = true;
        return sqlite3_result_error(ctx, "a decimal column holds a text that is no number", -1);
    }
    try {
        // The first number is added to a fresh zero. The sum is stored only after the addition
        // succeeded, so an overflow leaves the earlier total as it was.
        Decimal total = (s->any ? Decimal::fromMantissa(s->load()) : Decimal()) + *d;
        s->store(total.mantissa());
        s->any = true;
    } catch (const PersistenceError&) {
        s->failed = true;
        sqlite3_result_error(ctx, "the sum leaves decimal(28,8)", -1);
    }
}

void sumFinal(sqlite3_context* ctx) {
    // Size 0 asks for the existing context without creating one, so it is null when no row was
    // seen. A group without numbers gives NULL, not 0.
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->any) return sqlite3_result_null(ctx);
    if (s->failed) return sqlite3_result_error(ctx, "the sum of decimals failed", -1);
    // Returned as text, because a floating-point result could not hold all the digits.
    std::string text = Decimal::fromMantissa(s->load()).toString();
    sqlite3_result_text(ctx, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// The lengths are in bytes and the texts need not end in a zero byte. Indexes built with a
// collation depend on its order, so changing the comparison calls for rebuilding them.
int compareSpanishCollation(void*, int n1, const void* a, int n2, const void* b) {
    return text::compareSpanish({static_cast<const char*>(a), static_cast<std::size_t>(n1)},
                                {static_cast<const char*>(b), static_cast<std::size_t>(n2)});
}

// A decimal text in the plain form the schema stores ("-12.5", "3", "0.25"): its sign and its integer and
// fractional digits without the leading and trailing zeros, so that two of them compare digit by digit.
// Other forms (exponents, signs, spaces, digits beyond decimal(28,8)) are left to Decimal::parse.
struct PlainDecimal {
    bool negative = false;
    // Views into the text that was parsed, valid only as long as that text.
    std::string_view whole, fraction;
    bool zero() const { return whole.empty() && fraction.empty(); }
};

// Splits without allocating. "-007.50" becomes negative with whole "7" and fraction "5"; "0.00"
// leaves both parts empty, which is how zero() knows it. An empty text, ".5", "5." and "+1" give
// no result.
std::optional<PlainDecimal> plainDecimal(std::string_view t) {
    PlainDecimal d;
    std::size_t i = 0;
    if (!t.empty() && t[0] == '-') {
        d.negative = true;
        i = 1;
    }
    const std::size_t wholeStart = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    if (i == wholeStart) return std::nullopt;
    d.whole = t.substr(wholeStart, i - wholeStart);
    if (i < t.size()) {
        if (t[i] != '.') return std::nullopt;
        const std::size_t fractionStart = ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        if (i != t.size() || i == fractionStart) return std::nullopt;
        d.fraction = t.substr(fractionStart);
    }
    while (!d.whole.empty() && d.whole.front() == '0') d.whole.remove_prefix(1);
    while (!d.fraction.empty() && d.fraction.back() == '0') d.fraction.remove_suffix(1);
    // Checked after the zeros are trimmed, so padding does not count: "1.5000000000" has ten
    // fractional digits but still passes as "5".
    if (d.whole.size() > static_cast<std::size_t>(Decimal::kPrecision - Decimal::kScale) ||
        d.fraction.size() > static_cast<std::size_t>(Decimal::kScale))
        return std::nullopt;  // refused or rounded by parse
    return d;
}

int comparePlain(const PlainDecimal& x, const PlainDecimal& y) {
    // A negative zero counts as not negative, so "-0.0" and "0" compare equal.
    const bool nx = x.negative && !x.zero(), ny = y.negative && !y.zero();
    if (nx != ny) return nx ? -1 : 1;
    int c = 0;
    // Without leading zeros the longer whole part is the larger number: "9" against "10" is
    // decided by length, where a byte comparison would say the opposite. Fractions compare from
    // the left, so "25" is below "3", as 0.25 is below 0.3.
    if (x.whole.size() != y.whole.size())
        c = x.whole.size() < y.whole.size() ? -1 : 1;
    else if (int w = x.whole.compare(y.whole); w != 0)
        c = w < 0 ? -1 : 1;
    else if (int f = x.fraction.compare(y.fraction); f != 0)  // no trailing zeros: a prefix is the smaller
        c = f < 0 ? -1 : 1;
    // Among negatives the larger magnitude is the smaller number: for -2 and -10 the digits give
    // -1, which turns into 1.
    return nx ? -c : c;
}

// Orders numbers by value and puts them before texts that are no number, which compare byte by
// byte. Sorting needs one consistent order over all of these, and decimalKeyFn has to follow any
// change made here.
int compareDecimalCollation(void*, int n1, const void* a, int n2, const void* b) {
    std::string_view x(static_cast<const char*>(a), static_cast<std::size_t>(n1));
    std::string_view y(static_cast<const char*>(b), static_cast<std::size_t>(n2));
    // The stored form compares without making numbers of it: a collation runs at every comparison of a sort.
    if (auto px = plainDecimal(x), py = plainDecimal(y); px && py) return comparePlain(*px, *py);
    // Reached as soon as one side is not in plain form; then both are parsed, so that they compare
    // by value.
    auto dx = Decimal::parse(x), dy = Decimal::parse(y);
    if (dx && dy) return *dx < *dy ? -1 : (*dy < *dx ? 1 : 0);
    if (dx) return -1;
    if (dy) return 1;
    int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// A key whose byte order is the collation's order, made once per row for a sort instead of reading both texts at
// every comparison: 0x01 and the mantissa in 16 big-endian bytes with its sign bit flipped for a number, 0x02 and
// the text itself for a text that is no number.
void decimalKeyFn(sqlite3_context* ctx, int, sqlite3_value** argv) {
    const int type = sqlite3_value_type(argv[0]);
    if (type == SQLITE_NULL) return sqlite3_result_null(ctx);
    std::optional<Decimal> d;
    std::string_view text;
    if (type == SQLITE_INTEGER) {
        d = Decimal(static_cast<std::int64_t>(sqlite3_value_int64(argv[0])));
    } else {
        text = textArg(argv[0]);
        d = Decimal::parse(text);
    }
    if (!d) {
        // The prefix 0x02 places these keys after all numbers, and the text's own bytes then
        // decide as in the collation.
        std::string key(1, '\x02');
        key.append(text);
        return sqlite3_result_blob(ctx, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    }
    unsigned char key[1 + sizeof(DecimalMantissa)];
    key[0] = 0x01;
    __extension__ using Bits = unsigned __int128;
    // Flipping the sign bit makes negatives sort first in unsigned bytes: mantissa -1 becomes 7f
    // ff ... ff, 0 becomes 80 00 ... 00 and 1 becomes 80 00 ... 01.
    Bits bits = static_cast<Bits>(d->mantissa()) ^ (static_cast<Bits>(1) << 127);
    // Filled from the last byte back to index 1, lowest byte first, so the most significant byte
    // follows the prefix and is compared first.
    for (int i = static_cast<int>(sizeof(DecimalMantissa)); i >= 1; --i) {
        key[i] = static_cast<unsigned char>(bits & 0xff);
        bits >>= 8;
    }
    sqlite3_result_blob(ctx, key, sizeof key, SQLITE_TRANSIENT);
}

// Turns a registration error into an exception carrying SQLite's message and the name being
// registered.
void check(sqlite3* db, int rc, const char* what) {
    if (rc != SQLITE_OK) throw PersistenceError(errc::kSql, sqlite3_errmsg(db), {what});
}

}  // namespace FILE_LOCAL
}  // namespace

// Must run on each connection before it executes SQL that uses these names, since SQLite keeps
// functions and collations per connection. The first failure throws and leaves the later ones
// unregistered.
void registerSqlFunctions(sqlite3* db, Connection* owner) {
    // Deterministic lets SQLite reuse results and allows the functions in index expressions;
    // innocuous lets triggers and views call them even when the schema is not trusted.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    FILE_LOCAL::check(
        db,
        sqlite3_create_function_v2(db, sqlnames::kContains, 2, flags, nullptr, FILE_LOCAL::containsFn, nullptr, nullptr, nullptr),
        sqlnames::kContains);
    FILE_LOCAL::check(db,
                      sqlite3_create_function_v2(db, sqlnames::kCaseContains, 2, flags, nullptr, FILE_LOCAL::caseContainsFn,
                                                 nullptr, nullptr, nullptr),
                      sqlnames::kCaseContains);
    FILE_LOCAL::check(db,
                      sqlite3_create_function_v2(db, sqlnames::kSearchGrams, 1, flags, nullptr,
                                                 FILE_LOCAL::piecesFn<text::searchGrams>, nullptr, nullptr, nullptr),
                      sqlnames::kSearchGrams);
    FILE_LOCAL::check(db,
                      sqlite3_create_function_v2(db, sqlnames::kSearchPieces, 1, flags, nullptr,
                                                 FILE_LOCAL::piecesFn<text::countedPieces>, nullptr, nullptr, nullptr),
                      sqlnames::kSearchPieces);
    // Not from a trigger, a view or the schema: it writes.
    if (owner)
        FILE_LOCAL::check(db,
                          sqlite3_create_function_v2(db, sqlnames::kSearchFill, 2, SQLITE_UTF8 | SQLITE_DIRECTONLY, owner,
                                                     FILE_LOCAL::searchFillFn, nullptr, nullptr, nullptr),
                          sqlnames::kSearchFill);
    // SQLite chooses a function by name and argument count, so the forms with and without an
    // escape are registered separately.
    for (int args : {2, 3}) {
        FILE_LOCAL::check(db,
                          sqlite3_create_function_v2(db, sqlnames::kLike, args, flags, nullptr, FILE_LOCAL::likeFn<true>, nullptr,
                                                     nullptr, nullptr),
                          sqlnames::kLike);
        FILE_LOCAL::check(db,
                          sqlite3_create_function_v2(db, sqlnames::kLikeLiteral, args, flags, nullptr, FILE_LOCAL::likeFn<false>,
                                                     nullptr, nullptr, nullptr),
                          sqlnames::kLikeLiteral);
    }
    // An aggregate passes no scalar callback, only the step and final ones.
    FILE_LOCAL::check(db,
                      sqlite3_create_function_v2(db, sqlnames::kDecimalSum, 1, flags, nullptr, nullptr, FILE_LOCAL::sumStep,
                                                 FILE_LOCAL::sumFinal, nullptr),
                      sqlnames::kDecimalSum);
    FILE_LOCAL::check(db,
                      sqlite3_create_function_v2(db, sqlnames::kDecimalKey, 1, flags, nullptr, FILE_LOCAL::decimalKeyFn, nullptr,
                                                 nullptr, nullptr),
                      sqlnames::kDecimalKey);
    FILE_LOCAL::check(db,
                      sqlite3_create_collation_v2(db, sqlnames::kSpanishCollation, SQLITE_UTF8, nullptr,
                                                  FILE_LOCAL::compareSpanishCollation, nullptr),
                      sqlnames::kSpanishCollation);
    FILE_LOCAL::check(db,
                      sqlite3_create_collation_v2(db, sqlnames::kDecimalCollation, SQLITE_UTF8, nullptr,
                                                  FILE_LOCAL::compareDecimalCollation, nullptr),
                      sqlnames::kDecimalCollation);
}

}  // namespace mobile
