// The point of sale's walks: its list, its menu, its header card and panels, the server search.
#include "../WalkFixture.h"
#include "backend/TableLayout.h"

#include "SUP_CMKTLEAD.h"
#include "SUP_JOQ00CLIE_ACTIVOS.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_COMM_TERMS.h"
#include "SUP_MIRVOPDV_CONTACT_PERSON.h"
#include "SUP_MIRVOPDV_IB_DW.h"
#include "SUP_MIRVOPDV_RAPPEL.h"
#include "SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW.h"
#include "app/common/Utils.h"
#include "app/dashboardbase/InformacionDeVentasClienteViewController.h"
#include "app/dashboardbase/InformacionDeVentasMenu.h"
#include "app/dashboardbase/InformacionDeVentasViewController.h"
#include "app/pdv/PVControllerMultiSelect.h"
#include "app/pdv/PVRootView.h"
#include "app/pdvdetail/PVAgrupRules.h"
#include "app/pdvdetail/PVController.h"
#include "app/pdvdetail/PVHeaderController.h"
#include "app/pdvfilters/PVFilterValues.h"
#include "app/pdvpanels/PVActivities.h"
#include "app/pdvpanels/PVComment.h"
#include "app/pdvpanels/PVContact.h"
#include "app/pdvpanels/PVGeneralInformation.h"
#include "app/shell/HeaderMenuController.h"
#include "app/shell/ZPDVGeneric.h"
#include "kit/controller/PopoverController.h"
#include "kit/controller/TapObserver.h"

#include <QtTest/qtestspontaneevent.h>
#include <QTest>
#include <QWheelEvent>

