// The home page's alert summary over N open alerts per priority (4N in all): how long building and showing it
// takes, how many queries it runs, and how many cards it fills against the cards on screen. The work should
// follow the visible cards, not N.
#include "SUP_MIRVOALERT_ACTIVE.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "app/alerts/MainTableViewController.h"
#include "app/alerts/MultipleListViewController.h"
#include "common/PointOfSaleRows.h"
#include "common/WidgetBenchMain.h"
#include "kit/controller/Animation.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/entity/DeliveredRows.h"
#include "mobile/trace/Trace.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>

#include <filesystem>

namespace {

void fill(const std::shared_ptr<mobile::Database>& db, int perPriority) {
    mobile::DeliveredRows heads(db, SUP_MIRVOPDV_HEAD::metaData());
    for (int p = 0; p < 50; ++p) {
        heads.upsert(*benchsupport::headRow(100000 + p, "PDV" + std::to_string(p), "Punto de venta " + std::to_string(p)));
    }
    heads.commit();
    mobile::DeliveredRows rows(db, SUP_MIRVOALERT_ACTIVE::metaData());
    const char* priorities[] = {"1", "3", "5", "9"};
    std::int64_t key = 1;
    for (const char* priority : priorities) {
        for (int i = 0; i < perPriority; ++i, ++key) {
            auto a = SUP_MIRVOALERT_ACTIVE::getInstance();
            a->setSurrogateKey(key);
            a->setALERT_ID("A" + std::to_string(key));
            a->setPRIORITY(std::string(priority));
            a->setSTATUS(std::string("E0001"));
            a->setALERT_TYPE(std::string("ZT01"));
            a->setALERT_CAT(std::string("Z01"));
            a->setEXPIRY_DATE(mobile::Date(2026, 1 + i % 12, 1 + i % 28));
            a->setBP_NUMBER("PDV" + std::to_string(i % 50));
            a->setBP_ROL(std::string("ZCRPDV"));
            a->setNUM_OPER_EXT("");
            rows.upsert(*a);
        }
    }
    rows.commit();
}

void summaryOverOpenAlerts(benchmark::State& state) {
    const int perPriority = int(state.range(0));
    QTemporaryDir dir;
    auto db = SUP_MIRVOMIRVODB::newInstance(std::filesystem::path(dir.path().toStdString()));
    db->createDatabase();
    mobile::DatabaseScope scope(db);
    fill(db, perPriority);
    kit::Animation::Instant instant;
    mobile::Trace::shared().setLevel(1);
    std::size_t queries = 0, alertQueries = 0, namesRead = 0;
    int onScreen = 0, alerts = 0;
    for (auto _ : state) {
        mobile::Trace::shared().clear();
        QWidget home;
        home.resize(1001, 600);
        MainTableViewController summary(nullptr);
        summary.view()->setParent(&home);
        summary.view()->setGeometry(0, 0, 1001, 600);
        home.show();
        QApplication::processEvents();
        alerts = summary.contadorElementos();
        onScreen = 0;
        for (int s = 0; s < summary.getCurrentSections(); ++s)
            if (auto* strip = summary.stripOfSection(s)) onScreen += int(strip->horizontalView()->visibleIndexes().size());
        const auto requests = mobile::Trace::shared().requests();
        queries = requests.size();
        alertQueries = namesRead = 0;
        for (const auto& r : requests) {
            alertQueries += r.className == "SUP_MIRVOALERT_ACTIVE";
            namesRead += r.className == "SUP_MIRVOPDV_HEAD";
        }
    }
    mobile::Trace::shared().setLevel(0);
    state.counters["alerts"] = alerts;
    state.counters["alert_queries"] = double(alertQueries);
    state.counters["queries"] = double(queries);
    state.counters["cards_on_screen"] = onScreen;
    state.counters["names_read"] = double(namesRead);
}

BENCHMARK(summaryOverOpenAlerts)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchsupport::runWidgetBenchmarks(argc, argv); }
