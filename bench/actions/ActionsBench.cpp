// The activation status view of one action with N activations on N points of sale, and the brand filter over 500
// actions. Opening the view should build cells only for the rows on screen and read each point-of-sale name once
// per list: its cost grows with N only through that one pass, and the cells stay a screenful.
#include "SUP_CMKTACTION.h"
#include "SUP_CMKTACTION_PROD_DATA.h"
#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "app/actions/AccionReglas.h"
#include "app/actions/ZAEstado.h"
#include "app/actions/ZAListaActivaciones.h"
#include "app/actions/ZAccionDetalle.h"
#include "app/actions/ZAccionesConsultas.h"
#include "common/DataFolder.h"
#include "common/RawComparison.h"
#include "common/SizedSets.h"
#include "common/WidgetBenchMain.h"
#include "kit/controller/Animation.h"
#include "mobile/core/Paths.h"
#include "support/PackageDb.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <chrono>

namespace {
namespace FILE_LOCAL {

struct Data {
    benchsupport::DataFolder dir{"actions_bench"};
    testsupport::OpenDb cmkt = dir.fresh<SUP_CMKTCMKTDB>(), mirvo = dir.fresh<SUP_MIRVOMIRVODB>();
};

// N leads of action A0 on N points of sale; 500 actions with three products each.
void fillData(Data& d, int n) {
    const char* brands[] = {"Aurora", "Cierzo", "Brisa del Sur", "Alba", "Roble Viejo"};
    const char* kinds[] = {"Bar", "Café", "bodega", "Mesón", "Restaurante"};
    mobile::DeliveredRows actions(d.cmkt.db, SUP_CMKTACTION::metaData());
    mobile::DeliveredRows products(d.cmkt.db, SUP_CMKTACTION_PROD_DATA::metaData());
    mobile::DeliveredRows leads(d.cmkt.db, SUP_CMKTLEAD::metaData());
    mobile::DeliveredRows heads(d.mirvo.db, SUP_MIRVOPDV_HEAD::metaData());
    std::int64_t sk = 1;
    for (int a = 0; a < 500; ++a) {
        auto x = SUP_CMKTACTION::getInstance();
        const std::int64_t key = sk++;
        x->setSurrogateKey(key);
        x->setACTION_ID("A" + std::to_string(a));
        x->setDESCRIPTION(std::string("Acción ") + brands[a % 5]);
        x->setTYPE_DETAIL("D1");
        x->setACCION_ANT("X");
        x->setPRODUCT_ID("");
        x->setPRODUCT_TXT("");
        actions.upsert(*x);
        for (int p = 0; p < 3; ++p) {
            auto y = SUP_CMKTACTION_PROD_DATA::getInstance();
            y->setSurrogateKey(sk++);
            y->setACTIONFK(key);
            y->setACTION_ID(x->ACTION_ID());
            y->setPRODUCT_ID("P" + std::to_string(p));
            y->setPRODUCT_DESCR(std::string(brands[(a + p) % 5]) + " 33cl");
            products.upsert(*y);
        }
    }
    for (int i = 0; i < n; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "%010d", 1000000 + i);
        auto h = SUP_MIRVOPDV_HEAD::getInstance();
        h->setSurrogateKey(sk++);
        h->setPDV_KEY(key);
        h->setNAME(std::string(kinds[i % 5]) + " " + std::to_string(i * 7919 % n));
        h->setFLAG_WF("");
        h->setHORECA_TXT("");
        h->setFRENTE_TXT("");
        heads.upsert(*h);
        auto l = SUP_CMKTLEAD::getInstance();
        l->setSurrogateKey(sk++);
        l->setLEAD_ID("L" + std::to_string(i));
        l->setOBJ_REF(std::string("A0"));
        l->setBP_NUMBER(std::string(key));
        l->setSTATUS(std::string("E1"));
        leads.upsert(*l);
    }
    // Each delivery is a transaction of its package: the last opened ends first.
    heads.commit();
    leads.commit();
    products.commit();
    actions.commit();
}

Data& data(int n) { return benchsupport::SizedSets<Data>::shared().get(n, fillData); }

void bind(Data& d) { benchsupport::bindScopes({d.cmkt.db, d.mirvo.db}); }

// The status view from its creation to the first screenful drawn.
void openStatusView(benchmark::State& state) {
    Data& d = data(int(state.range(0)));
    bind(d);
    kit::Animation::Instant instant;
    int cells = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        ZAccionDetalle detail;
        detail.mostrarDetalleAccion(QStringLiteral("A0"));
        ZAEstado view;
        view.setDataSource(&detail);
        view.view()->resize(704, 748);
        view.loadViewIfNeeded();
        // The activations are read off the main thread: the list is drawn once they land.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (view.contenedor()->estaCalculando() && std::chrono::steady_clock::now() < giveUp)
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        view.contenedor()->tableView()->resize(725, 468);
        view.view()->repaint();
        cells = view.contenedor()->tableView()->createdCellCount();
        rows = view.contenedor()->listadoActivaciones().size();
    }
    state.counters["rows"] = double(rows);
    state.counters["cells"] = double(cells);
}

// The order by point-of-sale name alone: one name look-up per lead.
void sortByName(benchmark::State& state) {
    Data& d = data(int(state.range(0)));
    bind(d);
    const auto leads = SUP_CMKTLEAD::findByActionId(std::string("A0"));
    std::size_t lookups = 0;
    for (auto _ : state) {
        lookups = 0;
        auto sorted = AccionReglas::ordenarPorNombre(leads, [&](const std::string& bp) {
            ++lookups;
            return ZAccionesConsultas::nombrePdv(bp);
        });
        benchmark::DoNotOptimize(sorted.data());
    }
    state.counters["lookups_per_lead"] = leads.empty() ? 0.0 : double(lookups) / double(leads.size());
}

// The brand filter over 500 actions: one query joined on the products.
void filterByBrand(benchmark::State& state) {
    Data& d = data(int(state.range(0)));
    bind(d);
    ZAccionesConsultas::Criterios c;
    c.marca = QStringLiteral("aurora");
    std::size_t found = 0;
    for (auto _ : state) found = ZAccionesConsultas::filtrar(c)->size();
    state.counters["actions"] = double(found);
}

BENCHMARK(openStatusView)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(sortByName)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(filterByBrand)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace FILE_LOCAL
}  // namespace

int main(int argc, char** argv) {
    using namespace FILE_LOCAL;
    return benchsupport::runWidgetBenchmarks(argc, argv, [] { benchsupport::SizedSets<Data>::shared().clear(); });
}
