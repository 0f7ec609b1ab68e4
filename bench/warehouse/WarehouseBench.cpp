// The profit-and-loss and purchases warehouse as the distributor dashboards read it: one distributor's lines of a
// month, its year to date, its purchases by brand, and its latest month (the dashboards' aggregate query), on
// 200,000 rows, against raw SQLite stepping the same statements and reading each column in its type. Run at a
// size and at twice that size: a read that searches its index costs the same per call at both. "ratio" is raw
// time / runtime time (1.0: as fast as raw SQLite); the dashboards ask for 0.6 or more, flat at twice the rows.
//   warehouse_bench [--distributors N] [--calls N] [--plain]
#include "SUP_MIRVODIST_ACCUM_AGNO_CR_DW.h"
#include "SUP_MIRVODIST_CR_DW.h"
#include "SUP_MIRVODIST_MARCA_DW.h"
#include "SUP_MIRVOMIRVODB.h"
#include "common/Encryption.h"
#include "common/Options.h"
#include "common/RawComparison.h"
#include "mobile/db/Database.h"
#include "mobile/query/Query.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {
namespace FILE_LOCAL {

using namespace benchsupport;

std::string dist(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "D%05d", n);
    return buf;
}

std::string month(int i) { return std::to_string(2025 + i / 12) + two(i % 12 + 1); }

// Per distributor 24 months of 19 concepts, the same in the year to date, and 24 months of 10 brands.
void fill(mobile::Database& db, int distributors) {
    benchsupport::RowWriter writer(db);
    auto insert = [&](const mobile::EntityMetaData& m, const benchsupport::Texts& texts, std::int64_t key) {
        writer.insert(m, texts, key);
    };
    std::int64_t key = 1;
    for (int d = 0; d < distributors; ++d) {
        const std::string id = dist(d);
        for (int m = 0; m < 24; ++m) {
            for (int c = 1; c <= 19; ++c) {
                const std::vector<std::pair<const char*, std::string>> line{
                    {"CODDISTRIB", id},     {"CODCONCEP", two(c)},  {"CODIGMES", month(m)}, {"DESCONCEP", "Ventas netas"},
                    {"EUROS", "123456.78"}, {"EUROS_HL", "104.25"}, {"PORC_VB", "12.5"},    {"VAR_EUROS", "-12.5"}};
                insert(SUP_MIRVODIST_CR_DW::metaData(), line, key++);
                insert(SUP_MIRVODIST_ACCUM_AGNO_CR_DW::metaData(), line, key++);
            }
            for (int b = 0; b < 10; ++b)
                insert(SUP_MIRVODIST_MARCA_DW::metaData(),
                       {{"CODDISTRIB", id},
                        {"CODMARCA", "M" + two(b)},
                        {"CODIGMES", month(m)},
                        {"DESMARCA", "Aurora"},
                        {"VOL", std::to_string(100 + b) + ".5"},
                        {"VOL_AA", "99.5"},
                        {"VAR_VOL", "1.5"}},
                       key++);
        }
    }
}

}  // namespace FILE_LOCAL
}  // namespace

int main(int argc, char** argv) {
    using namespace FILE_LOCAL;
    benchsupport::readPlainOption(argc, argv);
    int distributors = 220, calls = 2000;
    benchsupport::readOptions(argc, argv, {{"--distributors", &distributors}, {"--calls", &calls}});
    const std::string cols = R"(x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j",x."l",x."m",x."n",x."o",x."p" FROM )";
    const std::string brandCols = R"(x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j" FROM )";
    const std::vector<Finder> finders = {
        {"lines of a month (findByCODDISTRIB_CODIGMES)",
         "select " + cols + R"("mirvo_1_0_dist_cr_dw" x WHERE x."a" = ? AND x."c" = ? ORDER BY x."b" ASC)",
         [](int d) {
             return std::vector<std::string>{dist(d), "202606"};
         },
         [](int d) { return SUP_MIRVODIST_CR_DW::findByCODDISTRIB_CODIGMES(dist(d), "202606").size(); }},
        {"year to date (findByCODDISTRIB_CODIGMES)",
         "select " + cols + R"("mirvo_1_0_dist_accum_agno_cr_dw" x WHERE x."a" = ? AND x."c" = ? ORDER BY x."b" ASC)",
         [](int d) {
             return std::vector<std::string>{dist(d), "202606"};
         },
         [](int d) { return SUP_MIRVODIST_ACCUM_AGNO_CR_DW::findByCODDISTRIB_CODIGMES(dist(d), "202606").size(); }},
        {"purchases by brand (findByCODDISTRIB_CODIGMES)",
         "select " + brandCols +
             R"("mirvo_1_0_dist_marca_dw" x WHERE x."a" = ? AND x."c" = ? ORDER BY x."e" COLLATE mobile_decimal DESC)",
         [](int d) {
             return std::vector<std::string>{dist(d), "202606"};
         },
         [](int d) { return SUP_MIRVODIST_MARCA_DW::findByCODDISTRIB_CODIGMES(dist(d), "202606").size(); }},
        {"latest month (query MAX(p.CODIGMES))", R"(select MAX(x."c") FROM "mirvo_1_0_dist_cr_dw" x WHERE x."a" = ?)",
         [](int d) { return std::vector<std::string>{dist(d)}; },
         [](int d) {
             mobile::Query q;
             q.from("DIST_CR_DW", "p")
                 .select("MAX(p.CODIGMES)")
                 .where(mobile::TestCriteria::match("p.CODDISTRIB", "\"" + dist(d) + "\""));
             return SUP_MIRVODIST_CR_DW::findWithQuery(q).size();
         }},
    };

    std::printf("warehouse reads: %d calls on random distributors; per call, raw SQLite and runtime\n", calls);
    atSizeAndTwice(distributors, "per-call cost at twice the rows", namesOf(finders), 48, [&](int size) {
        ScratchDatabase<SUP_MIRVOMIRVODB> scratch("warehouse_bench");
        fill(scratch.db(), size);
        // Raw SQLite orders the volumes as numbers too.
        sqlite3_create_collation_v2(
            scratch.raw(), "mobile_decimal", SQLITE_UTF8, nullptr,
            [](void*, int n1, const void* a, int n2, const void* b) {
                const double x =
                    std::strtod(std::string(static_cast<const char*>(a), static_cast<std::size_t>(n1)).c_str(), nullptr);
                const double y =
                    std::strtod(std::string(static_cast<const char*>(b), static_cast<std::size_t>(n2)).c_str(), nullptr);
                return x < y ? -1 : x > y ? 1 : 0;
            },
            nullptr);
        std::printf("%d distributors: %d warehouse rows\n", size, size * 24 * (19 * 2 + 10));
        return compareFinders(scratch.raw(), finders, size, calls, 48, size == distributors);
    });
    return 0;
}
