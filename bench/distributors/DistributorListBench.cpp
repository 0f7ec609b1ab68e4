// The distributor list over N distributors: opening the screen (read, name order, sections, the rows on screen),
// one scroll frame, the name search in memory, the filter (one query, then name order and sections) and that
// query by hand in SQLite. Opening draws only the rows on screen; searching costs no query. The database is
// encrypted as the product ships (`--plain`: not) and the query by hand opens it with its key.
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVORESELLER.h"
#include "app/distributors/DSTBRootView.h"
#include "common/DataFolder.h"
#include "common/Encryption.h"
#include "common/MeasuredWork.h"
#include "common/RawComparison.h"
#include "common/SearchTyping.h"
#include "common/SizedSets.h"
#include "common/WidgetBenchMain.h"
#include "kit/controller/Animation.h"
#include "mobile/core/Paths.h"
#include "support/PackageDb.h"

#include <benchmark/benchmark.h>
#include <QApplication>

namespace {
namespace FILE_LOCAL {

struct Data {
    benchsupport::DataFolder dir{"distributor_list_bench"};
    testsupport::OpenDb mirvo = dir.fresh<SUP_MIRVOMIRVODB>();
    std::shared_ptr<mobile::DataVault> vault = benchsupport::encryptIfAsked(*mirvo.db);
};

void fillData(Data& d, int n) {
    const char* kinds[] = {"Distribuciones", "Bebidas", "almacenes", "Ábaco", "Cervezas", "Hostelería", "Zumos"};
    const char* towns[] = {"Madrid", "Sevilla", "Bilbao", "Cádiz", "León"};
    const char* types[] = {"Mayorista", "Minorista", "Cash"};
    mobile::DeliveredRows rows(d.mirvo.db, SUP_MIRVORESELLER::metaData());
    for (int i = 0; i < n; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "D%06d", i);
        auto r = SUP_MIRVORESELLER::getInstance();
        r->setSurrogateKey(i + 1);
        r->setRESLLER_NUM(key);
        r->setNAME(std::string(kinds[i % 7]) + " " + std::to_string(i * 7919 % n));
        r->setCITY(std::string(towns[i % 5]));
        r->setPOSTAL_CODE(std::to_string(10000 + i % 40000));
        r->setTYPE(std::string(types[i % 3]));
        rows.upsert(*r);
    }
    rows.commit();
}

Data& data(int n) { return benchsupport::SizedSets<Data>::shared().get(n, fillData); }

void bind(Data& d) { benchsupport::bindScopes({d.mirvo.db}); }

// The list reads off the main thread: a step waits for the list it asked for to be shown.
void waitForList(const DSTBRootView& view) {
    while (!view.loaded()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// The list's view at the size of the menu column, its list read.
void layOut(DSTBRootView& view) {
    view.view()->resize(320, 704);
    view.tableView()->resize(320, 653);
    waitForList(view);
}

void openList(benchmark::State& state) {
    Data& d = data(int(state.range(0)));
    bind(d);
    kit::Animation::Instant instant;
    int cells = 0;
    for (auto _ : state) {
        DSTBRootView view;
        layOut(view);
        view.tableView()->reloadData();
        view.view()->repaint();
        cells = view.tableView()->createdCellCount();
        benchmark::DoNotOptimize(view.dataSource().size());
    }
    state.counters["cells"] = cells;
    benchsupport::requireCounted(state, cells, "cells drawn");
}

void scrollFrame(benchmark::State& state) {
    Data& d = data(int(state.range(0)));
    bind(d);
    kit::Animation::Instant instant;
    DSTBRootView view;
    layOut(view);
    kit::TableView* t = view.tableView();
    t->reloadData();
    t->show();
    int y = 0;
    for (auto _ : state) {
        y = (y + 12) % 20000;
        t->setContentOffset(QPoint(0, y));
        t->viewport()->repaint();
    }
}

// The name search on every keystroke: in memory over the list.
void searchInMemory(benchmark::State& state) {
    Data& d = data(int(state.range(0)));
    bind(d);
    kit::Animation::Instant instant;
    DSTBRootView view;
    layOut(view);
    benchsupport::typeInSearchBar(state, view, {"b", "be", "beb", "bebi"}, [](DSTBRootView& v) { return v.searchCount(); });
}

// "Buscar" with a name and a town: the query, then name order, sections and the table.
void filterList(benchmark::State& state) {
    Data& d = data(int(state.range(0)));
    bind(d);
    kit::Animation::Instant instant;
    DSTBRootView view;
    layOut(view);
    std::size_t found = 0;
    for (auto _ : state) {
        view.startSearch(
            {{QStringLiteral("nombre"), QStringLiteral("bebidas")}, {QStringLiteral("localidad"), QStringLiteral("Sevilla")}});
        waitForList(view);
        found = view.dataSource().size();
    }
    state.counters["rows"] = double(found);
    benchsupport::requireCounted(state, double(found), "rows filtered");
}

// The filter's query alone, through the runtime.
void filterQuery(benchmark::State& state) {
    Data& d = data(int(state.range(0)));
    bind(d);
    std::size_t found = 0;
    for (auto _ : state)
        found = DSTBRootView::dinamicQueryWith(QStringLiteral("bebidas"), QStringLiteral("Sevilla"), std::nullopt, std::nullopt)
                    .size();
    state.counters["rows"] = double(found);
}

// The same query by hand, sorted by name, every column read; the plan is printed once.
void filterRawSqlite(benchmark::State& state) {
    Data& d = data(int(state.range(0)));
    const auto& meta = SUP_MIRVORESELLER::metaData();
    auto col = [&](const char* a) { return "\"" + meta.attribute(a)->column() + "\""; };
    const std::string sql = "SELECT * FROM " + meta.table() + " WHERE " + col("NAME") + " LIKE ? AND " + col("CITY") +
                            " LIKE ? ORDER BY " + col("NAME");
    sqlite3* raw = benchsupport::openRaw(*d.mirvo.db, d.vault, SQLITE_OPEN_READONLY);
    sqlite3_stmt* s = nullptr;
    benchsupport::check(sqlite3_prepare_v2(raw, sql.c_str(), -1, &s, nullptr), raw);
    static bool shown = false;
    if (!shown) std::fprintf(stderr, "plan: %s\n", benchsupport::plan(raw, sql).c_str());
    shown = true;
    std::size_t found = 0;
    for (auto _ : state) found = benchsupport::rawRun(raw, s, {"%bebidas%", "%Sevilla%"});
    sqlite3_finalize(s);
    sqlite3_close(raw);
    state.counters["rows"] = double(found);
}

BENCHMARK(openList)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(scrollFrame)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(searchInMemory)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(filterList)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(filterQuery)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(filterRawSqlite)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace FILE_LOCAL
}  // namespace

int main(int argc, char** argv) {
    using namespace FILE_LOCAL;
    benchsupport::readPlainOption(argc, argv);
    return benchsupport::runWidgetBenchmarks(argc, argv, [] { benchsupport::SizedSets<Data>::shared().clear(); });
}
