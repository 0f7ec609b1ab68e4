// The activity finders the planner, the agenda and the point-of-sale panels run, against raw SQLite
// running the very statement the finder runs and copying every column. Each figure is the best of a few
// repetitions; "ratio" is raw time / runtime time (1.0: as fast as raw SQLite), as in the other benchmarks. Both
// sides bind the values the finder binds and keep their statement prepared from run to run.
//   activity_bench [--open N] [--closed N] [--plain]   (on an encrypted database, as the product ships; --plain: a plain one)
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVOMIRVODB.h"
#include "common/Encryption.h"
#include "common/Options.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/entity/DeliveredRows.h"
#include "mobile/trace/Trace.h"

#include <sqlite3.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {
namespace FILE_LOCAL {

using Clock = std::chrono::steady_clock;

double best(int repeats, const std::function<std::size_t()>& work, std::size_t& rows) {
    double b = 1e100;
    for (int i = 0; i < repeats; ++i) {
        auto t0 = Clock::now();
        rows = work();
        b = std::min(b, std::chrono::duration<double>(Clock::now() - t0).count());
    }
    return b;
}

std::string day(int n) {  // 2026-01-01 plus n days, within the year
    static const int kMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int m = 0;
    n %= 365;
    while (n >= kMonth[m]) n -= kMonth[m++];
    char text[32];
    std::snprintf(text, sizeof text, "2026-%02d-%02d", m + 1, n + 1);
    return text;
}

template <class T>
void fill(T& a, std::int64_t k, int dayOfYear, const char* status, const std::string& partner) {
    a.setSurrogateKey(k);
    a.setACTVT_ID("A" + std::to_string(k));
    a.setACTVT_TYPE(std::string("ZP10"));
    a.setACTVT_DESC(std::string("Visita punto de venta en Bar ") + partner);
    a.setSTATUS(std::string(status));
    a.setBP_NUMBER(partner);
    a.setBP_ROL(std::string("ZCRPDV"));
    a.setDATE_INI(mobile::Date::fromText(day(dayOfYear)));
    a.setDATE_FIN(mobile::Date::fromText(day(dayOfYear)));
    a.setTIME_INI(mobile::Time::fromText("10:00:00"));
    a.setTIME_FIN(mobile::Time::fromText("11:00:00"));
    a.setCOMPANY_NAME("");
    a.setSTREET("");
    a.setPOST_CODE("");
}

// The statement a finder runs and the values it binds, in their order and in the text form the runtime binds them
// in (a date as "YYYY-MM-DD"), as the trace records them: the raw side runs the same statement on the same values.
struct TracedRun {
    std::string sql;
    std::vector<std::string> values;
};
TracedRun traced(const std::function<void()>& finder) {
    mobile::Trace::shared().setLevel(2);
    mobile::Trace::shared().clear();
    finder();
    const auto r = mobile::Trace::shared().requests().front();
    mobile::Trace::shared().setLevel(0);
    TracedRun out{r.sql, {}};
    std::size_t from = 0;
    for (std::size_t end; (end = r.parameters.find(';', from)) != std::string::npos; from = end + 1) {
        std::string value = r.parameters.substr(from, end - from);
        if (value.rfind("skip=", 0) == 0) break;
        out.values.push_back(std::move(value));
    }
    return out;
}

// A raw program's statement, prepared once and run again with its values, as the runtime's cache runs the finder's.
sqlite3_stmt* rawStatement(sqlite3* raw, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(raw, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(raw));
        std::exit(1);
    }
    return s;
}

std::size_t rawRun(sqlite3_stmt* s, const std::vector<std::string>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_text(s, static_cast<int>(i + 1), values[i].data(), static_cast<int>(values[i].size()), SQLITE_STATIC);
    std::vector<std::vector<std::string>> out;
    const int n = sqlite3_column_count(s);
    while (sqlite3_step(s) == SQLITE_ROW) {
        std::vector<std::string> r;
        r.reserve(static_cast<std::size_t>(n));
        for (int c = 0; c < n; ++c) {
            const auto* t = sqlite3_column_text(s, c);
            r.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
        }
        out.push_back(std::move(r));
    }
    sqlite3_reset(s);
    return out.size();
}

}  // namespace FILE_LOCAL
}  // namespace

