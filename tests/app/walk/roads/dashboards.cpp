// The dashboards' walks: every jump button and the jump menus they show.
#include "../WalkFixture.h"

#include "app/agreements/PDVAAEEController.h"
#include "app/agreements/PDVAAEEHeaderController.h"
#include "app/dashboardbase/CuadroMandoViewController.h"
#include "app/dashboardbase/InformacionDeVentasMenu.h"

namespace walk {

namespace {

// Where the controls of this area's screens lead.
constexpr Road kDashboardsRoads[] = {
    // The dashboards' jump buttons open the screen they name, in either edition: the menu finds that screen's
    // entry in its own edition's menu.
    {"*", "*", "*", "/jump:InfGeneral", nullptr, "PVGeneralInformation", Rows::Yes},
    {"*", "*", "*", "/jump:Actividades", nullptr, "PVActivities", Rows::Yes},
    {"*", "*", "*", "/jump:AAEE", nullptr, "PDVAAEEController", Rows::Yes},
    {"*", "*", "*", "/jump:Instalaciones", nullptr, "IBViewController", Rows::Yes},
    {"*", "*", "*", "/jump:Ventas>Información de Ventas", "Información de Ventas", "PDVInfoVentasViewController", Rows::Yes},
    {"*", "*", "*", "/jump:Ventas>Información de Salidas", "Información de Salidas", "PDVInfoVentasDiarioViewController",
     Rows::Yes},
    {"*", "*", "*", "/jump:Ventas>Cuentas de Resultado", "Cuentas de Resultado", "PDVCuentaResultadoJOQViewController",
     Rows::Yes},

    // An agreement's header card: its last button shows the agreement's conditions over the dashboard.
    {"*", "*", "*", "/card:3", "Condiciones", "PDVAAEEDetails", Rows::No},

    // The segments of the sales and profit-and-loss dashboards: each shows its table of the walk's data in place.
    {"*", "*", "*", "PDVInfoVentasViewController/segment:Cerveza", "Cerveza", "=PDVInfoVentasView", Rows::Yes},
    {"*", "*", "*", "PDVInfoVentasViewController/segment:No Cerveza", "No Cerveza", "=PDVInfoVentasNoCervezaView", Rows::Yes},
    {"*", "*", "*", "PDVInfoVentasDiarioViewController/segment:Cerveza", "Cerveza", "=PDVInfoVentasDiarioCervezaView", Rows::Yes},
    {"*", "*", "*", "PDVInfoVentasDiarioViewController/segment:No Cerveza", "No Cerveza", "=PDVInfoVentasDiarioNoCervezaView",
     Rows::Yes},
    {"*", "*", "*", "DISTCuentaResultadoViewController/segment:Mes", "Mes", "=DISTCuentaResultadoView", Rows::Yes},
    {"*", "*", "*", "DISTCuentaResultadoViewController/segment:Año", "Año", "=DISTCuentaResultadoACCUMView", Rows::Yes},
};
const RoadTable dashboardsRoadTable("dashboards", kDashboardsRoads);

}  // namespace

// The jump menu on screen: a table shown in a popover whose data source is one of the two jump menus.
InformacionDeVentasMenu* NavigationWalkTest::visibleJumpMenu() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* table = qobject_cast<kit::TableView*>(w); table && table->isVisible())
            if (auto* menu = dynamic_cast<InformacionDeVentasMenu*>(table->dataSource())) return menu;
    return nullptr;
}

void NavigationWalkTest::tapOption(int option) {
    InformacionDeVentasMenu* menu = visibleJumpMenu();
    ASSERT_NE(menu, nullptr) << "no jump menu on screen";
    noteClassesOnScreen();
    expectRowInReach(menu->tableView(), kit::IndexPath{0, option}, QStringLiteral("the jump menu's option %1").arg(option));
    menu->tableView()->tapRowAtIndexPath(kit::IndexPath{0, option});
}

