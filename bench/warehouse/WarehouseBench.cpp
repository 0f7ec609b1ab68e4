// The profit-and-loss and purchases warehouse as the distributor dashboards read it: one distributor's lines of a
// month, its year to date, its purchases by brand, and its latest month (the dashboards' aggregate query), on
// 200,000 rows, against raw SQLite stepping the same statements and reading each column in its type. Run at a
// size and at twice that size: a read that searches its index costs the same per call at both. "ratio" is raw
// time / runtime time (1.0: as fast as raw SQLite); the dashboards ask for 0.6 or more, flat at twice the rows.
//   warehouse_bench [--distributors N] [--calls N]
#include "SUP_MIRVODIST_ACCUM_AGNO_CR_DW.h"
#include "SUP_MIRVODIST_CR_DW.h"
#include "SUP_MIRVODIST_MARCA_DW.h"
#include "SUP_MIRVOMIRVODB.h"
#include "mobile/db/Database.h"
#include "common/RawComparison.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/query/Query.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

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
    auto insert = [&](const mobile::EntityMetaData& m, const benchsupport::Texts& texts, std::int64_t key) { writer.insert(m, texts, key); };
    std::int64_t key = 1;
    for (int d = 0; d < distributors; ++d) {
        const std::string id = dist(d);
        for (int m = 0; m < 24; ++m) {
            for (int c = 1; c <= 19; ++c) {
                const std::vector<std::pair<const char*, std::string>> line{
                    {"CODDISTRIB", id}, {"CODCONCEP", two(c)}, {"CODIGMES", month(m)}, {"DESCONCEP", "Ventas netas"},
                    {"EUROS", "123456.78"}, {"EUROS_HL", "104.25"}, {"PORC_VB", "12.5"}, {"VAR_EUROS", "-12.5"}};
                insert(SUP_MIRVODIST_CR_DW::metaData(), line, key++);
                insert(SUP_MIRVODIST_ACCUM_AGNO_CR_DW::metaData(), line, key++);
            }
            for (int b = 0; b < 10; ++b)
                insert(SUP_MIRVODIST_MARCA_DW::metaData(),
                       {{"CODDISTRIB", id}, {"CODMARCA", "M" + two(b)}, {"CODIGMES", month(m)}, {"DESMARCA", "Aurora"},
                        {"VOL", std::to_string(100 + b) + ".5"}, {"VOL_AA", "99.5"}, {"VAR_VOL", "1.5"}},
                       key++);
        }
    }
}


}  // namespace

