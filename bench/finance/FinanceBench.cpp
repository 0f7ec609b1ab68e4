// The reads of a point of sale's financial screens at 10,000 points of sale: the profit and loss (its latest
// month, then the lines of that month and of the year to date), the installed base (installations and assets)
// and the visit history (preventive and breakdown). Each read must search its index: the per-call cost stays the
// same at twice the points of sale, and the plan names the index.
//   finance_bench [--points N] [--calls N]
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ.h"
#include "SUP_MIRVOPDV_ACTIVOS_DW.h"
#include "SUP_MIRVOPDV_CR_JOQ.h"
#include "SUP_MIRVOPDV_IB_DW.h"
#include "SUP_MIRVOPDV_VISITAS_DW.h"
#include "mobile/db/Database.h"
#include "mobile/db/DatabaseScope.h"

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

using Clock = std::chrono::steady_clock;

double best(int repeats, const std::function<void()>& work) {
    double b = 1e100;
    for (int i = 0; i < repeats; ++i) {
        const auto t0 = Clock::now();
        work();
        b = std::min(b, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return b;
}

std::string pdv(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%010d", 1000000 + n);
    return buf;
}

std::string two(int n) { return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10); }

using Texts = std::vector<std::pair<const char*, std::string>>;

// Per point of sale: 3 months of 17 concepts (month and year to date), 2 installations, 3 assets, and two years
// of monthly preventive and quarterly breakdown visits.
std::size_t fill(mobile::Database& db, int points) {
    std::lock_guard lock(db.dblock());
    auto& w = db.writer();
    w.exec("BEGIN");
    std::map<std::string, mobile::Statement> statements;
    std::size_t rows = 0;
    std::int64_t key = 1;
    auto insert = [&](const mobile::EntityMetaData& m, const Texts& texts) {
        auto it = statements.find(m.table());
        if (it == statements.end()) {
            std::string cols, marks;
            for (const auto& [name, value] : texts) {
                cols += "\"" + m.attribute(name)->column() + "\",";
                marks += "?,";
            }
            cols += "\"" + m.attribute("surrogateKey")->column() + "\"";
            marks += "?";
            it = statements.emplace(m.table(), w.prepare("INSERT INTO \"" + m.table() + "\" (" + cols + ") VALUES (" + marks + ")")).first;
        }
        auto& s = it->second;
        s.reset();
        int p = 1;
        for (const auto& t : texts) s.bind(p++, mobile::Value(t.second));
        s.bindInt64(p, key++);
        s.run();
        ++rows;
    };
    for (int n = 0; n < points; ++n) {
        const std::string id = pdv(n);
        for (int m = 1; m <= 3; ++m)
            for (int c = 1; c <= 17; ++c) {
                const Texts line{{"ID_PDV", id}, {"CODCONCEP", two(c)}, {"CODIGMES", "2026" + two(m)}, {"DESCONCEP", "Ventas netas"},
                                 {"EUROS", "123456.78"}, {"EUROS_HL", "104.25"}, {"PORC_VB", "12.5"}, {"VAR_EUROS", "-12.5"}};
                insert(SUP_MIRVOPDV_CR_JOQ::metaData(), line);
                insert(SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ::metaData(), line);
            }
        for (int i = 0; i < 2; ++i)
            insert(SUP_MIRVOPDV_IB_DW::metaData(), {{"ID_PDV", id}, {"COD_BI", "IB" + two(i)}, {"ENFRIADOR", "Enfriador de placa"},
                                                    {"COL_ACC", "Columna cromada"}, {"MARCA", "Aurora"}, {"NUM_COLUMNAS", "2"}});
        for (int i = 0; i < 3; ++i) insert(SUP_MIRVOPDV_ACTIVOS_DW::metaData(), {{"ID_PDV", id}, {"ACTIVO", "Toldo " + two(i)}, {"CANTIDAD", "1"}});
        for (int m = 0; m < 24; ++m) {
            const std::string date = std::to_string(2025 + m / 12) + "-" + two(m % 12 + 1) + "-15";
            insert(SUP_MIRVOPDV_VISITAS_DW::metaData(),
                   {{"ID_PDV", id}, {"TIPO", "PREV"}, {"FECHA", date}, {"EQUIPO", "Grifo"}, {"MARCA", "Aurora"}, {"RESULTADO", "Correcto"}});
            if (m % 3 == 0)
                insert(SUP_MIRVOPDV_VISITAS_DW::metaData(),
                       {{"ID_PDV", id}, {"TIPO", "AVLI"}, {"FECHA", date}, {"EQUIPO", "Enfriador"}, {"MARCA", "Aurora"}, {"RESULTADO", "Reparado"}});
        }
    }
    w.exec("COMMIT");
    return rows;
}

std::string plan(sqlite3* raw, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(raw, ("EXPLAIN QUERY PLAN " + sql).c_str(), -1, &s, nullptr) != SQLITE_OK) return sqlite3_errmsg(raw);
    std::string out;
    while (sqlite3_step(s) == SQLITE_ROW) out += std::string(out.empty() ? "" : "; ") + reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
    sqlite3_finalize(s);
    return out;
}

