// The point-of-sale list over N points of sale (1.2 N active customers, 2.5 N segmentation rows): opening the
// screen, one scroll frame, the filter form's search on the screen, the filter query over both packages read
// whole, and that query written by hand in SQLite. Opening, filtering and scrolling read the rows on screen and
// count the rest.
#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_JOQ00CLIE_SEGMENTACION.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "app/pdv/PVListQuery.h"
#include "app/pdv/PVRootView.h"
#include "app/pdvfilters/PVFilterValues.h"
#include "common/DataFolder.h"
#include "common/MeasuredWork.h"
#include "common/PeakMemory.h"
#include "common/RawComparison.h"
#include "common/SearchTyping.h"
#include "common/SizedSets.h"
#include "common/WidgetBenchMain.h"
#include "foundation/Dispatch.h"
#include "kit/controller/Animation.h"
#include "mobile/core/Paths.h"
#include "mobile/query/InitialCounts.h"
#include "support/PackageDb.h"
#include "support/StatementCount.h"

#include <benchmark/benchmark.h>
#include <QApplication>

#include <chrono>
#include <cstdint>

namespace {
namespace FILE_LOCAL {

struct Data {
    benchsupport::DataFolder dir{"pdv_list_bench"};
    testsupport::OpenDb mirvo = dir.fresh<SUP_MIRVOMIRVODB>(), joq = dir.fresh<SUP_JOQ00JOQ00DB>();
};

void fillData(Data& d, int n) {
    const char* kinds[] = {"Bar", "Café", "bodega", "Mesón", "Restaurante", "taberna", "Ábaco"};
    const char* fronts[] = {"FA", "FC", "RF", "RP", "RC"};
    const char* types[] = {"V", "C", "I"};
    mobile::DeliveredRows heads(d.mirvo.db, SUP_MIRVOPDV_HEAD::metaData());
    mobile::DeliveredRows customers(d.joq.db, SUP_JOQ00CLIE_ACTIVOS::metaData());
    mobile::DeliveredRows segments(d.joq.db, SUP_JOQ00CLIE_SEGMENTACION::metaData());
    std::int64_t sk = 1;
    int segCount = 0;
    for (int i = 0; i < n; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "%010d", 1000000 + i);
        auto h = SUP_MIRVOPDV_HEAD::getInstance();
        h->setSurrogateKey(sk++);
        h->setPDV_KEY(key);
        h->setNAME(std::string(kinds[i % 7]) + " " + std::to_string(i * 7919 % n));
        h->setCITY(std::string("Madrid"));
        h->setFRENTE_COD(std::string(fronts[i % 5]));
        h->setSTREET("Calle Mayor");
        h->setFLAG_WF("");
        h->setHORECA_TXT("");
        h->setFRENTE_TXT("");
        heads.upsert(*h);
        const int count = (i % 5 == 0) ? 2 : 1;  // 1.2 N customers
        for (int c = 0; c < count; ++c) {
            const std::string code = std::string("C") + key + char('A' + c);
            auto a = SUP_JOQ00CLIE_ACTIVOS::getInstance();
            a->setSurrogateKey(sk++);
            a->setPDV(std::string(key));
            a->setCODCLIE(code);
            customers.upsert(*a);
            for (int t = 0; t < 3 && segCount < (25 * (i + 1)) / 10; ++t, ++segCount) {  // 2.5 N rows
                auto s = SUP_JOQ00CLIE_SEGMENTACION::getInstance();
                s->setSurrogateKey(sk++);
                s->setCODCLIE(code);
                s->setTIPO_FRENTE(std::string(types[t]));
                s->setFRENTE(std::string(fronts[(i + t) % 5]));
                segments.upsert(*s);
            }
        }
    }
    // The client package's two writers nest: the inner one ends first.
    segments.commit();
    customers.commit();
    heads.commit();
}

Data& data(int n) { return benchsupport::SizedSets<Data>::shared().get(n, fillData); }

void bind(Data& d) { benchsupport::bindScopes({d.mirvo.db, d.joq.db}); }

// The list and the name search read off the main thread: a step waits for the read it asked for to be shown.
void waitForList(const PVRootView& view) {
    while (view.listLoading()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}
void waitForSearch(const PVRootView& view) {
    while (view.nameSearchLoading()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// The list's view at the size of the menu column, loaded and its list read.
void layOut(PVRootView& view) {
    view.view()->resize(320, 748);
    view.loadViewIfNeeded();
    view.tableView()->resize(320, 638);
    waitForList(view);
}

// The list over the case's N points of sale, laid out and read, as most cases start.
struct OpenedList {
    explicit OpenedList(const benchmark::State& state) : d(bound(data(int(state.range(0))))) { layOut(view); }
    static Data& bound(Data& d) {
        bind(d);
        return d;
    }
    Data& d;
    kit::Animation::Instant instant;
    PVRootView view;
};

// The memory an iteration leaves allocated, past the warm ones before `before` was read: what a screen opened again
// and again, or a list read again, keeps from one time to the next.
void reportGrowth(benchmark::State& state, double before, const char* counter) {
    state.counters[counter] = (benchsupport::heapInUseMiB() - before) * 1024.0 / double(state.iterations());
}

void openList(benchmark::State& state) {
    Data& d = data(int(state.range(0)));
    bind(d);
    kit::Animation::Instant instant;
    std::size_t rows = 0;
    auto open = [&] {
        PVRootView view;
        layOut(view);
        view.tableView()->reloadData();
        view.view()->repaint();
        rows = view.dataSource().size();
    };
    for (int warm = 0; warm < 10; ++warm) open();
    const double before = benchsupport::heapInUseMiB();
    for (auto _ : state) open();
    reportGrowth(state, before, "growth_kib_per_open");
    state.counters["rows"] = double(rows);
    benchsupport::requireCounted(state, double(rows), "rows read");
}

void scrollFrame(benchmark::State& state) {
    OpenedList opened(state);
    PVRootView& view = opened.view;
    kit::TableView* t = view.tableView();
    t->reloadData();
    t->show();
    // Pages are read off the main thread as rows come into view: a first pass reads the 200 rows, as a user's first
    // scroll does, so the frames timed draw rows and not cells waiting for their page.
    for (int y = 0; y < 20000; y += 300) {
        t->setContentOffset(QPoint(0, y));
        t->viewport()->repaint();
        foundation::waitForBackgroundThreads(std::chrono::seconds(10));
        QCoreApplication::processEvents();
    }
    int y = 0;
    for (auto _ : state) {
        y = (y + 12) % 20000;  // the first 200 rows, a few points per frame
        t->setContentOffset(QPoint(0, y));
        t->viewport()->repaint();
    }
}

// The list counting the rows it draws: a cell is made when its row comes into view.
class CountingList : public PVRootView {
public:
    kit::TableViewCell* cellForRowAtIndexPath(kit::TableView* table, const kit::IndexPath& indexPath) override {
        ++drawn;
        return PVRootView::cellForRowAtIndexPath(table, indexPath);
    }
    std::int64_t drawn = 0;
};

// Scrolling down the first 200 rows frame by frame: the statements the drawing runs for each row it draws.
void drawnRowStatements(benchmark::State& state) {
    Data& d = data(int(state.range(0)));
    bind(d);
    kit::Animation::Instant instant;
    std::int64_t statements = 0, drawn = 0;
    for (auto _ : state) {
        CountingList view;
        layOut(view);
        kit::TableView* t = view.tableView();
        t->show();
        testsupport::StatementCount count({d.mirvo.db.get(), d.joq.db.get()});
        t->reloadData();
        for (int y = 0; y < 20000; y += 50) {
            t->setContentOffset(QPoint(0, y));
            t->viewport()->repaint();
        }
        statements += count.count();
        drawn += view.drawn;
    }
    state.counters["rows_drawn"] = double(drawn) / double(state.iterations());
    state.counters["statements_per_row"] = drawn ? double(statements) / double(drawn) : 0.0;
}

// The part of opening that grows with N: the count of the names' initials over the name index.
void countInitials(benchmark::State& state) {
    Data& d = data(int(state.range(0)));
    bind(d);
    std::size_t groups = 0;
    for (auto _ : state)
        groups = mobile::InitialCounts::read(d.mirvo.db, SUP_MIRVOPDV_HEAD::metaData(),
                                             PVListQuery::sortedByName(PVListQuery::listTest("GC")), "NAME")
                     .size();
    state.counters["initials"] = double(groups);
}

// The filter form's search on the screen: the front query, the keys and names of the result, the rows drawn.
void filterList(benchmark::State& state) {
    OpenedList opened(state);
    PVRootView& view = opened.view;
    const QVariantMap filter{{PVFilterValues::kCodFrenteCafe, "FA"}, {PVFilterValues::kNombre, "bar"}};
    for (auto _ : state) {
        view.startSearch(filter);
        waitForList(view);
        view.view()->repaint();
    }
    state.counters["rows"] = double(view.dataSource().size());
    benchsupport::requireCounted(state, double(view.dataSource().size()), "rows filtered");
}

// Typing a name in the search bar, letter after letter, over the whole list.
void typeName(benchmark::State& state) {
    OpenedList opened(state);
    PVRootView& view = opened.view;
    benchsupport::typeInSearchBar(state, view, {"b", "ba", "bar", "bar 1"}, [](PVRootView& v) {
        waitForSearch(v);
        return v.searchResult().size();
    });
}

// Typing a letter and clearing it, in turn: the list goes from the whole list to the search's rows and back.
void typeAndClear(benchmark::State& state) {
    OpenedList opened(state);
    PVRootView& view = opened.view;
    benchsupport::typeInSearchBar(state, view, {"b", ""}, [](PVRootView& v) {
        waitForSearch(v);
        return v.isSearchOn() ? v.searchResult().size() : v.dataSource().size();
    });
}

// The list read again and again on one screen, as a synchronization's end or a filter dropped reads it: the memory
// resident after each reload, past a few warm ones, must not grow with the reloads.
void reloadList(benchmark::State& state) {
    OpenedList opened(state);
    PVRootView& view = opened.view;
    auto reload = [&] {
        view.obtenerPuntosVentaOrdenados();
        waitForList(view);
        view.view()->repaint();
    };
    for (int warm = 0; warm < 20; ++warm) reload();
    const double before = benchsupport::heapInUseMiB();
    for (auto _ : state) reload();
    reportGrowth(state, before, "growth_kib_per_reload");
    state.counters["rows"] = double(view.dataSource().size());
    benchsupport::requireCounted(state, double(view.dataSource().size()), "rows read");
}

// The first text typed after the list was read: the search finds its rows through the name index. `rows` counts
// the rows found, which grow with N for a letter and stay few for a longer text.
void typeFirstText(benchmark::State& state, const char* typed) {
    OpenedList opened(state);
    PVRootView& view = opened.view;
    std::size_t found = 0;
    const double before = benchsupport::heapInUseMiB();
    for (auto _ : state) {
        state.PauseTiming();
        view.obtenerPuntosVentaOrdenados();
        waitForList(view);
        view.searchBar()->setText(QString());
        view.textDidChange(view.searchBar(), QString());
        state.ResumeTiming();
        view.searchBar()->setText(typed);
        view.textDidChange(view.searchBar(), typed);
        waitForSearch(view);
        found = view.searchResult().size();
        benchsupport::letGoOfDroppedWidgets();
    }
    reportGrowth(state, before, "growth_kib_per_reload");
    state.counters["rows"] = double(found);
    benchsupport::requireCounted(state, double(found), "rows found");
}
void typeFirstLetter(benchmark::State& state) { typeFirstText(state, "b"); }
void typeFirstName(benchmark::State& state) { typeFirstText(state, "ar 12"); }

// Coffee front "FA" and a name: the front query over the client package, then every head row of the result.
void filterQuery(benchmark::State& state) {
    Data& d = data(int(state.range(0)));
    bind(d);
    const auto values =
        PVFilterValues::fromDictionary({{PVFilterValues::kCodFrenteCafe, "FA"}, {PVFilterValues::kNombre, "bar"}});
    std::size_t found = 0;
    for (auto _ : state) found = PVListQuery::dinamicQuery(values)->size();
    state.counters["rows"] = double(found);
}

// The same query by hand: the join for the keys, then the head rows by name and key, sorted.
void filterRawSqlite(benchmark::State& state) {
    Data& d = data(int(state.range(0)));
    auto col = [](const mobile::EntityMetaData& e, const char* a) { return "\"" + e.attribute(a)->column() + "\""; };
    const auto& act = SUP_JOQ00CLIE_ACTIVOS::metaData();
    const auto& seg = SUP_JOQ00CLIE_SEGMENTACION::metaData();
    const auto& head = SUP_MIRVOPDV_HEAD::metaData();
    const std::string keysSql = "SELECT c." + col(act, "PDV") + " FROM " + act.table() + " c JOIN " + seg.table() + " d ON c." +
                                col(act, "CODCLIE") + " = d." + col(seg, "CODCLIE") + " WHERE d." + col(seg, "TIPO_FRENTE") +
                                " LIKE '%C%' AND d." + col(seg, "FRENTE") + " LIKE '%FA%'";
    std::size_t found = 0;
    for (auto _ : state) {
        std::string in;
        auto k = d.joq.db->reader().prepare(keysSql);
        while (k.step()) in += (in.empty() ? "'" : ",'") + k.text(0) + "'";
        auto h =
            d.mirvo.db->reader().prepare("SELECT * FROM " + head.table() + " WHERE " + col(head, "NAME") + " LIKE '%bar%' AND " +
                                         col(head, "PDV_KEY") + " IN (" + in + ") ORDER BY " + col(head, "NAME"));
        found = 0;
        while (h.step()) ++found;
    }
    state.counters["rows"] = double(found);
}

BENCHMARK(openList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(drawnRowStatements)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(countInitials)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(typeAndClear)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(reloadList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(scrollFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(filterList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(typeName)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(typeFirstLetter)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(typeFirstName)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(filterQuery)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(filterRawSqlite)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace FILE_LOCAL
}  // namespace

int main(int argc, char** argv) {
    using namespace FILE_LOCAL;
    return benchsupport::runWidgetBenchmarks(argc, argv, [] { benchsupport::SizedSets<Data>::shared().clear(); });
}
