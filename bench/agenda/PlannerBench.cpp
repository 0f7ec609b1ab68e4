// The agenda's planner over a week of N activities and a pending list of N unplanned ones: building the week
// (the queries of the lists and the layout; "queries" should not grow with the activities) and filtering the
// pending list (one pass over the candidates read once, no query per keystroke or candidate).
// First a table of the rows each screen reads (the rows its statements return) and its time, in a territory of
// the demo's size and of ten times that, the user's week, pending list and a partner's history the same in both.
// Goal: rows read and time flat from 1x to 10x.
//   agenda_bench [--benchmark_filter=...]
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_CLOSED.h"
#include "SUP_MIRVOACTVT_TYPE_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "app/agenda/PendingFilter.h"
#include "app/agenda/PlannerStore.h"
#include "app/pdvpanels/PVActivityHistory.h"
#include "common/PointOfSaleRows.h"
#include "common/UserRig.h"
#include "mobile/entity/DeliveredRows.h"
#include "mobile/query/QuerySql.h"
#include "mobile/trace/Trace.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <utility>

namespace planner_bench {

const char* kTowns[] = {"MADRID", "TOLEDO", "SEVILLA", "VALENCIA", "BILBAO"};

void fill(const std::shared_ptr<mobile::Database>& db, int week, int pending) {
    benchsupport::deliverActivityType(db, "ZP10", "Visita PDV");
    mobile::DeliveredRows heads(db, SUP_MIRVOPDV_HEAD::metaData());
    for (int p = 0; p < 500; ++p) {
        auto h = benchsupport::headRow(100000 + p, std::to_string(p), "Bar " + std::to_string(p));
        h->setCITY(std::string(kTowns[p % 5]));
        heads.upsert(*h);
    }
    heads.commit();
    mobile::DeliveredRows acts(db, SUP_MIRVOACTVT_ACTIVE::metaData());
    for (int i = 0; i < week + pending; ++i) {
        auto a = SUP_MIRVOACTVT_ACTIVE::getInstance();
        a->setSurrogateKey(200000 + i);
        a->setACTVT_ID("A" + std::to_string(i));
        a->setACTVT_TYPE(std::string("ZP10"));
        a->setBP_NUMBER(std::to_string(i % 500));
        a->setBP_ROL(std::string("ZCRPDV"));
        a->setCOMPANY_NAME("");
        a->setSTREET("");
        a->setPOST_CODE("");
        if (i < week) {
            const mobile::Date day(2019, 3, 18 + i % 5);
            const int hour = 8 + (i / 5) % 10;
            a->setSTATUS(std::string("E0002"));
            a->setDATE_INI(day);
            a->setDATE_FIN(day);
            a->setTIME_INI(mobile::Time(hour, (i % 3) * 15, 0));
            a->setTIME_FIN(mobile::Time(hour + 1, 0, 0));
        } else {
            a->setSTATUS(std::string("E0001"));
            a->setDATE_MAX_INI(mobile::Date(2019, 3, 1 + i % 28));
        }
        acts.upsert(*a);
    }
    acts.commit();
}

struct Rig : benchsupport::UserRig {
    std::shared_ptr<mobile::Database> mirvo = open<SUP_MIRVOMIRVODB>();

