// The financial views' walks and the installed base's order.
#include "../WalkFixture.h"

#include "app/finance/FinanceRules.h"
#include "app/finance/IBViewController.h"
#include "app/finance/RappelViewController.h"

namespace walk {

namespace {

// Where the controls of this area's screens lead.
constexpr Road kFinanceRoads[] = {
    {"*", "*", "*", "PDVCuentaResultadoJOQViewController/segment:Mes", "Mes", "=PDVCuentaResultadoJOQView", Rows::Yes},
    {"*", "*", "*", "PDVCuentaResultadoJOQViewController/segment:Año", "Año", "=PDVCuentaResultadoJOQACCUMView", Rows::Yes},

    // A reason's order form is a page of the back end's web site presented over the dashboard, outside the walk.
    {"*", "GC", "*", "ZIBLinks/button:*", nullptr, kLeftOut, Rows::No},
};
const RoadTable financeRoadTable("finance", kFinanceRoads);

}  // namespace

// The road table decides which outcome is right: if the path ending in "/orden" has a road with a
// kind, the order button must exist, be enabled and pass its step; otherwise the screen must offer
// no such button.
void NavigationWalkTest::walkInstalledBaseOrder() {
    ensureMaster();
    tapPdvEntry(kit::IndexPath{4, 0}, std::nullopt);
    NavigationWalk::settle();
    // The cast gives null both when nothing is presented and when another class is, so the failure
    // message names what was found.
    auto* ib = qobject_cast<IBViewController*>(shell->splitViewController()->presentedViewController());
    ASSERT_NE(ib, nullptr) << NavigationWalk::kindOf(shell->splitViewController()->presentedViewController());
    const QString path = pdvRoad(kit::IndexPath{4, 0}) + QStringLiteral("/orden");
    const Road* road = roadOf(path);
    kit::BarButtonItem* order = ib->boton();
    // A road whose kind is null counts the same as no road at all: the button is then expected to
    // be absent.
    if (road && road->kind) {
        ASSERT_NE(order, nullptr) << "the installed base offers no " << IBViewController::kCrearOrden.toStdString();
        EXPECT_TRUE(order->isEnabled()) << "the order button is disabled for the point of sale's leader";
        step(path, order->title(), [order] { order->trigger(); });
    } else {
        EXPECT_EQ(order, nullptr) << kAppType << "/" << kAppGes << " offers the order button";
    }
    static_cast<CuadroMandoViewController*>(ib)->closeModal(false);
    NavigationWalk::settle();
}

// Walks two entries under the same row, 3 and then 4, popping each screen off the detail column
// before going on. A failed ASSERT returns at once, so a failure in the first part leaves the
// second unwalked.
void NavigationWalkTest::walkFinancialViews() {
    ensureMaster();
    auto* situation = walker->enter(pdvRoad(kit::IndexPath{1, 0}, 3), "SituacionFinancieraViewController", [this] {
        tapPdvEntry(kit::IndexPath{1, 0}, 3);
    });
    ASSERT_NE(situation, nullptr);
    kit::BarButtonItem* consultar = situation->navigationItem()->leftBarButtonItem();
    ASSERT_TRUE(consultar);
    consultar->trigger();
    // The rows arrive some time after the trigger, hence the wait. EXPECT lets the walk go on to
    // the next button even when none come.
    EXPECT_TRUE(shelltest::waitUntil([situation] { return NavigationWalk::showsRows(situation); }, kAnswerWait))
        << "the financial situation's query answered no rows";
    // Where the demo's back end answers no credit limit or no open items the screen says so; the user answers.
    for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts())
        if (alert.message() == FinanceRules::kSinDeuda || alert.message() == FinanceRules::kSinCredito ||
            alert.message() == FinanceRules::kSinCreditoNiDeuda)
            kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
    // The button is looked up again inside the lambda, so the step triggers whichever item the bar
    // holds at that moment.
    step(pdvRoad(kit::IndexPath{1, 0}, 3) + QStringLiteral("/pagos"), situation->navigationItem()->rightBarButtonItem()->title(),
         [situation] { situation->navigationItem()->rightBarButtonItem()->trigger(); });
    detailColumn()->popViewController(false);
    NavigationWalk::settle();

    ensureMaster();
    auto* conditions = walker->enter(pdvRoad(kit::IndexPath{1, 0}, 4), "CondicionesComercialesViewController", [this] {
        tapPdvEntry(kit::IndexPath{1, 0}, 4);
    });
    ASSERT_NE(conditions, nullptr);
    const auto rappels = [conditions] { conditions->navigationItem()->rightBarButtonItem()->trigger(); };
    step(pdvRoad(kit::IndexPath{1, 0}, 4) + QStringLiteral("/rappeles"),
         conditions->navigationItem()->rightBarButtonItem()->title(), rappels);
    // The same tap opens the list a second time: the step above walks the button's road, while
    // this call hands back the screen whose first row is tapped next.
    auto* list = qobject_cast<RappelViewController*>(
        walker->enter(pdvRoad(kit::IndexPath{1, 0}, 4) + QStringLiteral("/rappeles"), "RappelViewController", rappels));
    // An empty list, or a screen of another class, skips the row's step without failing.
    if (list && list->ibRappelTable() && list->ibRappelTable()->numberOfRowsInSection(0) > 0)
        step(pdvRoad(kit::IndexPath{1, 0}, 4) + QStringLiteral("/rappeles/0"), [list] {
            list->ibRappelTable()->tapRowAtIndexPath(kit::IndexPath{0, 0});
        });
    if (kit::ViewController* p = shell->splitViewController()->presentedViewController()) p->dismissViewController(false);
    // Dismisses one screen per turn. If the same pointer is still presented after settling, the
    // dismissal did nothing and the break prevents an endless loop. The old pointer is only
    // compared, never dereferenced, so it may already be deleted.
    while (kit::ViewController* p = conditions->presentedViewController()) {
        conditions->dismissViewController(false);
        NavigationWalk::settle();
        if (conditions->presentedViewController() == p) break;
    }
    detailColumn()->popViewController(false);
    NavigationWalk::settle();
}

}  // namespace walk
