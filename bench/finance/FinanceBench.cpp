// The reads of a point of sale's financial screens at 10,000 points of sale: the profit and loss (its latest
// month, then the lines of that month and of the year to date), the installed base (installations and assets)
// and the visit history (preventive and breakdown). Each read must search its index: the per-call cost stays the
// same at twice the points of sale, and the plan names the index.
//   finance_bench [--points N] [--calls N] [--plain]
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ.h"
#include "SUP_MIRVOPDV_ACTIVOS_DW.h"
#include "SUP_MIRVOPDV_CR_JOQ.h"
#include "SUP_MIRVOPDV_IB_DW.h"
#include "SUP_MIRVOPDV_VISITAS_DW.h"
#include "common/Encryption.h"
#include "common/Options.h"
#include "common/RawComparison.h"
#include "mobile/db/Database.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {
namespace FILE_LOCAL {

using benchsupport::best;
using benchsupport::two;

// Both the fill and the timed reads build their ids here, so a read finds rows as long as its `n`
// is below the number of points filled.
std::string pdv(int n) { return benchsupport::tenDigits(1000000 + n); }

// Per point of sale: 3 months of 17 concepts (month and year to date), 2 installations, 3 assets, and two years
// of monthly preventive and quarterly breakdown visits.
std::size_t fill(mobile::Database& db, int points) {
    benchsupport::RowWriter w(db);
    std::size_t rows = 0;
    // One counter runs through all five tables and does not restart for each, so no two rows of a
    // fill share a key.
    std::int64_t key = 1;
    auto insert = [&](const mobile::EntityMetaData& m, const benchsupport::Texts& texts) {
        w.insert(m, texts, key++);
        ++rows;
    };
    for (int n = 0; n < points; ++n) {
        const std::string id = pdv(n);
        for (int m = 1; m <= 3; ++m)
            for (int c = 1; c <= 17; ++c) {
                // The same texts go into both tables. The profit and loss read takes its month
                // from the first table and uses it to search the second as well, so each month
                // needs its 17 lines in both.
                const benchsupport::Texts line{
                    {"ID_PDV", id},         {"CODCONCEP", two(c)},  {"CODIGMES", "2026" + two(m)}, {"DESCONCEP", "Ventas netas"},
                    {"EUROS", "123456.78"}, {"EUROS_HL", "104.25"}, {"PORC_VB", "12.5"},           {"VAR_EUROS", "-12.5"}};
                insert(SUP_MIRVOPDV_CR_JOQ::metaData(), line);
                insert(SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ::metaData(), line);
            }
        for (int i = 0; i < 2; ++i)
            insert(SUP_MIRVOPDV_IB_DW::metaData(), {{"ID_PDV", id},
                                                    {"COD_BI", "IB" + two(i)},
                                                    {"ENFRIADOR", "Enfriador de placa"},
                                                    {"COL_ACC", "Columna cromada"},
                                                    {"MARCA", "Aurora"},
                                                    {"NUM_COLUMNAS", "2"}});
        for (int i = 0; i < 3; ++i)
            insert(SUP_MIRVOPDV_ACTIVOS_DW::metaData(), {{"ID_PDV", id}, {"ACTIVO", "Toldo " + two(i)}, {"CANTIDAD", "1"}});
        for (int m = 0; m < 24; ++m) {
            // The month index runs over two years: m = 0 gives month 1 of 2025, and m = 13 gives
            // 2025 + 1 = 2026 and 13 % 12 + 1 = month 2.
            const std::string date = std::to_string(2025 + m / 12) + "-" + two(m % 12 + 1) + "-15";
            insert(SUP_MIRVOPDV_VISITAS_DW::metaData(), {{"ID_PDV", id},
                                                         {"TIPO", "PREV"},
                                                         {"FECHA", date},
                                                         {"EQUIPO", "Grifo"},
                                                         {"MARCA", "Aurora"},
                                                         {"RESULTADO", "Correcto"}});
            // True for m = 0, 3, ... 21, so 8 breakdown visits per point of sale, each on the date
            // of a preventive one.
            if (m % 3 == 0)
                insert(SUP_MIRVOPDV_VISITAS_DW::metaData(), {{"ID_PDV", id},
                                                             {"TIPO", "AVLI"},
                                                             {"FECHA", date},
                                                             {"EQUIPO", "Enfriador"},
                                                             {"MARCA", "Aurora"},
                                                             {"RESULTADO", "Reparado"}});
        }
    }
    // Each point of sale adds 3 * 17 * 2 = 102 lines, 2 installations, 3 assets and 24 + 8 = 32
    // visits: 139 rows, or 1,390,000 for 10,000 points.
    return rows;
}

// One screen's read. `run` is what gets timed and goes through the entity classes; the texts in
// `sql` are only explained, so a change to a query behind `run` has to be repeated here by hand
// for the printed plan to match.
struct Read {
    const char* name;
    std::vector<std::string> sql;  // the statements it runs, for their plans
    // Takes a point of sale's id and returns how many rows the read found.
    std::function<std::size_t(const std::string&)> run;
};

}  // namespace FILE_LOCAL
}  // namespace

