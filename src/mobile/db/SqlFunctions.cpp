#include "mobile/db/SqlFunctions.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/text/SpanishText.h"
#include "mobile/values/Decimal.h"

#include <sqlite3.h>

#include <cstring>
#include <new>
#include <optional>
#include <string_view>

namespace mobile {

namespace sqlfunctions_detail {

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

void containsFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, text::containsSpanish(textArg(argv[0]), textArg(argv[1])) ? 1 : 0);
}

template <bool Spanish>
void likeFn(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (anyNull(argc, argv)) return sqlite3_result_null(ctx);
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

void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, sizeof(SumState)));
    if (!s) return sqlite3_result_error_nomem(ctx);
    if (s->failed || sqlite3_value_type(argv[0]) == SQLITE_NULL) return;
    std::optional<Decimal> d;
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER)
        d = Decimal(static_cast<std::int64_t>(sqlite3_value_int64(argv[0])));
    else
        d = Decimal::parse(textArg(argv[0]));
    if (!d) {
        s->failed = true;
        return sqlite3_result_error(ctx, "a decimal column holds a text that is no number", -1);
    }
    try {
        Decimal total = (s->any ? Decimal::fromMantissa(s->load()) : Decimal()) + *d;
        s->store(total.mantissa());
        s->any = true;
    } catch (const PersistenceError&) {
        s->failed = true;
        sqlite3_result_error(ctx, "the sum leaves decimal(28,8)", -1);
    }
}

void sumFinal(sqlite3_context* ctx) {
    auto* s = static_cast<SumState*>(sqlite3_aggregate_context(ctx, 0));
    if (!s || !s->any) return sqlite3_result_null(ctx);
    if (s->failed) return sqlite3_result_error(ctx, "the sum of decimals failed", -1);
    std::string text = Decimal::fromMantissa(s->load()).toString();
    sqlite3_result_text(ctx, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

int compareSpanishCollation(void*, int n1, const void* a, int n2, const void* b) {
    return text::compareSpanish({static_cast<const char*>(a), static_cast<std::size_t>(n1)},
                                {static_cast<const char*>(b), static_cast<std::size_t>(n2)});
}

int compareDecimalCollation(void*, int n1, const void* a, int n2, const void* b) {
    std::string_view x(static_cast<const char*>(a), static_cast<std::size_t>(n1));
    std::string_view y(static_cast<const char*>(b), static_cast<std::size_t>(n2));
    auto dx = Decimal::parse(x), dy = Decimal::parse(y);
    if (dx && dy) return *dx < *dy ? -1 : (*dy < *dx ? 1 : 0);
    if (dx) return -1;
    if (dy) return 1;
    int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

void check(sqlite3* db, int rc, const char* what) {
    if (rc != SQLITE_OK) throw PersistenceError(errc::kSql, sqlite3_errmsg(db), {what});
}

}  // namespace sqlfunctions_detail

void registerSqlFunctions(sqlite3* db) {
    using namespace sqlfunctions_detail;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    check(db, sqlite3_create_function_v2(db, sqlnames::kContains, 2, flags, nullptr, containsFn, nullptr, nullptr, nullptr),
          sqlnames::kContains);
    for (int args : {2, 3}) {
        check(db, sqlite3_create_function_v2(db, sqlnames::kLike, args, flags, nullptr, likeFn<true>, nullptr, nullptr, nullptr),
              sqlnames::kLike);
        check(db, sqlite3_create_function_v2(db, sqlnames::kLikeLiteral, args, flags, nullptr, likeFn<false>, nullptr, nullptr, nullptr),
              sqlnames::kLikeLiteral);
    }
    check(db, sqlite3_create_function_v2(db, sqlnames::kDecimalSum, 1, flags, nullptr, nullptr, sumStep, sumFinal, nullptr),
          sqlnames::kDecimalSum);
    check(db, sqlite3_create_collation_v2(db, sqlnames::kSpanishCollation, SQLITE_UTF8, nullptr, compareSpanishCollation, nullptr),
          sqlnames::kSpanishCollation);
    check(db, sqlite3_create_collation_v2(db, sqlnames::kDecimalCollation, SQLITE_UTF8, nullptr, compareDecimalCollation, nullptr),
          sqlnames::kDecimalCollation);
}

}  // namespace mobile