namespace walk {

namespace {

// Where the controls of this area's screens lead.
constexpr Road kPdvRoads[] = {
    // The general information's own rows: its top band and its options under the summary.
    {"*", "*", "*", "geninf:0.0", nullptr, "ZSegmentacion", Rows::Yes},
    {"*", "*", "*", "geninf:2.0", "Rutas y Frecuencias", "rutasFrecuenciasViewController", Rows::Yes},
    {"*", "*", "*", "geninf:2.1", "Condiciones de Pago y Bloqueos", "pagosBloqueosViewController", Rows::Yes},

    // The header card of the point of sale's summary: its map and the back end's segmentation page, in popovers.
    {"*", "*", "*", "head:Localizador", "Localizador", "ZLocalViewController", Rows::No},
    {"*", "*", "*", "head:Nueva segmentación", "Nueva segmentación", "ZContenedorWeb", Rows::No, "zcrm_segment"},

    {"*", "*", "*", "pdv:Información General del PdV", "Información General del PdV", "PVGeneralInformation", Rows::Yes},
    {"*", "*", "*", "pdv:Segmentación", "Segmentación", "ZSegmentacion", Rows::Yes},
    {"*", "*", "*", "pdv:Volumen Potencial", "Volumen Potencial", "ZVolumePotential", Rows::Yes},
    {"*", "*", "*", "pdv:Personas de Contacto", "Personas de Contacto", "PVContact", Rows::Yes},
    {"*", "*", "*", "pdv:Orígenes", "Orígenes", "PVOrigin", Rows::Yes},
    {"*", "*", "*", "pdv:Estado de PdV", "Estado de PdV", "PVStatus", Rows::Yes},
    {"*", "*", "*", "pdv:Otros datos", "Otros datos", "PVOther", Rows::Yes},
    {"*", "*", "*", "pdv:Comentario", "Comentario", "PVComment", Rows::No},
    {"*", "*", "*", "pdv:Información General del Cliente>Información del Cliente",
     "Información General del Cliente > Información del Cliente", "ZContenedorWeb", Rows::No, "ActionServlet",
     "accion=consultacliente"},
    {"*", "*", "*", "pdv:Información General del Cliente>Frentes y Segmentación NC",
     "Información General del Cliente > Frentes y Segmentación NC", "ZFrenteSegmentationNC", Rows::Yes},
    {"*", "*", "*", "pdv:Información General del Cliente>Información de Ventas por Cliente",
     "Información General del Cliente > Información de Ventas por Cliente", "ZContenedorWeb", Rows::No, "ActionServlet",
     "accion=informeventas"},
    {"*", "*", "*", "pdv:Información General del Cliente>Situación Financiera",
     "Información General del Cliente > Situación Financiera", "SituacionFinancieraViewController", Rows::No},
    {"*", "*", "*", "pdv:Información General del Cliente>Situación Financiera/pagos", "Cond. Pagos y Bloqueos",
     "pagosBloqueosViewController", Rows::Yes},
    {"*", "*", "*", "pdv:Información General del Cliente>Condiciones Comerciales",
     "Información General del Cliente > Condiciones Comerciales", "CondicionesComercialesViewController", Rows::Yes},
    {"*", "*", "*", "pdv:Información General del Cliente>Condiciones Comerciales/rappeles", "Rappeles", "RappelViewController",
     Rows::Yes},
    {"*", "*", "*", "pdv:Información General del Cliente>Condiciones Comerciales/rappeles/0", nullptr,
     "RappelDetailViewController", Rows::No},
    {"*", "*", "*", "pdv:Actividades", "Actividades", "PVActivities", Rows::Yes},

    // Outside production the QELT edition's agreements row opens the commercial terms' home, which leads on.
    {"QELT", "*", "other", "pdv:Acuerdos especiales", "Acuerdos especiales", "ZCommTermsMain", Rows::Yes},
    {"*", "*", "*", "pdv:Acuerdos especiales", "Acuerdos especiales", "PDVAAEEController", Rows::Yes},

    {"*", "*", "*", "pdv:Información IdB", "Información IdB", "IBViewController", Rows::Yes},
    {"*", "*", "*", "pdv:Información de Ventas>Información de Ventas", "Información de Ventas > Información de Ventas",
     "PDVInfoVentasViewController", Rows::Yes},
    {"*", "*", "*", "pdv:Información de Ventas>Información de Salidas", "Información de Ventas > Información de Salidas",
     "PDVInfoVentasDiarioViewController", Rows::Yes},
    {"*", "*", "*", "pdv:Información de Ventas>Cuentas de Resultado", "Información de Ventas > Cuentas de Resultado",
     "PDVCuentaResultadoJOQViewController", Rows::Yes},
    {"*", "*", "*", "pdv:Acciones", "Acciones", "ZContenedorWeb", Rows::No, "Ldap_servlet", "from=nui/accionesProm.html"},
    {"*", "*", "*", "pdv:Activaciones", "Activaciones", "PVActivations", Rows::Yes},
    {"*", "*", "*", "pdv:Activaciones/lead", nullptr, "ZAccionDetalle", Rows::Yes},

    {"*", "*", "*", "pdv:Alertas", "Alertas", "ZAlertList", Rows::Yes},

    // The lists' filter buttons in their toolbars: each shows its filter form in a popover.
    {"*", "*", "*", "PVRootView/bar:Filtros", "Filtros", "PVFilterContent", Rows::Yes},

    // The creation forms in their popover: the walk of the activities opens them and checks the form.
    {"*", "*", "*", "PVActivities/button:Agendar Visita JOQ", "Agendar Visita JOQ", kTakenApart, Rows::No},
    {"*", "*", "*", "PVActivities/button:Agendar Visita", "Agendar Visita", kTakenApart, Rows::No},

    // The point of sale's visits and its last evaluation on the back end's web site, over the split view: closing the
    // page shows the activities again, beside the master menu.
    {"*", "*", "*", "PVActivities/button:Historial", "Historial", "ZContenedorWeb", Rows::No, "Ldap_servlet",
     "from=nui/visitas.html"},
    {"*", "*", "*", "PVActivities/button:Última evaluación", "Última evaluación", "ZContenedorWeb", Rows::No, "Ldap_servlet",
     "from=nui/autoevaluaciones.html"},

    {"*", "*", "*", "ZLocalViewController/segment:Estándar", "Estándar", kShowsInPlace, Rows::No},
    {"*", "*", "*", "ZLocalViewController/segment:Híbrido", "Híbrido", kShowsInPlace, Rows::No},
    {"*", "*", "*", "ZLocalViewController/segment:Satelite", "Satelite", kShowsInPlace, Rows::No},

    // The list's search bar narrows the list in place, and a row shows its point of sale in the summary beside it.
    {"*", "*", "*", "menu:Mis Clientes/search", nullptr, kShowsInPlace, Rows::No},
    {"*", "*", "*", "menu:Mis Clientes/row", nullptr, kShowsInPlace, Rows::No},

    // A contact opens its sheet over the contacts.
    {"*", "*", "*", "pdv:Personas de Contacto/contact", nullptr, "PVContactDetail", Rows::Yes},

    // Only the commercial managers order installed base, for a client they lead: the walk's point of sale is one
    // once its survey has made it so.
    {"*", "GC", "*", "pdv:Información IdB/orden", "Crear Orden IB", "ZIBLinks", Rows::Yes},
    {"*", "*", "*", "pdv:Información IdB/orden", nullptr, nullptr, Rows::No},

    // The channel rows of the filter forms show the channel list over the form.
    {"*", "*", "*", "PVFilterContent/row:Canal Horeca", "Canal Horeca", "PVHorecaFilter", Rows::Yes},

    // The text fields of a screen, by its class, wherever the walk first meets it: a field by its placeholder, the row
    // it stands in or, with neither, its kind.
    {"*", "*", "*", "PVRootView/field:TextField", "TextField", kEditsInPlace, Rows::No},
    {"*", "*", "*", "PVFilterContent/field:Nombre", "Nombre", kEditsInPlace, Rows::No},
    {"*", "*", "*", "PVFilterContent/field:Calle", "Calle", kEditsInPlace, Rows::No},
    {"*", "*", "*", "PVFilterContent/field:Localidad", "Localidad", kEditsInPlace, Rows::No},
    {"*", "*", "*", "PVFilterContent/field:Código Postal", "Código Postal", kEditsInPlace, Rows::No},
    {"*", "*", "*", "PVComment/field:TextView", "TextView", kEditsInPlace, Rows::No},
    // A contact's fields take typing where the user leads the point of sale.
    {"*", "*", "*", "PVContactDetail/field:Nombre", "Nombre", kEditsInPlace, Rows::No},
    {"*", "*", "*", "PVContactDetail/field:Apellido", "Apellido", kEditsInPlace, Rows::No},
    {"*", "*", "*", "PVContactDetail/field:Cargo", "Cargo", kEditsInPlace, Rows::No},
    {"*", "*", "*", "PVContactDetail/field:Teléfono", "Teléfono", kEditsInPlace, Rows::No},
    {"*", "*", "*", "PVContactDetail/field:Móvil", "Móvil", kEditsInPlace, Rows::No},
    {"*", "*", "*", "PVContactDetail/field:Email", "Email", kEditsInPlace, Rows::No},
    // The other data's form takes typing where the user leads a client point of sale that has a record of them and
    // is no coffee or wine specialist of it.
    {"*", "*", "*", "PVOther/field:Otros teléfonos", "Otros teléfonos", kEditsInPlace, Rows::No},
    {"*", "*", "*", "PVOther/field:Email", "Email", kEditsInPlace, Rows::No},
    {"*", "*", "*", "PVOther/field:Web", "Web", kEditsInPlace, Rows::No},
    {"*", "*", "*", "PVOther/field:Festivo Semanal", "Festivo Semanal", kEditsInPlace, Rows::No},
    {"*", "*", "*", "PVOther/field:Horario Apertura", "Horario Apertura", kEditsInPlace, Rows::No},
};
// Two paths stand twice in the table, "pdv:Acuerdos especiales" and "pdv:Información IdB/orden",
// with the row for one edition or one role ahead of the row that has stars throughout.
// highlightFor compares what roadOf gives by address with the entries of roads(), so an entry is
// identified by where it stands, not by its path alone.
const RoadTable pdvRoadTable("pdv", kPdvRoads);

}  // namespace

// Each pair holds the words for a failure message and the test that looks for such data in the
// device's tables. openPointOfSale uses the list twice: the number of tests a key fails is its
// rank among the candidates, and the names of the failed ones are printed if the chosen point of
// sale still lacks something. A new panel whose emptiness would hide an error gets its line here.
const std::vector<std::pair<const char*, std::function<bool(const std::string&)>>>& NavigationWalkTest::pointData() {
    static const std::vector<std::pair<const char*, std::function<bool(const std::string&)>>> data = {
        {"special agreements", [](const std::string& k) { return !SUP_MIRVOPDV_AAEE_DW::findByPdvKey(k).empty(); }},
        {"commercial conditions", [](const std::string& k) { return !SUP_MIRVOPDV_COMM_TERMS::findByID_PDV(k).empty(); }},
        {"rappels", [](const std::string& k) { return !SUP_MIRVOPDV_RAPPEL::findByID_PDV(k).empty(); }},
        {"sales",
         [](const std::string& k) {
             // The sales are read as a whole and searched for the key, and the first line that has
             // it settles the answer. This runs at least once for each candidate while
             // openPointOfSale ranks the list, so the time it takes grows with candidates times
             // sales lines.
             for (const auto& line : SUP_MIRVOPDV_VTAS_ACCUM_AGNO_MARCA_DW::findAll())
                 if (line->ID_PDV() == k) return true;
             return false;
         }},
        {"installed base", [](const std::string& k) { return !SUP_MIRVOPDV_IB_DW::findByID_PDV(k).empty(); }},
        {"activations", [](const std::string& k) { return !SUP_CMKTLEAD::findByPdv(k).empty(); }},
    };
    return data;
}

// Three conditions, tested in this order: a key, exactly one active client record for it, and a
// typology other than 2. No record and two records are both refused. The key comes first so that
// an empty one does not reach the queries. openPointOfSale leaves the rows that fail here out of
// its candidates, since the menu walk reports a disabled row as a failure.
bool NavigationWalkTest::everyRowApplies(const std::string& key) {
    return !key.empty() && SUP_JOQ00CLIE_ACTIVOS::findByPDV(key).size() == 1 &&
           Utils::getTipologia(QString::fromStdString(key)) != 2;
}

// Gives the menu row that should be highlighted for a visit, or nothing where no row can be named,
// in which case expectMenuRowHighlighted stays silent. The visit's own path is tried first. A path
// that names no menu row falls back on the screen's class: the road of a menu row that leads to
// the same class lends its row.
std::optional<kit::IndexPath> NavigationWalkTest::highlightFor(const Visit& v) {
    // The row a menu road names: an option of a jump menu by the option's index in its group.
    const auto highlighted = [](const std::pair<kit::IndexPath, std::optional<int>>& named) {
        const auto& [entry, option] = named;
        // The general information's own areas keep the group's first row highlighted.
        if (entry.section == 0) return kit::IndexPath{0, 0};
        // A jump option takes the place of the row within the same section: an entry at 4,0 opened
        // with option 2 gives 4,2, and without an option it stays 4,0.
        return kit::IndexPath{entry.section, option.value_or(entry.row)};
    };
    if (const auto named = pdvEntryOf(v.path)) return highlighted(*named);
    for (const Road& e : roads()) {
        const QString path = QString::fromUtf8(e.path);
        // A road without a class cannot be compared, and inherits must not be handed a null name.
        // The last condition drops an entry that roadOf does not pick for its own path, so that of
        // two rows with the same path the one in force in this run decides.
        if (!e.kind || !v.screen->inherits(e.kind) || roadOf(path) != &e) continue;
        if (const auto named = pdvEntryOf(path)) return highlighted(*named);
    }
    return std::nullopt;
}

// Tells the paths that must have the point of sale's menu beside them from the others.
// "pdv:Actividades" answers true; "head:Localizador" and "PVActivities/button:Historial" answer
// false, so the checks on the menu column leave those visits alone. A jump is recognised anywhere
// in the path, because it is appended to the path of the screen it starts from.
bool NavigationWalkTest::opensFromPointOfSale(const QString& path) {
    return path.startsWith(QLatin1String("pdv:")) || path.startsWith(QLatin1String("geninf:")) ||
           path.startsWith(QLatin1String("terms:")) || path.contains(QLatin1String("/jump:"));
}

// Asks PVGeneralInformation by position which rows of the detail column's table lead on. It does
// not check which table that is, so the general information has to be on top when this is called.
// The result is a copy that stays valid while the walk opens and closes screens; it is empty when
// no table screen is on top.
std::vector<kit::IndexPath> NavigationWalkTest::generalInformationOptions() const {
    std::vector<kit::IndexPath> out;
    if (auto* shown = qobject_cast<kit::TableViewController*>(detailColumn()->topViewController()))
        for (int s = 0; s < shown->tableView()->numberOfSections(); ++s)
            for (int r = 0; r < shown->tableView()->numberOfRowsInSection(s); ++r)
                if (PVGeneralInformation::opensPanel(kit::IndexPath{s, r})) out.push_back(kit::IndexPath{s, r});
    return out;
}

// Builds the path under which kPdvRoads lists a menu row: "pdv:" and the row's caption, then ">"
// and the option's name when an option is given. Option 1 of the sales group gives
// "pdv:Información de Ventas>Información de Salidas". A row or option that does not exist yields a
// readable text in brackets instead of a crash, and that text then shows up in the failure as a
// path no road has.
QString NavigationWalkTest::pdvRoad(const kit::IndexPath& entry, std::optional<int> option) {
    const PVMenuEntries::Entry* row = PVMenuEntries::shownRow(entry);
    if (!row || !row->caption) return QStringLiteral("pdv:(no row %1,%2)").arg(entry.section).arg(entry.row);
    QString name = QStringLiteral("pdv:") + QString::fromUtf8(row->caption);
    if (option) name += QLatin1Char('>') + jumpOptions(row->group).value(*option, QStringLiteral("(no option)"));
    return name;
}

// The way back from pdvRoad: it composes the path of each captioned row, with and without its
// options, and compares whole strings. A longer path such as "pdv:Activaciones/lead" therefore
// names no row and gives nothing. The entries that are themselves options are skipped, since their
// paths are made from the row that opens the jump menu plus the option's index.
std::optional<std::pair<kit::IndexPath, std::optional<int>>> NavigationWalkTest::pdvEntryOf(const QString& path) {
    for (const PVMenuEntries::Entry& e : PVMenuEntries::entries()) {
        if (e.place == PVMenuEntries::Place::Option || !e.caption) continue;
        const QString row = QStringLiteral("pdv:") + QString::fromUtf8(e.caption);
        if (path == row) return std::pair{e.indexPath(), std::optional<int>()};
        const QStringList options = jumpOptions(e.group);
        for (int o = 0; o < options.size(); ++o)
            if (path == row + QLatin1Char('>') + options.at(o)) return std::pair{e.indexPath(), std::optional<int>(o)};
    }
    return std::nullopt;
}

// The names come from short-lived instances of the two menus, so the walk uses the captions the
// application shows. They are built at the first call and kept for the rest of the process; as
// function statics they are not made while the program's globals are still being set up. The other
// groups have no options, and their empty list makes the loop in pdvEntryOf do nothing.
QStringList NavigationWalkTest::jumpOptions(PVMenuEntries::Group group) {
    static const QStringList client = [] { return InformacionDeVentasClienteViewController().optionsNames(); }();
    static const QStringList sales = [] { return InformacionDeVentasViewController().optionsNames(); }();
    if (group == PVMenuEntries::Group::Cliente) return client;
    if (group == PVMenuEntries::Group::Ventas) return sales;
    return {};
}

// Collects the rows the menu's entries declare, section by section. The result stands for the menu
// with the general information's group open: walkPointOfSaleMenu compares it with the table on
// screen and counts kFilasInformacionGeneral rows in section 0. With that group closed, the table
// shows fewer rows than this list.
std::vector<kit::IndexPath> NavigationWalkTest::pdvMenuRows() {
    std::vector<kit::IndexPath> out;
    for (int s = 0; s < PVMenuEntries::kGroups; ++s)
        for (int r = 0; r < PVMenuEntries::shownRows(static_cast<PVMenuEntries::Group>(s), true); ++r)
            if (PVMenuEntries::shownRow(kit::IndexPath{s, r})) out.push_back(kit::IndexPath{s, r});
    return out;
}

// What the table has, in the same section-then-row order as pdvMenuRows, so that the two vectors
// can be compared with a plain equality.
std::vector<kit::IndexPath> NavigationWalkTest::shownRows(kit::TableView* table) {
    std::vector<kit::IndexPath> out;
    for (int s = 0; s < table->numberOfSections(); ++s)
        for (int r = 0; r < table->numberOfRowsInSection(s); ++r) out.push_back(kit::IndexPath{s, r});
    return out;
}

// Chooses the point of sale the walks work with and leaves its general information in the detail
// column. It records the key in pointKey and the list in listChosenFrom, which the later walks
// read. What comes back is the menu in the menu column, not the summary that was tapped in the
// detail column, and null when the list did not open or no candidate showed a usable menu.
PVController* NavigationWalkTest::openPointOfSale() {
    kit::ViewController* list = enterMenu(QStringLiteral("Mis Clientes"), "PVRootView");
    auto* pdvList = qobject_cast<PVRootView*>(list);
    if (!pdvList) return nullptr;
    // Kept for walkAnotherPointOfSale, which has to look for rows in the list that was really on
    // screen.
    listChosenFrom = pdvList;
    kit::TableView* t = pdvList->tableView();
    // Candidates with every kind of the point of sale's data on the device first, else in list order; a point of
    // sale whose data is not on the device shows its download instead of the menu, and the next is taken.
    const auto missing = [](const std::string& key) {
        // Names the kinds of data a key has none of. The length of this list ranks the candidates
        // and its words go into the failure message, so the ranking and the final check cannot
        // drift apart.
        QStringList out;
        for (const auto& [what, has] : pointData())
            if (!has(key)) out << QString::fromLatin1(what);
        return out;
    };
    // Index paths and keys are copied out of the list before the first tap. The taps below let the
    // application run, and nothing here then depends on a row object that the list may have
    // replaced.
    std::vector<std::tuple<int, kit::IndexPath, std::string>> ranked;
    for (int s = 0; s < t->numberOfSections(); ++s)
        for (int r = 0; r < t->numberOfRowsInSection(s); ++r)
            if (const PVListRow* o = pdvList->rowObject(kit::IndexPath{s, r}); o && everyRowApplies(o->PDV_KEY()))
                ranked.emplace_back(static_cast<int>(missing(o->PDV_KEY()).size()), kit::IndexPath{s, r}, o->PDV_KEY());
    // The order among equals must be the list's, which a plain sort does not promise. Candidates
    // lacking 2, 0, 1 and 0 kinds of data are tried as second, fourth, third, first.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return std::get<0>(a) < std::get<0>(b); });
    PVController* summary = nullptr;
    for (const auto& [lacking, row, key] : ranked) {
        // The list shows its summary menu in the detail column as it opens; a row re-targets that menu.
        t->tapRowAtIndexPath(row);
        NavigationWalk::settle();
        auto* shown = qobject_cast<PVController*>(detailColumn()->topViewController());
        // A tap counts as successful when the summary has its menu and already carries the tapped
        // key. Without the comparison, a summary still showing the point of sale tapped before
        // would be accepted under the wrong key.
        if (shown && shown->agrup() && shown->pdvKey() == QString::fromStdString(key)) {
            summary = shown;
            // The key has to be set before the two helpers below, because both read pointKey to
            // know whose visits, contacts and activations to prepare. The data is checked once
            // more after them, when their synchronizations have run.
            pointKey = key;
            planAVisitAhead();
            giveItListsThatScroll();
            // A screen of data the point of sale lacks would pass empty.
            EXPECT_TRUE(missing(key).isEmpty())
                << "the walk's point of sale " << key << " has no " << missing(key).join(QStringLiteral(", ")).toStdString();
            break;
        }
    }
    if (!summary) {
        // The method returns a value, and the fatal assertions of the test framework need a void
        // function; so the failure is recorded here and the null tells the caller to stop.
        ADD_FAILURE() << "no point of sale of the list shows a menu where every row applies";
        return nullptr;
    }
    // The first row of the summary's menu does two things at once: it opens the general
    // information and brings the menu into the menu column, which ensureMaster relies on as well.
    // Going through the walker records the screen as visited under its road.
    walker->enter(pdvRoad(kit::IndexPath{0, 0}), "PVGeneralInformation", [&] {
        summary->agrup()->tableView()->tapRowAtIndexPath(kit::IndexPath{0, 0});
    });
    return master();
}

// Makes sure the point of sale has a next visit, without which the activities would have no such
// row to open. If there is none, the first planned visit found is moved to tomorrow on the back
// end and fetched by a synchronization, so the device receives it the way it receives other
// changes. Nothing is changed when a visit lies ahead already.
void NavigationWalkTest::planAVisitAhead() {
    if (PVActivities::proximaVisita(QString::fromStdString(pointKey))) return;
    // The year 2000 serves as a lower bound far enough back that visits already past are found
    // too; they are just the ones that can be moved forward.
    const auto planned =
        SUP_MIRVOACTVT_ACTIVE::findPlannedForBusinessPartnerFrom(pointKey, mobile::Date(2000, 1, 1), mobile::Time());
    ASSERT_FALSE(planned.empty()) << "the point of sale " << pointKey << " has no planned visit";
    const auto& earliest = planned.front();
    // The row is read back from the back end, one column is changed and the whole row is written
    // again, so its other columns keep their values. Building a fresh row from the device's copy
    // would risk losing columns the device does not hold.
    auto activity = standIn->backend->findRow("MIRVO", "ACTVT_ACTIVE", {{"ACTVT_ID", earliest->ACTVT_ID()}});
    ASSERT_TRUE(activity);
    (*activity)["DATE_INI"] = foundation::today().addDays(1).toString(Qt::ISODate).toStdString();
    standIn->backend->upsertRows("MIRVO", "ACTVT_ACTIVE", {*activity});
    device->client()->synchronize();
    NavigationWalk::settle();
    ASSERT_TRUE(PVActivities::proximaVisita(QString::fromStdString(pointKey))) << "the visit planned again did not arrive";
}

// Gives the walk's point of sale thirty more contacts and thirty more activations by copying an
// existing row of each and changing its key. The copies are written to the back end first and
// reach the device through a synchronization of the groups they belong to. The keys are the same
// in each run, so opening the point of sale again writes the same rows instead of adding to them.
void NavigationWalkTest::giveItListsThatScroll() {
    // Rows enough that its contacts and activations scroll: a synchronization under the user then takes away
    // the row above the top, which a list that keeps its place by row number would slide under the user.
    constexpr int kRows = 30;
    // A further list needs only its line here, provided that the back end already has a row of it
    // for the point of sale to copy; the contacts alone have a ready-made one to fall back on.
    const struct {
        const char* package;
        const char* entity;
        const char* key;      // the column the copies differ in
        const char* partner;  // the column naming the point of sale
        bool byMembership;    // the row reaches the user as a member of it
    } lists[] = {{"MIRVO", "PDV_CONTACT_PERSON", "CP_NUMBER", "BP_NUMBER", false},
                 {"CMKT", "LEAD", "LEAD_ID", "BP_NUMBER", true}};
    // The demo may give the point of sale no contact: one of its own is copied then.
    const nlohmann::json contact = {{"CP_NUMBER", ""},     {"BP_NUMBER", pointKey},      {"NAME_FIRST", "Ana"},
                                    {"NAME_LAST", "Paso"}, {"CP_POSITION", "Encargado"}, {"EMAIL", "paso@ejemplo.es"}};
    // A set, because two entities may share a group and a group needs to be synchronized once.
    std::set<std::pair<std::string, std::string>> groups;
    for (const auto& list : lists) {
        std::optional<nlohmann::json> model;
        // The loop does not stop at a match, so the last row of the point of sale becomes the
        // model.
        for (const nlohmann::json& row : standIn->backend->rows(list.package, list.entity))
            if (row.value(list.partner, std::string()) == pointKey) model = row;
        if (!model && std::string(list.entity) == "PDV_CONTACT_PERSON") model = contact;
        ASSERT_TRUE(model) << "the walk's point of sale " << pointKey << " has no " << list.entity;
        std::vector<nlohmann::json> rows;
        for (int i = 0; i < kRows; ++i) {
            // The copy keeps the partner column and with it the tie to the point of sale; the key
            // column alone is replaced.
            nlohmann::json row = *model;
            char key[12];
            // The letter, nine digits and the closing zero make 11 characters, which fit the 12 of
            // the buffer. The row with i = 7 gets W000000007.
            std::snprintf(key, sizeof key, "W%09d", i);  // as long as the back end's keys, none of which starts so
            row[list.key] = key;
            rows.push_back(std::move(row));
        }
        standIn->backend->upsertRows(list.package, list.entity, rows);
        // An activation that nobody is assigned to would not be sent to the representative, so
        // each copy is assigned to the user before the synchronization starts.
        if (list.byMembership)
            for (const nlohmann::json& row : rows)
                standIn->backend->addMembership(synctest::kRep01.user, list.package, list.entity, {{list.key, row.at(list.key)}},
                                                "assigned");
        // The back end's layouts tell which group an entity is synchronized with, so the group's
        // name is not repeated in the table above.
        for (const backend::TableLayout& l : standIn->backend->layouts())
            if (l.package == list.package && l.entity == list.entity) groups.insert({l.package, l.group});
    }
    synchronizeGroups(groups);
    NavigationWalk::settle();
}

// Puts the point of sale's menu back in the menu column after a step that left it. It works from
// the summary in the detail column and taps its first row, so afterwards the general information
// is on top there. If something other than a summary with a menu is on top, it fails, and since a
// fatal failure leaves just this method, a caller that cannot go on has to check for it.
void NavigationWalkTest::ensureMaster() {
    if (master()) return;
    auto* summary = qobject_cast<PVController*>(detailColumn()->topViewController());
    ASSERT_TRUE(summary && summary->agrup())
        << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
    summary->agrup()->tableView()->tapRowAtIndexPath(kit::IndexPath{0, 0});
    NavigationWalk::settle();
    ASSERT_NE(master(), nullptr);
}

// Taps a row of the menu the user can see at the moment, which in a device held upright is not the
// one in the menu column. With an option it goes on to choose that option from the jump menu.
// Without one, a row that opens a jump menu leaves it open, and the caller has to deal with it.
void NavigationWalkTest::tapPdvEntry(const kit::IndexPath& entry, std::optional<int> option) {
    PVController* m = shownMenu();
    ASSERT_TRUE(m && m->agrup()) << "the master menu left the menu column: "
                                 << NavigationWalk::kindOf(menuColumn()->topViewController()) << " tops it";
    // The tap below addresses the row by its index and not by a point on the screen, so whether a
    // user could get at the row needs a check of its own.
    expectRowInReach(m->agrup()->tableView(), entry,
                     QStringLiteral("the point of sale's menu row %1.%2").arg(entry.section).arg(entry.row));
    m->agrup()->tableView()->tapRowAtIndexPath(entry);
    // Just enough of the event loop for the jump menu to come up before its option is tapped.
    // Letting the opened screen finish is left to the caller.
    shelltest::pump();
    if (option) tapOption(*option);
}

// Finds the first visible button with exactly this title. Hidden ones are passed over, because a
// screen may keep a button it does not offer at the moment; null means the user sees none.
kit::Button* NavigationWalkTest::buttonTitled(kit::ViewController* screen, const QString& title) {
    for (kit::Button* b : screen->view()->findChildren<kit::Button*>())
        if (b->isVisible() && b->titleForState(kit::ControlState::Normal) == title) return b;
    return nullptr;
}

// Leaves the point of sale's menu the way a user does in either layout. With the menu column
// visible, taking the menu off it is enough and the detail column is expected to follow. With the
// column hidden, the detail column's own back buttons are pressed until the summary appears. The
// first case does not look at what the detail column shows afterwards; callers that depend on it
// check for themselves.
void NavigationWalkTest::goBackToTheSummary() {
    if (!shell->splitViewController()->isMasterHidden()) {
        menuColumn()->popViewController(false);
        NavigationWalk::settle();
        return;
    }
    // The way back can take several taps when screens lie on top of each other: a detail over a
    // panel over the summary takes two. The limit of four turns an endless way back into a
    // failure.
    for (int taps = 0; taps < 4; ++taps) {
        QAbstractButton* back = detailColumn()->navigationBar()->backButton();
        // Some screens bring a navigation bar of their own with a back item in it. The column's
        // own button goes first when it is visible, and the screen's item is used otherwise.
        kit::BarButtonItem* own = ownBackItem(detailColumn()->topViewController());
        ASSERT_TRUE((back && back->isVisible()) || own)
            << NavigationWalk::kindOf(detailColumn()->topViewController()) << " shows no back button held upright";
        if (back && back->isVisible())
            back->click();
        else
            own->trigger();
        NavigationWalk::settle();
        // A summary at the root of the column is not the one the walk came from, so reaching it
        // does not count as having arrived.
        if (auto* summary = qobject_cast<PVController*>(detailColumn()->topViewController()); summary && !summary->isRoot())
            return;
    }
    ADD_FAILURE() << "the detail column's Atrás does not reach the summary: "
                  << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops it";
}

// Searches the bars inside the screen's own view for a left item titled
// HeaderMenuController::kAtras. Bars that are hidden do not count, nor do left items with another
// title, such as one that opens a menu. A screen whose view is not loaded yet gives null at once
// and its view is left alone.
kit::BarButtonItem* NavigationWalkTest::ownBackItem(kit::ViewController* screen) {
    if (!screen || !screen->isViewLoaded()) return nullptr;
    for (kit::NavigationBar* bar : screen->view()->findChildren<kit::NavigationBar*>())
        if (kit::NavigationItem* item = bar->isVisible() ? bar->topItem() : nullptr)
            if (kit::BarButtonItem* left = item->leftBarButtonItem(); left && left->title() == HeaderMenuController::kAtras)
                return left;
    return nullptr;
}

// Gives the list a user could choose from now. Beside a visible menu column that is the list
// handed in, provided it is on top there. With the column hidden it is another instance, shown in
// the popover of the screen's menu item, which this method opens and leaves open for the caller's
// tap. Null means that neither can be reached.
PVRootView* NavigationWalkTest::shownList(PVRootView* list) {
    if (!shell->splitViewController()->isMasterHidden()) return menuColumn()->topViewController() == list ? list : nullptr;
    kit::BarButtonItem* item = menuItemOf(detailColumn()->topViewController());
    if (!item) return nullptr;
    item->trigger();
    NavigationWalk::settle();
    // The copy has no link from the list or from the columns, so it is looked for among the
    // application's widgets. A visible table whose data source is a PVRootView leads to it; the
    // list handed in is excluded, and the table must be that copy's main one and not another it
    // happens to feed.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* table = qobject_cast<kit::TableView*>(w); table && table->isVisible())
            if (auto* copy = dynamic_cast<PVRootView*>(table->dataSource()); copy && copy != list && copy->tableView() == table)
                return copy;
    return nullptr;
}

// Presses the buttons of the card above the summary one after another. The titles are collected
// first and the button is looked up again by title in its step, because a step opens and closes
// screens and a button pointer kept from before could belong to a card that is gone.
void NavigationWalkTest::walkHeaderCard() {
    SCOPED_TRACE("head");
    // Asked anew at each use. A summary whose header is not loaded counts as none, since there
    // would be no buttons to find.
    const auto summary = [this]() -> PVController* {
        auto* shown = qobject_cast<PVController*>(detailColumn()->topViewController());
        return shown && shown->header() && shown->header()->isViewLoaded() ? shown : nullptr;
    };
    const auto buttons = [summary] {
        QList<kit::Button*> out;
        if (PVController* s = summary())
            for (kit::Button* b : s->header()->view()->findChildren<kit::Button*>())
                if (b->isVisible() && b->isEnabled()) out << b;
        return out;
    };
    ensureMaster();
    goBackToTheSummary();
    // A fatal failure inside the helpers returns from the helper alone, so it is asked for here;
    // without this the walk would go on from the wrong screen.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(summary(), nullptr) << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
    QStringList titles;
    for (kit::Button* b : buttons()) titles << titleOf(b);
    for (const QString& title : titles)
        step(QStringLiteral("head:") + title, title, [buttons, title] {
            for (kit::Button* b : buttons())
                if (titleOf(b) == title) return press(b);
            FAIL() << "the header card lost its button " << title.toStdString();
        });
}

// Writes a comment once per way out, opening the panel afresh each time, and leaves it to
// writeComment to check that the text reaches the back end's PDV_COMMENT. The menu row is found by
// its road and not by a fixed position, so moving the entry in the menu does not break the walk.
void NavigationWalkTest::walkComment() {
    SCOPED_TRACE("comment");
    std::optional<kit::IndexPath> entry;
    for (const kit::IndexPath& row : pdvMenuRows())
        if (pdvRoad(row) == QStringLiteral("pdv:Comentario")) entry = row;
    ASSERT_TRUE(entry) << "the point of sale's menu has no comment";
    const kit::IndexPath general{0, 0};  // the general information's group shows its areas
    // Written and left each way a user leaves it: each saves, off the windows' thread, what was typed.
    for (const WayOutRoad& out : kWaysOut) {
        SCOPED_TRACE(out.name);
        ensureMaster();
        // Opening the general information first has two effects: the group that holds the
        // comment's row is open, and the comment panel opened next replaces another screen, so no
        // round starts from a panel left by the round before.
        tapPdvEntry(general, std::nullopt);
        NavigationWalk::settle();
        tapPdvEntry(*entry, std::nullopt);
        NavigationWalk::settle();
        auto* panel = qobject_cast<PVComment*>(detailColumn()->topViewController());
        ASSERT_NE(panel, nullptr) << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
        // Where the comment takes no text the walk met no field of it either, and no work is asked for.
        if (!panel->textView() || !panel->textView()->isEditable()) break;
        // The way is copied into the function, which writeComment calls after the text has been
        // typed. A break here ends just the switch.
        const auto leave = [this, way = out.way, general] {
            switch (way) {
                case WayOut::Back:
                    detailColumn()->popViewController(false);
                    break;
                case WayOut::AnotherRow:
                    tapPdvEntry(general, std::nullopt);
                    break;
                case WayOut::Background:
                    // This posts the notice the panel listens for when the application goes to the
                    // background. It takes no screen away, which is why the panel may still be on
                    // top afterwards and is popped below.
                    foundation::NotificationCenter::defaultCenter().post(PVComment::kExitApp);
                    break;
            }
        };
        doWork("PVComment/field:TextView", [&] {
            // The way's name is part of the text, so the rounds write different comments and a
            // round cannot pass on the text saved by the one before.
            writeComment(
                *panel, *standIn->backend, "PDV_COMMENT",
                QStringLiteral("Pedido tomado, volver el jueves con la oferta de caña (%1)").arg(QString::fromUtf8(out.name)),
                leave, [this] { sendPending(); });
        });
        // Two of the ways have already taken the panel off; popping without looking would then
        // remove the wrong screen.
        if (qobject_cast<PVComment*>(detailColumn()->topViewController())) {
            detailColumn()->popViewController(false);
            NavigationWalk::settle();
        }
    }
}

// Follows a commercial manager from the own list to the server's: search by town, pick a point of
// sale that is not on the device, download it, and see its menu appear in the same summary. For
// the other roles it checks that the list offers no such search and ends there. The list is
// switched back to its own content at the end, so that the walks that follow find it as they
// expect.
void NavigationWalkTest::walkServerSearch() {
    SCOPED_TRACE("otros");
    auto* list = qobject_cast<PVRootView*>(enterMenu(QStringLiteral("Mis Clientes"), "PVRootView"));
    ASSERT_NE(list, nullptr);
    if (kAppGes != "GC") {
        EXPECT_EQ(list->rightButton(), nullptr) << "only the commercial managers search the server";
        return;
    }
    ASSERT_NE(list->rightButton(), nullptr) << "the list offers no " << PVRootView::kOtherPDV.toStdString();
    // A point of sale in nobody's list, with the data its download brings.
    const std::string target = standIn->demo.firstUnassignedKey;
    const auto head = standIn->backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", target}});
    ASSERT_TRUE(head);
    // A column that is null on the back end becomes an empty text, since converting a null would
    // throw. The column itself must exist.
    const auto text = [&](const char* c) { return head->at(c).is_null() ? std::string() : head->at(c).get<std::string>(); };
    // The rest of the point of sale's data is laid ready on the back end now, before the search,
    // so that the download has something to bring.
    backend::loadPdvRootDemoData(*standIn->backend,
                                 {{target, "", text("NAME"), text("STREET"), text("CITY"), text("POSTAL_CODE")}});

    // The same button switches in both directions: here to the server's points of sale, and at the
    // end of the walk back to the own ones.
    list->rightButton()->trigger();
    ASSERT_TRUE(list->extended());
    list->startSearch({{PVFilterValues::kLocalidad, QString::fromStdString(text("CITY"))}});
    // The search answers later, and its end is the moment the flag falls. Reading the rows before
    // that would find the list as it was without the answer.
    ASSERT_TRUE(shelltest::waitUntil([list] { return !list->extendedSearch(); }, kAnswerWait)) << "the server search did not end";
    NavigationWalk::settle();
    std::optional<kit::IndexPath> row;
    // The answer may hold other points of sale of the same town, so the target is looked for by
    // its key across the sections and not expected in the first row.
    for (int sec = 0; !row && sec < list->tableView()->numberOfSections(); ++sec)
        for (int r = 0; !row && r < list->tableView()->numberOfRowsInSection(sec); ++r)
            if (const PVListRow* o = list->rowObject(kit::IndexPath{sec, r}); o && o->PDV_KEY() == target)
                row = kit::IndexPath{sec, r};
    ASSERT_TRUE(row) << "the server search did not find " << target;

    // The list's summary menu in the detail column takes the chosen point of sale.
    list->tableView()->tapRowAtIndexPath(*row);
    NavigationWalk::settle();
    auto* summary = qobject_cast<PVController*>(detailColumn()->topViewController());
    ASSERT_TRUE(summary && summary->pdvKey() == QString::fromStdString(target))
        << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
    ASSERT_NE(summary->downloadButton(), nullptr) << "a point of sale not on the device shows no download";
    // The list of the menu column answers it (held upright the user searched in the copy the menu's popover shows).
    EXPECT_EQ(summary->delegate(), dynamic_cast<PVControllerDelegate*>(menuColumn()->viewControllers().value(1)))
        << "the list does not answer the download";
    press(summary->downloadButton());
    shelltest::pump();
    // The representative confirms the download ("Aceptar").
    const auto confirm = kit::AlertTestHook::visibleAlerts();
    ASSERT_EQ(confirm.size(), 1) << "the download asked for no confirmation";
    // The index counts the alert's buttons from zero, so 1 is the second one, which confirms. The
    // button before it would leave the point of sale without its data.
    kit::AlertTestHook::tap(confirm.front(), 1);
    ASSERT_TRUE(shelltest::waitUntil([list] { return !list->downloading(); }, kAnswerWait)) << "the download did not end";
    NavigationWalk::settle();
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty()) << kit::AlertTestHook::topAlert().message().toStdString();
    // The summary is fetched again from the column because the download may have put another in
    // its place; the pointer from before is not used any more.
    auto* menu = qobject_cast<PVController*>(detailColumn()->topViewController());
    ASSERT_TRUE(menu && menu->pdvKey() == QString::fromStdString(target))
        << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
    EXPECT_TRUE(menu->agrup() && NavigationWalk::showsRows(menu->agrup())) << "the downloaded point of sale shows no menu";
    EXPECT_FALSE(menu->downloadButton() && menu->downloadButton()->isVisible()) << "the download stays over the menu";

