// The distributors' walks: a distributor's menu beside its screens.
#include "../WalkFixture.h"

#include "app/dashboards/DISTCuadroMandoViewController.h"
#include "app/distributors/DSTBRootView.h"
#include "app/distributors/DSTRBComment.h"
#include "app/distributors/DSTRBDAgrup.h"
#include "app/distributors/DSTRBDetail.h"

namespace walk {

namespace {

// Where the controls of this area's screens lead.
constexpr Road kDistributorsRoads[] = {
    {"*", "*", "*", "dist:Datos Logísticos", "Datos Logísticos", "DSTRBLogic", Rows::Yes},
    {"*", "*", "*", "dist:Actividades", "Actividades", "PVActivities", Rows::Yes},
    {"*", "*", "*", "dist:Cuenta de Resultados", "Cuenta de Resultados", "DISTCuentaResultadoViewController", Rows::Yes},
    {"*", "*", "*", "dist:Informe Compras Distribuidor", "Informe Compras Distribuidor", "DISTAgrupacionMarcaViewController",
     Rows::Yes},
    {"*", "*", "*", "dist:Comentario", "Comentario", "DSTRBComment", Rows::No},
    {"*", "*", "*", "dist:Personas de Contacto", "Personas de Contacto", "PVContact", Rows::No},

    // The tab strip of a distributor's dashboards, by tab: each opens its area of the same distributor.
    {"*", "*", "*", "/tab:DatosLogis", nullptr, "DSTRBLogic", Rows::Yes},
    {"*", "*", "*", "/tab:Activities", nullptr, "PVActivities", Rows::Yes},
    {"*", "*", "*", "/tab:CR", nullptr, "DISTCuentaResultadoViewController", Rows::Yes},
    {"*", "*", "*", "/tab:IC", nullptr, "DISTAgrupacionMarcaViewController", Rows::Yes},
    {"*", "*", "*", "/tab:Comment", nullptr, "DSTRBComment", Rows::No},

    {"*", "*", "*", "DSTBRootView/bar:Filtros", "Filtros", "DSTRBFilter", Rows::Yes},

    {"*", "*", "*", "DSTBRootView/field:TextField", "TextField", kEditsInPlace, Rows::No},
    {"*", "*", "*", "DSTRBFilter/field:Nombre", "Nombre", kEditsInPlace, Rows::No},
    {"*", "*", "*", "DSTRBFilter/field:Código", "Código", kEditsInPlace, Rows::No},
    {"*", "*", "*", "DSTRBFilter/field:Localidad", "Localidad", kEditsInPlace, Rows::No},
    {"*", "*", "*", "DSTRBComment/field:TextView", "TextView", kEditsInPlace, Rows::No},
};
const RoadTable distributorsRoadTable("distributors", kDistributorsRoads);

}  // namespace

void NavigationWalkTest::expectDistributorMenuBeside(const Visit& v) {
    if (opensFromPointOfSale(v.path) || !v.path.startsWith(QLatin1String("dist:"))) return;
    EXPECT_TRUE(qobject_cast<DSTRBDetail*>(menuColumn()->topViewController()))
        << v.path.toStdString() << ": the menu column shows " << NavigationWalk::kindOf(menuColumn()->topViewController());
}

void NavigationWalkTest::tapDistributorEntry(const kit::IndexPath& entry) {
    const QPointer<DSTRBDetail> m = shownMenuOf(qobject_cast<DSTRBDetail*>(menuColumn()->topViewController()));
    ASSERT_TRUE(m && m->agrup()) << "the distributor's master menu left the menu column";
    // The menu is a row of the screen's table below the header, made again each time that row is drawn: the
    // table scrolled down to it as a user scrolls, then the menu that shows there.
    constexpr int kMenuSection = rows::indexOf(DSTRBDetail::kParts, DSTRBDetail::Part::Menu);
    m->tableView()->scrollToRowAtIndexPath(kit::IndexPath{kMenuSection, 0}, kit::TableViewScrollPosition::None, false);
    QApplication::processEvents();
    const auto menu = [m]() -> kit::TableView* { return m && m->agrup() ? m->agrup()->tableView() : nullptr; };
    expectRowInReach(menu, entry, QStringLiteral("the distributor's menu row %1.%2").arg(entry.section).arg(entry.row));
    ASSERT_TRUE(menu()) << "the distributor's menu went as it was scrolled to";
    menu()->tapRowAtIndexPath(entry);
}

void NavigationWalkTest::walkDistributorMenu() {
    walked = Walk::Distributor;
    if (!offers(QStringLiteral("Mis Distribuidores")))
        GTEST_SKIP() << "no distributors in the menu of " << kAppType << "/" << kAppGes;
    auto* list = qobject_cast<DSTBRootView*>(enterMenu(QStringLiteral("Mis Distribuidores"), "DSTBRootView"));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->tableView()->numberOfRowsInSection(0), 0);
    // The list shows its summary menu in the detail column as it opens; a row re-targets that menu.
    list->tableView()->tapRowAtIndexPath(kit::IndexPath{0, 0});
    NavigationWalk::settle();
    auto* summary = qobject_cast<DSTRBDetail*>(detailColumn()->topViewController());
    ASSERT_TRUE(summary && summary->agrup())
        << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
    // Held upright the summary is where the menu shows in a column (the master menu's column is hidden).
    noteClassesOnScreen();
    // The first row from the summary puts the master menu in the menu column; the rest from there. Back on the
    // summary the list takes the master menu away, and the first row brings it back.
    const auto distMaster = [this] { return qobject_cast<DSTRBDetail*>(menuColumn()->topViewController()); };
    const auto ensureDistMaster = [this, distMaster] {
        if (distMaster()) return;
        auto* shown = qobject_cast<DSTRBDetail*>(detailColumn()->topViewController());
        ASSERT_TRUE(shown && shown->agrup())
            << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
        shown->agrup()->tableView()->tapRowAtIndexPath(kit::IndexPath{DSTRBDAgrup::DatosLogisticos, 0});
        NavigationWalk::settle();
        ASSERT_NE(distMaster(), nullptr);
    };
    walker->enter(distRoad(DSTRBDAgrup::pathOf(DSTRBDAgrup::DatosLogisticos)), "DSTRBLogic", [summary] {
        summary->agrup()->tableView()->tapRowAtIndexPath(kit::IndexPath{DSTRBDAgrup::DatosLogisticos, 0});
    });
    // Held upright the master menu's column stays hidden: its rows are read off the copy the panel's own Menú shows.
    DSTRBDetail* shown = shownMenuOf(distMaster());
    DSTRBDAgrup* groups = shown ? shown->agrup() : nullptr;
    ASSERT_NE(groups, nullptr) << NavigationWalk::kindOf(menuColumn()->topViewController()) << " tops the menu column, "
                               << NavigationWalk::kindOf(detailColumn()->topViewController()) << " the detail column";
    std::vector<kit::IndexPath> entries;
    for (int s = 0; s < groups->numberOfSections(groups->tableView()); ++s)
        for (int r = 0; r < groups->numberOfRowsInSection(groups->tableView(), s); ++r) entries.push_back(kit::IndexPath{s, r});
    const auto tapEntry = [this](const kit::IndexPath& entry) { tapDistributorEntry(entry); };
    for (const kit::IndexPath& entry : entries) {
        ensureDistMaster();
        step(distRoad(entry), rowText(shownMenuOf(distMaster())->agrup()->tableView(), entry),
             [tapEntry, entry] { tapEntry(entry); });
    }
    // The distributor's comment written in its panel: leaving the panel (back, or by another row of the menu) saves
    // it off the windows' thread, and it reaches the back end. The application going to the background saves no
    // distributor's comment.
    std::optional<kit::IndexPath> another;
    for (const kit::IndexPath& entry : entries)
        if (!another && distRoad(entry) == distRoad(DSTRBDAgrup::pathOf(DSTRBDAgrup::DatosLogisticos))) another = entry;
    for (const kit::IndexPath& entry : entries) {
        if (distRoad(entry) != QStringLiteral("dist:Comentario")) continue;
        SCOPED_TRACE("comment");
        for (const WayOutRoad& out : kWaysOut) {
            if (out.way == WayOut::Background || (out.way == WayOut::AnotherRow && !another)) continue;
            SCOPED_TRACE(out.name);
            ensureDistMaster();
            tapEntry(entry);
            NavigationWalk::settle();
            auto* panel = qobject_cast<DSTRBComment*>(detailColumn()->topViewController());
            ASSERT_NE(panel, nullptr) << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
            // Where the comment takes no text the walk met no field of it either, and no work is asked for.
            if (!panel->textView() || !panel->textView()->isEditable()) break;
            const auto leave = [this, way = out.way, tapEntry, another] {
                if (way == WayOut::Back)
                    detailColumn()->popViewController(false);
                else
                    tapEntry(*another);
            };
            doWork("DSTRBComment/field:TextView", [&] {
                writeComment(*panel, *standIn->backend, "RESELLER_COMMENTS",
                             QStringLiteral("Reparto los martes, llamar antes (%1)").arg(QString::fromUtf8(out.name)), leave,
                             [this] { sendPending(); });
            });
            if (qobject_cast<DSTRBComment*>(detailColumn()->topViewController())) detailColumn()->popViewController(false);
            NavigationWalk::settle();
        }
    }

