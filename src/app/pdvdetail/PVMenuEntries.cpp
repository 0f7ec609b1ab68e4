/*
 * Holds the point-of-sale menu as one constant table and answers lookups over it by index path, by
 * handler or by the QELT rule's path. Each lookup walks the table from the top and returns the
 * first match, so the order of entries is part of the behaviour. A group's jump row and its first
 * option share one index path; shown() and dispatched() tell them apart, the first for drawing the
 * menu and the second for opening screens. Returned pointers lead into the table and stay valid
 * while the program runs.
 */
#include "app/pdvdetail/PVMenuEntries.h"

#include <algorithm>
#include <iterator>

namespace {

using E = PVMenuEntries;
using G = E::Group;
using H = E::Handler;
using P = E::Place;
using S = ShellScreens;
using kit::IndexPath;

// A sub-area of the general information: opened from the master menu only, over the general information; the QELT
// rule reaches it by the same row of its first section.
constexpr E::Entry subArea(int row, const char* caption, H handler, PointOfSaleScreenFactory S::*factory, const char* screen,
                           E::Needs needs, E::Recorded recorded = E::Recorded::Always) {
    // The row serves both paths, because the menu and the QELT rule each number the general
    // information as section 0: Contactos is {0, 3} in both. Marking is spelled out since Panel
    // defaults to MarksAndHolds.
    return {.group = G::InformacionGeneral,
            .row = row,
            .place = P::Row,
            .caption = caption,
            .handler = handler,
            .editions = E::Editions::All,
            .opening = E::Panel{.screen = {.factory = factory, .name = screen},
                                .push = E::Push::OverGeneralInformation,
                                .recorded = recorded,
                                .marking = E::Marking::None},
            .needs = needs,
            .fromSummary = false,
            .qelt = IndexPath{0, row}};
}

// ownerIsMenu keeps its default of true here, so an entry that needs false, such as Volumen
// Potencial, is written out in the table. qelt has no default: a call must pass std::nullopt when
// the rule does not reach the entry, as for the daily sales.
constexpr E::Entry dashboard(G group, int row, P place, const char* caption, H handler, PointOfSaleScreenFactory S::*factory,
                             const char* screen, std::optional<IndexPath> qelt, E::Editions editions = E::Editions::All,
                             bool catchNavigation = true) {
    return {.group = group,
            .row = row,
            .place = place,
            .caption = caption,
            .handler = handler,
            .editions = editions,
            .opening = E::Dashboard{.factory = factory, .name = screen, .catchNavigation = catchNavigation},
            .qelt = qelt};
}

// Row 0 is also where the group's first option stands. Handler::None goes with the tests in of()
// and first() that refuse it, so a jump row is never found by handler.
constexpr E::Entry jumpRow(G group, const char* caption, E::Needs needs = E::Needs::Nothing) {
    return {.group = group,
            .row = 0,
            .place = P::JumpRow,
            .caption = caption,
            .handler = H::None,
            .editions = E::Editions::All,
            .opening = E::JumpMenu{},
            .needs = needs};
}

constexpr E::Needs kMenuClient = E::Needs::MenuClient;

// The section of an index path is the Group value cast to int, so reordering that enum moves the
// entries, while the qelt paths are literals that do not follow: Alertas is section 8 here and 6
// for the rule, which has no path for Cliente and Acciones. Both agreements entries stand at {3,
// 0}; CommTerms must stay above AAEE, whose Editions::All fits everywhere and would hide it.
const E::Entry kEntries[] = {
    {.group = G::InformacionGeneral,
     .row = 0,
     .place = P::Row,
     .caption = "Información General del PdV",
     .handler = H::PVGenInf,
     .editions = E::Editions::All,
     .opening = E::Panel{.screen = {.factory = &S::pointOfSaleGeneralInformation, .name = "PVGeneralInformation"},
                         .menuCopy = true,
                         .listRootFromSummary = true},
     .qelt = IndexPath{0, 0}},
    subArea(1, "Segmentación", H::Segmentacion, &S::pointOfSaleSegmentation, "ZSegmentacion", kMenuClient,
            E::Recorded::FromSummaryOnly),
    {.group = G::InformacionGeneral,
     .row = 2,
     .place = P::Row,
     .caption = "Volumen Potencial",
     .handler = H::VolumenPotencial,
     .editions = E::Editions::All,
     // It answers the master menu, not a copy.
     .opening = E::Dashboard{.factory = &S::pointOfSaleVolumePotential, .name = "ZVolumePotential", .ownerIsMenu = false},
     .needs = kMenuClient,
     .fromSummary = false,
     .qelt = IndexPath{0, 2}},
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
     .opening = E::WebPage{.reportAction = "consultacliente"}},
    {.group = G::Cliente,
     .row = 1,
     .place = P::Option,
     .caption = nullptr,
     .handler = H::FrenteSegmentacionNC,
     .editions = E::Editions::All,
     .opening = E::Panel{.screen = {.factory = &S::pointOfSaleNonBeerFronts, .name = "ZFrenteSegmentationNC"},
                         .push = E::Push::Fade,
                         .mando = true}},
    {.group = G::Cliente,
     .row = 2,
     .place = P::Option,
     .caption = nullptr,
     .handler = H::VentasPorCliente,
     .editions = E::Editions::All,
     .opening = E::WebPage{.reportAction = "informeventas", .pageOwner = true}},
    {.group = G::Cliente,
     .row = 3,
     .place = P::Option,
     .caption = nullptr,
     .handler = H::SitFinanciera,
     .editions = E::Editions::All,
     .opening = E::Panel{.screen = {.factory = &S::pointOfSaleFinancialSituation, .name = "SituacionFinancieraViewController"},
                         .recorded = E::Recorded::Never,
                         .listRootFromSummary = true}},
    {.group = G::Cliente,
     .row = 4,
     .place = P::Option,
     .caption = nullptr,
     .handler = H::CondicionComerciales,
     .editions = E::Editions::All,
     .opening =
         E::Panel{.screen = {.factory = &S::pointOfSaleCommercialConditions, .name = "CondicionesComercialesViewController"},
                  .marking = E::Marking::Marks,
                  .mando = true}},