int main(int argc, char** argv) {
    using namespace FILE_LOCAL;
    benchsupport::readPlainOption(argc, argv);
    int open = 500, closed = 5000;
    benchsupport::readOptions(argc, argv, {{"--open", &open}, {"--closed", &closed}});
    const auto folder = std::filesystem::temp_directory_path() / ("activity_bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    auto db = SUP_MIRVOMIRVODB::newInstance(folder);
    db->createDatabase();
    const auto vault = benchsupport::encryptIfAsked(*db);
    mobile::DatabaseScope scope(db);
    {
        // Open activities over the year's first six weeks (planned, a quarter unplanned), closed ones over the year,
        // at 200 points of sale.
        mobile::DeliveredRows rows(db, SUP_MIRVOACTVT_ACTIVE::metaData());
        for (int k = 1; k <= open; ++k) {
            SUP_MIRVOACTVT_ACTIVE a(db);
            fill(a, k, k % 42, k % 4 == 0 ? "E0001" : "E0002", "P" + std::to_string(k % 200));
            rows.upsert(a);
        }
        rows.commit();
        mobile::DeliveredRows closedRows(db, SUP_MIRVOACTVT_CLOSED::metaData());
        for (int k = 1; k <= closed; ++k) {
            SUP_MIRVOACTVT_CLOSED a(db);
            fill(a, 100000 + k, k % 365, "E0003", "P" + std::to_string(k % 200));
            closedRows.upsert(a);
        }
        closedRows.commit();
    }
    sqlite3* raw = benchsupport::openRaw(*db, vault, SQLITE_OPEN_READWRITE);

    struct Case {
        const char* name;
        std::function<std::size_t()> finder;
    };
    const auto week = [] { return std::make_pair(mobile::Date::fromText("2026-01-12"), mobile::Date::fromText("2026-01-18")); };
    const std::vector<Case> cases = {
        {"open week", [&] { return SUP_MIRVOACTVT_ACTIVE::findByPlanInterval(week().first, week().second).size(); }},
        {"open partner", [] { return SUP_MIRVOACTVT_ACTIVE::findByBuinessPartner("P17").size(); }},
        {"open status", [] { return SUP_MIRVOACTVT_ACTIVE::findByStatus("E0001").size(); }},
        {"closed week", [&] { return SUP_MIRVOACTVT_CLOSED::findByPlanInterval(week().first, week().second).size(); }},
        {"closed partner", [] { return SUP_MIRVOACTVT_CLOSED::findByBusinessPartner("P17").size(); }},
    };
    std::printf("%d open and %d closed activities, %s\n", open, closed, benchsupport::encryptionLabel());
    bool comparable = true;
    for (const auto& c : cases) {
        const TracedRun run = traced([&] { c.finder(); });
        std::size_t rawRows = 0, objectRows = 0;
        sqlite3_stmt* statement = rawStatement(raw, run.sql);
        const double rawTime = best(
            7, [&] { return rawRun(statement, run.values); }, rawRows);
        sqlite3_finalize(statement);
        const double runtimeTime = best(7, c.finder, objectRows);
        const bool same = rawRows == objectRows && objectRows > 0;
        comparable = comparable && same;
        std::printf("%-15s %5zu rows: raw %.5f s, runtime %.5f s, ratio %.2f%s\n", c.name, objectRows, rawTime, runtimeTime,
                    rawTime / runtimeTime,
                    same              ? ""
                    : objectRows == 0 ? " (no rows: nothing measured)"
                                      : " (row counts differ)");
    }
    sqlite3_close(raw);
    db.reset();
    std::filesystem::remove_all(folder);
    return comparable ? 0 : 1;
}
