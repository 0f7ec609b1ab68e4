// Whole loads of the sales dashboards (monthly and daily, beer and non-beer) of one point of sale among a
// territory's, as the dashboards run them on their worker, against raw SQLite stepping exactly the statements
// the load ran (captured by the runtime's trace) and reading each column. Run at a size and at twice that
// size (or at --to points of sale): rows read per load follow the point of sale's own rows and the per-load cost
// stays flat. "pages read" are the pages a load found outside its connection's cache (each decrypted again): at a
// size whose classes fit the cache they fall, and with them the cost of an encrypted load. So each kind is timed
// twice: "again", the same points of sale loaded pass after pass (at a small territory the classes a load reads stay
// in the reader's cache, at a large one they do not), and "first look", each load from an emptied cache as a point
// of sale opened for the first time finds it, which sets both sizes on the same footing.
// "ratio" is raw time / runtime time (1.0: as fast as raw SQLite; the runtime also builds the row records).
//   sales_load_bench [--points N] [--to N] [--loads N] [--plain]
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_CATEG_NOCERV_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_MARCA_DW.h"
#include "SUP_MIRVOPDV_VTAS_MARCA_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW.h"
#include "app/sales/PDVInfoVentasDiarioLoad.h"
#include "app/sales/PDVInfoVentasLoad.h"
#include "common/Encryption.h"
#include "common/Options.h"
#include "common/RawComparison.h"
#include "mobile/db/Database.h"
#include "mobile/db/SqlFunctions.h"
#include "mobile/trace/Trace.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {
namespace FILE_LOCAL {

using namespace benchsupport;

std::string pdv(int n) { return tenDigits(1000000 + n); }

constexpr int kDailyRowsPerPoint = 150;  // 10 beer and 5 non-beer products on 10 delivery days

// A territory: per point of sale a month of daily rows (10 beer products of 4 brands and 5 non-beer products of 2
// categories on 10 delivery days) and a year of monthly rows, each with its brand or category subtotals, the
// point-of-sale total ("-") and the year-to-date rows.
long fill(mobile::Database& db, int points) {
    RowWriter writer(db);
    std::int64_t key = 1;
    auto insert = [&](const mobile::EntityMetaData& m, const Texts& texts) { writer.insert(m, texts, key++); };
    const std::string ytdMonth = "202612";
    for (int i = 0; i < points; ++i) {
        const std::string id = pdv(i);
        for (int prod = 0; prod < 10; ++prod) {
            const std::string code = std::to_string(1000 + prod), brand = "B" + std::to_string(prod % 4);
            for (int day = 1; day <= 10; ++day)
                insert(SUP_MIRVOPDV_VTAS_SKU_D_DW::metaData(), {{"ID_PDV", id},
                                                                {"CODMARCA", brand},
                                                                {"CODPRODU", code},
                                                                {"CODIGMES", "202611"},
                                                                {"CODIGDIA", two(day * 3)},
                                                                {"LITROS", "12.50"},
                                                                {"UDS_VENTAS", "38.00"},
                                                                {"VAR_LITROS", "-1.5"},
                                                                {"DESPRODU", "Tercio 33 cl"},
                                                                {"DESMARCA", "Aurora " + brand}});
            for (int month = 1; month <= 12; ++month)
                insert(SUP_MIRVOPDV_VTAS_SKU_DW::metaData(), {{"ID_PDV", id},
                                                              {"CODMARCA", brand},
                                                              {"CODPRODU", code},
                                                              {"CODIGMES", "2026" + two(month)},
                                                              {"LITROS", "140.25"},
                                                              {"DCTO_REAL", "3.5"},
                                                              {"DESPRODU", "Barril 30 l"},
                                                              {"DESMARCA", "Aurora " + brand}});
            insert(SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW::metaData(),
                   {{"ID_PDV", id}, {"CODMARCA", brand}, {"CODPRODU", code}, {"CODIGMES", "202611"}, {"LITROS", "125.00"}});
            insert(SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_DW::metaData(),
                   {{"ID_PDV", id}, {"CODMARCA", brand}, {"CODPRODU", code}, {"CODIGMES", ytdMonth}, {"LITROS", "1500.00"}});
        }
        for (const std::string brand : {"B0", "B1", "B2", "B3", "-"}) {
            insert(SUP_MIRVOPDV_VTAS_MARCA_D_DW::metaData(),
                   {{"ID_PDV", id}, {"CODMARCA", brand}, {"CODIGMES", "202611"}, {"LITROS", "50"}});
            insert(SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_D_DW::metaData(),
                   {{"ID_PDV", id}, {"CODMARCA", brand}, {"CODIGMES", "202611"}, {"LITROS", "500"}});
            for (int month = 1; month <= 12; ++month)
                insert(SUP_MIRVOPDV_VTAS_MARCA_DW::metaData(),
                       {{"ID_PDV", id}, {"CODMARCA", brand}, {"CODIGMES", "2026" + two(month)}, {"LITROS", "420.75"}});
            insert(SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW::metaData(),
                   {{"ID_PDV", id}, {"CODMARCA", brand}, {"CODIGMES", ytdMonth}, {"LITROS", "5000"}});
        }
        for (int prod = 0; prod < 5; ++prod) {
            const std::string categ = prod % 2 ? "REF" : "AGU", brand = "R" + std::to_string(prod);
            for (int day = 1; day <= 10; ++day)
                insert(SUP_MIRVOPDV_VTAS_SKU_NOCERV_D_DW::metaData(), {{"ID_PDV", id},
                                                                       {"CODCATEG", categ},
                                                                       {"CODMARCA", brand},
                                                                       {"CODIGMES", "202611"},
                                                                       {"CODIGDIA", two(day * 3)},
                                                                       {"LITROS", "8.25"},
                                                                       {"DESCATEG", "Refrescos"},
                                                                       {"DESMARCA", "Marca " + brand}});
            insert(SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW::metaData(),
                   {{"ID_PDV", id}, {"CODCATEG", categ}, {"CODMARCA", brand}, {"CODIGMES", "202611"}, {"LITROS", "80"}});
            for (int month = 1; month <= 12; ++month) {
                insert(SUP_MIRVOPDV_VTAS_SKU_NOCERV_DW::metaData(), {{"ID_PDV", id},
                                                                     {"CODCATEG", categ},
                                                                     {"CODMARCA", brand},
                                                                     {"CODIGMES", "2026" + two(month)},
                                                                     {"LITROS", "30"},
                                                                     {"CONTR_BRUTA", "12.5"},
                                                                     {"DESCATEG", "Refrescos"},
                                                                     {"DESMARCA", "Marca " + brand}});
                insert(SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW::metaData(), {{"ID_PDV", id},
                                                                                {"CODCATEG", categ},
                                                                                {"CODMARCA", brand},
                                                                                {"CODIGMES", "2026" + two(month)},
                                                                                {"LITROS", "300"}});
            }
        }
        for (const std::string categ : {"REF", "AGU", "-"}) {
            insert(SUP_MIRVOPDV_VTAS_CATEG_NOCERV_D_DW::metaData(),
                   {{"ID_PDV", id}, {"CODCATEG", categ}, {"CODIGMES", "202611"}});
            insert(SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW::metaData(),
                   {{"ID_PDV", id}, {"CODCATEG", categ}, {"CODIGMES", "202611"}});
            for (int month = 1; month <= 12; ++month) {
                insert(SUP_MIRVOPDV_VTAS_CATEG_NOCERV_DW::metaData(),
                       {{"ID_PDV", id}, {"CODCATEG", categ}, {"CODIGMES", "2026" + two(month)}});
                insert(SUP_MIRVOPDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW::metaData(),
                       {{"ID_PDV", id}, {"CODCATEG", categ}, {"CODIGMES", "2026" + two(month)}});
            }
        }
    }
    return static_cast<long>(key - 1);
}

// One statement a load ran: its SQL and the texts of its parameters.
struct Ran {
    std::string sql;
    std::vector<std::string> values;
};

std::vector<std::string> valuesOf(const std::string& text) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (auto semi = text.find(';'); semi != std::string::npos; semi = text.find(';', from)) {
        const std::string v = text.substr(from, semi - from);
        if (v.rfind("skip=", 0) != 0 && v.rfind("take=", 0) != 0) out.push_back(v);
        from = semi + 1;
    }
    return out;
}