    // Every button of the dashboards the menu opened, each from a fresh opening.
    const auto presentedDashboard = [this] {
        return qobject_cast<DISTCuadroMandoViewController*>(shell->splitViewController()->presentedViewController());
    };
    int dashboards = 0;
    for (const kit::IndexPath& entry : entries) {
        ensureDistMaster();
        tapEntry(entry);
        NavigationWalk::settle();
        DISTCuadroMandoViewController* dashboard = presentedDashboard();
        if (!dashboard) {
            if (detailColumn()->viewControllers().size() > 2) detailColumn()->popViewController(false);
            NavigationWalk::settle();
            continue;
        }
        ++dashboards;
        QList<std::pair<int, QString>> tabs;
        for (kit::Button* b : jumpButtons(dashboard)) tabs << std::pair{tagOf(b), titleOf(b)};
        EXPECT_EQ(tabs.size(), static_cast<int>(DISTCuadroMandoViewController::tabs().size()));
        dashboard->closeModal(false);
        NavigationWalk::settle();
        for (const auto& [tag, title] : tabs) {
            ensureDistMaster();
            // Taken from the menu whatever screen it stands on, so the walk may take it again.
            step(distRoad(entry) + distTabRoad(tag), title,
                 [this, tapEntry, entry, tag = tag, presentedDashboard](kit::ViewController*) {
                     tapEntry(entry);
                     NavigationWalk::settle();
                     DISTCuadroMandoViewController* d = presentedDashboard();
                     ASSERT_NE(d, nullptr);
                     for (kit::Button* b : jumpButtons(d))
                         if (tagOf(b) == tag) press(b);
                     shelltest::pump();
                 });
        }
    }
    EXPECT_GT(dashboards, 0) << "no row of the distributor's menu opened a dashboard";
}