    list->rightButton()->trigger();  // back to the own list
    EXPECT_FALSE(list->extended());
    menuColumn()->popToRootViewController(false);
    NavigationWalk::settle();
}

// Holds a finger on a point of sale of the list and expects the selection screen with just that
// one in it, then leaves it again. This is for commercial managers, and the user first has to be
// given a relation to the point of sale on the back end, which the device then fetches.
void NavigationWalkTest::walkDeduplication() {
    SCOPED_TRACE("deduplicar");
    if (kAppGes != "GC") return;
    auto* list = qobject_cast<PVRootView*>(enterMenu(QStringLiteral("Mis Clientes"), "PVRootView"));
    ASSERT_NE(list, nullptr);
    const kit::IndexPath first{0, 0};
    const PVListRow* row = list->rowObject(first);
    ASSERT_NE(row, nullptr) << "the list shows no point of sale";
    // Copied before the synchronization, as the row object belongs to a list that may be rebuilt
    // by it.
    const std::string key = row->PDV_KEY();
    standIn->backend->upsertRows("JOQ00", "PDV_JOQ_REL", {{{"PDV", key}, {"USERID", "REP01"}, {"RELTYP", "ZPDVJE"}}});
    // The relation belongs to a second client of the device, so that one is synchronized and not
    // the one planAVisitAhead uses.
    device->client(device->joq)->synchronize();
    NavigationWalk::settle();

    // The synchronization may have drawn the list again: the row is found by its key.
    std::optional<kit::IndexPath> held;
    for (int sec = 0; !held && sec < list->tableView()->numberOfSections(); ++sec)
        for (int r = 0; !held && r < list->tableView()->numberOfRowsInSection(sec); ++r)
            if (const PVListRow* o = list->rowObject(kit::IndexPath{sec, r}); o && o->PDV_KEY() == key)
                held = kit::IndexPath{sec, r};
    ASSERT_TRUE(held) << key << " left the list";
    // The list's handler for the long press is called directly, without simulating how long the
    // finger stays down.
    list->accionMantenerPulsado(*held);
    NavigationWalk::settle();
    auto* selection = qobject_cast<PVControllerMultiSelect*>(detailColumn()->topViewController());
    ASSERT_NE(selection, nullptr) << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
    EXPECT_EQ(selection->keys(), QStringList{QString::fromStdString(key)});
    EXPECT_TRUE(made.count("pointOfSaleHeader")) << "the selection shows no header card";
    noteClassesOnScreen();
    // Leaving has to undo two things: the selection screen in the detail column and the editing
    // mode of the list, which would otherwise change what a tap on a row does in later walks.
    selection->btnVolverPressed();
    NavigationWalk::settle();
    EXPECT_FALSE(qobject_cast<PVControllerMultiSelect*>(detailColumn()->topViewController())) << "the selection stayed";
    EXPECT_FALSE(list->isInEditingMode());
}