int main(int argc, char** argv) {
    int distributors = 220, calls = 2000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--distributors") distributors = std::atoi(argv[i + 1]);
        if (a == "--calls") calls = std::atoi(argv[i + 1]);
    }
    const std::string cols = R"(x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j",x."l",x."m",x."n",x."o",x."p" FROM )";
    const std::string brandCols = R"(x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j" FROM )";
    const std::vector<Finder> finders = {
        {"lines of a month (findByCODDISTRIB_CODIGMES)",
         "select " + cols + R"("mirvo_1_0_dist_cr_dw" x WHERE x."a" = ? AND x."c" = ? ORDER BY x."b" ASC)",
         [](int d) { return std::vector<std::string>{dist(d), "202606"}; },
         [](int d) { return SUP_MIRVODIST_CR_DW::findByCODDISTRIB_CODIGMES(dist(d), "202606").size(); }},
        {"year to date (findByCODDISTRIB_CODIGMES)",
         "select " + cols + R"("mirvo_1_0_dist_accum_agno_cr_dw" x WHERE x."a" = ? AND x."c" = ? ORDER BY x."b" ASC)",
         [](int d) { return std::vector<std::string>{dist(d), "202606"}; },
         [](int d) { return SUP_MIRVODIST_ACCUM_AGNO_CR_DW::findByCODDISTRIB_CODIGMES(dist(d), "202606").size(); }},
        {"purchases by brand (findByCODDISTRIB_CODIGMES)",
         "select " + brandCols + R"("mirvo_1_0_dist_marca_dw" x WHERE x."a" = ? AND x."c" = ? ORDER BY x."e" COLLATE mobile_decimal DESC)",
         [](int d) { return std::vector<std::string>{dist(d), "202606"}; },
         [](int d) { return SUP_MIRVODIST_MARCA_DW::findByCODDISTRIB_CODIGMES(dist(d), "202606").size(); }},
        {"latest month (query MAX(p.CODIGMES))", R"(select MAX(x."c") FROM "mirvo_1_0_dist_cr_dw" x WHERE x."a" = ?)",
         [](int d) { return std::vector<std::string>{dist(d)}; },
         [](int d) {
             mobile::Query q;
             q.from("DIST_CR_DW", "p").select("MAX(p.CODIGMES)").where(mobile::TestCriteria::match("p.CODDISTRIB", "\"" + dist(d) + "\""));
             return SUP_MIRVODIST_CR_DW::findWithQuery(q).size();
         }},
    };

    std::printf("warehouse reads: %d calls on random distributors; per call, raw SQLite and runtime\n", calls);
    std::vector<std::vector<double>> perCall(finders.size());
    for (int size : {distributors, 2 * distributors}) {
        const auto folder = std::filesystem::temp_directory_path() / ("warehouse_bench-" + std::to_string(::getpid()) + "-" + std::to_string(size));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        auto db = SUP_MIRVOMIRVODB::newInstance(folder);
        db->createDatabase();
        mobile::DatabaseScope scope(db);
        fill(*db, size);
        sqlite3* raw = nullptr;
        sqlite3_open(db->path().string().c_str(), &raw);
        // Raw SQLite orders the volumes as numbers too.
        sqlite3_create_collation_v2(
            raw, "mobile_decimal", SQLITE_UTF8, nullptr,
            [](void*, int n1, const void* a, int n2, const void* b) {
                const double x = std::strtod(std::string(static_cast<const char*>(a), static_cast<std::size_t>(n1)).c_str(), nullptr);
                const double y = std::strtod(std::string(static_cast<const char*>(b), static_cast<std::size_t>(n2)).c_str(), nullptr);
                return x < y ? -1 : x > y ? 1 : 0;
            },
            nullptr);
        std::printf("%d distributors: %d warehouse rows\n", size, size * 24 * (19 * 2 + 10));
        for (std::size_t f = 0; f < finders.size(); ++f) {
            const auto& finder = finders[f];
            sqlite3_stmt* s = nullptr;
            check(sqlite3_prepare_v2(raw, finder.sql.c_str(), -1, &s, nullptr), raw);
            std::size_t rawRows = 0, rows = 0;
            const double rawTime = best(3, [&] {
                rawRows = 0;
                for (int c = 0; c < calls; ++c) rawRows += rawRun(raw, s, finder.values((c * 7919) % size));
            });
            const double runtime = best(3, [&] {
                rows = 0;
                for (int c = 0; c < calls; ++c) rows += finder.run((c * 7919) % size);
            });
            sqlite3_finalize(s);
            perCall[f].push_back(runtime / calls);
            std::printf("  %-48s rows/call %5.1f  raw %7.1f us  runtime %7.1f us  ratio %.2f%s\n", finder.name,
                        static_cast<double>(rows) / calls, rawTime / calls * 1e6, runtime / calls * 1e6, rawTime / runtime,
                        rows == rawRows ? "" : "  (row counts differ!)");
            if (size == distributors) std::printf("    plan: %s\n", plan(raw, finder.sql).c_str());
        }
        sqlite3_close(raw);
        db->closeConnection();
        std::filesystem::remove_all(folder);
    }
    std::printf("per-call cost at twice the rows, relative to the first size (1.0: flat):\n");
    for (std::size_t f = 0; f < finders.size(); ++f) std::printf("  %-48s %.2f\n", finders[f].name, perCall[f][1] / perCall[f][0]);
    return 0;
}
