// The agenda's planner over a week of N activities and a pending list of N unplanned ones: building the week
// (the queries of the lists and the layout; "queries" should not grow with the activities) and filtering the
// pending list (one pass over the candidates read once, no query per keystroke or candidate).
//   agenda_bench [--benchmark_filter=...]
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_TYPE_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "app/agenda/PendingFilter.h"
#include "app/agenda/PlannerStore.h"
#include "mobile/entity/DeliveredRows.h"
#include "mobile/trace/Trace.h"
#include "common/PointOfSaleRows.h"
#include "common/UserRig.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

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
        const auto lookups = PlannerStore::readLookups();
        const auto week = PlannerStore::loadWeek(mobile::Date(2019, 3, 18), mobile::Date(2019, 3, 23), lookups);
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
    const auto lookups = PlannerStore::readLookups();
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

BENCHMARK(weekBuild)->Arg(20)->Arg(80)->Arg(320)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(filterPending)->Arg(300)->Arg(3000)->Unit(benchmark::kMicrosecond);

}  // namespace planner_bench

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