// Opens the first contact and compares the names on its sheet with those the contacts panel holds.
// The comparison is hung into shownChecks under the step's path, so it runs while the sheet is on
// screen; reading the sheet after the step would be too late.
void NavigationWalkTest::walkContactDetail() {
    ensureMaster();
    // The general information's group shows its areas while one of them is on screen.
    tapPdvEntry(kit::IndexPath{0, 0}, std::nullopt);
    NavigationWalk::settle();
    auto* contacts = qobject_cast<PVContact*>(walker->enter(pdvRoad(kit::IndexPath{0, 3}), "PVContact", [this] {
        tapPdvEntry(kit::IndexPath{0, 3}, std::nullopt);
    }));
    ASSERT_NE(contacts, nullptr);
    ASSERT_FALSE(contacts->contactos().empty()) << "the walk's point of sale has no contact";
    const QString first = contacts->contactos().front().value(PVContactPerson::Field::NameFirst).value_or(QString());
    const QString last = contacts->contactos().front().value(PVContactPerson::Field::NameLast).value_or(QString());
    ASSERT_FALSE(first.isEmpty() && last.isEmpty()) << "the walk's contact has no name";
    const QString path = pdvRoad(kit::IndexPath{0, 3}) + QStringLiteral("/contact");
    // Both names are captured by value, because the panel's contacts may be loaded again while the
    // function waits. The entry is erased after the step, so that a later visit to another contact
    // under the same path is not held against these names.
    shownChecks[path] = [first, last](kit::ViewController* sheet) {
        QStringList shown;
        auto* form = qobject_cast<kit::TableViewController*>(sheet);
        ASSERT_NE(form, nullptr);
        kit::TableView* t = form->tableView();
        // In fields where the user may change them, else as the rows' detail texts.
        for (int s = 0; s < t->numberOfSections(); ++s)
            for (int r = 0; r < t->numberOfRowsInSection(s); ++r) {
                const kit::IndexPath row{s, r};
                // The table keeps cells for the rows in view, so a row outside it is scrolled in
                // first. A row that has no cell even then is skipped; if it held a name, the check
                // at the end reports it.
                if (!t->cellForRowAtIndexPath(row)) t->scrollToRowAtIndexPath(row, kit::TableViewScrollPosition::None, false);
                NavigationWalk::settle();
                kit::TableViewCell* cell = t->cellForRowAtIndexPath(row);
                if (!cell) continue;
                for (const kit::TextField* f : cell->findChildren<kit::TextField*>()) shown << f->text();
                if (cell->detailTextLabel()) shown << cell->detailTextLabel()->text();
            }
        EXPECT_TRUE(shown.contains(first) && shown.contains(last))
            << "the sheet shows " << shown.join(QStringLiteral(", ")).toStdString() << ", not " << first.toStdString() << " "
            << last.toStdString();
    };
    // The contacts start in section 1, and its first row has to be the contact at the front of
    // contactos(), whose names the check expects.
    step(path, [contacts] { contacts->tableView()->tapRowAtIndexPath(kit::IndexPath{1, 0}); });
    shownChecks.erase(path);
    detailColumn()->popViewController(false);
    NavigationWalk::settle();
}

