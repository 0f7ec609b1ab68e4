// Opening the special-agreements page of a point of sale as the dashboard does: its agreements by point of
// sale, then for each agreement its profitability lines, guarantees, associated points of sale and
// conditions, on 20,000 agreements (two per point of sale) and 300,000 profitability lines. The runtime's
// finders against raw SQLite stepping the same statements and reading each column. Prints the rows read per
// open (rows returned, and rows the statements stepped past in full scans: 0 when every read goes through
// its index), the query plans, and "ratio" = raw time / runtime time (1.0: as fast as raw SQLite).
//   agreements_bench [--agreements N] [--opens N] [--plain]
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_ASOCPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_COMM_TERMS_AAEE_DW.h"
#include "SUP_MIRVOPDV_GUARANTEE_AAEE_DW.h"
#include "SUP_MIRVOPDV_PROFIT_AAEE_DW.h"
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
#include <map>
#include <string>
#include <vector>

namespace {
namespace FILE_LOCAL {

using namespace benchsupport;
constexpr int kLinesPerAgreement = 15;
constexpr int kConditionsPerAgreement = 5;

std::string pdv(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%010d", 1000000 + n);
    return buf;
}

std::string code(int agreement) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%010d", 5000000 + agreement);
    return buf;
}

std::string month(int n) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-01", 2025 + n / 12, n % 12 + 1);
    return buf;
}

// Two agreements per point of sale, each with its lines, one guarantee, one associated point of sale and
// its conditions (linked to it by the foreign key as a download links them).
void fill(mobile::Database& db, int agreements) {
    benchsupport::RowWriter writer(db);
    auto insert = [&](const mobile::EntityMetaData& m, const benchsupport::Texts& texts, std::int64_t key) {
        writer.insert(m, texts, key);
    };
    std::int64_t key = 1;
    for (int a = 0; a < agreements; ++a) {
        const std::string point = pdv(a / 2), c = code(a);
        const std::int64_t agreementKey = key++;
        insert(SUP_MIRVOPDV_AAEE_DW::metaData(),
               {{"ID_PDV", point},
                {"CODACUER", c},
                {"FECHAINI", month(0)},
                {"TIPO", a % 3 ? "YFPE" : "YPRA"},
                {"IMPACPRO", "8000.50"},
                {"RENTABILIDAD", "-12.30"},
                {"STAT_ACUER", "A"}},
               agreementKey);
        for (int l = 0; l < kLinesPerAgreement; ++l)
            insert(SUP_MIRVOPDV_PROFIT_AAEE_DW::metaData(), {{"CODACUER", c}, {"MES", month(l)}, {"CONSUMO", "120.40"}}, key++);
        insert(SUP_MIRVOPDV_GUARANTEE_AAEE_DW::metaData(),
               {{"CODACUER", c}, {"CODGUAR", "1"}, {"FECHAFIN", month(20)}, {"IMPGUAR", "1500"}}, key++);
        insert(SUP_MIRVOPDV_ASOCPDV_AAEE_DW::metaData(),
               {{"CODACUER", c}, {"CODPDV", pdv(a / 2 + 1)}, {"NOMBRE", "Bar La Plaza"}}, key++);
        for (int k = 0; k < kConditionsPerAgreement; ++k)
            insert(SUP_MIRVOPDV_COMM_TERMS_AAEE_DW::metaData(),
                   {{"ID_PDV", point},
                    {"CODACUER", c},
                    {"CODMAT", std::to_string(1000101 + k)},
                    {"AMOUNT", "12.50"},
                    {"UNIT", "EUR"},
                    {"CLAVE_COND", "ZDES"},
                    {"PDVAAEEDWFK", std::to_string(agreementKey)}},
                   key++);
    }
}

std::string columns(const std::string& letters, const std::string& table) {
    std::string s;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        // "*" stands for the foreign-key column of the conditions.
        const std::string col = letters[i] == '*' ? "PDVAAEEDWFK" : std::string(1, letters[i]);
        s += std::string(s.empty() ? "" : ",") + "x.\"" + col + "\"";
    }
    return s + " FROM \"" + table + "\" x";
}

}  // namespace FILE_LOCAL
}  // namespace

