#pragma once
// Where each control the walk taps leads: a road is a control of a screen (a button of the menu column, a row of a
// menu or of a jump menu, a dashboard's jump or tab, a header card's button, a list's row), the text it shows and
// the screen it must open there, with what that screen must show. The walk reads the controls from the screens'
// own declarations (the menus, the jump menus, the tabs, the buttons on screen); a control without a road fails,
// and so does a road of the walk that no control took, one that opened another screen, or a listed screen that
// showed no rows.
#include "ScreenReach.h"

#include <QString>

#include <string>
#include <string_view>

namespace walk {

// The kind of a road whose control acts on the data where it stands and opens nothing: the walk does not tap it.
inline constexpr const char* kActsInPlace = "";
// The kind of a road whose control shows its part inside the same screen: the walk taps it and looks. "=<class>":
// the part is a screen of that class, which the walk checks is on screen (see shownInPlace).
inline constexpr const char* kShowsInPlace = "=";
// The kind of a road that a step of its own takes, checking what it opens.
inline constexpr const char* kTakenApart = "-";
// The kind of a road that is a text field of its screen: the walk types into it where it stands and checks that it
// holds what was typed, and no more than the column it writes keeps.
inline constexpr const char* kEditsInPlace = "~";
// The kind of a road the walk leaves untaken for the reason its comment gives.
inline constexpr const char* kLeftOut = "!";

// Whether the screen must show rows of the demo data: never is a form, a calendar or data the user creates. The
// walk's point of sale has every kind of data, so a screen of its data always shows rows.
enum class Rows { No, Yes };

struct Road {
    const char* edition;  // "JOQ", "QELT" or "*"
    const char* manager;  // "GC", "GA", "FA" or "*"
    const char* sync;     // "PROD", "other" or "*"
    const char* path;
    const char* label;  // what the control shows ("group > option" for a jump menu's option); none: no text
    const char* kind;   // the class of the screen it opens (or one it derives from); none: the build has no such control
    Rows rows;
    const char* page = nullptr;     // a page of the back end's web site: the heading the stand-in serves for it
    const char* field = nullptr;    // and "name=value", a field of the form the page received
    const char* heading = nullptr;  // a page a screen shows in place: the title it shows then
};

// Paths: "menu:<caption>" a button of the menu column; "pdv:<caption>" a row of a point of sale's grouped menu by
// its entry's caption, "><option>" an option of the jump menu it shows by the option's name; "card:<title>" a button of the point
// of sale's header card;
// "<path>/jump:<tab>" a jump button of the dashboard that path opened by the tab its tag stands for, "><option>" again
// for an option of the jump menu that button shows; "dist:<caption>" a row of a distributor's menu by its entry's
// caption, "/tab:<tab>" a tab of its dashboards; "pdv:Segmentación/<row>" a row of the segmentation by its field or
// seasonality row (RoadNames.h). The rows of a distributor's menu and of the segmentation stand here in the order
// the screens show them. The first row that fits the build wins.
inline constexpr Road kRoads[] = {
    {"*", "*", "*", "menu:Mis Clientes", "Mis Clientes", "PVRootView", Rows::Yes},
    {"*", "*", "*", "menu:Mi Agenda", "Mi Agenda", "ZWeekCalendar", Rows::No},
    // The agenda's pending list: its filter form, and a pending visit's point of sale tapped twice; the creation form
    // of any type; a planned block shows its actions.
    {"*", "*", "*", "menu:Mi Agenda/filtros", "Filtros", "ZDropFilter", Rows::Yes},
    {"*", "*", "*", "menu:Mi Agenda/nueva", "Nueva Actividad", "ZCreacionActividad", Rows::Yes},
    {"*", "*", "*", "menu:Mi Agenda/pendiente", nullptr, "ZPopOverPendientes", Rows::Yes},
    {"*", "*", "*", "menu:Mi Agenda/bloque", nullptr, "ZAccionesActividad", Rows::No},
    // The day strip's swipes turn the agenda to the next and the previous week in place.
    {"*", "*", "*", "menu:Mi Agenda/semana:siguiente", nullptr, kShowsInPlace, Rows::No},
    {"*", "*", "*", "menu:Mi Agenda/semana:anterior", nullptr, kShowsInPlace, Rows::No},
    // The JOQ edition's commercial managers have the workflow where the others have their distributors; the QELT
    // edition's have the web site "On-line" where its area and field managers have their actions.
    {"JOQ", "GC", "*", "menu:WorkFlow", "WorkFlow", "ZContenedorWeb", Rows::No, "zgw_movacconl"},
    {"QELT", "*", "*", "menu:WorkFlow", "WorkFlow", "ZContenedorWeb", Rows::No, "zgw_movacconl"},
    {"JOQ", "GC", "*", "menu:Mis Distribuidores", nullptr, nullptr, Rows::No},
    {"*", "*", "*", "menu:Mis Distribuidores", "Mis Distribuidores", "DSTBRootView", Rows::Yes},
    {"QELT", "GA", "*", "menu:Mis Acciones", "Mis Acciones", "ZAccionPrincipal", Rows::Yes},
    {"QELT", "FA", "*", "menu:Mis Acciones", "Mis Acciones", "ZAccionPrincipal", Rows::Yes},
    {"QELT", "GC", "*", "menu:On-line", "On-line", "ZContenedorWeb", Rows::No, "Ldap_servlet", "appAction=loginTablet"},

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
    {"*", "*", "*", "pdv:Actividades/next", nullptr, "ZActivityDetail", Rows::Yes},
    {"*", "*", "*", "pdv:Actividades/next/evaluar", "Evaluar", "ZEncuesta", Rows::Yes},
    // The next visit recorded and closed with its own "Finalizar", and the survey the closing asks for first ended
    // with the survey's: both act on the data (UserActions.h says what each must leave at the back end).
    {"*", "*", "*", "pdv:Actividades/next/finalizar", "Finalizar", kActsInPlace, Rows::No},
    {"*", "*", "*", "pdv:Actividades/next/encuesta", "Finalizar", kActsInPlace, Rows::No},
    // The commercial terms' home's ways on, in its order: the agreements' and the conditions' band buttons, then
    // its tabs.
    {"QELT", "*", "other", "terms:0", nullptr, "PDVAAEEController", Rows::Yes},
    {"QELT", "*", "other", "terms:1", nullptr, "ZCommTerms", Rows::No},
    {"QELT", "*", "other", "terms:umbrales", "Umbrales Descuento", "ZCTUmbrales", Rows::Yes},
    {"QELT", "*", "other", "terms:2", nullptr, "PVGeneralInformation", Rows::Yes},
    {"QELT", "*", "other", "terms:3", nullptr, "PVActivities", Rows::Yes},
    {"QELT", "*", "other", "terms:4", nullptr, "PDVAAEEController", Rows::Yes},
    {"QELT", "*", "other", "terms:5", nullptr, "IBViewController", Rows::Yes},
    {"QELT", "*", "other", "terms:6", nullptr, "IBViewController", Rows::Yes},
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
    // The rows of a screen's own table, by its class, wherever the walk first meets it: an action's groupings, the
    // status chooser of its activations, the choosers of the actions' filter form, a notice's person in charge.
    {"*", "*", "*", "ZAccionDetalle/row:Marca / Formato", "Marca / Formato", "ZAMFormato", Rows::Yes},
    {"*", "*", "*", "ZAccionDetalle/row:Estatus Activaciones", "Estatus Activaciones", "ZAEstado", Rows::Yes},
    {"*", "*", "*", "ZAccionDetalle/row:Comentario", "Comentario", "ZAComentario", Rows::No},
    {"*", "*", "*", "ZAEstado/row:Estado", "Estado", "ZAFiltroEstado", Rows::Yes},
    {"*", "*", "*", "ZFiltroAccion/row:Tipo", "Tipo", kShowsInPlace, Rows::Yes},
    {"*", "*", "*", "ZFiltroAccion/row:Estatus", "Estatus", kShowsInPlace, Rows::Yes},
    {"*", "*", "*", "ZAlertDetail/row:Gestor Principal", "Gestor Principal", "ZAlertRespon", Rows::Yes},
    {"*", "*", "*", "ZAlertDetail/row:Fecha de Compromiso (max. 30 días)", "Fecha de Compromiso (max. 30 días)",
     "ZPickerViewController", Rows::No},
    {"*", "*", "*", "pdv:Alertas", "Alertas", "ZAlertList", Rows::Yes},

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

    // The home pane's lists and its status panel.
    {"*", "*", "*", "home:alerts", nullptr, "ZAlertDetail", Rows::No},
    {"*", "*", "*", "home:alerts/strip", nullptr, "ZAlertExpandList", Rows::Yes},
    {"*", "*", "*", "home:tasks", nullptr, "ZTareaDetail", Rows::No},
    {"*", "*", "*", "home:notices", nullptr, "ZAvisoDetail", Rows::No},
    {"*", "*", "*", "status:soporte", "Soporte", "ZSoporte", Rows::No},
    // The support screen's pages, one row each (the second in the support build only): each shows its page in place.
    {"*", "*", "*", "ZSoporte/row:Reinicio Aplicación", "Reinicio Aplicación", kShowsInPlace, Rows::No, nullptr, nullptr,
     "Soporte - Reinicio Aplicación"},
    {"*", "*", "*", "ZSoporte/row:El número de operaciones pendientes nunca disminuye",
     "El número de operaciones pendientes nunca disminuye", kShowsInPlace, Rows::No, nullptr, nullptr,
     "Soporte - Las operaciones pendientes no disminuyen"},
    {"*", "*", "*", "status:sincronizar", "Sincronizar", "ZSincronizacion", Rows::No},
    // The pending operations' list shows over the status panel, whose frames over the lists the walk leaves to the
    // panel's own tests: the walk checks the list and its popover.
    {"*", "*", "*", "status:pendientes", "Operaciones pendientes", kTakenApart, Rows::No},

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

    // The lists' filter buttons in their toolbars: each shows its filter form in a popover.
    {"*", "*", "*", "PVRootView/bar:Filtros", "Filtros", "PVFilterContent", Rows::Yes},
    {"*", "*", "*", "DSTBRootView/bar:Filtros", "Filtros", "DSTRBFilter", Rows::Yes},
    {"*", "*", "*", "ZAccionPrincipal/bar:Filtros", "Filtros", "ZFiltroAccion", Rows::Yes},
    {"*", "*", "*", "ZFiltroAccion/button:Buscar", "Buscar", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZFiltroAccion/button:Limpiar Filtros", "Limpiar Filtros", kActsInPlace, Rows::No},
    // The task's point of sale: it leaves the home pane for the point of sale's menu, which its own walk takes.
    {"*", "*", "*", "ZTareaDetail/bar:Ver PdV", "Ver PdV", kLeftOut, Rows::No},
    // Held upright, the visit's own menu from the hidden column.
    {"*", "*", "*", "ZActivityDetail/bar:Menú", "Menú", kTakenApart, Rows::No},

    // The titled buttons of a screen, by its class, wherever the walk first meets it. A button that acts on the data
    // where it stands is not tapped.
    {"*", "*", "*", "PDVAAEEController/button:Información General", "Información General", kActsInPlace, Rows::No},
    {"*", "*", "*", "PDVAAEEController/button:Importes", "Importes", kActsInPlace, Rows::No},
    {"*", "*", "*", "PDVAAEEController/button:Rentabilidad", "Rentabilidad", kActsInPlace, Rows::No},
    {"*", "*", "*", "PDVAAEEController/button:Condiciones", "Condiciones", "PDVAAEEDetails", Rows::No},
    // The creation forms in their popover: the walk of the activities opens them and checks the form.
    {"*", "*", "*", "PVActivities/button:Agendar Visita JOQ", "Agendar Visita JOQ", kTakenApart, Rows::No},
    {"*", "*", "*", "PVActivities/button:Agendar Visita", "Agendar Visita", kTakenApart, Rows::No},
    {"*", "*", "*", "ZCreacionActividad/row:Objetivos", "Objetivos", kTakenApart, Rows::No},
    {"*", "*", "*", "ZCreacionActividad/button:Crear Actividad", "Crear Actividad", kActsInPlace, Rows::No},
    // The point of sale's visits and its last evaluation on the back end's web site, over the split view: closing the
    // page shows the activities again, beside the master menu.
    {"*", "*", "*", "PVActivities/button:Historial", "Historial", "ZContenedorWeb", Rows::No, "Ldap_servlet",
     "from=nui/visitas.html"},
    {"*", "*", "*", "PVActivities/button:Última evaluación", "Última evaluación", "ZContenedorWeb", Rows::No, "Ldap_servlet",
     "from=nui/autoevaluaciones.html"},
    {"*", "*", "*", "ZActivityDetail/button:Seleccionar Objetivos", "Seleccionar Objetivos", "ZActivityForm", Rows::Yes},
    {"*", "*", "*", "ZActivityDetail/button:Seleccionar Resultados", "Seleccionar Resultados", "ZActivityForm", Rows::Yes},
    {"*", "*", "*", "ZAlertDetail/button:Añadir Resultado", "Añadir Resultado", kShowsInPlace, Rows::No},
    {"*", "*", "*", "ZAlertDetail/button:Cancelar", "Cancelar", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZAlertDetail/button:Eliminar", "Eliminar", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZAlertDetail/button:Finalizar", "Finalizar", kActsInPlace, Rows::No},
    // An expiry alert's action plans: added in place as results are; "Grabar" keeps the commitment date and closes.
    {"*", "*", "*", "ZAlertDetail/button:Añadir Plan de Acción", "Añadir Plan de Acción", kShowsInPlace, Rows::No},
    {"*", "*", "*", "ZAlertDetail/button:Grabar", "Grabar", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZAvisoDetail/button:Aceptar", "Aceptar", kActsInPlace, Rows::No},
    // An action's comment pages, one tab each; its activations' search acts on the list shown.
    {"*", "*", "*", "ZAComentario/button:General", "General", kShowsInPlace, Rows::No},
    {"*", "*", "*", "ZAComentario/button:Responsable Acción", "Responsable Acción", kShowsInPlace, Rows::No},
    {"*", "*", "*", "ZAComentario/button:Comentario de MAs", "Comentario de MAs", kShowsInPlace, Rows::No},
    {"*", "*", "*", "ZAEstado/button:Buscar", "Buscar", kActsInPlace, Rows::No},
    // A planned block's actions: the point of sale's menu and the visit leave the agenda (the visit's walk opens it
    // apart); un-planning changes the week the later steps find; the duration's picker shows in place.
    {"*", "*", "*", "ZAccionesActividad/button:Ver Información", "Ver Información", kLeftOut, Rows::No},
    {"*", "*", "*", "ZAccionesActividad/button:Ver Actividad", "Ver Actividad", kTakenApart, Rows::No},
    {"*", "*", "*", "ZAccionesActividad/button:Cancelar Planificación", "Cancelar Planificación", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZAccionesActividad/button:Eliminar Actividad", "Eliminar Actividad", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZAccionesActividad/button:Modificar Duración", "Modificar Duración", kShowsInPlace, Rows::No},
    // A visit's own menu: the point of sale's menu is walked on its own; "Salir" brings the agenda back, as the walk
    // of the visit checks; "Finalizar" closes the visit.
    {"*", "*", "*", "ZActivityRoot/button:Detalle del PdV", "Detalle del PdV", kLeftOut, Rows::No},
    {"*", "*", "*", "ZActivityRoot/button:Salir", "Salir", kTakenApart, Rows::No},
    {"*", "*", "*", "ZActivityRoot/button:Finalizar", "Finalizar", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZAEstado/button:Limpiar Filtros", "Limpiar Filtros", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZAvisoDetail/button:Rechazar", "Rechazar", kActsInPlace, Rows::No},
    // The line editor opens inside the list; the walk composes lines in it later.
    {"QELT", "*", "other", "ZCommTerms/button:Nueva línea", "Nueva línea", kActsInPlace, Rows::No},
    {"QELT", "*", "other", "ZCommTerms/button:Eliminar", "Eliminar", kActsInPlace, Rows::No},
    // The editor's first row lists the device's containers in a popover; a threshold's row shows its comment.
    {"QELT", "*", "other", "ZCTItem/row:Tipo de Envase:", "Tipo de Envase:", kTakenApart, Rows::No},
    {"QELT", "*", "other", "ZCTUmbrales/row:umbral", nullptr, "ZCTUmbralComment", Rows::No},
    // The survey's categories, one button each, named by the demo data: each shows its questions in place.
    {"*", "*", "*", "ZEncuesta/button:*", nullptr, kActsInPlace, Rows::No},
    {"*", "*", "*", "ZFrenteSegmentationNC/button:Modificar", "Modificar", "ZCambioFrenteNC", Rows::No},
    {"*", "*", "*", "ZCambioFrenteNC/button:Confirmar", "Confirmar", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZActivityForm/button:Eliminar", "Eliminar", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZSegmentacion/button:Segmentador", "Segmentador", "PVSegmSimulation", Rows::No},
    {"*", "*", "*", "ZSincronizacion/button:Sincronizar", "Sincronizar", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZTareaDetail/button:Realizada", "Realizada", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZVolumePotential/button:Ocultar", "Ocultar", kShowsInPlace, Rows::No},

    // The segments of the sales and profit-and-loss dashboards: each shows its table of the walk's data in place.
    {"*", "*", "*", "PDVInfoVentasViewController/segment:Cerveza", "Cerveza", "=PDVInfoVentasView", Rows::Yes},
    {"*", "*", "*", "PDVInfoVentasViewController/segment:No Cerveza", "No Cerveza", "=PDVInfoVentasNoCervezaView", Rows::Yes},
    {"*", "*", "*", "PDVInfoVentasDiarioViewController/segment:Cerveza", "Cerveza", "=PDVInfoVentasDiarioCervezaView", Rows::Yes},
    {"*", "*", "*", "PDVInfoVentasDiarioViewController/segment:No Cerveza", "No Cerveza", "=PDVInfoVentasDiarioNoCervezaView",
     Rows::Yes},
    {"*", "*", "*", "PDVCuentaResultadoJOQViewController/segment:Mes", "Mes", "=PDVCuentaResultadoJOQView", Rows::Yes},
    {"*", "*", "*", "PDVCuentaResultadoJOQViewController/segment:Año", "Año", "=PDVCuentaResultadoJOQACCUMView", Rows::Yes},
    {"*", "*", "*", "DISTCuentaResultadoViewController/segment:Mes", "Mes", "=DISTCuentaResultadoView", Rows::Yes},
    {"*", "*", "*", "DISTCuentaResultadoViewController/segment:Año", "Año", "=DISTCuentaResultadoACCUMView", Rows::Yes},
    // The agenda filter's period: a choice kept for the search the form's "Buscar" starts.
    {"*", "*", "*", "ZDropFilter/segment:Pasado", "Pasado", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZDropFilter/segment:Sem.Actual", "Sem.Actual", kActsInPlace, Rows::No},
    {"*", "*", "*", "ZDropFilter/segment:Futuro", "Futuro", kActsInPlace, Rows::No},
    // The agreements dashboard lists the live agreements or the past ones: the walk of its card keeps the live ones.
    {"*", "*", "*", "PDVAAEEController/segment:Vivos", "Vivos", kActsInPlace, Rows::No},
    {"*", "*", "*", "PDVAAEEController/segment:Históricos", "Históricos", kActsInPlace, Rows::No},
    // An agreement card's data area and the map's kinds: each turns the part it names in place.
    {"*", "*", "*", "PDVAAEEController/segment:Garantías", "Garantías", kShowsInPlace, Rows::No},
    {"*", "*", "*", "PDVAAEEController/segment:Rentabilidad", "Rentabilidad", kShowsInPlace, Rows::No},
    {"*", "*", "*", "PDVAAEEController/segment:PdVs Asoc.", "PdVs Asoc.", kShowsInPlace, Rows::No},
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
    // A reason's order form is a page of the back end's web site presented over the dashboard, outside the walk.
    {"*", "GC", "*", "ZIBLinks/button:*", nullptr, kLeftOut, Rows::No},
    // The segmentation's rows once the walk's user leads the client point of sale: the establishment type and the
    // image level open their choosers; O/P/B and the banner open theirs in the JOQ edition's commercial managers'
    // build only, the one its authorizations are for; the seasonality's switch turns its rows on, whose dates open the
    // date picker and whose kind its chooser.
    // The area and field managers' walked point of sale has the front "FA", where the client's choosers are a
    // team leader's of typology 2 or 3 only.
    {"*", "GA", "*", "pdv:Segmentación/TipoEstablecimiento", "Tipo Establecimiento", kActsInPlace, Rows::No},
    {"*", "FA", "*", "pdv:Segmentación/TipoEstablecimiento", "Tipo Establecimiento", kActsInPlace, Rows::No},
    {"*", "GA", "*", "pdv:Segmentación/Imagen", "Imagen", kActsInPlace, Rows::No},
    {"*", "FA", "*", "pdv:Segmentación/Imagen", "Imagen", kActsInPlace, Rows::No},
    {"*", "*", "*", "pdv:Segmentación/TipoEstablecimiento", "Tipo Establecimiento", "TipoEstablecimiento", Rows::Yes},
    {"*", "*", "*", "pdv:Segmentación/Imagen", "Imagen", "NivelImagen", Rows::Yes},
    {"JOQ", "GC", "*", "pdv:Segmentación/OPB", "O/P/B", "ZCustoSelect", Rows::Yes},
    {"*", "*", "*", "pdv:Segmentación/OPB", "O/P/B", kActsInPlace, Rows::No},
    {"JOQ", "GC", "*", "pdv:Segmentación/Ensena", "Enseña", "ZCustoSelect", Rows::Yes},
    {"*", "*", "*", "pdv:Segmentación/Ensena", "Enseña", kActsInPlace, Rows::No},
    {"*", "*", "*", "pdv:Segmentación/Temporalidad", "Temporalidad", kShowsInPlace, Rows::No},
    {"*", "*", "*", "pdv:Segmentación/FechaInicio", "Fecha inicio cierre", "ZPickerViewController", Rows::No},
    {"*", "*", "*", "pdv:Segmentación/FechaFin", "Fecha fin cierre", "ZPickerViewController", Rows::No},
    {"*", "*", "*", "pdv:Segmentación/TipoTemporalidad", "Tipo", "ZCustoSelectTemporalidad", Rows::Yes},
    // The discount thresholds' fronts: each shows its front's thresholds in place.
    {"QELT", "*", "other", "ZCTUmbrales/segment:Fidelizado Alto", "Fidelizado Alto", "=ZCTUmbrales", Rows::Yes},
    {"QELT", "*", "other", "ZCTUmbrales/segment:Reparto Fidelizado", "Reparto Fidelizado", "=ZCTUmbrales", Rows::Yes},
    {"QELT", "*", "other", "ZCTUmbrales/segment:Reparto Compartido", "Reparto Compartido", "=ZCTUmbrales", Rows::Yes},
    {"QELT", "*", "other", "ZCTUmbrales/segment:Competencia", "Competencia", "=ZCTUmbrales", Rows::Yes},
    {"QELT", "*", "other", "ZCTUmbrales/segment:Reparto Potencial", "Reparto Potencial", "=ZCTUmbrales", Rows::Yes},
    // The volume potential once the walk's user may change it: "Nueva línea" slides the line editor in, whose first
    // row shows its chooser; "Eliminar" marks lines for deletion in place; the bar's "Informe Ventas" turns to the report.
    {"*", "*", "*", "ZVolumePotential/button:Nueva línea", "Nueva línea", "=ZVPItem", Rows::Yes},
    {"*", "*", "*", "ZVolumePotential/button:Eliminar", "Eliminar", kActsInPlace, Rows::No},
    {"*", "*", "*", "pdv:Volumen Potencial/linea:0", nullptr, "ZVContainer", Rows::Yes},
    // The line editor's "Crear" keeps the line it composed (UserActions.h says what it must leave at the back end).
    {"*", "*", "*", "pdv:Volumen Potencial/crear", "Crear", kActsInPlace, Rows::No},
    {"*", "*", "*", "pdv:Volumen Potencial/informe", "Informe Ventas", "=ZVTInforme", Rows::Yes},
    // The next-visit date of the visit the survey is for opens the date picker.
    {"*", "*", "*", "pdv:Actividades/next/fecha", "Fecha próxima visita", "ZPickerViewController", Rows::No},
    // The channel rows of the filter forms show the channel list over the form.
    {"*", "*", "*", "PVFilterContent/row:Canal Horeca", "Canal Horeca", "PVHorecaFilter", Rows::Yes},
    {"QELT", "GA", "*", "ZFiltroAccion/row:Canal", "Canal", "PVHorecaFilter", Rows::Yes},
    {"QELT", "FA", "*", "ZFiltroAccion/row:Canal", "Canal", "PVHorecaFilter", Rows::Yes},

    // The text fields of a screen, by its class, wherever the walk first meets it: a field by its placeholder, the row
    // it stands in or, with neither, its kind.
    {"*", "*", "*", "PVRootView/field:TextField", "TextField", kEditsInPlace, Rows::No},
    {"*", "*", "*", "PVFilterContent/field:Nombre", "Nombre", kEditsInPlace, Rows::No},
    {"*", "*", "*", "PVFilterContent/field:Calle", "Calle", kEditsInPlace, Rows::No},
    {"*", "*", "*", "PVFilterContent/field:Localidad", "Localidad", kEditsInPlace, Rows::No},
    {"*", "*", "*", "PVFilterContent/field:Código Postal", "Código Postal", kEditsInPlace, Rows::No},
    {"*", "*", "*", "PVComment/field:TextView", "TextView", kEditsInPlace, Rows::No},
    {"*", "*", "*", "DSTBRootView/field:TextField", "TextField", kEditsInPlace, Rows::No},
    {"*", "*", "*", "DSTRBFilter/field:Nombre", "Nombre", kEditsInPlace, Rows::No},
    {"*", "*", "*", "DSTRBFilter/field:Código", "Código", kEditsInPlace, Rows::No},
    {"*", "*", "*", "DSTRBFilter/field:Localidad", "Localidad", kEditsInPlace, Rows::No},
    {"*", "*", "*", "DSTRBComment/field:TextView", "TextView", kEditsInPlace, Rows::No},
    {"*", "*", "*", "ZDropFilter/field:Nombre PdV", "Nombre PdV", kEditsInPlace, Rows::No},
    {"*", "*", "*", "ZDropFilter/field:Localidad", "Localidad", kEditsInPlace, Rows::No},
    {"*", "*", "*", "ZDropFilter/field:Código Postal", "Código Postal", kEditsInPlace, Rows::No},
    {"*", "*", "*", "ZDropFilter/field:Distribuidor", "Distribuidor", kEditsInPlace, Rows::No},
    // Only the area managers search the agenda by the manager's name.
    {"*", "GA", "*", "ZDropFilter/field:Nombre Gestor", "Nombre Gestor", kEditsInPlace, Rows::No},
    {"*", "GA", "*", "ZDropFilter/field:Apellido Gestor", "Apellido Gestor", kEditsInPlace, Rows::No},
    {"*", "*", "*", "ZActivityDetail/field:TextView", "TextView", kEditsInPlace, Rows::No},
    {"*", "*", "*", "ZTareaDetail/field:TextView", "TextView", kEditsInPlace, Rows::No},
    {"*", "*", "*", "ZAlertDetail/field:TextView", "TextView", kEditsInPlace, Rows::No},
    {"*", "*", "*", "ZAEstado/field:TextField", "TextField", kEditsInPlace, Rows::No},
    {"*", "*", "*", "ZAccionPrincipal/field:TextField", "TextField", kEditsInPlace, Rows::No},
    {"*", "*", "*", "ZFiltroAccion/field:Marca", "Marca", kEditsInPlace, Rows::No},
    {"*", "*", "*", "ZVolumePotential/field:Volumen Litros/Año:", "Volumen Litros/Año:", kEditsInPlace, Rows::No},
};

// The part of a path a road is keyed by: a dashboard's jump, tab or card button by its own part, wherever it was
// reached from.
inline QString roadKey(const QString& path) {
    for (const char* part : {"/jump:", "/tab:", "/card:"})
        if (const auto at = path.indexOf(QLatin1String(part)); at >= 0) return path.mid(at);
    return path;
}

// A road of kind "=<class>" shows that class inside the screen it stands on (a segment's table, an editor that slides
// in): the class is on screen after the tap.
inline const char* shownInPlace(const Road& r) { return r.kind && r.kind[0] == '=' && r.kind[1] ? r.kind + 1 : nullptr; }

// The walk that takes a road.
inline Walk walkOfRoad(std::string_view path) {
    if (path.find("/button:") != std::string_view::npos || path.find("/bar:") != std::string_view::npos ||
        path.find("/segment:") != std::string_view::npos || path.find("/row:") != std::string_view::npos ||
        path.find("/field:") != std::string_view::npos)
        return Walk::None;  // wherever its screen is met
    if (path.starts_with("menu:")) return Walk::Menu;
    if (path.starts_with("home:") || path.starts_with("status:")) return Walk::Home;
    if (path.starts_with("dist:") || path.starts_with("/tab:")) return Walk::Distributor;
    return Walk::PointOfSale;
}

// A screen's buttons that the data names have one road for all: "<class>/button:*".
inline bool anyButton(const Road& r) { return std::string_view(r.path).ends_with("/button:*"); }

// The road of a path in a build, none when the table has none.
inline const Road* roadOf(const QString& path, std::string_view edition, std::string_view manager, std::string_view syncType) {
    const std::string key = roadKey(path).toStdString();
    if (const Road* r = firstFit(kRoads, &Road::path, key, edition, manager, syncType)) return r;
    if (const auto at = key.find("/button:"); at != std::string::npos)
        return firstFit(kRoads, &Road::path, key.substr(0, at) + "/button:*", edition, manager, syncType);
    return nullptr;
}

}  // namespace walk