int main(int argc, char** argv) {
    using namespace FILE_LOCAL;
    benchsupport::readPlainOption(argc, argv);
    int points = 10000, calls = 2000;
    benchsupport::readOptions(argc, argv, {{"--points", &points}, {"--calls", &calls}});
    const std::vector<Read> reads = {
        {"profit and loss (latest month, month and year-to-date lines)",
         {R"(select MAX(x."c") FROM "mirvo_1_0_pdv_cr_joq" x WHERE x."a" = ?)",
          R"(select x."a" FROM "mirvo_1_0_pdv_cr_joq" x WHERE x."a" = ? AND x."c" = ?)",
          R"(select x."a" FROM "mirvo_1_0_pdv_accum_agno_cr_joq" x WHERE x."a" = ? AND x."c" = ?)"},
         [](const std::string& k) {
             const auto max = SUP_MIRVOPDV_CR_JOQ::maxByID_PDV(k);
             // MAX over no matching rows still yields one row holding null, so the null test is
             // needed besides the empty one. A point of sale without lines then searches a fixed
             // month and finds nothing.
             const std::string month = max.empty() || max.value(0, 0).isNull() ? "202601" : max.value(0, 0).toText();
             // 17 lines of the month plus 17 of the year to date: 34 rows per call on the filled
             // data.
             return SUP_MIRVOPDV_CR_JOQ::findByID_PDV_CODIGMES(k, month).size() +
                    SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ::findByID_PDV_CODIGMES(k, month).size();
         }},
        {"installed base (installations and assets)",
         {R"(select x."a" FROM "mirvo_1_0_pdv_ib_dw" x WHERE x."a" = ? ORDER BY x."b" ASC , x."c" ASC , x."d" ASC , x."e" ASC)",
          R"(select x."a" FROM "mirvo_1_0_pdv_activos_dw" x WHERE x."a" = ? ORDER BY x."b" ASC)"},
         [](const std::string& k) {
             // 2 installations plus 3 assets: 5 rows per call.
             return SUP_MIRVOPDV_IB_DW::findByID_PDV(k).size() + SUP_MIRVOPDV_ACTIVOS_DW::findByID_PDV(k).size();
         }},
        {"visits (preventive and breakdown)",
         {R"(select x."a" FROM "mirvo_1_0_pdv_visitas_dw" x WHERE x."a" = ? AND x."c" = ? ORDER BY x."b" DESC , x."e" ASC , x."f" ASC)"},
         [](const std::string& k) {
             // The index is searched once per visit type: 24 preventive plus 8 breakdown, 32 rows
             // per call.
             return SUP_MIRVOPDV_VISITAS_DW::findByID_PDV_TIPO(k, "PREV").size() +
                    SUP_MIRVOPDV_VISITAS_DW::findByID_PDV_TIPO(k, "AVLI").size();
         }},
    };

    std::printf("financial screens' reads: %d calls on spread points of sale; per call\n", calls);
    std::vector<const char*> names;
    for (const auto& read : reads) names.push_back(read.name);
    // The function given here runs one whole measurement for a size. The costs it returns must
    // stand in the order of `names`, which holds because both are filled by walking `reads`.
    benchsupport::atSizeAndTwice(points, "per-call cost at twice the points of sale", names, 62, [&](int size) {
        // Each size gets its own database, which lives until this call returns; `raw` must not be
        // used after that.
        benchsupport::ScratchDatabase<SUP_MIRVOMIRVODB> scratch("finance_bench");
        const std::size_t rows = fill(scratch.db(), size);
        sqlite3* raw = scratch.raw();
        std::printf("%d points of sale: %zu rows\n", size, rows);
        std::vector<double> perCall;
        for (const auto& read : reads) {
            std::size_t got = 0;
            const double time = best(3, [&] {
                // The timed body is run repeatedly, so the count restarts each time; otherwise
                // rows per call would add up over the runs.
                got = 0;
                // Stepping by 7919 spreads the calls over the ids: with 10,000 points, calls 0, 1
                // and 2 read points 0, 7919 and 5838. As 7919 shares no factor with 10,000 or
                // 20,000, the default 2,000 calls each read a different point.
                for (int c = 0; c < calls; ++c) got += read.run(pdv((c * 7919) % size));
            });
            perCall.push_back(time / calls);
            // The time is in seconds, hence the 1e6: 0.1 s over 2,000 calls prints as 50 us.
            std::printf("  %-62s rows/call %5.1f  %8.1f us\n", read.name, static_cast<double>(got) / calls, time / calls * 1e6);
            // The statements are the same at both sizes, so their plans are printed for the first
            // one only.
            if (size == points)
                for (const auto& sql : read.sql) std::printf("    plan: %s\n", benchsupport::plan(raw, sql).c_str());
        }
        return perCall;
    });
    return 0;
}