void NavigationWalkTest::walkDistributorDashboardFromMenuCopy() {
    if (!offers(QStringLiteral("Mis Distribuidores")))
        GTEST_SKIP() << "no distributors in the menu of " << kAppType << "/" << kAppGes;
    auto* list = qobject_cast<DSTBRootView*>(enterMenu(QStringLiteral("Mis Distribuidores"), "DSTBRootView"));
    ASSERT_TRUE(list && list->tableView()->numberOfRowsInSection(0) > 0);
    list->tableView()->tapRowAtIndexPath(kit::IndexPath{0, 0});
    NavigationWalk::settle();
    auto* summary = qobject_cast<DSTRBDetail*>(detailColumn()->topViewController());
    ASSERT_TRUE(summary && summary->agrup()) << NavigationWalk::kindOf(detailColumn()->topViewController());
    summary->agrup()->tableView()->tapRowAtIndexPath(kit::IndexPath{DSTRBDAgrup::DatosLogisticos, 0});
    NavigationWalk::settle();
    ASSERT_TRUE(detailColumn()->topViewController()->inherits("DSTRBLogic"))
        << NavigationWalk::kindOf(detailColumn()->topViewController());
    // The user closes the menu column's popover and goes on from the panel's own "Menú".
    if (kit::PopoverController* column = shell->splitViewController()->masterPopover(); column && column->isPopoverVisible())
        column->tapOutside();
    NavigationWalk::settle();
    const QPointer<kit::ViewController> panel = detailColumn()->topViewController();
    const QPointer<kit::ViewController> masterMenu = menuColumn()->topViewController();
    ASSERT_TRUE(panel && panel->inherits("DSTRBLogic")) << NavigationWalk::kindOf(panel);
    ASSERT_TRUE(qobject_cast<DSTRBDetail*>(masterMenu.data())) << NavigationWalk::kindOf(masterMenu);
    for (const int section : {DSTRBDAgrup::CuentaResultados, DSTRBDAgrup::InformeCompras}) {
        SCOPED_TRACE(section);
        DSTRBDetail* copy = shownMenuOf(qobject_cast<DSTRBDetail*>(masterMenu.data()));
        ASSERT_TRUE(copy && copy->agrup()) << "the panel's Menú shows no distributor menu";
        ASSERT_NE(copy, masterMenu.data()) << "the menu column stays hidden";
        copy->agrup()->tableView()->tapRowAtIndexPath(kit::IndexPath{section, 0});
        NavigationWalk::settle();
        auto* dashboard = qobject_cast<DISTCuadroMandoViewController*>(shell->splitViewController()->presentedViewController());
        ASSERT_NE(dashboard, nullptr) << "no dashboard over the columns";
        EXPECT_EQ(menuColumn()->topViewController(), masterMenu.data())
            << "under the dashboard the menu column shows " << NavigationWalk::kindOf(menuColumn()->topViewController());
        EXPECT_EQ(detailColumn()->topViewController(), panel.data())
            << "under the dashboard the detail column shows " << NavigationWalk::kindOf(detailColumn()->topViewController());
        dashboard->closeModal(false);
        NavigationWalk::settle();
        EXPECT_EQ(menuColumn()->topViewController(), masterMenu.data())
            << "after the dashboard the menu column shows " << NavigationWalk::kindOf(menuColumn()->topViewController());
        EXPECT_EQ(detailColumn()->topViewController(), panel.data())
            << "after the dashboard the detail column shows " << NavigationWalk::kindOf(detailColumn()->topViewController());
    }
}

}  // namespace walk
