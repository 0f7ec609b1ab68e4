#include "app/pdvdetail/PVMenuEntries.h"

#include <algorithm>
#include <iterator>

namespace {

using E = PVMenuEntries;
using G = E::Group;
using H = E::Handler;
using P = E::Place;
using O = E::Opening;
using S = ShellScreens;

// A sub-area of the general information: opened from the master menu only, over the general information.
constexpr E::Entry subArea(int row, const char* caption, H handler, PointOfSaleScreenFactory S::*factory, const char* screen,
                           E::Needs needs, bool record = true) {
    return {.group = G::InformacionGeneral,
            .row = row,
            .place = P::Row,
            .caption = caption,
            .handler = handler,
            .editions = E::Editions::All,
            .opening = O::Panel,
            .factory = factory,
            .screen = screen,
            .needs = needs,
            .fromSummary = false,
            .push = E::Push::OverGeneralInformation,
            .recordFromMaster = record,
            .selects = false};
}

constexpr E::Entry dashboard(G group, int row, P place, const char* caption, H handler, PointOfSaleScreenFactory S::*factory,
                             const char* screen, E::Editions editions = E::Editions::All, bool catchNavigation = true) {
    return {.group = group,
            .row = row,
            .place = place,
            .caption = caption,
            .handler = handler,
            .editions = editions,
            .opening = O::Dashboard,
            .factory = factory,
            .screen = screen,
            .catchNavigation = catchNavigation};
}

constexpr E::Entry jumpRow(G group, const char* caption, E::Needs needs = E::Needs::Nothing) {
    return {.group = group,
            .row = 0,
            .place = P::JumpRow,
            .caption = caption,
            .handler = H::None,
            .editions = E::Editions::All,
            .opening = O::None,
            .needs = needs};
}

constexpr E::Needs kMenuClient = E::Needs::MenuClient;

const E::Entry kEntries[] = {
    {.group = G::InformacionGeneral,
     .row = 0,
     .place = P::Row,
     .caption = "Información General del PdV",
     .handler = H::PVGenInf,
     .editions = E::Editions::All,
     .opening = O::MenuCopy,
     .factory = &S::pointOfSaleGeneralInformation,
     .screen = "PVGeneralInformation",
     .listRootFromSummary = true},
    subArea(1, "Segmentación", H::Segmentacion, &S::pointOfSaleSegmentation, "ZSegmentacion", kMenuClient, false),
    {.group = G::InformacionGeneral,
     .row = 2,
     .place = P::Row,
     .caption = "Volumen Potencial",
     .handler = H::VolumenPotencial,
     .editions = E::Editions::All,
     .opening = O::Dashboard,
     .factory = &S::pointOfSaleVolumePotential,
     .screen = "ZVolumePotential",
     .needs = kMenuClient,
     .fromSummary = false,
     .ownerIsMenu = false},  // it answers the master menu, not a copy
    subArea(3, "Personas de Contacto", H::Contactos, &S::pointOfSaleContacts, "PVContact", kMenuClient),
    subArea(4, "Orígenes", H::Origenes, &S::pointOfSaleOrigins, "PVOrigin", E::Needs::Nothing),
    subArea(5, "Estado de PdV", H::Estado, &S::pointOfSaleStatus, "PVStatus", E::Needs::Nothing),
    subArea(6, "Otros datos", H::Otros, &S::pointOfSaleOther, "PVOther", kMenuClient),
    subArea(7, "Comentario", H::Comentario, &S::pointOfSaleComment, "PVComment", kMenuClient),

    jumpRow(G::Cliente, "Información General del Cliente", E::Needs::ClientCode),
    {.group = G::Cliente,
     .row = 0,
     .place = P::Option,
     .caption = nullptr,
     .handler = H::InformeVentas,
     .editions = E::Editions::All,
     .opening = O::WebPage,
     .reportAction = "consultacliente"},
    {.group = G::Cliente,
     .row = 1,
     .place = P::Option,
     .caption = nullptr,
     .handler = H::FrenteSegmentacionNC,
     .editions = E::Editions::All,
     .opening = O::Panel,
     .factory = &S::pointOfSaleNonBeerFronts,
     .screen = "ZFrenteSegmentationNC",
     .push = E::Push::Fade,
     .mando = true},
    {.group = G::Cliente,
     .row = 2,
     .place = P::Option,
     .caption = nullptr,
     .handler = H::VentasPorCliente,
     .editions = E::Editions::All,
     .opening = O::WebPage,
     .reportAction = "informeventas",
     .pageOwner = true},
    {.group = G::Cliente,
     .row = 3,
     .place = P::Option,
     .caption = nullptr,
     .handler = H::SitFinanciera,
     .editions = E::Editions::All,
     .opening = O::Panel,
     .factory = &S::pointOfSaleFinancialSituation,
     .screen = "SituacionFinancieraViewController",
     .listRootFromSummary = true,
     .recordFromSummary = false,
     .recordFromMaster = false},
    {.group = G::Cliente,
     .row = 4,
     .place = P::Option,
     .caption = nullptr,
     .handler = H::CondicionComerciales,
     .editions = E::Editions::All,
     .opening = O::Panel,
     .factory = &S::pointOfSaleCommercialConditions,
     .screen = "CondicionesComercialesViewController",
     .holdsDetail = false,
     .mando = true},

    {.group = G::Actividades,
     .row = 0,
     .place = P::Row,
     .caption = "Actividades",
     .handler = H::Actividades,
     .editions = E::Editions::All,
     .opening = O::Panel,
     .factory = &S::pointOfSaleActivities,
     .screen = "PVActivities",
     // The master menu owns its activities summary too: held upright, the summary's "Menú" popover shows its copy.
     .listRootFromSummary = true,
     .replacesMenuEntry = true,
     .role = "P"},

    // Outside production the QELT edition's agreements row opens the commercial terms' home, which leads on.
    dashboard(G::Acuerdos, 0, P::Row, "Acuerdos especiales", H::CommTerms, &S::pointOfSaleCommTermsMain, "ZCommTermsMain",
              E::Editions::QeltOutsideProduction),
    dashboard(G::Acuerdos, 0, P::Row, "Acuerdos especiales", H::AAEE, &S::pointOfSaleAgreements, "PDVAAEEController"),
    dashboard(G::IdB, 0, P::Row, "Información IdB", H::IB, &S::pointOfSaleInstalledBase, "IBViewController"),

    jumpRow(G::Ventas, "Información de Ventas"),
    dashboard(G::Ventas, 0, P::Option, nullptr, H::VentasMensual, &S::pointOfSaleMonthlySales, "PDVInfoVentasViewController"),
    dashboard(G::Ventas, 1, P::Option, nullptr, H::VentasDiario, &S::pointOfSaleDailySales, "PDVInfoVentasDiarioViewController"),
    // The profit and loss never takes the history menu's jumps.
    dashboard(G::Ventas, 2, P::Option, nullptr, H::CuentaResultado, &S::pointOfSaleProfitAndLoss,
              "PDVCuentaResultadoJOQViewController", E::Editions::All, false),

    {.group = G::Acciones,
     .row = 0,
     .place = P::Row,
     .caption = "Acciones",
     .handler = H::Acciones,
     .editions = E::Editions::All,
     .opening = O::WebPage,
     .needs = E::Needs::Client},
    {.group = G::Activaciones,
     .row = 0,
     .place = P::Row,
     .caption = "Activaciones",
     .handler = H::Activaciones,
     .editions = E::Editions::All,
     .opening = O::Panel,
     .factory = &S::pointOfSaleActivations,
     .screen = "PVActivations",
     .needs = E::Needs::Client,
     .push = E::Push::Fade,
     .listRootFromSummary = true,
     .recordFromMaster = false,
     .withoutMenu = true},
    {.group = G::Alertas,
     .row = 0,
     .place = P::Row,
     .caption = "Alertas",
     .handler = H::Alertas,
     .editions = E::Editions::All,
     .opening = O::Panel,
     .keyFactory = &S::pointOfSaleAlerts,
     .screen = "ZAlertList",
     .push = E::Push::Fade,
     .holdsDetail = false,
     .mando = true},
};

bool shown(const E::Entry& e) { return e.place != P::Option; }
bool dispatched(const E::Entry& e) { return e.place != P::JumpRow; }

}  // namespace