    Rig(int week, int pending) { fill(mirvo, week, pending); }
};

// The week of N activities: look-ups, week list, layout and blocks.
void weekBuild(benchmark::State& state) {
    Rig rig(int(state.range(0)), 0);
    mobile::Trace::shared().setLevel(1);
    std::size_t queries = 0, blocks = 0;
    for (auto _ : state) {
        mobile::Trace::shared().clear();
        const auto [week, lookups] = PlannerStore::loadWeek(mobile::Date(2019, 3, 18), mobile::Date(2019, 3, 23));
        blocks = week.blocks(lookups).size();
        queries = mobile::Trace::shared().requests().size();
    }
    mobile::Trace::shared().setLevel(0);
    state.counters["activities"] = double(state.range(0));
    state.counters["blocks"] = double(blocks);
    state.counters["queries"] = double(queries);
}

// One search over N pending candidates already read: town and time window.
void filterPending(benchmark::State& state) {
    Rig rig(0, int(state.range(0)));
    const auto [week, lookups] = PlannerStore::loadWeek(mobile::Date(2019, 3, 18), mobile::Date(2019, 3, 23));
    const auto items = PlannerStore::loadPending(lookups);
    std::vector<PendingCandidate> candidates;
    for (const auto& i : items) candidates.push_back(PlannerStore::candidate(i, lookups));
    FilterCriteria criteria;
    criteria.localidad = QStringLiteral("toled");
    criteria.fecha = 1;
    std::size_t shown = 0;
    for (auto _ : state) {
        shown = PendingFilter::apply(candidates, criteria, mobile::Date(2019, 3, 18), mobile::Date(2019, 3, 23),
                                     mobile::DateTime::fromText("2019-03-20 12:00:00"))
                    .size();
    }
    state.counters["candidates"] = double(candidates.size());
    state.counters["shown"] = double(shown);
}

// A territory of `scale` times the demo's points of sale, with other weeks' open activities and four months of
// closed ones in proportion (a tenth of the open ones finished on the device); the user's week (80 activities), pending list (40)
// and the history of point of sale "7" (four closed activities a month) stay the same.
void fillTerritory(const std::shared_ptr<mobile::Database>& db, int scale) {
    const int points = 500 * scale;
    benchsupport::deliverActivityType(db, "ZP10", "Visita PDV");
    mobile::DeliveredRows heads(db, SUP_MIRVOPDV_HEAD::metaData());
    for (int p = 0; p < points; ++p)
        heads.upsert(*benchsupport::headRow(100000 + p, std::to_string(p), "Bar " + std::to_string(p)));
    heads.commit();
    std::int64_t key = 200000;
    auto activity = [&](auto a, const std::string& id, int partner, const mobile::Date& day, const char* status) {
        a->setSurrogateKey(++key);
        a->setACTVT_ID(id);
        a->setACTVT_TYPE(std::string("ZP10"));
        a->setBP_NUMBER(std::to_string(partner));
        a->setBP_ROL(std::string("ZCRPDV"));
        a->setCOMPANY_NAME("");
        a->setSTREET("");
        a->setPOST_CODE("");
        a->setSTATUS(std::string(status));
        if (std::string(status) != "E0001") {
            a->setDATE_INI(day);
            a->setDATE_FIN(day);
            a->setTIME_INI(mobile::Time(9, 0, 0));
            a->setTIME_FIN(mobile::Time(10, 0, 0));
        }
        return a;
    };
    mobile::DeliveredRows open(db, SUP_MIRVOACTVT_ACTIVE::metaData());
    for (int i = 0; i < 80; ++i)
        open.upsert(*activity(SUP_MIRVOACTVT_ACTIVE::getInstance(), "W" + std::to_string(i), i, mobile::Date(2019, 3, 18 + i % 5),
                              "E0002"));
    for (int i = 0; i < 40; ++i)
        open.upsert(*activity(SUP_MIRVOACTVT_ACTIVE::getInstance(), "U" + std::to_string(i), 100 + i, mobile::Date(), "E0001"));
    // One in ten finished on the device and not yet closed by the back end: none of them the history's partner's.
    for (int i = 0; i < 2 * points; ++i)
        open.upsert(*activity(SUP_MIRVOACTVT_ACTIVE::getInstance(), "O" + std::to_string(i), i % points,
                              mobile::Date(2019, 4 + i % 6, 1 + i % 28), i % 10 == 0 ? "E0003" : "E0002"));
    open.commit();
    mobile::DeliveredRows closed(db, SUP_MIRVOACTVT_CLOSED::metaData());
    for (int i = 0; i < 16 * points; ++i)  // four a month for each point of sale
        closed.upsert(*activity(SUP_MIRVOACTVT_CLOSED::getInstance(), "C" + std::to_string(i), i % points,
                                mobile::Date(2018 + (10 + i / points % 4) / 12, 1 + (10 + i / points % 4) % 12, 1 + i % 28),
                                "E0003"));
    closed.commit();
}

void printScreenReads() {
    struct Screen {
        const char* name;
        std::function<std::size_t()> run;  // what it shows
    };
    const std::vector<Screen> screens = {
        {"agenda week (with its look-ups)",
         [] { return PlannerStore::loadWeek(mobile::Date(2019, 3, 18), mobile::Date(2019, 3, 23)).week.entries.size(); }},
        {"agenda pending list", [] { return PlannerStore::loadPending().size(); }},
        {"point of sale's activity history",
         [] {
             std::size_t n = 0;
             for (const auto& m : PVActivityHistory::createContentArray(QStringLiteral("7"), 2019, 3)) n += m.items.size();
             return n;
         }},
    };
    struct Figures {
        std::size_t shown = 0, read = 0;
        double ms = 0;
    };
    std::vector<std::vector<Figures>> at;
    for (int scale : {1, 10}) {
        benchsupport::UserRig rig;
        const auto db = rig.open<SUP_MIRVOMIRVODB>();
        fillTerritory(db, scale);
        if (scale == 10) {
            const mobile::Date first(2018, 11, 1), last(2019, 2, 28);
            for (const auto& [entity, query] :
                 {std::pair{&SUP_MIRVOACTVT_CLOSED::metaData(), PVActivityHistory::closedQuery("7", first, last)},
                  std::pair{&SUP_MIRVOACTVT_ACTIVE::metaData(), PVActivityHistory::finishedOpenQuery("7", first, last)}}) {
                auto plan =
                    db->reader().prepare("EXPLAIN QUERY PLAN " + mobile::QuerySql::objects(db->package(), *entity, query).sql);
                std::string text;
                while (plan.step()) text += (text.empty() ? "" : "; ") + plan.text(3);
                std::printf("history's read of %s: %s\n", entity->name().c_str(), text.c_str());
            }
            for (const auto* entity : {&SUP_MIRVOACTVT_ACTIVE::metaData(), &SUP_MIRVOACTVT_CLOSED::metaData()}) {
                auto plan =
                    db->reader().prepare("EXPLAIN QUERY PLAN " + std::string(entity->operation("findByPlanInterval")->statement));
                std::string text;
                while (plan.step()) text += (text.empty() ? "" : "; ") + plan.text(3);
                std::printf("week's read of %s: %s\n", entity->name().c_str(), text.c_str());
            }
        }
        auto& figures = at.emplace_back();
        for (const auto& s : screens) {
            Figures f;
            f.ms = 1e100;
            for (int r = 0; r < 3; ++r) {
                mobile::Trace::shared().clear();
                mobile::Trace::shared().setLevel(1);
                const auto t0 = std::chrono::steady_clock::now();
                f.shown = s.run();
                f.ms = std::min(f.ms, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                mobile::Trace::shared().setLevel(0);
                f.read = 0;
                for (const auto& q : mobile::Trace::shared().requests()) f.read += static_cast<std::size_t>(q.count);
            }
            figures.push_back(f);
        }
    }
    mobile::Trace::shared().clear();
    std::printf("rows each screen reads, territory 1x (500 points of sale) and 10x; goal: flat from 1x to 10x\n");
    std::printf("  %-36s %6s %9s %9s %9s %9s %7s\n", "screen", "shown", "read 1x", "read 10x", "ms 1x", "ms 10x", "10x/1x");
    for (std::size_t i = 0; i < screens.size(); ++i)
        std::printf("  %-36s %6zu %9zu %9zu %9.2f %9.2f %7.2f\n", screens[i].name, at[0][i].shown, at[0][i].read, at[1][i].read,
                    at[0][i].ms, at[1][i].ms, at[1][i].ms / at[0][i].ms);
}

BENCHMARK(weekBuild)->Arg(20)->Arg(80)->Arg(320)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(filterPending)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace planner_bench

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    planner_bench::printScreenReads();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