// The statements of one load, with the rows they returned.
std::vector<Ran> capture(const std::function<void()>& load, long& rows) {
    auto& trace = mobile::Trace::shared();
    trace.clear();
    trace.setLevel(2);
    load();
    trace.setLevel(0);
    std::vector<Ran> out;
    for (const auto& r : trace.requests()) {
        out.push_back({r.sql, valuesOf(r.parameters)});
        rows += r.count;
    }
    trace.clear();
    return out;
}

std::size_t rawRun(sqlite3* raw, std::map<std::string, sqlite3_stmt*>& cache, const Ran& ran) {
    sqlite3_stmt*& s = cache[ran.sql];
    if (!s) check(sqlite3_prepare_v2(raw, ran.sql.c_str(), -1, &s, nullptr), raw);
    return benchsupport::rawRun(raw, s, ran.values);
}

// Loads timed one by one, each from an emptied page cache (the file's pages stay in the system's cache on both
// sides): the best of three rounds, and the pages the last round read.
struct FirstLook {
    double seconds = 0;
    double pages = 0;
};

FirstLook firstLook(sqlite3* db, int loads, const std::function<void(int)>& load) {
    FirstLook out;
    for (int round = 0; round < 3; ++round) {
        double seconds = 0, pages = 0;
        for (int l = 0; l < loads; ++l) {
            sqlite3_db_release_memory(db);
            const auto from = std::chrono::steady_clock::now();
            pages += pagesReadIn(db, [&] { load(l); });
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
        }
        if (round == 0 || seconds < out.seconds) out.seconds = seconds;
        out.pages = pages;
    }
    return out;
}