std::span<const PVMenuEntries::Entry> PVMenuEntries::entries() { return kEntries; }

const PVMenuEntries::Entry* PVMenuEntries::at(const kit::IndexPath& indexPath, bool qelt, bool production) {
    for (const Entry& e : kEntries)
        if (dispatched(e) && e.indexPath() == indexPath && e.fits(qelt, production)) return &e;
    return nullptr;
}

const PVMenuEntries::Entry* PVMenuEntries::of(Handler handler, bool qelt, bool production) {
    if (handler == Handler::None) return nullptr;
    for (const Entry& e : kEntries)
        if (e.handler == handler && e.fits(qelt, production)) return &e;
    return nullptr;
}

const PVMenuEntries::Entry* PVMenuEntries::first(Handler handler) {
    for (const Entry& e : kEntries)
        if (e.handler == handler && handler != Handler::None) return &e;
    return nullptr;
}

const PVMenuEntries::Entry* PVMenuEntries::shownRow(const kit::IndexPath& indexPath) {
    for (const Entry& e : kEntries)
        if (shown(e) && e.indexPath() == indexPath) return &e;
    return nullptr;
}

int PVMenuEntries::shownRows(Group group, bool expanded) {
    int rows = 0;
    for (const Entry& e : kEntries)
        if (shown(e) && e.group == group) rows = std::max(rows, e.row + 1);
    return group == Group::InformacionGeneral && !expanded ? std::min(rows, 1) : rows;
}

int PVMenuEntries::options(Group group) {
    int n = 0;
    for (const Entry& e : kEntries)
        if (e.place == P::Option && e.group == group) n = std::max(n, e.row + 1);
    return n;
}