    {.group = G::Actividades,
     .row = 0,
     .place = P::Row,
     .caption = "Actividades",
     .handler = H::Actividades,
     .editions = E::Editions::All,
     .opening = E::Panel{.screen = {.factory = &S::pointOfSaleActivities, .name = "PVActivities"},
                         // The master menu owns its activities summary too: held upright, the summary's "Menú" popover
                         // shows its copy.
                         .listRootFromSummary = true,
                         .replacesMenuEntry = true,
                         .role = "P"},
     .qelt = IndexPath{1, 0}},

    // Outside production the QELT edition's agreements row opens the commercial terms' home, which leads on.
    dashboard(G::Acuerdos, 0, P::Row, "Acuerdos especiales", H::CommTerms, &S::pointOfSaleCommTermsMain, "ZCommTermsMain",
              IndexPath{2, 0}, E::Editions::QeltOutsideProduction),
    dashboard(G::Acuerdos, 0, P::Row, "Acuerdos especiales", H::AAEE, &S::pointOfSaleAgreements, "PDVAAEEController",
              IndexPath{2, 0}),
    dashboard(G::IdB, 0, P::Row, "Información IdB", H::IB, &S::pointOfSaleInstalledBase, "IBViewController", IndexPath{3, 0}),

    jumpRow(G::Ventas, "Información de Ventas"),
    dashboard(G::Ventas, 0, P::Option, nullptr, H::VentasMensual, &S::pointOfSaleMonthlySales, "PDVInfoVentasViewController",
              IndexPath{4, 0}),
    dashboard(G::Ventas, 1, P::Option, nullptr, H::VentasDiario, &S::pointOfSaleDailySales, "PDVInfoVentasDiarioViewController",
              std::nullopt),
    // The profit and loss never takes the history menu's jumps.
    dashboard(G::Ventas, 2, P::Option, nullptr, H::CuentaResultado, &S::pointOfSaleProfitAndLoss,
              "PDVCuentaResultadoJOQViewController", std::nullopt, E::Editions::All, false),

