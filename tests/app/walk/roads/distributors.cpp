// The distributors' walks: a distributor's menu beside its screens.
#include "../WalkFixture.h"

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

}  // namespace walk
