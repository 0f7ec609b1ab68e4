/*
 * Derives a customer's credit figures and open items from a random generator seeded with the
 * customer number alone, so nothing is stored between queries. The draws run in a fixed order, and
 * adding or moving one changes the figures that follow it.
 */
#include "backend/handlers/finance/FinanceCustomers.h"

#include <cstdio>
#include <random>

namespace backend::finance {

namespace {

unsigned seedOf(const std::string& kunnr) {
    unsigned h = 2166136261u;
    for (unsigned char c : kunnr) h = (h ^ c) * 16777619u;
    return h;
}

// The sign is written apart because integer division would lose it on small amounts: -50 gives 0
// and 50, printed as "-0.50".
std::string cents(long long c) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%s%lld.%02lld", c < 0 ? "-" : "", (c < 0 ? -c : c) / 100, (c < 0 ? -c : c) % 100);
    return buf;
}

std::string isoDate(int y, int m, int d) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

}  // namespace

CustomerFinances financesOf(const std::string& kunnr) {
    std::mt19937 rng(seedOf(kunnr));
    auto between = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    CustomerFinances f;
    if (between(0, 5) == 0) return f;  // no credit data and no open items
    f.currency = "EUR";
    const long long limit = between(10, 120) * 100000LL;  // 1,000 to 12,000 euros, in cents
    const long long used = limit * between(0, 110) / 100;
    f.limit = cents(limit);
    f.used = cents(used);
    // A percentage with two decimals: 1,100,000 used of 2,000,000 gives 5500, printed as "55.00".
    // The limit is drawn above zero, so the division is always defined.
    f.exhaustion = cents(used * 10000 / limit);
    const int items = between(0, 12);
    for (int i = 0; i < items; ++i) {
        OpenItem it;
        char doc[24];
        std::snprintf(doc, sizeof doc, "18%08d", between(0, 99999999));
        it.docNo = doc;
        it.docType = between(0, 3) == 0 ? "DZ" : "RV";
        it.currency = "EUR";
        it.amount = cents((it.docType == "DZ" ? -1 : 1) * between(1500, 250000));
        // Days stop at 28 so that each date exists in every month; the baseline date is capped
        // likewise, so day 27 gives 28, not 29.
        const int month = between(1, 12), day = between(1, 28);
        if (between(0, 9) != 0) it.postingDate = isoDate(2026, month, day);
        if (between(0, 9) != 0) it.baselineDate = isoDate(2026, month, std::min(28, day + 2));
        it.reference = "F-2026-" + std::to_string(between(1000, 9999));
        f.items.push_back(std::move(it));
    }
    return f;
}

}  // namespace backend::finance