int main(int argc, char** argv) {
    using namespace FILE_LOCAL;
    benchsupport::readPlainOption(argc, argv);
    int agreements = 20000, opens = 2000;
    benchsupport::readOptions(argc, argv, {{"--agreements", &agreements}, {"--opens", &opens}});
    const int points = agreements / 2;
    ScratchDatabase<SUP_MIRVOMIRVODB> scratch("agreements_bench");
    fill(scratch.db(), agreements);
    sqlite3* raw = scratch.raw();

    const std::string byPoint = "select " + columns("abcdefghijlmnopqrstuvw", "mirvo_1_0_pdv_aaee_dw") + R"( WHERE x."a" = ?)";
    const std::string lines =
        "select " + columns("abcdefgh", "mirvo_1_0_pdv_profit_aaee_dw") + R"( WHERE x."a" = ? ORDER BY x."b" ASC)";
    const std::string guarantees =
        "select " + columns("abcdef", "mirvo_1_0_pdv_guarantee_aaee_dw") + R"( WHERE x."a" = ? ORDER BY x."d" ASC)";
    const std::string associated = "select " + columns("abcd", "mirvo_1_0_pdv_asocpdv_aaee_dw") + R"( WHERE x."a" = ?)";
    const std::string conditions =
        "select " + columns("abcdefghi*j", "mirvo_1_0_pdv_comm_terms_aaee_dw") + R"( WHERE x."a" = ? AND x."b" = ?)";
    const std::vector<std::string> statementsText{byPoint, lines, guarantees, associated, conditions};
    std::vector<sqlite3_stmt*> st;
    for (const auto& sql : statementsText) {
        sqlite3_stmt* s = nullptr;
        check(sqlite3_prepare_v2(raw, sql.c_str(), -1, &s, nullptr), raw);
        st.push_back(s);
    }

    // One open: the point's agreements, then each agreement's four reads.
    auto rawOpen = [&](int p) {
        std::size_t rows = 0;
        const std::string point = pdv(p);
        sqlite3_reset(st[0]);
        check(sqlite3_bind_text(st[0], 1, point.data(), static_cast<int>(point.size()), SQLITE_STATIC), raw);
        std::vector<std::string> codes;
        while (sqlite3_step(st[0]) == SQLITE_ROW) {
            ++rows;
            codes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st[0], 1)));
        }
        for (const auto& c : codes) {
            rows += rawRun(raw, st[1], {c}) + rawRun(raw, st[2], {c}) + rawRun(raw, st[3], {c}) + rawRun(raw, st[4], {point, c});
        }
        return rows;
    };
    auto runtimeOpen = [&](int p) {
        std::size_t rows = 0;
        const auto list = SUP_MIRVOPDV_AAEE_DW::findByPdvKey(pdv(p));
        rows += list.size();
        for (const auto& a : list) {
            rows += SUP_MIRVOPDV_PROFIT_AAEE_DW::findByCodAcuer(a->CODACUER()).size();
            rows += SUP_MIRVOPDV_GUARANTEE_AAEE_DW::findByCodAcuer(a->CODACUER()).size();
            rows += SUP_MIRVOPDV_ASOCPDV_AAEE_DW::findByCodAcuer(a->CODACUER()).size();
            rows += SUP_MIRVOPDV_COMM_TERMS_AAEE_DW::findByID_PDV_CODACUER(a->ID_PDV(), a->CODACUER()).size();
        }
        return rows;
    };

    std::printf(
        "special-agreements page: %d agreements, %d profitability lines, %d conditions; %d opens on random points of sale\n",
        agreements, agreements * kLinesPerAgreement, agreements * kConditionsPerAgreement, opens);
    std::size_t rawRows = 0, rows = 0;
    const double rawTime = best(3, [&] {
        rawRows = 0;
        for (int o = 0; o < opens; ++o) rawRows += rawOpen((o * 7919) % points);
    });
    for (auto* s : st) sqlite3_stmt_status(s, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
    std::size_t once = 0;
    for (int o = 0; o < opens; ++o) once += rawOpen((o * 7919) % points);
    int fullScanSteps = 0;
    for (auto* s : st) fullScanSteps += sqlite3_stmt_status(s, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0);
    const double runtime = best(3, [&] {
        rows = 0;
        for (int o = 0; o < opens; ++o) rows += runtimeOpen((o * 7919) % points);
    });
    std::printf("  rows read per open %.1f (expected %d)  full-scan steps per open %.1f\n", static_cast<double>(rows) / opens,
                2 * (1 + kLinesPerAgreement + 1 + 1 + kConditionsPerAgreement), static_cast<double>(fullScanSteps) / opens);
    std::printf("  per open: raw %.1f us  runtime %.1f us  ratio %.2f%s\n", rawTime / opens * 1e6, runtime / opens * 1e6,
                rawTime / runtime, rows == rawRows && once == rawRows ? "" : "  (row counts differ!)");
    const char* names[] = {"agreements by point of sale", "profitability lines", "guarantees", "associated points of sale",
                           "conditions"};
    for (std::size_t i = 0; i < statementsText.size(); ++i)
        std::printf("  plan, %s: %s\n", names[i], plan(raw, statementsText[i]).c_str());
    for (auto* s : st) sqlite3_finalize(s);
    return 0;
}