struct Read {
    const char* name;
    std::vector<std::string> sql;  // the statements it runs, for their plans
    std::function<std::size_t(const std::string&)> run;
};

}  // namespace

int main(int argc, char** argv) {
    int points = 10000, calls = 2000;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a == "--points") points = std::atoi(argv[i + 1]);
        if (a == "--calls") calls = std::atoi(argv[i + 1]);
    }
    const std::vector<Read> reads = {
        {"profit and loss (latest month, month and year-to-date lines)",
         {R"(select MAX(x."c") FROM "mirvo_1_0_pdv_cr_joq" x WHERE x."a" = ?)",
          R"(select x."a" FROM "mirvo_1_0_pdv_cr_joq" x WHERE x."a" = ? AND x."c" = ?)",
          R"(select x."a" FROM "mirvo_1_0_pdv_accum_agno_cr_joq" x WHERE x."a" = ? AND x."c" = ?)"},
         [](const std::string& k) {
             const auto max = SUP_MIRVOPDV_CR_JOQ::maxByID_PDV(k);
             const std::string month = max.empty() || max.value(0, 0).isNull() ? "202601" : max.value(0, 0).toText();
             return SUP_MIRVOPDV_CR_JOQ::findByID_PDV_CODIGMES(k, month).size() +
                    SUP_MIRVOPDV_ACCUM_AGNO_CR_JOQ::findByID_PDV_CODIGMES(k, month).size();
         }},
        {"installed base (installations and assets)",
         {R"(select x."a" FROM "mirvo_1_0_pdv_ib_dw" x WHERE x."a" = ? ORDER BY x."b" ASC , x."c" ASC , x."d" ASC , x."e" ASC)",
          R"(select x."a" FROM "mirvo_1_0_pdv_activos_dw" x WHERE x."a" = ? ORDER BY x."b" ASC)"},
         [](const std::string& k) { return SUP_MIRVOPDV_IB_DW::findByID_PDV(k).size() + SUP_MIRVOPDV_ACTIVOS_DW::findByID_PDV(k).size(); }},
        {"visits (preventive and breakdown)",
         {R"(select x."a" FROM "mirvo_1_0_pdv_visitas_dw" x WHERE x."a" = ? AND x."c" = ? ORDER BY x."b" DESC , x."e" ASC , x."f" ASC)"},
         [](const std::string& k) {
             return SUP_MIRVOPDV_VISITAS_DW::findByID_PDV_TIPO(k, "PREV").size() + SUP_MIRVOPDV_VISITAS_DW::findByID_PDV_TIPO(k, "AVLI").size();
         }},
    };

    std::printf("financial screens' reads: %d calls on spread points of sale; per call\n", calls);
    std::vector<std::vector<double>> perCall(reads.size());
    for (int size : {points, 2 * points}) {
        const auto folder = std::filesystem::temp_directory_path() / ("finance_bench-" + std::to_string(::getpid()) + "-" + std::to_string(size));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        auto db = SUP_MIRVOMIRVODB::newInstance(folder);
        db->createDatabase();
        mobile::DatabaseScope scope(db);
        const std::size_t rows = fill(*db, size);
        sqlite3* raw = nullptr;
        sqlite3_open(db->path().string().c_str(), &raw);
        std::printf("%d points of sale: %zu rows\n", size, rows);
        for (std::size_t r = 0; r < reads.size(); ++r) {
            std::size_t got = 0;
            const double time = best(3, [&] {
                got = 0;
                for (int c = 0; c < calls; ++c) got += reads[r].run(pdv((c * 7919) % size));
            });
            perCall[r].push_back(time / calls);
            std::printf("  %-62s rows/call %5.1f  %8.1f us\n", reads[r].name, static_cast<double>(got) / calls, time / calls * 1e6);
            if (size == points)
                for (const auto& sql : reads[r].sql) std::printf("    plan: %s\n", plan(raw, sql).c_str());
        }
        sqlite3_close(raw);
        db->closeConnection();
        std::filesystem::remove_all(folder);
    }
    std::printf("per-call cost at twice the points of sale, relative to the first size (1.0: flat):\n");
    for (std::size_t r = 0; r < reads.size(); ++r) std::printf("  %-62s %.2f\n", reads[r].name, perCall[r][1] / perCall[r][0]);
    return 0;
}
