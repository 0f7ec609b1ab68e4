// The sales warehouse's finders as the dashboards call them (one point of sale's month or day, its latest
// period, a key lookup) on a territory's rows, against raw SQLite stepping the same statements and reading
// each column in its type. Run at a size and at twice that size: a finder that searches its index costs
// the same per call at both. "ratio" is raw time / runtime time (1.0: as fast as raw SQLite).
//   sales_bench [--points N] [--calls N] [--plain]
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_DW.h"
#include "SUP_MIRVOPDV_VTAS_SKU_D_DW.h"
#include "common/Encryption.h"
#include "common/Options.h"
#include "common/RawComparison.h"
#include "mobile/db/Database.h"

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

std::string pdv(int n) { return tenDigits(1000000 + n); }

// Rows of a territory: per point of sale 100 daily product rows (10 products on 10 delivery days of one
// month), a year of 10 monthly product rows, and 10 year-to-date product rows of the daily series.
void fill(mobile::Database& db, int points) {
    benchsupport::RowWriter writer(db);
    auto insert = [&](const mobile::EntityMetaData& m, const benchsupport::Texts& texts, std::int64_t key) {
        writer.insert(m, texts, key);
    };
    std::int64_t key = 1;
    for (int i = 0; i < points; ++i) {
        const std::string id = pdv(i);
        for (int prod = 0; prod < 10; ++prod) {
            const std::string code = std::to_string(1000 + prod), brand = "B" + std::to_string(prod % 4);
            for (int day = 1; day <= 10; ++day)
                insert(SUP_MIRVOPDV_VTAS_SKU_D_DW::metaData(),
                       {{"ID_PDV", id},
                        {"CODMARCA", brand},
                        {"CODPRODU", code},
                        {"CODIGMES", "202611"},
                        {"CODIGDIA", two(day * 3)},
                        {"LITROS", "12.50"},
                        {"UDS_VENTAS", "38.00"},
                        {"DESPRODU", "Tercio 33 cl"},
                        {"DESMARCA", "Aurora"}},
                       key++);
            for (int month = 1; month <= 12; ++month)
                insert(SUP_MIRVOPDV_VTAS_SKU_DW::metaData(),
                       {{"ID_PDV", id},
                        {"CODMARCA", brand},
                        {"CODPRODU", code},
                        {"CODIGMES", "2026" + two(month)},
                        {"LITROS", "140.25"},
                        {"DESPRODU", "Barril 30 l"},
                        {"DESMARCA", "Aurora"}},
                       key++);
            insert(SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW::metaData(),
                   {{"ID_PDV", id},
                    {"CODMARCA", brand},
                    {"CODPRODU", code},
                    {"CODIGMES", "202611"},
                    {"CODIGDIA", "30"},
                    {"LITROS", "125.00"}},
                   key++);
        }
    }
}

}  // namespace FILE_LOCAL
}  // namespace

int main(int argc, char** argv) {
    using namespace FILE_LOCAL;
    benchsupport::readPlainOption(argc, argv);
    int points = 2000, calls = 2000;
    benchsupport::readOptions(argc, argv, {{"--points", &points}, {"--calls", &calls}});
    using D = SUP_MIRVOPDV_VTAS_SKU_D_DW;
    using M = SUP_MIRVOPDV_VTAS_SKU_DW;
    using Y = SUP_MIRVOPDV_VTAS_ACCUM_AGNO_SKU_D_DW;
    const std::string dCols =
        R"(x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j",x."l" FROM "mirvo_1_0_pdv_vtas_sku_d_dw" x)";
    const std::string yCols =
        R"(x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j",x."l" FROM "mirvo_1_0_pdv_vtas_accum_agno_sku_d_dw" x)";
    const std::string mCols =
        R"(x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j",x."l",x."m",x."n",x."o",x."pending",x."_pc",x."_rp",x."_rf",x."p",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_pdv_vtas_sku_dw" x)";
    const std::string mV =
        R"((((x."pending" = 1 or not exists (select x_os."p" from "mirvo_1_0_pdv_vtas_sku_dw_os" x_os where x_os."p" = x."p")))))";
    const std::vector<Finder> finders = {
        {"daily products of a day (findByID_PDV_CODIGMES)", "select " + dCols + R"( WHERE x."a" = ? AND x."d" = ? AND x."j" = ?)",
         [](int p) {
             return std::vector<std::string>{pdv(p), "202611", "15"};
         },
         [](int p) { return D::findByID_PDV_CODIGMES(pdv(p), "202611", std::string("15")).size(); }},
        {"latest day (maxByID_PDV)", R"(select MAX(x."d" || x."j") FROM "mirvo_1_0_pdv_vtas_sku_d_dw" x WHERE x."a" = ?)",
         [](int p) { return std::vector<std::string>{pdv(p)}; }, [](int p) { return D::maxByID_PDV(pdv(p)).size(); }},
        {"monthly products of a month (findByID_PDV_CODIGMES)",
         "select " + mCols + " WHERE " + mV + R"( and ( x."a" = ? AND x."d" = ?) ORDER BY x."f" ASC , x."c" ASC , x."e" ASC)",
         [](int p) {
             return std::vector<std::string>{pdv(p), "202606"};
         },
         [](int p) { return M::findByID_PDV_CODIGMES(pdv(p), "202606").size(); }},
        {"year to date of a product (findByPDVkey)",
         "SELECT " + yCols + R"( WHERE x."a" = ? AND x."b" = ? AND x."c" = ? AND x."d" = ?)",
         [](int p) {
             return std::vector<std::string>{pdv(p), "B1", "1001", "202611"};
         },
         [](int p) { return Y::findByPDVkey(pdv(p), "B1", "1001", "202611") ? 1u : 0u; }},
    };

    std::printf("sales finders: %d calls on random points of sale; per call, raw SQLite and runtime\n", calls);
    atSizeAndTwice(points, "per-call cost at twice the rows", namesOf(finders), 52, [&](int size) {
        ScratchDatabase<SUP_MIRVOMIRVODB> scratch("sales_bench");
        fill(scratch.db(), size);
        std::printf("%d points of sale: %d daily rows, %d monthly rows\n", size, size * 100, size * 120);
        return compareFinders(scratch.raw(), finders, size, calls, 52, size == points);
    });
    return 0;
}
