// The home page's alert summary over N open alerts per priority (4N in all): how long building and showing it
// takes, how many queries it runs in all, per section and of each kind, and the cards on screen. The work should
// follow the visible cards, not N: each section reads its first cards once (and counts its alerts when there are
// more), and each kind of look-up (points of sale, distributors, categories, results) is read once for the cards
// on screen.
#include "SUP_MIRVOALERT_ACTIVE.h"
#include "SUP_MIRVOA_ALERT_RESULTS.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVORESELLER.h"
#include "app/alerts/MainTableViewController.h"
#include "app/alerts/MultipleListViewController.h"
#include "common/MeasuredWork.h"
#include "common/PointOfSaleRows.h"
#include "common/WidgetBenchMain.h"
#include "kit/controller/Animation.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/entity/DeliveredRows.h"
#include "mobile/trace/Trace.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QDate>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

namespace {
namespace FILE_LOCAL {

// Every fifth alert is about a distributor, every third expires (and every other of those has a result), so the
// cards on screen need every kind of look-up.
void fill(const std::shared_ptr<mobile::Database>& db, int perPriority) {
    mobile::DeliveredRows heads(db, SUP_MIRVOPDV_HEAD::metaData());
    for (int p = 0; p < 50; ++p) {
        heads.upsert(*benchsupport::headRow(100000 + p, "PDV" + std::to_string(p), "Punto de venta " + std::to_string(p)));
    }
    heads.commit();
    mobile::DeliveredRows resellers(db, SUP_MIRVORESELLER::metaData());
    for (int d = 0; d < 10; ++d) {
        auto r = SUP_MIRVORESELLER::getInstance();
        r->setSurrogateKey(200000 + d);
        r->setRESLLER_NUM("D" + std::to_string(d));
        r->setNAME(std::string("Distribuidor ") + std::to_string(d));
        resellers.upsert(*r);
    }
    resellers.commit();
    mobile::DeliveredRows rows(db, SUP_MIRVOALERT_ACTIVE::metaData());
    std::vector<std::pair<std::int64_t, std::string>> withResult;
    const char* priorities[] = {"1", "3", "5", "9"};
    std::int64_t key = 1;
    for (const char* priority : priorities) {
        for (int i = 0; i < perPriority; ++i, ++key) {
            const bool distributor = i % 5 == 4;
            const bool expires = i % 3 == 0;
            auto a = SUP_MIRVOALERT_ACTIVE::getInstance();
            a->setSurrogateKey(key);
            a->setALERT_ID("A" + std::to_string(key));
            a->setPRIORITY(std::string(priority));
            a->setSTATUS(std::string("E0001"));
            a->setALERT_TYPE(std::string(expires ? "ZT22" : "ZT01"));
            a->setALERT_CAT(std::string(expires ? "Z81" : "Z01"));
            // Each alert a day before the previous: the strips show the first ones, which take every look-up.
            const QDate expiry = QDate(2030, 12, 31).addDays(-i);
            a->setEXPIRY_DATE(mobile::Date(expiry.year(), expiry.month(), expiry.day()));
            a->setBP_NUMBER(distributor ? "D" + std::to_string(i % 10) : "PDV" + std::to_string(i % 50));
            a->setBP_ROL(std::string(distributor ? "ZMVDIS" : "ZCRPDV"));
            a->setNUM_OPER_EXT("");
            rows.upsert(*a);
            if (expires && i % 2 == 0) withResult.emplace_back(key, a->ALERT_ID());
        }
    }
    rows.commit();
    mobile::DeliveredRows results(db, SUP_MIRVOA_ALERT_RESULTS::metaData());
    for (const auto& [alertKey, alertId] : withResult) {
        auto r = SUP_MIRVOA_ALERT_RESULTS::getInstance();
        r->setSurrogateKey(1000000 + alertKey);
        r->setRESULT_CODE("P01");
        r->setCODEGRUPPE("G1");
        r->setALERT_ID(alertId);
        r->setCOUNTER("1");
        r->setALERTACTIVE1FK(alertKey);
        results.upsert(*r);
    }
    results.commit();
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
    std::map<std::string, std::size_t> byKind;
    std::size_t queries = 0;
    int onScreen = 0, alerts = 0, sections = 0;
    const auto started = std::chrono::steady_clock::now();
    for (auto _ : state) {
        mobile::Trace::shared().clear();
        QWidget home;
        home.resize(1001, 600);
        MainTableViewController summary(nullptr);
        summary.view()->setParent(&home);
        summary.view()->setGeometry(0, 0, 1001, 600);
        home.show();
        // The alerts are read off the main thread: the summary is built when they land.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!summary.loaded() && std::chrono::steady_clock::now() < giveUp)
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        QApplication::processEvents();
        alerts = summary.contadorElementos();
        sections = summary.getCurrentSections();
        onScreen = 0;
        for (int s = 0; s < sections; ++s)
            if (auto* strip = summary.stripOfSection(s)) onScreen += int(strip->horizontalView()->visibleIndexes().size());
        const auto requests = mobile::Trace::shared().requests();
        queries = requests.size();
        byKind.clear();
        for (const auto& r : requests) ++byKind[r.className];
    }
    mobile::Trace::shared().setLevel(0);
    const double perSection = std::max(1, sections);
    state.counters["alerts"] = alerts;
    state.counters["cards_on_screen"] = onScreen;
    state.counters["queries"] = double(queries);
    state.counters["queries_per_section"] = double(queries) / perSection;
    // Each section reads its alerts once; each look-up is read once for the cards all strips show first.
    const std::pair<const char*, const char*> kinds[] = {{"alert_reads", "SUP_MIRVOALERT_ACTIVE"},
                                                         {"pdv_reads", "SUP_MIRVOPDV_HEAD"},
                                                         {"distributor_reads", "SUP_MIRVORESELLER"},
                                                         {"category_reads", "SUP_MIRVOALERT_CAT_CUST"},
                                                         {"result_reads", "SUP_MIRVOA_ALERT_RESULTS"}};
    for (const auto& [label, className] : kinds) state.counters[label] = double(byKind[className]);
    state.counters["sections"] = sections;
    benchsupport::requireCounted(state, onScreen, "cards on screen");
    // How the time grows with the alerts, against the smallest size run before (its last, full run): it should
    // follow the cards on screen, not N.
    static std::map<int, double> perSummary;
    perSummary[perPriority] = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count() /
                              double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["time_vs_smallest"] = perSummary[perPriority] / perSummary.begin()->second;
}

BENCHMARK(summaryOverOpenAlerts)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace FILE_LOCAL
}  // namespace

int main(int argc, char** argv) { return benchsupport::runWidgetBenchmarks(argc, argv); }
