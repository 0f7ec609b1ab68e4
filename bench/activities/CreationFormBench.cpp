// The activity-creation form of the agenda over N points of sale of the user's fronts: choosing the type reads
// the candidates (queries counted), each keystroke of the partner search filters them (time per keystroke and
// queries run, which should be none).
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOACTVT_TYPE_CUST.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "app/activity/ZCreacionActividad.h"
#include "common/PointOfSaleRows.h"
#include "common/UserRig.h"
#include "common/WidgetBenchMain.h"
#include "kit/controller/Animation.h"
#include "kit/table/TableView.h"
#include "mobile/entity/DeliveredRows.h"
#include "mobile/trace/Trace.h"

#include <benchmark/benchmark.h>
#include <QApplication>

namespace creation_form_bench {

const char* kWords[] = {"Bar", "Café", "Restaurante", "Cervecería", "Taberna", "Mesón", "Bodega", "Hotel"};
const char* kPlaces[] = {"Plaza", "Puerto", "Estación", "Mercado", "Río", "Sol", "Luna", "Norte", "Sur", "Centro"};

void fill(const std::shared_ptr<mobile::Database>& db, int points) {
    benchsupport::deliverActivityType(db, "ZS10", "Visita PdV");
    mobile::DeliveredRows heads(db, SUP_MIRVOPDV_HEAD::metaData());
    for (int p = 0; p < points; ++p) {
        auto h = benchsupport::headRow(100000 + p, "P" + std::to_string(p),
                                       std::string(kWords[p % 8]) + " " + kPlaces[(p / 8) % 10] + " " + std::to_string(p));
        h->setFRENTE_COD(std::string(p % 3 == 0 ? "FA" : p % 3 == 1 ? "RF" : "RC"));
        heads.upsert(*h);
    }
    heads.commit();
}

struct Rig : benchsupport::UserRig {
    std::shared_ptr<mobile::Database> mirvo = open<SUP_MIRVOMIRVODB>(), joq = open<SUP_JOQ00JOQ00DB>();

    explicit Rig(int points) { fill(mirvo, points); }
};

// Opens the form and chooses the point-of-sale type: the candidates are read here.
void chooseTypeOverPointsOfSale(benchmark::State& state) {
    Rig rig(int(state.range(0)));
    kit::Animation::Instant instant;
    mobile::Trace::shared().setLevel(1);
    std::size_t queries = 0, candidates = 0;
    for (auto _ : state) {
        mobile::Trace::shared().clear();
        ZCreacionActividad form;
        form.view()->resize(320, 650);
        form.contenedorTipo()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
        candidates = form.PDV().size();
        queries = mobile::Trace::shared().requests().size();
    }
    mobile::Trace::shared().setLevel(0);
    state.counters["candidates"] = double(candidates);
    state.counters["queries"] = double(queries);
}

// One keystroke of the partner search, typing "cerveceria plaza 1" and deleting it again.
void searchKeystroke(benchmark::State& state) {
    Rig rig(int(state.range(0)));
    kit::Animation::Instant instant;
    ZCreacionActividad form;
    form.view()->resize(320, 650);
    form.contenedorTipo()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    const QString text = QStringLiteral("cervecería plaza 1");
    mobile::Trace::shared().setLevel(1);
    mobile::Trace::shared().clear();
    std::int64_t keystrokes = 0;
    std::size_t shown = 0;
    for (auto _ : state) {
        const int n = int(keystrokes % (2 * text.size()));
        const int length = n < text.size() ? n + 1 : int(2 * text.size()) - n - 1;
        form.buscandoInterlocutoresEnTabla(text.left(length));
        shown = form.PDV().size();
        ++keystrokes;
    }
    state.counters["queries_per_keystroke"] = double(mobile::Trace::shared().requests().size()) / double(keystrokes);
    state.counters["last_shown"] = double(shown);
    mobile::Trace::shared().setLevel(0);
}

BENCHMARK(chooseTypeOverPointsOfSale)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(searchKeystroke)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace creation_form_bench

int main(int argc, char** argv) { return benchsupport::runWidgetBenchmarks(argc, argv); }