// The tags of a dashboard's jump buttons, in order, and the button of a tag: every button it shows wherever it
// stands, but those of the agreements' header cards, which turn the card's own page.
int NavigationWalkTest::tagOf(const kit::Button* b) { return b->tag() ? b->tag() : kit::tag(b); }
QList<kit::Button*> NavigationWalkTest::jumpButtons(kit::ViewController* dashboard) {
    QList<kit::Button*> out;
    if (!dashboard || !dashboard->isViewLoaded()) return out;
    QWidget* root = dashboard->view();
    QList<QWidget*> cards;
    if (auto* agreements = qobject_cast<PDVAAEEController*>(dashboard))
        for (const auto& card : agreements->headers())
            if (card && card->isViewLoaded()) cards << card->view();
    const auto onCard = [&cards](const QWidget* w) {
        return std::any_of(cards.begin(), cards.end(), [w](const QWidget* card) { return card->isAncestorOf(w); });
    };
    for (kit::Button* b : root->findChildren<kit::Button*>())
        if (b->isVisible() && !onCard(b)) out << b;
    std::sort(out.begin(), out.end(),
              [root](kit::Button* a, kit::Button* b) { return a->mapTo(root, QPoint()).x() < b->mapTo(root, QPoint()).x(); });
    return out;
}

void NavigationWalkTest::walkDashboardJumps(const QString& path, const std::function<void()>& open) {
    ensureMaster();
    open();
    NavigationWalk::settle();
    auto* dashboard = qobject_cast<CuadroMandoViewController*>(shell->splitViewController()->presentedViewController());
    ASSERT_NE(dashboard, nullptr) << path.toStdString() << " presents no dashboard";
    QList<std::pair<int, QString>> buttons;
    for (kit::Button* b : jumpButtons(dashboard)) buttons << std::pair{tagOf(b), titleOf(b)};
    dashboard->closeModal(false);
    NavigationWalk::settle();
    for (const auto& [tag, title] : buttons) {
        const auto pressTag = [this, open, tag = tag] {
            open();
            NavigationWalk::settle();
            auto* d = qobject_cast<CuadroMandoViewController*>(shell->splitViewController()->presentedViewController());
            ASSERT_NE(d, nullptr);
            for (kit::Button* b : jumpButtons(d))
                if (tagOf(b) == tag) press(b);
            shelltest::pump();
        };
        ensureMaster();
        const QString jump = path + jumpRoad(tag);
        if (!hasRoadsUnder(roadKey(jump) + QLatin1Char('>'))) {
            step(jump, title, pressTag);
            continue;
        }
        // The button shows a jump menu: each of its options from a fresh opening.
        pressTag();
        InformacionDeVentasMenu* menu = visibleJumpMenu();
        const QStringList options = menu ? menu->optionsNames() : QStringList();
        if (auto* d = qobject_cast<CuadroMandoViewController*>(shell->splitViewController()->presentedViewController()))
            d->closeModal(false);
        NavigationWalk::settle();
        ASSERT_FALSE(options.isEmpty()) << jump.toStdString() << " shows no jump menu";
        for (int o = 0; o < options.size(); ++o) {
            ensureMaster();
            step(jump + QLatin1Char('>') + options.at(o), optionLabel(title, options.at(o)), [pressTag, o] {
                pressTag();
                tapOption(o);
            });
        }
    }
}

void NavigationWalkTest::noteDashboard(const Visit& v) {
    if (v.presented && qobject_cast<CuadroMandoViewController*>(v.screen) && !v.screen->inherits("ZCommTermsMain") &&
        v.path.startsWith(QLatin1String("pdv:")) && !v.path.contains(QLatin1String("/jump")))
        dashboards << v.path;
}

bool NavigationWalkTest::closeDashboard(kit::ViewController* screen) {
    auto* dashboard = qobject_cast<CuadroMandoViewController*>(screen);
    if (!dashboard) return false;
    dashboard->closeModal(false);
    return true;
}

}  // namespace walk