    {.group = G::Acciones,
     .row = 0,
     .place = P::Row,
     .caption = "Acciones",
     .handler = H::Acciones,
     .editions = E::Editions::All,
     .opening = E::WebPage{},
     .needs = E::Needs::Client},
    {.group = G::Activaciones,
     .row = 0,
     .place = P::Row,
     .caption = "Activaciones",
     .handler = H::Activaciones,
     .editions = E::Editions::All,
     .opening = E::Panel{.screen = {.factory = &S::pointOfSaleActivations, .name = "PVActivations"},
                         .push = E::Push::Fade,
                         .recorded = E::Recorded::FromSummaryOnly,
                         .listRootFromSummary = true,
                         .withoutMenu = true},
     .needs = E::Needs::Client,
     .qelt = IndexPath{5, 0}},
    {.group = G::Alertas,
     .row = 0,
     .place = P::Row,
     .caption = "Alertas",
     .handler = H::Alertas,
     .editions = E::Editions::All,
     .opening = E::Panel{.screen = {.keyFactory = &S::pointOfSaleAlerts, .name = "ZAlertList"},
                         .push = E::Push::Fade,
                         .marking = E::Marking::Marks,
                         .mando = true},
     .qelt = IndexPath{6, 0}},
};

// Without the options, {1, 0} means the Cliente jump row alone.
bool shown(const E::Entry& e) { return e.place != P::Option; }
// Without the jump rows, the same {1, 0} leads to the InformeVentas option.
bool dispatched(const E::Entry& e) { return e.place != P::JumpRow; }

}  // namespace

std::span<const PVMenuEntries::Entry> PVMenuEntries::entries() { return kEntries; }

// {3, 0} gives CommTerms with qelt true and production false, and AAEE in the other three
// combinations. {1, 5} gives nullptr, as the Cliente options end at 4.
const PVMenuEntries::Entry* PVMenuEntries::at(const kit::IndexPath& indexPath, bool qelt, bool production) {
    for (const Entry& e : kEntries)
        if (dispatched(e) && e.indexPath() == indexPath && e.fits(qelt, production)) return &e;
    return nullptr;
}

const PVMenuEntries::Entry* PVMenuEntries::of(Handler handler, bool qelt, bool production) {
    // The jump rows carry None, so without this test None would return the Cliente jump row.
    if (handler == Handler::None) return nullptr;
    // A handler in the table can still give nullptr: CommTerms does so in production, where
    // first() finds it.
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
    // {5, 1} opens the daily sales through at(), but gives nullptr here because no row is drawn
    // for an option.
    for (const Entry& e : kEntries)
        if (shown(e) && e.indexPath() == indexPath) return &e;
    return nullptr;
}

const PVMenuEntries::Entry* PVMenuEntries::ofQelt(const kit::IndexPath& qeltPath) {
    // An entry without a qelt path never matches, since an empty optional is unequal to any value.
    // No edition is tested, so {2, 0} gives CommTerms, the first of the two agreements entries.
    for (const Entry& e : kEntries)
        if (dispatched(e) && e.qelt == qeltPath) return &e;
    return nullptr;
}

std::optional<kit::IndexPath> PVMenuEntries::qeltPathOf(const kit::IndexPath& indexPath) {
    // An entry without a path is passed over and the search goes on. {5, 0} skips the Ventas jump
    // row and takes {4, 0} from the monthly sales; {1, 0} ends with nothing, as no Cliente entry
    // has a path.
    for (const Entry& e : kEntries)
        if (dispatched(e) && e.indexPath() == indexPath && e.qelt) return e.qelt;
    return std::nullopt;
}

int PVMenuEntries::shownRows(Group group, bool expanded) {
    int rows = 0;
    // Takes the highest row plus one, not a count, because entries can share a row: Acuerdos has
    // two at row 0 and shows 1 row. Rows within a group must therefore run from 0 without gaps.
    for (const Entry& e : kEntries)
        if (shown(e) && e.group == group) rows = std::max(rows, e.row + 1);
    // Collapsed, the general information drops from 8 rows to 1.
    return group == Group::InformacionGeneral && !expanded ? std::min(rows, 1) : rows;
}

int PVMenuEntries::options(Group group) {
    int n = 0;
    // Worked out like the rows: the Cliente options 0 to 4 give 5, those of Ventas give 3.
    for (const Entry& e : kEntries)
        if (e.place == P::Option && e.group == group) n = std::max(n, e.row + 1);
    return n;
}
