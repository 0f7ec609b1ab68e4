/*
 * Maps a screen class and a build to the walk expected to show it, or to the reason none does. The
 * data is one constant table. A build is described by edition, manager and sync type, and a class
 * whose reach depends on them has several rows, the narrow ones before its catch-all. The lookup
 * at the end scans for the class and the build together, so row order is part of the meaning. Each
 * class in the table ends with a row of three "*", so a listed class has an answer in whatever
 * build is asked about.
 */
#pragma once
// Which walk shows each screen class the application declares (ScreenClasses.h reads them from the code), in which
// editions: a class is on screen at some step of the walk its row names, or its row says why no walk shows it. A
// declared class without a row fails, a walk that did not show a class of its rows fails, and so does one that showed
// a class its row says no walk shows.
#include "ScreenReach.h"

#include <string_view>

namespace walk {

// One rule of the table, an aggregate filled by position. The two defaulted members at the end let
// a row for a reachable class stop after its walk, as {"ZAComentario", "*", "*", "*",
// Walk::PointOfSale} does. A new member put before them would shift the values of the existing
// rows; one added last with a default leaves them as they are.
struct ClassReach {
    // Held as text, so the compiler does not tie it to the class: after a class is renamed the row
    // still builds under the old name and has to be changed by hand. The same name may stand in
    // several rows, told apart by the next three columns.
    const char* screen;   // the class
    // Narrows a row to one edition. PDVInfoVentasNoCervezaView has a "QELT" row with Walk::None
    // first and a "*" row with Walk::PointOfSale after it, so a JOQ build passes over the first
    // and is expected to show the class.
    const char* edition;  // "JOQ", "QELT" or "*"
    // Combines with the edition: a row applies when both fit. ZCustoSelect's first row asks for
    // "JOQ" and "GC", so a GA manager in JOQ and a GC manager in QELT both go on to its "*" row,
    // which says why no walk shows it.
    const char* manager;  // "GC", "GA", "FA" or "*"
    // Set to something other than "*" in the commercial terms rows alone, where "other" stands for
    // a synchronization outside production. For the remaining classes the production and the other
    // builds share one answer.
    const char* sync;     // "PROD", "other" or "*"
    // Walk::None marks a class that is not expected on screen, and each such row gives its reason
    // in the next member. A row holds a single walk, so a class shown along several is listed
    // under one of them.
    Walk walk;
    // Null in the rows that name a walk. Text used by several rows is a shared constant below,
    // while a reason that fits one class or two is written in the row itself.
    const char* unreachable = nullptr;  // why no walk shows it
    // Set for LoadingScreenViewController alone. Its row still has Walk::None and a reason, but
    // the flag keeps a run from depending on whether the wait was long enough for the veil to be
    // seen at a step.
    bool mayShow = false;               // shown now and then at a step, by timing: neither asked for nor refused
};

// For classes that reach the screen through those derived from them. Were one of them ever created
// directly and shown in a walk, its row would have to name that walk instead.
inline constexpr const char* kBaseOnly = "a base of other screens: no screen is one of it alone";
// Describes the application's present code, so it goes out of date as soon as a screen starts to
// create the class; the row then needs a walk. ZTCRespuestas has its own wording, because it does
// have an opener, the questionnaire, which is itself listed with this reason.
inline constexpr const char* kNoMaker = "no screen of the application creates one";
// Shared by HomeAlertList, HomeNoticeList and HomeTaskList. It holds as long as the areas are
// installed before the home is shown; a walk over a shell without them would meet these lists.
inline constexpr const char* kShellStandIn = "the shell's own list until its area installs one; the application always does";
// Goes together with mayShow in its row. The reason alone would make the veil's appearance a
// failure, and naming a walk would make its absence one.
inline constexpr const char* kWhileWaiting = "the veil a screen shows while it waits for an answer, there or not by timing";
// Used in rows for "JOQ" with "GC", placed ahead of the "*" row of the same class. For
// DSTBRootView a JOQ build with GC stops at this reason, while JOQ with GA goes on to
// Walk::Distributor.
inline constexpr const char* kWorkflow = "the JOQ edition's commercial managers have the workflow in its place";
// The reverse arrangement: the builds that show the class come first and this reason closes the
// list. For ZASelector, QELT with GA or FA gives Walk::Menu; QELT with GC, or JOQ with whichever
// manager, falls through to here.
inline constexpr const char* kActionsMenu = "only the QELT edition's area and field managers have the actions in their menu";
// Closes each pair of commercial terms rows. For ZCTData, QELT with sync "other" gives
// Walk::PointOfSale; QELT with "PROD" misses that row on the sync column and JOQ misses it on the
// edition, so both end here.
inline constexpr const char* kCommTerms = "the commercial terms exist in the QELT edition outside production only";
// Stands in the GA and FA rows of NivelImagen and TipoEstablecimiento, before the "*" row that
// sends GC to Walk::PointOfSale. It depends on the data of the point of sale walked: with another
// front or typology the choosers could appear and these rows would no longer hold.
inline constexpr const char* kClientChoosers =
    "the area and field managers' walked point of sale (front FA) offers the client's choosers to a team leader of "
    "typology 2 or 3 only";

// The first row of a class that fits the build wins.
inline constexpr ClassReach kClassReach[] = {
    // actions
    {"ZAComentario", "*", "*", "*", Walk::PointOfSale},
    {"ZAEstado", "*", "*", "*", Walk::PointOfSale},
    {"ZAFiltroEstado", "*", "*", "*", Walk::PointOfSale},
    {"ZAListaActivaciones", "*", "*", "*", Walk::PointOfSale},
    {"ZAMFormato", "*", "*", "*", Walk::PointOfSale},
    {"ZASelector", "QELT", "GA", "*", Walk::Menu},
    {"ZASelector", "QELT", "FA", "*", Walk::Menu},
    {"ZASelector", "*", "*", "*", Walk::None, kActionsMenu},
    {"ZAccionDetalle", "*", "*", "*", Walk::PointOfSale},
    {"ZAccionPrincipal", "QELT", "GA", "*", Walk::Menu},
    {"ZAccionPrincipal", "QELT", "FA", "*", Walk::Menu},
    {"ZAccionPrincipal", "*", "*", "*", Walk::None, kActionsMenu},
    {"ZAgrupAccion", "*", "*", "*", Walk::PointOfSale},
    {"ZCabeceraAccion", "*", "*", "*", Walk::PointOfSale},
    {"ZContenedorAcciones", "*", "*", "*", Walk::None, kNoMaker},
    {"ZFiltroAccion", "QELT", "GA", "*", Walk::Menu},
    {"ZFiltroAccion", "QELT", "FA", "*", Walk::Menu},
    {"ZFiltroAccion", "*", "*", "*", Walk::None, kActionsMenu},
    // activity
    {"ZACDPopOverContain", "*", "*", "*", Walk::None, kNoMaker},
    {"ZActivityDetail", "*", "*", "*", Walk::PointOfSale},
    {"ZActivityForm", "*", "*", "*", Walk::PointOfSale},
    {"ZActivityRoot", "*", "*", "*", Walk::Menu},
    {"ZCreacionActividad", "*", "*", "*", Walk::PointOfSale},
    {"ZObjectiveSelector", "*", "*", "*", Walk::PointOfSale},
    // agenda
    {"ZAccionesActividad", "*", "*", "*", Walk::Menu},
    {"ZContentPopOverController", "*", "*", "*", Walk::None, kNoMaker},
    {"ZDropCalendar", "*", "*", "*", Walk::Menu},
    {"ZDropFilter", "*", "*", "*", Walk::Menu},
    {"ZPopOverPendientes", "*", "*", "*", Walk::Menu},
    {"ZWeekCalendar", "*", "*", "*", Walk::Menu},
    // agreements
    {"AgreementTab", "*", "*", "*", Walk::None, kBaseOnly},
    {"PDVAAEEController", "*", "*", "*", Walk::PointOfSale},
    {"PDVAAEEDataController", "*", "*", "*", Walk::PointOfSale},
    {"PDVAAEEDataView", "*", "*", "*", Walk::None, "part of the earlier form of the agreements dashboard, which no screen opens"},
    {"PDVAAEEDetails", "*", "*", "*", Walk::PointOfSale},
    {"PDVAAEEGeneralInformation", "*", "*", "*", Walk::PointOfSale},
    {"PDVAAEEHeaderController", "*", "*", "*", Walk::PointOfSale},
    {"PDVAAEEHeaderView", "*", "*", "*", Walk::None,
     "part of the earlier form of the agreements dashboard, which no screen opens"},
    {"PDVAAEEImportes", "*", "*", "*", Walk::PointOfSale},
    {"PDVAAEERentabilidad", "*", "*", "*", Walk::PointOfSale},
    {"PDVAAEEViewController", "*", "*", "*", Walk::None, "the earlier form of the agreements dashboard: no screen opens it"},
    // alerts
    {"MainTableViewController", "*", "*", "*", Walk::Menu},
    {"MultipleListViewController", "*", "*", "*", Walk::Menu},
    {"ZAResultContainer", "*", "*", "*", Walk::Home},
    {"ZAlertDetail", "*", "*", "*", Walk::Home},
    {"ZAlertExpandList", "*", "*", "*", Walk::Home},
    {"ZAlertHistory", "*", "*", "*", Walk::None, kNoMaker},
    {"ZAlertList", "*", "*", "*", Walk::PointOfSale},
    {"ZAlertRespon", "*", "*", "*", Walk::Home},
    {"ZAvisoDetail", "*", "*", "*", Walk::Home},
    {"ZAvisoList", "*", "*", "*", Walk::Home},
    {"ZHAviso", "*", "*", "*", Walk::Home},
    {"ZHDetail", "*", "*", "*", Walk::Home},
    {"ZHResultContainer", "*", "*", "*", Walk::Home},
    // common
    {"LoadingScreenViewController", "*", "*", "*", Walk::None, kWhileWaiting, true},
    {"ZCustoObjSelect", "*", "*", "*", Walk::None, kNoMaker},
    {"ZCustoSelect", "JOQ", "GC", "*", Walk::PointOfSale},
    {"ZCustoSelect", "*", "*", "*", Walk::None,
     "the segmentation's value choosers follow authorizations made for the JOQ edition's commercial managers only"},
    {"ZLocalViewController", "*", "*", "*", Walk::PointOfSale},
    {"ZPickerViewController", "*", "*", "*", Walk::PointOfSale},
    // commterms
    {"ZCTContainer", "QELT", "*", "other", Walk::PointOfSale},
    {"ZCTContainer", "*", "*", "*", Walk::None, kCommTerms},
    {"ZCTData", "QELT", "*", "other", Walk::PointOfSale},
    {"ZCTData", "*", "*", "*", Walk::None, kCommTerms},
    {"ZCTItem", "QELT", "*", "other", Walk::PointOfSale},
    {"ZCTItem", "*", "*", "*", Walk::None, kCommTerms},
    {"ZCTMAAEE", "QELT", "*", "other", Walk::PointOfSale},
    {"ZCTMAAEE", "*", "*", "*", Walk::None, kCommTerms},
    {"ZCTMCoCo", "QELT", "*", "other", Walk::PointOfSale},
    {"ZCTMCoCo", "*", "*", "*", Walk::None, kCommTerms},
    {"ZCTUmbralComment", "QELT", "*", "other", Walk::PointOfSale},
    {"ZCTUmbralComment", "*", "*", "*", Walk::None, kCommTerms},
    {"ZCTUmbrales", "QELT", "*", "other", Walk::PointOfSale},
    {"ZCTUmbrales", "*", "*", "*", Walk::None, kCommTerms},
    {"ZCommTerms", "QELT", "*", "other", Walk::PointOfSale},
    {"ZCommTerms", "*", "*", "*", Walk::None, kCommTerms},
    {"ZCommTermsMain", "QELT", "*", "other", Walk::PointOfSale},
    {"ZCommTermsMain", "*", "*", "*", Walk::None, kCommTerms},
    // dashboardbase
    {"CuadroMandoViewController", "*", "*", "*", Walk::None, kBaseOnly},
    {"InformacionDeVentasClienteViewController", "*", "*", "*", Walk::PointOfSale},
    {"InformacionDeVentasMenu", "*", "*", "*", Walk::None, kBaseOnly},
    {"InformacionDeVentasViewController", "*", "*", "*", Walk::PointOfSale},
    // dashboards
    {"DISTAgrupacionMarcaView", "JOQ", "GC", "*", Walk::None, kWorkflow},
    {"DISTAgrupacionMarcaView", "*", "*", "*", Walk::Distributor},
    {"DISTAgrupacionMarcaViewController", "JOQ", "GC", "*", Walk::None, kWorkflow},
    {"DISTAgrupacionMarcaViewController", "*", "*", "*", Walk::Distributor},
    {"DISTCuadroMandoViewController", "*", "*", "*", Walk::None, kBaseOnly},
    {"DISTCuentaResultadoACCUMView", "JOQ", "GC", "*", Walk::None, kWorkflow},
    {"DISTCuentaResultadoACCUMView", "*", "*", "*", Walk::Distributor},
    {"DISTCuentaResultadoView", "JOQ", "GC", "*", Walk::None, kWorkflow},
    {"DISTCuentaResultadoView", "*", "*", "*", Walk::Distributor},
    {"DISTCuentaResultadoViewController", "JOQ", "GC", "*", Walk::None, kWorkflow},
    {"DISTCuentaResultadoViewController", "*", "*", "*", Walk::Distributor},
    // distributors
    {"DSTBRootView", "JOQ", "GC", "*", Walk::None, kWorkflow},
    {"DSTBRootView", "*", "*", "*", Walk::Distributor},
    {"DSTRBComment", "JOQ", "GC", "*", Walk::None, kWorkflow},
    {"DSTRBComment", "*", "*", "*", Walk::Distributor},
    {"DSTRBDAgrup", "JOQ", "GC", "*", Walk::None, kWorkflow},
    {"DSTRBDAgrup", "*", "*", "*", Walk::Distributor},
    {"DSTRBDHeader", "JOQ", "GC", "*", Walk::None, kWorkflow},
    {"DSTRBDHeader", "*", "*", "*", Walk::Distributor},
    {"DSTRBDetail", "JOQ", "GC", "*", Walk::None, kWorkflow},
    {"DSTRBDetail", "*", "*", "*", Walk::Distributor},
    {"DSTRBFilter", "JOQ", "GC", "*", Walk::None, kWorkflow},
    {"DSTRBFilter", "*", "*", "*", Walk::Menu},
    {"DSTRBLogic", "JOQ", "GC", "*", Walk::None, kWorkflow},
    {"DSTRBLogic", "*", "*", "*", Walk::Distributor},
    // finance
    {"CondicionesComercialesViewController", "*", "*", "*", Walk::PointOfSale},
    {"FinancePdvScreen", "*", "*", "*", Walk::None, kBaseOnly},
    {"IBView", "*", "*", "*", Walk::PointOfSale},
    {"IBViewController", "*", "*", "*", Walk::PointOfSale},
    {"PDVCuentaResultadoJOQACCUMView", "*", "*", "*", Walk::PointOfSale},
    {"PDVCuentaResultadoJOQView", "*", "*", "*", Walk::PointOfSale},
    {"PDVCuentaResultadoJOQViewController", "*", "*", "*", Walk::PointOfSale},
    {"RappelDetailViewController", "*", "*", "*", Walk::PointOfSale},
    {"RappelViewController", "*", "*", "*", Walk::PointOfSale},
    {"SituacionFinancieraViewController", "*", "*", "*", Walk::PointOfSale},
    {"ZIBLinks", "*", "GC", "*", Walk::PointOfSale},
    {"ZIBLinks", "*", "*", "*", Walk::None, "only the commercial managers order installed base"},
    {"pagosBloqueosViewController", "*", "*", "*", Walk::PointOfSale},
    {"rutasFrecuenciasViewController", "*", "*", "*", Walk::PointOfSale},
    // pdv
    {"PVControllerMultiSelect", "*", "GC", "*", Walk::Menu},
    {"PVControllerMultiSelect", "*", "*", "*", Walk::None, "only the commercial managers' list deduplicates points of sale"},
    {"PVFilterContent", "*", "*", "*", Walk::Menu},
    {"PVRootView", "*", "*", "*", Walk::Menu},
    // pdvdetail
    {"PVAgrupController", "*", "*", "*", Walk::PointOfSale},
    {"PVController", "*", "*", "*", Walk::Menu},
    {"PVHeaderController", "*", "*", "*", Walk::PointOfSale},
    // pdvfilters
    {"PVHorecaFilter", "*", "*", "*", Walk::Menu},
    // pdvpanels
    {"PVActivations", "*", "*", "*", Walk::PointOfSale},
    {"PVActivities", "*", "*", "*", Walk::PointOfSale},
    {"PVActivityCard", "*", "*", "*", Walk::None, kBaseOnly},
    {"PVActivityHistory", "*", "*", "*", Walk::None,
     "no control opens it: the activities' \"Historial\" opens the back end's history page in its place"},
    {"PVComment", "*", "*", "*", Walk::PointOfSale},
    {"PVContact", "*", "*", "*", Walk::PointOfSale},
    {"PVContactDetail", "*", "*", "*", Walk::PointOfSale},
    {"PVGIHeader", "*", "*", "*", Walk::PointOfSale},
    {"PVGeneralInformation", "*", "*", "*", Walk::PointOfSale},
    {"PVLastActivity", "*", "*", "*", Walk::None, kNoMaker},
    {"PVNextActivity", "*", "*", "*", Walk::None, kNoMaker},
    {"PVOrigin", "*", "*", "*", Walk::PointOfSale},
    {"PVOther", "*", "*", "*", Walk::PointOfSale},
    {"PVStatus", "*", "*", "*", Walk::PointOfSale},
    // sales
    {"MonthlySalesTableView", "*", "*", "*", Walk::None, kBaseOnly},
    {"PDVInfoVentasDiarioCervezaView", "*", "*", "*", Walk::PointOfSale},
    {"PDVInfoVentasDiarioNoCervezaView", "*", "*", "*", Walk::PointOfSale},
    {"PDVInfoVentasDiarioViewController", "*", "*", "*", Walk::PointOfSale},
    {"PDVInfoVentasNoCervezaView", "QELT", "*", "*", Walk::None, "the QELT edition's monthly sales show the beer table only"},
    {"PDVInfoVentasNoCervezaView", "*", "*", "*", Walk::PointOfSale},
    {"PDVInfoVentasView", "*", "*", "*", Walk::PointOfSale},
    {"PDVInfoVentasViewController", "*", "*", "*", Walk::PointOfSale},
    {"SalesDashboardViewController", "*", "*", "*", Walk::None, kBaseOnly},
    {"SalesTableView", "*", "*", "*", Walk::None, kBaseOnly},
    // segmentation
    {"NivelImagen", "*", "GA", "*", Walk::None, kClientChoosers},
    {"NivelImagen", "*", "FA", "*", Walk::None, kClientChoosers},
    {"NivelImagen", "*", "*", "*", Walk::PointOfSale},
    {"PVSegmSimulation", "*", "*", "*", Walk::PointOfSale},
    {"TipoEstablecimiento", "*", "GA", "*", Walk::None, kClientChoosers},
    {"TipoEstablecimiento", "*", "FA", "*", Walk::None, kClientChoosers},
    {"TipoEstablecimiento", "*", "*", "*", Walk::PointOfSale},
    {"ZCambioFrente", "*", "*", "*", Walk::None, kNoMaker},
    {"ZCambioFrenteNC", "*", "*", "*", Walk::PointOfSale},
    {"ZCustoSelectTemporalidad", "*", "*", "*", Walk::PointOfSale},
    {"ZFrenteSegmentationNC", "*", "*", "*", Walk::PointOfSale},
    {"ZSegmentPicker", "*", "*", "*", Walk::None, kBaseOnly},
    {"ZSegmentacion", "*", "*", "*", Walk::PointOfSale},
    {"ZVContainer", "*", "*", "*", Walk::PointOfSale},
    {"ZVPItem", "*", "*", "*", Walk::PointOfSale},
    {"ZVPTotals", "*", "*", "*", Walk::PointOfSale},
    {"ZVTData", "*", "*", "*", Walk::PointOfSale},
    {"ZVTInforme", "*", "*", "*", Walk::PointOfSale},
    {"ZVolumePotential", "*", "*", "*", Walk::PointOfSale},
    // shell
    {"CommentPanel", "*", "*", "*", Walk::None, kBaseOnly},
    {"DetailViewController", "*", "*", "*", Walk::Menu},
    {"HeaderMenuController", "*", "*", "*", Walk::None, kBaseOnly},
    {"HomeAlertList", "*", "*", "*", Walk::None, kShellStandIn},
    {"HomeNoticeList", "*", "*", "*", Walk::None, kShellStandIn},
    {"HomeTaskList", "*", "*", "*", Walk::None, kShellStandIn},
    {"MenuColumnList", "*", "*", "*", Walk::None, kBaseOnly},
    {"RootViewController", "*", "*", "*", Walk::Menu},
    {"ZActivationListController", "*", "*", "*", Walk::None, kNoMaker},
    {"ZDetailViewController", "*", "*", "*", Walk::None, kBaseOnly},
    {"ZNavViewController", "*", "*", "*", Walk::PointOfSale},
    {"ZPDVGeneric", "*", "*", "*", Walk::None, kBaseOnly},
    {"ZStatusConnect", "*", "*", "*", Walk::Menu},
    {"ZStatusContainer", "*", "*", "*", Walk::Home},
    {"ZStatusControlView", "*", "*", "*", Walk::Home},
    // startup
    {"InitializingView", "*", "*", "*", Walk::None, "the start-up's screen, gone before the shell the walks start from"},
    // support
    {"ZSincronizacion", "*", "*", "*", Walk::Home},
    {"ZSoporte", "*", "*", "*", Walk::Home},
    // tasks
    {"ZEncuesta", "*", "*", "*", Walk::PointOfSale},
    {"ZHTarea", "*", "*", "*", Walk::Home},
    {"ZTCRespuestas", "*", "*", "*", Walk::None, "opened by the questionnaire only, which no screen creates"},
    {"ZTCuestionario", "*", "*", "*", Walk::None, kNoMaker},
    {"ZTPreguntas", "*", "*", "*", Walk::None, kNoMaker},
    {"ZTareaDetail", "*", "*", "*", Walk::Home},
    {"ZTareaList", "*", "*", "*", Walk::Home},
    // web
    {"ZContenedorWeb", "*", "*", "*", Walk::PointOfSale},
    {"ZQWebViewViewController", "*", "*", "*", Walk::None, kNoMaker},
};

// The row of a class in a build, none when the table has none.
inline const ClassReach* classReachOf(std::string_view screen, std::string_view edition, std::string_view manager,
                                      std::string_view syncType) {
    // The name column is passed as a pointer to member, which tells the search where the key is.
    // Since the first fit wins, a "*" row put above a narrower one of the same class would hide
    // it: with ZIBLinks' two rows swapped, GC would get Walk::None. Null means the class has no
    // row, so the result must be tested before its walk is read.
    return firstFit(kClassReach, &ClassReach::screen, screen, edition, manager, syncType);
}

}  // namespace walk
