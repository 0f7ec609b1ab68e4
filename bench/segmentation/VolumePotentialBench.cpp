// The volume-potential screen of one point of sale with N own lines, N/2 competitor lines and N monthly category
// rows, among 5,000 own categories and 500 of each competitor list: building the lines in display order and the
// table's texts of every row, building the monthly report with its texts, and a dump that finds every line
// already holding its year. "queries" counts the statements one build runs: it does not grow with the lines, so
// the time follows the lines, not the category lists.
//   volume_bench [--benchmark_filter=...]
#include "SUP_MIRVOCATHIER_COMP_FORMAT_CUST.h"
#include "SUP_MIRVOCATHIER_COMP_MAT_CUST.h"
#include "SUP_MIRVOCATHIER_OWN_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_VOLCAT_ACUM.h"
#include "SUP_MIRVOPDV_VOL_POT_COMP.h"
#include "SUP_MIRVOPDV_VOL_POT_OWN.h"
#include "app/segmentation/ZVTData.h"
#include "app/segmentation/ZVTInforme.h"
#include "app/segmentation/ZVolumePotential.h"
#include "common/RawComparison.h"
#include "common/WidgetBenchMain.h"
#include "mobile/core/Paths.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/entity/DeliveredRows.h"
#include "mobile/trace/Trace.h"
#include "support/PackageDb.h"

#include <benchmark/benchmark.h>
#include <QApplication>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>

namespace {
namespace FILE_LOCAL {

constexpr int kCategorias = 5000;
constexpr int kCompetencia = 500;
const char* kEnvases[] = {"Barril", "Botella", "Lata"};

struct VolumeData {
    benchsupport::TempFolder dir{"volume_bench"};
    testsupport::OpenDb mirvo;