struct Load {
    const char* name;
    std::function<std::size_t(const std::string&)> run;  // the rows of the lists it built
};

}  // namespace FILE_LOCAL
}  // namespace

int main(int argc, char** argv) {
    using namespace FILE_LOCAL;
    benchsupport::readPlainOption(argc, argv);
    int points = 2000, to = 0, loads = 200;
    benchsupport::readOptions(argc, argv, {{"--points", &points}, {"--to", &to}, {"--loads", &loads}});
    if (to <= 0) to = 2 * points;
    const QDate today(2026, 12, 17);
    const std::vector<Load> kinds = {
        {"monthly load (beer and non-beer)",
         [&](const std::string& p) {
             const auto d = PDVInfoVentasLoad::run({QString::fromStdString(p), true, today, std::nullopt});
             return d.beer.size() + d.nonBeer.size();
         }},
        {"daily load (beer and non-beer)",
         [&](const std::string& p) {
             const auto d = PDVInfoVentasDiarioLoad::run({QString::fromStdString(p), today});
             return d.beer.size() + d.nonBeer.size();
         }},
    };

    std::printf("sales dashboard loads: %d loads of random points of sale; per load, raw SQLite and runtime\n", loads);
    std::vector<std::string> labels;
    for (const auto& kind : kinds)
        for (const char* how : {", again", ", first look"}) labels.push_back(std::string(kind.name) + how);
    std::vector<const char*> names;
    for (const auto& label : labels) names.push_back(label.c_str());
    const std::string title = "per-load cost at " + std::to_string(to) + " points of sale against " + std::to_string(points);
    atTwoSizes(points, to, title.c_str(), names, 48, [&](int size) {
        ScratchDatabase<SUP_MIRVOMIRVODB> scratch("sales_load_bench");
        const long stored = fill(scratch.db(), size);
        sqlite3* raw = scratch.raw();
        mobile::registerSqlFunctions(raw);
        std::printf("%d points of sale: %ld rows, %d daily rows; each point of sale %ld rows\n", size, stored,
                    size * kDailyRowsPerPoint, stored / size);
        std::vector<double> perLoad;
        for (const auto& kind : kinds) {
            std::vector<std::vector<Ran>> statements;
            long rowsRead = 0;
            std::size_t lines = 0;
            for (int l = 0; l < loads; ++l)
                statements.push_back(capture([&] { lines += kind.run(pdv((l * 7919) % size)); }, rowsRead));
            std::map<std::string, sqlite3_stmt*> cache;
            const double rawTime = best(3, [&] {
                for (const auto& load : statements)
                    for (const auto& ran : load) rawRun(raw, cache, ran);
            });
            const double runtime = best(3, [&] {
                for (int l = 0; l < loads; ++l) kind.run(pdv((l * 7919) % size));
            });
            // One more pass each, as warm as the timed ones: the pages each side had to read (and decrypt) again.
            const double rawPages = pagesReadIn(raw, [&] {
                for (const auto& load : statements)
                    for (const auto& ran : load) rawRun(raw, cache, ran);
            });
            const double runtimePages = pagesReadIn(scratch.db().reader().handle(), [&] {
                for (int l = 0; l < loads; ++l) kind.run(pdv((l * 7919) % size));
            });
            sqlite3* reader = scratch.db().reader().handle();
            const FirstLook rawFirst = firstLook(raw, loads, [&](int l) {
                for (const auto& ran : statements[l]) rawRun(raw, cache, ran);
            });
            const FirstLook runtimeFirst = firstLook(reader, loads, [&](int l) { kind.run(pdv((l * 7919) % size)); });
            for (auto& [sql, s] : cache) sqlite3_finalize(s);
            perLoad.push_back(runtime / loads);
            perLoad.push_back(runtimeFirst.seconds / loads);
            std::printf("  %-36s statements/load %5.1f  rows read/load %6.1f  lines/load %5.1f\n", kind.name,
                        static_cast<double>(statements.front().size()), static_cast<double>(rowsRead) / loads,
                        static_cast<double>(lines) / loads);
            const auto line = [&](const char* how, double rawPagesRead, double runtimePagesRead, double rawSeconds,
                                  double runtimeSeconds) {
                std::printf("    %-11s pages read/load raw %4.1f runtime %4.1f  raw %8.1f us  runtime %8.1f us  ratio %.2f\n",
                            how, rawPagesRead / loads, runtimePagesRead / loads, rawSeconds / loads * 1e6,
                            runtimeSeconds / loads * 1e6, rawSeconds / runtimeSeconds);
            };
            line("again", rawPages, runtimePages, rawTime, runtime);
            line("first look", rawFirst.pages, runtimeFirst.pages, rawFirst.seconds, runtimeFirst.seconds);
        }
        return perLoad;
    });
    return 0;
}