// Reduces a text to what the search should treat as equal: capitals and accents go, the ñ stays,
// as it is a letter of its own in Spanish. "Peñón" becomes "peñon". Folding the case first turns Ñ
// into ñ, so one comparison covers both. The other characters are split into letter and marks, and
// the marks are dropped.
QString NavigationWalkTest::folded(const QString& text) {
    QString out;
    for (const QChar c : text.toCaseFolded()) {
        if (c == QChar(0x00F1)) {
            out += c;
            continue;
        }
        for (const QChar part : QString(c).normalized(QString::NormalizationForm_D))
            if (part.category() != QChar::Mark_NonSpacing) out += part;
    }
    return out;
}

// Types a search, then empties the field and expects as many rows as at the start. The count is
// taken before the search, when nothing narrows the list.
void NavigationWalkTest::walkListSearch() {
    SCOPED_TRACE("search");
    auto* list = qobject_cast<PVRootView*>(enterMenu(QStringLiteral("Mis Clientes"), "PVRootView"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->searchBar(), nullptr);
    const std::size_t whole = list->tableView()->numberOfSections() > 0 ? countRows(list->tableView()) : 0;
    searchTheList(list);
    list->searchBar()->searchField()->clearText();
    NavigationWalk::settle();
    EXPECT_EQ(countRows(list->tableView()), whole) << "the emptied search does not show the whole list again";
    menuColumn()->popToRootViewController(false);
    NavigationWalk::settle();
}

// Counts rows over the sections, so headers and empty sections add nothing.
std::size_t NavigationWalkTest::countRows(kit::TableView* t) {
    std::size_t n = 0;
    for (int s = 0; s < t->numberOfSections(); ++s) n += static_cast<std::size_t>(t->numberOfRowsInSection(s));
    return n;
}

// Checks the search against an answer worked out here from the names on screen, then taps the
// first row found. It leaves the text in the field; clearing it is the business of walkListSearch.
void NavigationWalkTest::searchTheList(PVRootView* list) {
    // A map by key, so a point of sale that appears in two sections counts once, before and after
    // the search alike. A row without a name is kept with an empty text, since it is still part of
    // the list.
    const auto shownRows = [list] {
        std::map<std::string, QString> out;
        kit::TableView* t = list->tableView();
        for (int s = 0; s < t->numberOfSections(); ++s)
            for (int r = 0; r < t->numberOfRowsInSection(s); ++r)
                if (const PVListRow* o = list->rowObject(kit::IndexPath{s, r}))
                    out[o->PDV_KEY()] = QString::fromStdString(o->NAME().value_or(std::string()));
        return out;
    };
    const std::map<std::string, QString> all = shownRows();
    // A word with an accent of a name the list shows, typed as a user in a hurry does: no accent, no capital.
    // Of those, the one fewest names hold, so that the search has rows to leave out.
    const auto holding = [&all](const QString& text) {
        std::set<std::string> keys;
        for (const auto& [key, name] : all)
            if (folded(name).contains(text)) keys.insert(key);
        return keys;
    };
    QString typed;
    // A word has an accent when removing marks changes it beyond its case; "Niño" does not
    // qualify, because the ñ is kept. With the names "Bar Café", "Café Sol" and "Mesón Sol",
    // "cafe" comes first and is held by two names, then "meson" is held by one and replaces it.
    // Among words held by equally many names the first stays.
    for (const auto& [key, name] : all)
        for (const QString& word : name.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (folded(word) != word.toCaseFolded() && (typed.isEmpty() || holding(folded(word)).size() < holding(typed).size()))
                typed = folded(word);
    ASSERT_FALSE(typed.isEmpty()) << "no name of the walk's list has an accent";
    const std::set<std::string> expected = holding(typed);
    // If the word were in each name, a search that filters nothing would give the expected rows
    // too.
    ASSERT_LT(expected.size(), all.size()) << "every point of sale of the walk's list holds " << typed.toStdString();

    // The characters go in one at a time, as from a keyboard, so the list is narrowed at each
    // letter and the last state is what counts.
    step(QStringLiteral("menu:Mis Clientes/search"), [list, typed] {
        kit::TextField* field = list->searchBar()->searchField();
        field->becomeFirstResponder();
        for (const QChar c : typed) field->insertText(QString(c));
        field->resignFirstResponder();
    });
    std::set<std::string> shown;
    for (const auto& [key, name] : shownRows()) shown.insert(key);
    // The sets must be equal: a missing key means that the accent was not ignored, an extra one
    // that the list was not narrowed.
    EXPECT_EQ(shown, expected) << "typed \"" << typed.toStdString() << "\"";

    // The first row found: the summary beside the list takes its point of sale, named in its header.
    const PVListRow* found = list->rowObject(kit::IndexPath{0, 0});
    ASSERT_NE(found, nullptr) << "the search shows no row";
    // Key and name are copied before the tap, since the row object should not be relied on once
    // the application runs again.
    const std::string key = found->PDV_KEY();
    const QString name = QString::fromStdString(found->NAME().value_or(std::string()));
    step(QStringLiteral("menu:Mis Clientes/row"), [list] { list->tableView()->tapRowAtIndexPath(kit::IndexPath{0, 0}); });
    auto* summary = qobject_cast<PVController*>(detailColumn()->topViewController());
    ASSERT_TRUE(summary && summary->pdvKey() == QString::fromStdString(key))
        << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column, not " << key;
    QStringList texts;
    if (summary->header() && summary->header()->isViewLoaded())
        for (const kit::Label* l : summary->header()->view()->findChildren<kit::Label*>()) texts << l->text();
    EXPECT_TRUE(texts.contains(name)) << "the summary's header shows " << texts.join(QStringLiteral(" | ")).toStdString()
                                      << ", not " << name.toStdString();
}

// Compares the key and not merely the kind of screen: a menu left over from another point of sale
// would look right and lead to the wrong data.
void NavigationWalkTest::expectPointOfSaleMenuBeside(const Visit& v) {
    if (!opensFromPointOfSale(v.path)) return;
    const PVController* m = master();
    EXPECT_TRUE(m && m->pdvKey() == QString::fromStdString(pointKey))
        << v.path.toStdString() << ": the menu column shows " << NavigationWalk::kindOf(menuColumn()->topViewController());
}

// Runs for a panel in a device held upright with no popover open, and leaves things as it found
// them. If the panel has a menu item, triggering it must show something. If it has none, that is
// accepted unless the menu itself opened the panel and its entry does not say that it goes without
// a menu.
void NavigationWalkTest::expectPanelsMenuAnswers(const Visit& v) {
    auto* panel = qobject_cast<ZPDVGeneric*>(v.screen);
    if (!heldUpright() || !panel || !kit::PopoverController::visiblePopovers().isEmpty()) return;
    kit::BarButtonItem* item = menuItemOf(panel);
    if (!item) {
        // A panel a row of the point of sale's menu opens with that menu offers it.
        const auto entry = pdvEntryOf(v.path);
        const PVMenuEntries::Entry* row = entry ? PVMenuEntries::shownRow(entry->first) : nullptr;
        // A jump row does not open the panel itself; its option does. So the entry is replaced by
        // the option's, found by group and index, before it is asked what it opens.
        if (row && entry->second)
            for (const PVMenuEntries::Entry& e : PVMenuEntries::entries())
                if (e.group == row->group && e.place == PVMenuEntries::Place::Option && e.row == *entry->second) row = &e;
        // This is null for an entry that opens something other than a panel, and nothing is then
        // expected of it.
        const auto* opened = row ? row->as<PVMenuEntries::Panel>() : nullptr;
        EXPECT_FALSE(opened && !opened->withoutMenu)
            << v.path.toStdString() << " (" << NavigationWalk::kindOf(panel) << "): opened by the menu, it offers no Menú";
        return;
    }
    item->trigger();
    NavigationWalk::settle();
    const QList<kit::PopoverController*> shown = kit::PopoverController::visiblePopovers();
    EXPECT_FALSE(shown.isEmpty()) << v.path.toStdString() << " (" << NavigationWalk::kindOf(panel)
                                  << "): its Menú shows nothing held upright";
    // Closed again so that the next step does not start under a popover, which would also switch
    // this check off for the visits that follow.
    for (kit::PopoverController* popover : shown) popover->dismissPopover(false);
    NavigationWalk::settle();
}

// Presented screens are left out, and so are the general information's own rows, which are no rows
// of the menu. In the message, -1,-1 stands for a menu that highlights nothing.
void NavigationWalkTest::expectMenuRowHighlighted(const Visit& v) {
    if (!v.presented && opensFromPointOfSale(v.path) && !v.path.startsWith(QLatin1String("geninf:")))
        if (const auto row = highlightFor(v); row && master() && master()->agrup()) {
            const auto shown = master()->agrup()->selectedPath();
            EXPECT_TRUE(shown && *shown == *row)
                << v.path.toStdString() << ": the menu highlights " << (shown ? shown->section : -1) << ","
                << (shown ? shown->row : -1) << ", not " << row->section << "," << row->row;
        }
}

// Null when the menu column has something else on top, such as the list; the walks use this to
// tell whether the point of sale's menu is in place.
PVController* NavigationWalkTest::master() const { return qobject_cast<PVController*>(menuColumn()->topViewController()); }

PVController* NavigationWalkTest::shownMenu() { return shownMenuOf(master()); }

// The main walk: it chooses a point of sale, opens the ways on from its general information, then
// the rows of its menu with their jump options, and after that hands over to the walks of the
// single areas. The order of those matters, because some change the data on the device and the
// back end that later ones build on.
void NavigationWalkTest::walkPointOfSaleMenu() {
    walked = Walk::PointOfSale;
    ASSERT_NE(openPointOfSale(), nullptr);
    ASSERT_TRUE(detailColumn()->topViewController()->inherits("PVGeneralInformation"));

    // The general information's own rows, as the screen says which of its rows are ways on.
    for (const kit::IndexPath& row : generalInformationOptions()) {
        auto* shown = qobject_cast<kit::TableViewController*>(detailColumn()->topViewController());
        step(QStringLiteral("geninf:%1.%2").arg(row.section).arg(row.row), rowText(shown ? shown->tableView() : nullptr, row),
             [this, row] {
                 auto* info = qobject_cast<kit::TableViewController*>(detailColumn()->topViewController());
                 ASSERT_TRUE(info && info->inherits("PVGeneralInformation"))
                     << NavigationWalk::kindOf(detailColumn()->topViewController());
                 info->tableView()->tapRowAtIndexPath(row);
             });
    }

    // The menu's entries say what there is to tap, and the grouped menu shows just those: the general-information
    // group first, while it is open.
    PVController* m = shownMenu();
    ASSERT_TRUE(m && m->agrup());
    const std::vector<kit::IndexPath> entries = pdvMenuRows();
    // A row the entries declare but the table hides, or the other way round, is caught here,
    // before the loop taps by index.
    EXPECT_EQ(entries, shownRows(m->agrup()->tableView()));
    ASSERT_EQ(std::count_if(entries.begin(), entries.end(), [](const kit::IndexPath& p) { return p.section == 0; }),
              PVAgrupRules::kFilasInformacionGeneral);
    for (const kit::IndexPath& entry : entries) {
        const QString path = pdvRoad(entry);
        // The screen opened in the round before may have taken the menu off the menu column.
        ensureMaster();
        PVController* shown = shownMenu();
        ASSERT_TRUE(shown && shown->agrup());
        if (shown->agrup()->rowDisabled(entry)) {
            // Recorded without ending the walk, so that the remaining rows are still visited. The
            // point of sale was chosen so that each row applies to it, hence a disabled one is an
            // error.
            ADD_FAILURE() << path.toStdString() << " is disabled for the demo point of sale";
            continue;
        }
        const QString title = rowText(shown->agrup()->tableView(), entry);
        if (!PVAgrupRules::opensJumpMenu(entry)) {
            step(path, title, [this, entry] { tapPdvEntry(entry, std::nullopt); });
            continue;
        }
        tapPdvEntry(entry, std::nullopt);
        shelltest::pump();
        InformacionDeVentasMenu* menu = visibleJumpMenu();
        ASSERT_NE(menu, nullptr) << path.toStdString() << " shows no jump menu";
        // The jump menu is opened once to read its options, then closed, and opened again for each
        // option by tapPdvEntry. The names are copied because the menu goes away with its popover.
        const QStringList options = menu->optionsNames();
        if (kit::PopoverController* popover = shown->agrup()->popoverControl()) popover->dismissPopover(false);
        for (int o = 0; o < options.size(); ++o) {
            ensureMaster();
            step(pdvRoad(entry, o), optionLabel(title, options.at(o)), [this, entry, o] { tapPdvEntry(entry, o); });
        }
    }

    walkHeaderCard();
    walkActivities();
    walkActivations();
    walkContactDetail();
    walkComment();
    walkFinancialViews();
    // Where the row at 3,0 leads to the agreements directly, there is no such home to walk. The
    // comparison goes through a string view, as comparing two character pointers would compare
    // addresses.
    if (const Road* e = roadOf(pdvRoad(kit::IndexPath{3, 0})); e && e->kind && std::string_view(e->kind) == "ZCommTermsMain")
        walkCommTermsHome();
    walkAgreementCard();

    ASSERT_FALSE(dashboards.isEmpty());
    // Iterated over as a copy, because opening a dashboard again in the loop may add to the member
    // while it is being read.
    const QStringList presented = dashboards;
    for (const QString& dashboard : presented) {
        SCOPED_TRACE(dashboard.toStdString());
        const auto named = pdvEntryOf(dashboard);
        ASSERT_TRUE(named) << dashboard.toStdString() << " names no row of the menu";
        const auto [entry, option] = *named;
        walkDashboardJumps(dashboard, [this, entry, option] { tapPdvEntry(entry, option); });
    }
    // The survey comes before the installed base order on purpose: the order is offered for a
    // client the user leads, and the survey is what makes the point of sale one.
    walkSurvey();
    walkVisitClosing();
    walkSegmentation();
    walkVolumePotential();
    walkEditingAsLeader();
    walkInstalledBaseOrder();
    walkHistory();
    // A walk that opened next to nothing would have nothing to complain about either; this lower
    // bound keeps it from passing.
    EXPECT_GT(opened, 10);
}

// Puts a screen on top of the detail column that its menu did not open there, then goes back to
// the list and expects the summary to show again. Each round starts from a freshly opened point of
// sale.
void NavigationWalkTest::walkMasterMenuLeaving() {
    // What an area may leave on top of the detail column under a point of sale's master menu: each answers the
    // typed way back, so the detail column returns to the point of sale's summary when the master menu leaves.
    const struct {
        const char* name;
        std::function<kit::ViewController*()> make;
    } tops[] = {
        {"an action opened from an activation", [] { return ShellScreens::shared().actionFromActivation(QString()); }},
        {"the financial situation",
         [this] {
             PointOfSaleScreenRequest r;
             r.pdvKey = QString::fromStdString(pointKey);
             return ShellScreens::shared().pointOfSaleFinancialSituation(r);
         }},
        {"the routes",
         [this] {
             PointOfSaleScreenRequest r;
             r.pdvKey = QString::fromStdString(pointKey);
             return ShellScreens::shared().pointOfSaleRoutes(r);
         }},
    };
    for (const auto& t : tops) {
        SCOPED_TRACE(t.name);
        ASSERT_NE(openPointOfSale(), nullptr);
        kit::NavigationController* detail = detailColumn();
        ASSERT_GE(detail->viewControllers().size(), 2);
        // Position 0 is the column's root and 1 the summary of the point of sale. The guarded
        // pointer turns null if the summary is destroyed on the way, so the comparison below fails
        // instead of comparing with a dead address.
        QPointer<kit::ViewController> summary = detail->viewControllers().at(1);
        ASSERT_TRUE(qobject_cast<PVController*>(summary.data()));
        kit::ViewController* screen = t.make();
        ASSERT_NE(screen, nullptr);
        detail->pushViewController(screen, false);
        NavigationWalk::settle();
        // The representative goes back from the master menu to the list: the menu column's "Atrás", or held upright
        // the detail column's, from the screen on top of it.
        ASSERT_TRUE(qobject_cast<PVController*>(menuColumn()->topViewController()));
        goBackToTheSummary();
        EXPECT_EQ(detail->topViewController(), summary.data())
            << NavigationWalk::kindOf(detail->topViewController()) << " stayed";
        EXPECT_TRUE(qobject_cast<PVRootView*>(menuColumn()->topViewController()))
            << "the menu column shows " << NavigationWalk::kindOf(menuColumn()->topViewController()) << ", not the list";
        menuColumn()->popToRootViewController(false);
        NavigationWalk::settle();
    }
}

// Leaves each panel of one point of sale for another and comes back, counting the exchanges. Rows
// are looked up by key each time, because the list offered may be a new copy with its own order on
// screen.
void NavigationWalkTest::walkAnotherPointOfSale() {
    // Each entry of the menu that shows a screen in the detail column (the general information's own options
    // included); the representative goes back to the list and chooses another point of sale: the detail column
    // shows that one's summary menu, nothing of the first point of sale is left over it.
    ASSERT_NE(openPointOfSale(), nullptr);
    // The list lies under the menu in the menu column, one above the root. It identifies the
    // column's own list for shownList, even where rows come from a copy.
    auto* list = qobject_cast<PVRootView*>(menuColumn()->viewControllers().value(1));
    ASSERT_NE(list, nullptr);
    // The rows the point of sale was chosen from: held upright, the list copy of the summary's "Menú" (the hidden
    // column's list never came on screen).
    PVRootView* rows = listChosenFrom ? listChosenFrom.data() : list;
    // Returns the row that holds the key in the given list, or nothing if it is not there; the
    // first match wins.
    const auto rowIn = [](PVRootView* chooser, const std::string& key) -> std::optional<kit::IndexPath> {
        kit::TableView* t = chooser->tableView();
        for (int s = 0; s < t->numberOfSections(); ++s)
            for (int r = 0; r < t->numberOfRowsInSection(s); ++r)
                if (const PVListRow* o = chooser->rowObject(kit::IndexPath{s, r}); o && o->PDV_KEY() == key)
                    return kit::IndexPath{s, r};
        return std::nullopt;
    };
    ASSERT_TRUE(rowIn(rows, pointKey));
    std::optional<kit::IndexPath> other;
    QString otherKey;
    for (int s = 0; !other && s < rows->tableView()->numberOfSections(); ++s)
        for (int r = 0; !other && r < rows->tableView()->numberOfRowsInSection(s); ++r)
            if (const PVListRow* o = rows->rowObject(kit::IndexPath{s, r});
                o && o->PDV_KEY() != pointKey && !o->pendingDelete()) {
                other = kit::IndexPath{s, r};
                otherKey = QString::fromStdString(o->PDV_KEY());
            }
    // With a single point of sale there is nothing to change to, so the test counts as skipped and
    // not as passed.
    if (!other) GTEST_SKIP() << "the list of " << kAppType << "/" << kAppGes << " holds one point of sale only";

    std::vector<std::pair<QString, std::function<void()>>> entries;
    const auto generalInformation = [this](const kit::IndexPath& row) {
        auto* info = qobject_cast<kit::TableViewController*>(detailColumn()->topViewController());
        ASSERT_TRUE(info && info->inherits("PVGeneralInformation"))
            << NavigationWalk::kindOf(detailColumn()->topViewController());
        info->tableView()->tapRowAtIndexPath(row);
    };
    for (const kit::IndexPath& row : generalInformationOptions())
        entries.emplace_back(QStringLiteral("geninf:%1.%2").arg(row.section).arg(row.row),
                             [generalInformation, row] { generalInformation(row); });
    PVController* menu = shownMenu();
    ASSERT_TRUE(menu && menu->agrup());
    // Rows with a jump menu are left out: tapping one shows a choice, not yet a screen in the
    // detail column.
    for (const kit::IndexPath& row : pdvMenuRows())
        if (!PVAgrupRules::opensJumpMenu(row))
            entries.emplace_back(pdvRoad(row), [this, row] { tapPdvEntry(row, std::nullopt); });

    int replaced = 0;
    for (const auto& [path, tap] : entries) {
        SCOPED_TRACE(path.toStdString());
        ensureMaster();
        // These rows can be tapped only while the general information is on top, which a return to
        // the menu does not ensure by itself when the menu was still in place.
        if (path.startsWith(QLatin1String("geninf:")) && !detailColumn()->topViewController()->inherits("PVGeneralInformation")) {
            tapPdvEntry(kit::IndexPath{0, 0}, std::nullopt);
            NavigationWalk::settle();
        }
        tap();
        NavigationWalk::settle();
        // Something presented covers the split view and has to go before the next entry is tapped.
        // Such entries are not counted, as there is no screen in the detail column to be replaced.
        // A dashboard has its own way of closing, the rest are dismissed by the split view.
        if (kit::ViewController* presented = shell->splitViewController()->presentedViewController()) {
            // A dashboard over the split view, not a screen of the detail column.
            if (auto* dashboard = qobject_cast<CuadroMandoViewController*>(presented))
                dashboard->closeModal(false);
            else
                shell->splitViewController()->dismissViewController(false);
            NavigationWalk::settle();
            continue;
        }
        // The summary is already on top, so the entry left no screen over it to test.
        if (qobject_cast<PVController*>(detailColumn()->topViewController())) continue;
        goBackToTheSummary();
        ASSERT_FALSE(HasFatalFailure());
        PVRootView* chooser = shownList(list);
        ASSERT_NE(chooser, nullptr) << "no list to choose another point of sale from";
        const auto otherRow = rowIn(chooser, otherKey.toStdString());
        ASSERT_TRUE(otherRow) << "the list lost " << otherKey.toStdString();
        chooser->tableView()->tapRowAtIndexPath(*otherRow);
        NavigationWalk::settle();
        auto* shown = qobject_cast<PVController*>(detailColumn()->topViewController());
        EXPECT_TRUE(shown && shown->pdvKey() == otherKey)
            << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
        // Just the root and the summary may remain; a third screen would be one of the first point
        // of sale's that stayed behind.
        EXPECT_EQ(detailColumn()->viewControllers().size(), 2);
        ++replaced;
        // The first point of sale again, with its general information.
        chooser = shownList(list);
        ASSERT_NE(chooser, nullptr) << "no list to choose the first point of sale again from";
        const auto firstRow = rowIn(chooser, pointKey);
        ASSERT_TRUE(firstRow);
        chooser->tableView()->tapRowAtIndexPath(*firstRow);
        NavigationWalk::settle();
        ensureMaster();
    }
    // Entries that present something or leave the summary on top are skipped above, so this makes
    // sure that enough real exchanges took place.
    EXPECT_GT(replaced, 5);
}

// Checks that the mark in the list follows the point of sale in the summary: none before the first
// pick, and exactly the picked one after each.
void NavigationWalkTest::walkListMarks() {
    auto* list = qobject_cast<PVRootView*>(enterMenu(QStringLiteral("Mis Clientes"), "PVRootView"));
    ASSERT_TRUE(list && list->tableView()->numberOfSections() > 0);
    // Reads the marks from two places: the rows the table calls selected, and the cells that look
    // selected although the table no longer knows them. The second kind gets a text that matches
    // no key, so a stray highlighted cell fails the comparison.
    const auto marked = [list] {
        QStringList keys;
        for (const kit::IndexPath& ip : list->tableView()->indexPathsForSelectedRows())
            if (const PVListRow* row = list->rowObject(ip)) keys << QString::fromStdString(row->PDV_KEY());
        for (kit::TableViewCell* cell : list->tableView()->visibleCells())
            if (cell->isSelected() && !list->tableView()->indexPathForCell(cell))
                keys << QStringLiteral("(a cell outside the table)");
        return keys;
    };
    auto* summary = qobject_cast<PVController*>(detailColumn()->topViewController());
    ASSERT_NE(summary, nullptr) << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
    EXPECT_FALSE(summary->shownPdvKey()) << "the summary shows a point of sale before any pick";
    EXPECT_EQ(marked(), QStringList()) << "a row is marked before any pick";
    // The last section comes first, then the first one, so the second pick has to remove a mark in
    // another part of the list. With three sections the rows picked are 2,0 and 0,0.
    for (const int section : {list->tableView()->numberOfSections() - 1, 0}) {
        const kit::IndexPath row = kit::IndexPath::forRow(0, section);
        const PVListRow* picked = list->rowObject(row);
        ASSERT_NE(picked, nullptr);
        const QString key = QString::fromStdString(picked->PDV_KEY());
        list->tableView()->tapRowAtIndexPath(row);
        NavigationWalk::settle();
        EXPECT_EQ(summary->shownPdvKey().value_or(QString()), key);
        EXPECT_EQ(marked(), QStringList{key}) << "after picking " << key.toStdString();
    }
}

// For a device held upright, where the menu column is hidden and the menu comes in a popover. It
// moves from panel to panel through that popover, then does the same from a visit opened out of
// the activities.
void NavigationWalkTest::walkPanelsMenuPopovers() {
    ASSERT_NE(openPointOfSale(), nullptr);
    constexpr int kOpen = PVAgrupRules::kFilasInformacionGeneral;
    // The steps form a chain: the screen one opens is the screen the next starts from, so they
    // cannot be reordered or dropped singly. The activities do not belong to the general
    // information's group, which is therefore closed there and shows its one heading row.
    const struct {
        const char* from;
        int groupRows;  // the general information's group: open when the screen is one of its areas
        kit::IndexPath row;
        const char* opens;
    } steps[] = {
        {"PVGeneralInformation", kOpen, {0, 3}, "PVContact"},
        {"PVContact", kOpen, {2, 0}, "PVActivities"},
        {"PVActivities", 1, {0, 0}, "PVGeneralInformation"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.from);
        ASSERT_TRUE(detailColumn()->topViewController()->inherits(s.from))
            << NavigationWalk::kindOf(detailColumn()->topViewController());
        PVController* menu = shownMenu();
        ASSERT_TRUE(menu && menu->agrup()) << "the Menú button shows no point-of-sale menu";
        EXPECT_NE(menu, master()) << "the menu column stays hidden";
        EXPECT_EQ(menu->agrup()->tableView()->numberOfRowsInSection(0), s.groupRows)
            << "the menu's group of the general information";
        menu->agrup()->tableView()->tapRowAtIndexPath(s.row);
        NavigationWalk::settle();
        EXPECT_TRUE(detailColumn()->topViewController()->inherits(s.opens))
            << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
    }
    // A screen opened from a panel (the next visit, from the activities) shows the hidden column's master menu,
    // whose card is taller than the popover: every row of its menu is still in reach.
    tapPdvEntry(kit::IndexPath{2, 0}, std::nullopt);
    auto* acts = qobject_cast<PVActivities*>(detailColumn()->topViewController());
    ASSERT_NE(acts, nullptr) << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
    // This row is the next visit, which is there because planAVisitAhead ran while the point of
    // sale was opened.
    acts->tableView()->tapRowAtIndexPath(kit::IndexPath{1, 0});
    NavigationWalk::settle();
    ASSERT_TRUE(detailColumn()->topViewController()->inherits("ZActivityDetail"))
        << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
    PVController* menu = shownMenu();
    ASSERT_TRUE(menu && menu->agrup()) << "the visit's Menú shows no point-of-sale menu";
    for (const kit::IndexPath& row : shownRows(menu->agrup()->tableView()))
        expectRowInReach(menu->agrup()->tableView(), row,
                         QStringLiteral("from the visit, the menu's row %1.%2").arg(row.section).arg(row.row));
    // A row of it opens its screen in the visit's place, and the popover goes with the visit: left open, it covers
    // the new screen's controls.
    tapPdvEntry(kit::IndexPath{0, 0}, std::nullopt);
    NavigationWalk::settle();
    EXPECT_TRUE(detailColumn()->topViewController()->inherits("PVGeneralInformation"))
        << NavigationWalk::kindOf(detailColumn()->topViewController()) << " tops the detail column";
    // Reports each popover still open with what it shows, so a failure tells which one was left.
    for (kit::PopoverController* open : kit::PopoverController::visiblePopovers())
        ADD_FAILURE() << "the visit's Menú stays open over " << NavigationWalk::kindOf(detailColumn()->topViewController())
                      << ", showing " << NavigationWalk::kindOf(open->contentViewController());
}

namespace {

// The tapped rows of the tables, as the table hands them on ("section/row").
struct TappedRows : kit::TapObserver {
    // Listens for as long as the object lives. The destructor installs none instead of restoring a
    // former observer, so two of these must not overlap; the wheel walk keeps the first in a block
    // of its own for that reason.
    TappedRows() { kit::TapObserver::install(this); }
    ~TappedRows() override { kit::TapObserver::install(nullptr); }
    void tapBegan(const kit::Tap& tap) override {
        // Taps on other controls arrive here too and are left out, so the list can be compared
        // with the one row expected.
        if (qobject_cast<const kit::TableView*>(tap.sender)) rows << tap.text;
    }
    void tapEnded(const kit::Tap&) override {}
    QStringList rows;
};

// A wheel event as the window system hands it to the window: spontaneous, so that it goes from the widget under the
// pointer up to the first one that scrolls.
void wheelAt(kit::Window& window, QPoint at, QPoint pixels, QPoint angle, Qt::ScrollPhase phase) {
    QWheelEvent event(QPointF(at), QPointF(window.mapToGlobal(at)), pixels, angle, Qt::NoButton, Qt::NoModifier, phase, false);
    // The event is given to notify directly, because sendEvent would clear the mark set here.
    QSpontaneKeyEvent::setSpontaneous(&event);
    qApp->notify(window.windowHandle(), &event);
}

}  // namespace

// Turns the wheel over the menu in four ways and then clicks without moving the pointer: the row
// that opens must be the one seen under it, not the one that was there before the scroll. Real
// mouse and wheel events are used, since a tap by index would not notice such a mismatch.
void NavigationWalkTest::walkMasterMenuWheel() {
    ASSERT_NE(openPointOfSale(), nullptr);
    ensureMaster();
    // Fetched again wherever it is needed, because a tap may put another menu in the menu column.
    const auto menuTable = [this] { return master() && master()->agrup() ? master()->agrup()->tableView() : nullptr; };
    ASSERT_TRUE(menuTable());
    ASSERT_GT(menuTable()->contentSize().height(), menuTable()->height()) << "the menu has rows below its fold";
    instant.reset();  // from here on with the animations a user sees
    QWidget* viewport = menuTable()->viewport();
    // Near the lower edge of the visible part, 20 pixels above it, in the window's coordinates,
    // where the events are delivered.
    const QPoint at = viewport->mapTo(window.get(), QPoint(60, viewport->height() - 20));
    // 120 is one notch in Qt's unit of an eighth of a degree, that is 15 degrees; the minus sign
    // moves the content up and shows the rows below.
    const auto notch = [this, at] { wheelAt(*window, at, QPoint(), QPoint(0, -120), Qt::NoScrollPhase); };
    const struct {
        const char* what;
        std::function<void()> scroll;
    } wheels[] = {
        {"a notch of a wheel", notch},
        {"a smooth scroll with phases",
         [this, at] {
             // Begin and end carry no distance of their own. The six updates between them bring 12
             // pixels each, 72 in all.
             wheelAt(*window, at, QPoint(), QPoint(), Qt::ScrollBegin);
             for (int i = 0; i < 6; ++i) wheelAt(*window, at, QPoint(0, -12), QPoint(0, -24), Qt::ScrollUpdate);
             wheelAt(*window, at, QPoint(), QPoint(), Qt::ScrollEnd);
         }},
        {"notches in a row",
         [notch] {
             for (int i = 0; i < 3; ++i) notch();
         }},
        {"a notch while the menu still moves",
         [this, notch, menuTable] {
             kit::TableView* t = menuTable();
             // The table is sent towards 200 with an animation and caught on the way: the notch
             // has to arrive after the movement began and before it ends. The expectation on 200
             // shows that the case really was the one meant.
             t->setContentOffset(QPoint(0, 200), true);
             ASSERT_TRUE(shelltest::waitUntil([t] { return t->contentOffset().y() > 0; }));
             EXPECT_LT(t->contentOffset().y(), 200) << "the menu no longer moves when the wheel turns";
             notch();
         }},
    };
    for (const auto& w : wheels) {
        SCOPED_TRACE(w.what);
        kit::TableView* t = menuTable();
        ASSERT_TRUE(t);
        // The rounds share one menu, so each starts from the top; a menu already at its lower end
        // could not scroll any further.
        t->setContentOffset(QPoint(0, 0));
        NavigationWalk::settle();
        {
            // A panel opened by a tap first, as the user does before turning the wheel.
            TappedRows tapped;
            const QRect first = t->rectForRowAtIndexPath(kit::IndexPath{0, 0}, window.get());
            // A real click on the middle of the first row. The observer must report precisely 0/0,
            // which also proves that clicks reach the table before the scrolled case is judged.
            QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, first.center());
            NavigationWalk::settle();
            ASSERT_EQ(tapped.rows, QStringList{QStringLiteral("0/0")}) << "the first tap opened nothing";
        }
        t = menuTable();
        const int before = t->contentOffset().y();
        w.scroll();
        // This waits for the first movement; the pause after it, twice the length of a navigation
        // transition, lets the scrolling come to rest before the row under the pointer is read.
        ASSERT_TRUE(shelltest::waitUntil([&] { return t->contentOffset().y() > before; })) << "the wheel did not scroll the menu";
        QTest::qWait(2 * kit::Animation::milliseconds(kit::Animation::kNavigationTransition));
        // The row whose cell the user sees under the pointer.
        std::optional<kit::IndexPath> shown;
        // Goes from the innermost widget at the point up through its parents until a cell is met.
        // It asks what is drawn there and not what the table computes from its offset, so the two
        // can disagree and be caught.
        for (QWidget* v = window->childAt(at); v && !shown; v = v->parentWidget())
            if (auto* cell = qobject_cast<kit::TableViewCell*>(v)) shown = t->indexPathForCell(cell);
        ASSERT_TRUE(shown) << "no row of the menu under the pointer";
        TappedRows tapped;
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        NavigationWalk::settle();
        // The row is compared in the observer's own form: a cell at section 2, row 0 is expected
        // as "2/0", once and with no other tap beside it.
        EXPECT_EQ(tapped.rows, QStringList{QStringLiteral("%1/%2").arg(shown->section).arg(shown->row)})
            << "the tap did not open the row under the pointer";
        // A row with a jump menu showed it over the menu: put away, as the user does, before the next turn.
        if (kit::PopoverController* popover = master() && master()->agrup() ? master()->agrup()->popoverControl() : nullptr)
            popover->dismissPopover(false);
    }
}

}  // namespace walk