    explicit VolumeData(int lines) {
        const std::filesystem::path& folder = dir.path();
        mobile::Paths::setDataFolder(folder);
        mirvo = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(folder);
        std::int64_t sk = 1;
        mobile::DeliveredRows own(mirvo.db, SUP_MIRVOCATHIER_OWN_CUST::metaData());
        for (int i = 0; i < kCategorias; ++i) {
            auto c = SUP_MIRVOCATHIER_OWN_CUST::getInstance();
            c->setSurrogateKey(sk++);
            c->setCATEGORY_ID("C" + std::to_string(i));
            c->setCONTAINER(kEnvases[i % 3]);
            c->setSEGMENT("Segmento " + std::to_string(i % 7));
            c->setMARK("Marca " + std::to_string(i * 31 % 97));
            c->setCAT_FORMAT(std::to_string(20 + i % 40) + " cl");
            c->setCONTAINER_ID("");
            c->setSEGMENT_ID("");
            c->setMARK_ID("");
            own.upsert(*c);
        }
        own.commit();
        mobile::DeliveredRows mat(mirvo.db, SUP_MIRVOCATHIER_COMP_MAT_CUST::metaData());
        mobile::DeliveredRows format(mirvo.db, SUP_MIRVOCATHIER_COMP_FORMAT_CUST::metaData());
        for (int i = 0; i < kCompetencia; ++i) {
            auto m = SUP_MIRVOCATHIER_COMP_MAT_CUST::getInstance();
            m->setSurrogateKey(sk++);
            m->setCATEGORY_ID("M" + std::to_string(i));
            m->setSEGMENT("Rival " + std::to_string(i % 5));
            m->setMARK("Competidor " + std::to_string(i));
            mat.upsert(*m);
            auto f = SUP_MIRVOCATHIER_COMP_FORMAT_CUST::getInstance();
            f->setSurrogateKey(sk++);
            f->setCATEGORY_ID("F" + std::to_string(i));
            f->setCONTAINER(kEnvases[i % 3]);
            f->setCAT_FORMAT(std::to_string(i) + " cl");
            format.upsert(*f);
        }
        // Nested writers end in the reverse order.
        format.commit();
        mat.commit();
        testsupport::deliverRow<SUP_MIRVOPDV>(mirvo.db, 1, [](SUP_MIRVOPDV& p) { p.setPDV_KEY("P1"); });
        mobile::DeliveredRows ownLines(mirvo.db, SUP_MIRVOPDV_VOL_POT_OWN::metaData());
        mobile::DeliveredRows compLines(mirvo.db, SUP_MIRVOPDV_VOL_POT_COMP::metaData());
        mobile::DeliveredRows months(mirvo.db, SUP_MIRVOPDV_VOLCAT_ACUM::metaData());
        for (int i = 0; i < lines; ++i) {
            const std::string category = "C" + std::to_string(i * 13 % kCategorias);
            const mobile::Decimal month = mobile::Decimal::fromText(std::to_string(i % 50) + ".25");
            auto l = SUP_MIRVOPDV_VOL_POT_OWN::getInstance();
            l->setSurrogateKey(sk++);
            l->setPDV_KEY("P1");
            l->setTYPE(i % 4 == 0 ? "2" : "1");
            l->setCAT_PROP(category);
            // The billed lines already hold their year: the dump finds nothing to change.
            l->setVOL(month * mobile::Decimal(12));
            l->setPDV1FK(1);
            ownLines.upsert(*l);
            if (i % 2 == 0) {
                auto c = SUP_MIRVOPDV_VOL_POT_COMP::getInstance();
                c->setSurrogateKey(sk++);
                c->setPDV_KEY("P1");
                c->setCAT_COMP_MAT("M" + std::to_string(i % kCompetencia));
                c->setCAT_COMP_FORMAT("F" + std::to_string(i * 7 % kCompetencia));
                c->setVOL(mobile::Decimal(i));
                c->setPDV1FK(1);
                compLines.upsert(*c);
            }
            auto a = SUP_MIRVOPDV_VOLCAT_ACUM::getInstance();
            a->setSurrogateKey(sk++);
            a->setPDV_KEY("P1");
            a->setCATEGORY_ID(i % 4 == 0 ? "C" + std::to_string(kCategorias - 1 - i) : category);
            a->setPDV1FK(1);
            a->setMONTH_VOL_1(month);
            a->setMONTH_VOL_2(month);
            a->setMONTH_VOL_3(month);
            a->setMONTH_VOL_4(month);
            a->setMONTH_VOL_5(month);
            a->setMONTH_VOL_6(month);
            a->setMONTH_VOL_7(month);
            a->setMONTH_VOL_8(month);
            a->setMONTH_VOL_9(month);
            a->setMONTH_VOL_10(month);
            a->setMONTH_VOL_11(month);
            a->setMONTH_VOL_12(month);
            months.upsert(*a);
        }
        months.commit();
        compLines.commit();
        ownLines.commit();
    }
};

std::map<int, std::unique_ptr<VolumeData>>& volumeSets() {
    static std::map<int, std::unique_ptr<VolumeData>> s;
    return s;
}

VolumeData& volumeData(int lines) {
    auto& slot = volumeSets()[lines];
    if (!slot) slot = std::make_unique<VolumeData>(lines);
    return *slot;
}

std::size_t statements(const std::function<void()>& work) {
    mobile::Trace::shared().setLevel(1);
    mobile::Trace::shared().clear();
    work();
    const std::size_t n = mobile::Trace::shared().requests().size();
    mobile::Trace::shared().setLevel(0);
    return n;
}

// The screen's load: lines in display order, totals, and the texts of every table row.
void linesBuild(benchmark::State& state) {
    mobile::DatabaseScope bind(volumeData(int(state.range(0))).mirvo.db);
    std::size_t rows = 0;
    const auto build = [&rows] {
        const auto model = VolumePotentialModel::read("P1");
        benchmark::DoNotOptimize(model.totals());
        ZVTData table(model.own, model.competitor);
        rows = model.own.size() + model.competitor.size();
        for (std::size_t r = 0; r < rows; ++r) benchmark::DoNotOptimize(table.textos(int(r)));
    };
    for (auto _ : state) build();
    state.counters["lines"] = double(rows);
    state.counters["queries"] = double(statements(build));
}

// The report tab: the monthly rows in display order with every row's texts.
void reportBuild(benchmark::State& state) {
    mobile::DatabaseScope bind(volumeData(int(state.range(0))).mirvo.db);
    std::size_t rows = 0;
    const auto build = [&rows] {
        ZVTInforme report(VolumePotentialModel::read("P1").report);
        report.view();
        rows = std::size_t(report.distinc().size());
        for (std::size_t r = 0; r < rows; ++r) {
            benchmark::DoNotOptimize(report.textos(int(r)));
            benchmark::DoNotOptimize(report.textosMeses(int(r)));
        }
    };
    for (auto _ : state) build();
    state.counters["categories"] = double(rows);
    state.counters["queries"] = double(statements(build));
}

// "Volcado de datos" once every line holds its year already (after the first run nothing is written).
void dumpSteady(benchmark::State& state) {
    mobile::DatabaseScope bind(volumeData(int(state.range(0))).mirvo.db);
    VolumePotentialStore::dump("P1");
    for (auto _ : state) VolumePotentialStore::dump("P1");
    state.counters["queries"] = double(statements([] { VolumePotentialStore::dump("P1"); }));
}

BENCHMARK(linesBuild)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(reportBuild)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(dumpSteady)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond);

}  // namespace FILE_LOCAL
}  // namespace

int main(int argc, char** argv) {
    using namespace FILE_LOCAL;
    return benchsupport::runWidgetBenchmarks(argc, argv, [] { volumeSets().clear(); });
}
