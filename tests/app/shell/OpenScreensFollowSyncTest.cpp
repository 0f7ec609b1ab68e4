// Screens left open while a synchronization changes, adds and removes their rows at the back end: each shows the
// rows as they now are when the run ends, without being closed and opened again.
#include "SUP_CMKTACTION.h"
#include "SUP_CMKTACTION_PROD_DATA.h"
#include "SUP_CMKTEVAL_HEAD.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOALERT_ACTIVE.h"
#include "SUP_MIRVOCATHIER_OWN_CUST.h"
#include "SUP_MIRVOFRENTE_VENTAS_CUST.h"
#include "SUP_MIRVOMATERIAL_CUST.h"
#include "SUP_MIRVONOTIFICATION.h"
#include "SUP_MIRVOORIGINS.h"
#include "SUP_MIRVOOTHER_DATA.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_AAEE_DW.h"
#include "SUP_MIRVOPDV_COMMENT.h"
#include "SUP_MIRVOPDV_COMM_COND.h"
#include "SUP_MIRVOPDV_CONTACT_PERSON.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVORESELLER_COMMENTS.h"
#include "SUP_MIRVOSTATUS.h"
#include "SUP_MIRVOTASK.h"
#include "app/actions/ZAFiltroEstado.h"
#include "app/actions/ZAMFormato.h"
#include "app/actions/ZAccionDetalle.h"
#include "app/actions/ZAccionPrincipal.h"
#include "app/activity/ZActivityControl.h"
#include "app/activity/ZActivityDetail.h"
#include "app/agenda/ZDraggedView.h"
#include "app/agenda/ZDropCalendar.h"
#include "app/agenda/ZWeekCalendar.h"
#include "app/alerts/FormSheets.h"
#include "app/alerts/MainTableViewController.h"
#include "app/alerts/MultipleListViewController.h"
#include "app/alerts/NoticeRules.h"
#include "app/alerts/ZAlertDetail.h"
#include "app/alerts/ZAlertList.h"
#include "app/alerts/ZAvisoDetail.h"
#include "app/alerts/ZAvisoList.h"
#include "app/common/DCRoundSwitch.h"
#include "app/common/GoneNotice.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/PointOfSaleWrites.h"
#include "app/common/ZLabel.h"
#include "app/commterms/CommTermsRules.h"
#include "app/commterms/ZCTData.h"
#include "app/commterms/ZCTItem.h"
#include "app/commterms/ZCTMAAEE.h"
#include "app/commterms/ZCTMCoCo.h"
#include "app/commterms/ZCTUmbralComment.h"
#include "app/commterms/ZCTUmbrales.h"
#include "app/commterms/ZCommTerms.h"
#include "app/distributors/DSTBRootView.h"
#include "app/distributors/DSTRBComment.h"
#include "app/distributors/DSTRBFilter.h"
#include "app/pdv/PVRootView.h"
#include "app/pdvdetail/PVController.h"
#include "app/pdvdetail/PVHeaderController.h"
#include "app/pdvpanels/PVActivations.h"
#include "app/pdvpanels/PVComment.h"
#include "app/pdvpanels/PVContact.h"
#include "app/pdvpanels/PVContactDetail.h"
#include "app/pdvpanels/PVContactRules.h"
#include "app/pdvpanels/PVGIHeader.h"
#include "app/pdvpanels/PVGeneralInformation.h"
#include "app/pdvpanels/PVOrigin.h"
#include "app/pdvpanels/PVOther.h"
#include "app/pdvpanels/PVPanelRights.h"
#include "app/pdvpanels/PVStatus.h"
#include "app/segmentation/ZCambioFrenteNC.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/LiveDeviceFixture.h"
#include "app/tasks/ZEncuesta.h"
#include "app/tasks/ZHTarea.h"
#include "app/tasks/ZTareaDetail.h"
#include "app/tasks/ZTareaList.h"
#include "foundation/Dates.h"
#include "foundation/UserDefaults.h"
#include "kit/Window.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/PopoverView.h"
#include "kit/controller/ViewTag.h"
#include "kit/controls/Label.h"
#include "kit/controls/TextField.h"
#include "kit/controls/TextView.h"
#include "kit/gesture/TapGestureRecognizer.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "support/CommTermsLines.h"
#include "support/HeldRead.h"
#include "support/StatementCount.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace {
namespace FILE_LOCAL {

using nlohmann::json;

// A screen open on its rows: what the back end keeps them in, what the screen draws of each, and how a row's drawn
// text is changed at the back end.
struct OpenScreen {
    const char* name;
    const char* package;
    const char* entity;
    const char* key;         // the rows' key column
    const char* membership;  // the tag the back end assigns the rows to the user with
    std::function<std::unique_ptr<kit::ViewController>(const synctest::StandIn&)> open;
    std::function<bool(kit::ViewController*)> loaded;
    std::function<std::vector<std::string>(kit::ViewController*)> keys;  // the rows' keys
    std::function<QStringList(kit::ViewController*)> drawn;              // every text its rows draw
    // Changes at the back end what `row` draws; the text the screen then draws for it.
    std::function<QString(backend::Backend&, json& row)> change;
    // The back end's key of the row `id` names, when the key column alone does not say it.
    std::function<json(kit::ViewController*, const std::string& id)> rowKey;
    // Why drawing the screen reads rows on the main thread, for a screen that does.
    const char* readsWhileDrawing = nullptr;
    // The key of the changed row's copy, when the key column is too short for the usual one.
    std::function<std::string(const std::string& changed)> copyKey;
};

json keyOf(const OpenScreen& c, kit::ViewController* screen, const std::string& id) {
    return c.rowKey ? c.rowKey(screen, id) : json{{c.key, id}};
}

// Every text `table` draws in its rows, as its data source makes them.
QStringList drawnRows(kit::TableView* table, kit::TableViewDataSource* source) {
    QStringList out;
    for (int s = 0; s < table->numberOfSections(); ++s)
        for (int r = 0; r < table->numberOfRowsInSection(s); ++r) {
            std::unique_ptr<kit::TableViewCell> cell(source->cellForRowAtIndexPath(table, kit::IndexPath::forRow(r, s)));
            for (const kit::Label* l : cell->findChildren<kit::Label*>()) out << l->text();
            for (const QLabel* l : cell->findChildren<QLabel*>()) out << l->text();
        }
    return out;
}

QStringList drawnTexts(kit::ViewController* screen) {
    auto* list = static_cast<kit::TableViewController*>(screen);
    return drawnRows(list->tableView(), list);
}

// The point of sale of rep01 with the most open alerts on the device.
std::string pointOfSaleWithAlerts() {
    std::map<std::string, int> open;
    for (const auto& a : SUP_MIRVOALERT_ACTIVE::findAll())
        if (a->BP_ROL() == std::optional<std::string>("ZCRPDV") && a->STATUS() != std::optional<std::string>("E0003"))
            ++open[a->BP_NUMBER().value_or("")];
    auto best = std::max_element(open.begin(), open.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return best == open.end() ? std::string() : best->first;
}

// The point of sale of rep01 with the most contacts on the device.
std::string pointOfSaleWithContacts() {
    std::map<std::string, int> contacts;
    for (const auto& c : SUP_MIRVOPDV_CONTACT_PERSON::findAll()) ++contacts[c->BP_NUMBER()];
    auto best =
        std::max_element(contacts.begin(), contacts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return best == contacts.end() ? std::string() : best->first;
}

// The point of sale of rep01 with the most activations on the device.
std::string pointOfSaleWithActivations() {
    std::map<std::string, int> leads;
    for (const auto& l : SUP_CMKTLEAD::findAll()) ++leads[l->BP_NUMBER().value_or("")];
    auto best = std::max_element(leads.begin(), leads.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return best == leads.end() ? std::string() : best->first;
}

// The action of rep01 with the most products on the device.
std::string actionWithProducts() {
    std::map<std::string, int> products;
    for (const auto& p : SUP_CMKTACTION_PROD_DATA::findAll()) ++products[p->ACTION_ID()];
    auto best =
        std::max_element(products.begin(), products.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return best == products.end() ? std::string() : best->first;
}

template <class Screen>
bool loadedAs(kit::ViewController* s) {
    return static_cast<Screen*>(s)->loaded();
}

// The identifier `id` reads off each of a screen's rows, in the screen's order.
template <class Rows, class Id>
std::vector<std::string> idsOf(const Rows& rows, Id id) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(id(row));
    return out;
}

QString newText(backend::Backend&, json& row, const char* column) {
    row[column] = "Cambiado en el servidor";
    return QStringLiteral("Cambiado en el servidor");
}

// The open visits of the agenda's week, as its planner holds them.
std::vector<std::string> plannedVisits(kit::ViewController* s) {
    std::vector<std::string> out;
    if (ZDropCalendar* planner = static_cast<::ZWeekCalendar*>(s)->dropTable())
        for (const WeekEntry& e : planner->week().entries)
            if (e.kind == WeekEntry::Kind::Open) out.push_back(e.activity.id);
    // A visit at a point of sale second: the one whose point of sale the run renames.
    if (ZDropCalendar* planner = static_cast<::ZWeekCalendar*>(s)->dropTable())
        for (std::size_t i = 1; i < out.size(); ++i)
            if (planner->week().entryForId(out[i])->activity.bpRol == "ZCRPDV") {
                std::swap(out[1], out[i]);
                break;
            }
    return out;
}

// The home's alert summary: every alert of its strips, strip by strip.
std::vector<std::string> summaryAlerts(kit::ViewController* s) {
    std::vector<std::string> out;
    for (int priority = 0; priority < 4; ++priority)
        for (const auto& a : *static_cast<MainTableViewController*>(s)->alerts(priority)) out.push_back(a->ALERT_ID());
    return out;
}

// What the summary's cards in sight draw, read again: strips made anew over what the read gave, as after a
// synchronization.
QStringList summaryCards(kit::ViewController* s) {
    auto* summary = static_cast<MainTableViewController*>(s);
    summary->refrescarDatos();
    shelltest::settleUntil([summary] { return summary->loaded(); });
    shelltest::pump();
    QStringList out;
    for (int section = 0; section < summary->getCurrentSections(); ++section)
        if (MultipleListViewController* strip = summary->stripOfSection(section))
            for (int i : strip->horizontalView()->visibleIndexes())
                if (QWidget* card = strip->horizontalView()->viewAtIndex(i))
                    for (const ZLabel* l : card->findChildren<ZLabel*>()) out << l->text();
    return out;
}

// The materials of the condition editor's model, in its order.
std::vector<std::string> editorMaterials(kit::ViewController* s) {
    return idsOf(static_cast<ZCTItem*>(s)->model().materiales, [](const CTMaterial& m) { return m.productId; });
}

// The condition editor's list of the materials of the format with the most of them, picked through the cascade as a
// user does: the run changes a material and adds a copy of it under its format.
QStringList editorMaterialList(kit::ViewController* s) {
    auto* editor = static_cast<ZCTItem*>(s);
    const CTItemModel& model = editor->model();
    std::map<std::string, int> materials;
    for (const CTMaterial& m : model.materiales) ++materials[m.categoryId];
    const auto most =
        std::max_element(materials.begin(), materials.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    if (most == materials.end()) return {};
    const std::string category = most->first;
    const auto format = std::find_if(model.categorias.begin(), model.categorias.end(),
                                     [&](const CTCategoria& c) { return c.categoryId == category; });
    if (format == model.categorias.end()) return {};
    using testsupport::commterms::pick;
    pick(*editor, ZCTItem::Row::Envase, QString::fromStdString(format->envase));
    pick(*editor, ZCTItem::Row::Segmento, QString::fromStdString(format->segmento));
    pick(*editor, ZCTItem::Row::Marca, QString::fromStdString(format->marca));
    pick(*editor, ZCTItem::Row::Formato, QString::fromStdString(format->formato));
    editor->container()->tapRowAtIndexPath(ZCTItem::indexPathOf(ZCTItem::Row::Material));
    shelltest::pump();
    auto* list = editor->popOver() ? dynamic_cast<ZCTContainer*>(editor->popOver()->contentViewController()) : nullptr;
    return list ? drawnRows(list->tableView(), list) : QStringList();
}

// The point of sale of rep01 with the most active condition lines, each of another material: a line is known by
// its material in the rows below.
std::string pointOfSaleWithConditions() {
    const QDate today = foundation::today();
    const mobile::Date day(today.year(), today.month(), today.day());
    std::string best;
    std::size_t most = 0;
    for (const auto& head : SUP_MIRVOPDV_HEAD::findAll()) {
        std::set<std::string> materials;
        const auto lines = SUP_MIRVOPDV_COMM_COND::findActiveCondByPdv(head->PDV_KEY(), day);
        for (const auto& l : lines) materials.insert(l->PRODUCT_ID());
        if (materials.size() == lines.size() && lines.size() > most) {
            most = lines.size();
            best = head->PDV_KEY();
        }
    }
    return best;
}

// The condition lines the list or the home's summary shows.
const std::vector<CTFila>& conditionLines(kit::ViewController* s) {
    if (auto* summary = qobject_cast<ZCTMCoCo*>(s)) return summary->datos();
    return static_cast<ZCommTerms*>(s)->datos()->datos();
}

// The back end's key of the condition line of material `id` the list shows; a copy the run adds takes the type and
// start of the line it copies, whose material differs from its own in the last three characters.
json conditionKey(kit::ViewController* s, const std::string& id) {
    const std::vector<CTFila>& lines = conditionLines(s);
    const CTFila* line = nullptr;
    for (const CTFila& f : lines)
        if (f.linea.productId == id) line = &f;
    for (const CTFila& f : lines)
        if (!line && id.size() > 3 && f.linea.productId.compare(0, id.size() - 3, id, 0, id.size() - 3) == 0) line = &f;
    if (!line) return json{{"PRODUCT_ID", id}};
    auto* summary = qobject_cast<ZCTMCoCo*>(s);
    const QString pdvKey = summary ? summary->pdvKey() : static_cast<ZCommTerms*>(s)->pdvKey();
    return json{{"PDV_KEY", pdvKey.toStdString()},
                {"PRODUCT_ID", id},
                {"DISCOUNT_TYPE", line->linea.discountType},
                {"DATE_INI", line->linea.dateIni->toString()}};
}

// The point of sale of rep01 with the most live special agreements on the device.
std::string pointOfSaleWithAgreements() {
    std::map<std::string, int> live;
    for (const auto& a : SUP_MIRVOPDV_AAEE_DW::findAll())
        if (CTAcuerdosModel::vigente(a->STAT_ACUER())) ++live[a->ID_PDV()];
    auto best = std::max_element(live.begin(), live.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    return best == live.end() ? std::string() : best->first;
}

// A point of sale of rep01 whose sales front is among the thresholds' fronts: the screen opens on its thresholds.
std::string pointOfSaleWithAFront() {
    std::set<std::string> fronts;
    for (const auto& f : SUP_MIRVOFRENTE_VENTAS_CUST::findAll()) fronts.insert(f->FRENTE_COD());
    for (const auto& head : SUP_MIRVOPDV_HEAD::findAll())
        if (head->FRENTE_COD() && fronts.count(*head->FRENTE_COD())) return head->PDV_KEY();
    return {};
}

const OpenScreen kScreens[] = {
    {"a point of sale's alerts", "MIRVO", "ALERT_ACTIVE", "ALERT_ID", "alerts",
     [](const synctest::StandIn&) {
         return std::make_unique<ZAlertList>(kit::TableViewStyle::Grouped, QString::fromStdString(pointOfSaleWithAlerts()));
     },
     loadedAs<ZAlertList>,
     [](kit::ViewController* s) {
         return idsOf(static_cast<ZAlertList*>(s)->alerts(), [](const auto& row) { return row.alertId; });
     },
     drawnTexts,
     [](backend::Backend&, json& row) {
         row["EXPIRY_DATE"] = "2027-01-15";
         return QStringLiteral("Vencimiento: 15/01/2027");
     }},
    {"a point of sale's contacts", "MIRVO", "PDV_CONTACT_PERSON", "CP_NUMBER", "assigned",
     [](const synctest::StandIn&) {
         return std::make_unique<PVContact>(kit::TableViewStyle::Grouped, QString::fromStdString(pointOfSaleWithContacts()),
                                            PVContact::kZPDV);
     },
     loadedAs<PVContact>,
     [](kit::ViewController* s) {
         return idsOf(static_cast<PVContact*>(s)->contactos(), [](const auto& c) { return c.cpNumber().toStdString(); });
     },
     drawnTexts, [](backend::Backend& b, json& row) { return newText(b, row, "EMAIL"); },
     [](kit::ViewController* s, const std::string& id) {
         return json{{"CP_NUMBER", id}, {"BP_NUMBER", static_cast<PVContact*>(s)->pdvKey().toStdString()}};
     }},
    {"a point of sale's activations", "CMKT", "LEAD", "LEAD_ID", "assigned",
     [](const synctest::StandIn&) {
         return std::make_unique<PVActivations>(kit::TableViewStyle::Grouped,
                                                QString::fromStdString(pointOfSaleWithActivations()));
     },
     loadedAs<PVActivations>,
     [](kit::ViewController* s) {
         return idsOf(static_cast<PVActivations*>(s)->activationsList(), [](const auto& a) { return a.id.toStdString(); });
     },
     drawnTexts, [](backend::Backend& b, json& row) { return newText(b, row, "LEAD_DESC"); }},
    {"the points of sale", "MIRVO", "PDV_HEAD", "PDV_KEY", "assigned",
     [](const synctest::StandIn&) {
         auto list = std::make_unique<PVRootView>();
         list->loadViewIfNeeded();
         list->viewWillAppear(false);
         return list;
     },
     [](kit::ViewController* s) { return !static_cast<PVRootView*>(s)->dataSource().empty(); },
     [](kit::ViewController* s) {
         const PVListRows& rows = static_cast<PVRootView*>(s)->dataSource();
         std::vector<std::string> keys;
         for (std::size_t i = 0; i < rows.size(); ++i)
             if (const PVListRow* row = rows.at(i)) keys.push_back(row->PDV_KEY());
         return keys;
     },
     [](kit::ViewController* s) { return drawnRows(static_cast<PVRootView*>(s)->tableView(), static_cast<PVRootView*>(s)); },
     [](backend::Backend& b, json& row) { return newText(b, row, "NAME"); }, nullptr,
     "the list reads its rows a page at a time as they come into view: a representative's thousands of points of sale "
     "are never read whole"},
    {"the notices", "MIRVO", "NOTIFICATION", "NOTIF_ID", "notices",
     [](const synctest::StandIn&) { return std::make_unique<ZAvisoList>(kit::TableViewStyle::Grouped); }, loadedAs<ZAvisoList>,
     [](kit::ViewController* s) {
         return idsOf(static_cast<ZAvisoList*>(s)->avisos(), [](const auto& n) { return n->NOTIF_ID(); });
     },
     drawnTexts, [](backend::Backend& b, json& row) { return newText(b, row, "NOTIF_DESC"); }},
    {"the tasks", "MIRVO", "TASK", "TASK_ID", "assigned",
     [](const synctest::StandIn&) { return std::make_unique<ZTareaList>(kit::TableViewStyle::Grouped); }, loadedAs<ZTareaList>,
     [](kit::ViewController* s) {
         return idsOf(static_cast<ZTareaList*>(s)->tareas(), [](const auto& t) { return t->TASK_ID(); });
     },
     drawnTexts, [](backend::Backend& b, json& row) { return newText(b, row, "TASK_DESC"); }},
    {"the agenda's week", "MIRVO", "ACTVT_ACTIVE", "ACTVT_ID", "assigned",
     [](const synctest::StandIn& standIn) {
         // Opened at the week of a visit the demo data plans this week.
         const auto visit = SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(standIn.demo.visitThisWeekOfUser.at(0));
         const QDate day(visit->DATE_INI()->year(), visit->DATE_INI()->month(), visit->DATE_INI()->day());
         foundation::UserDefaults::standard().setObject(day.addDays(1 - day.dayOfWeek()).toString(Qt::ISODate),
                                                        ::ZWeekCalendar::kSavedDate);
         return std::make_unique<::ZWeekCalendar>(nullptr, nullptr);
     },
     [](kit::ViewController* s) {
         auto* agenda = static_cast<::ZWeekCalendar*>(s);
         return agenda->dropTable() && !agenda->estaCargando();
     },
     plannedVisits,
     [](kit::ViewController* s) {
         QStringList out;
         if (ZDropCalendar* planner = static_cast<::ZWeekCalendar*>(s)->dropTable())
             // The block has no meta-object of its own: findChildren would hand back every widget under it.
             for (const QWidget* w : planner->dstTableView()->findChildren<QWidget*>())
                 if (const auto* block = dynamic_cast<const ZDraggedView*>(w)) out << block->title();
         return out;
     },
     // The visit's point of sale is renamed: the block shows the new name.
     [](backend::Backend& b, json& row) {
         auto head = b.findRow("MIRVO", "PDV_HEAD", json{{"PDV_KEY", row.at("BP_NUMBER")}});
         if (!head) return QStringLiteral("(sin punto de venta)");
         (*head)["NAME"] = "Bar Renombrado";
         b.upsertRows("MIRVO", "PDV_HEAD", {*head});
         return QStringLiteral("Bar Renombrado");
     }},
    {"the marketing actions", "CMKT", "ACTION", "ACTION_ID", "assigned",
     [](const synctest::StandIn&) { return std::make_unique<ZAccionPrincipal>(nullptr); },
     [](kit::ViewController* s) {
         auto* actions = static_cast<ZAccionPrincipal*>(s);
         return !actions->estaCalculando() && actions->acciones().has_value();
     },
     [](kit::ViewController* s) {
         return idsOf(*static_cast<ZAccionPrincipal*>(s)->acciones(), [](const auto& a) { return a->ACTION_ID(); });
     },
     [](kit::ViewController* s) {
         auto* actions = static_cast<ZAccionPrincipal*>(s);
         return drawnRows(actions->contenedor(), actions);
     },
     [](backend::Backend& b, json& row) { return newText(b, row, "DESCRIPTION"); }},
    {"the distributors", "MIRVO", "RESELLER", "RESLLER_NUM", "assigned",
     [](const synctest::StandIn&) { return std::make_unique<DSTBRootView>(); }, loadedAs<DSTBRootView>,
     [](kit::ViewController* s) {
         return idsOf(static_cast<DSTBRootView*>(s)->dataSource(), [](const auto& r) { return r.reseller->RESLLER_NUM(); });
     },
     [](kit::ViewController* s) {
         auto* list = static_cast<DSTBRootView*>(s);
         return drawnRows(list->tableView(), list);
     },
     [](backend::Backend& b, json& row) { return newText(b, row, "NAME"); }},
    {"the condition editor", "MIRVO", "MATERIAL_CUST", "PRODUCT_ID", "assigned",
     [](const synctest::StandIn&) {
         return std::make_unique<ZCTItem>(QString::fromStdString(SUP_MIRVOPDV_HEAD::findAll().front()->PDV_KEY()));
     },
     loadedAs<ZCTItem>, editorMaterials, editorMaterialList,
     [](backend::Backend& b, json& row) { return newText(b, row, "PRODUCT_DESC"); }},
    {"a point of sale's condition lines", "MIRVO", "PDV_COMM_COND", "PRODUCT_ID", "assigned",
     [](const synctest::StandIn&) { return std::make_unique<ZCommTerms>(QString::fromStdString(pointOfSaleWithConditions())); },
     loadedAs<ZCommTerms>,
     [](kit::ViewController* s) {
         return idsOf(static_cast<ZCommTerms*>(s)->datos()->datos(), [](const CTFila& f) { return f.linea.productId; });
     },
     [](kit::ViewController* s) {
         ZCTData* lines = static_cast<ZCommTerms*>(s)->datos();
         return drawnRows(lines->tableView(), lines);
     },
     [](backend::Backend&, json& row) {
         row["DISCOUNT"] = "7.25";
         return QStringLiteral("7,25 %");
     },
     conditionKey},
    {"the commercial terms' home summary", "MIRVO", "PDV_COMM_COND", "PRODUCT_ID", "assigned",
     [](const synctest::StandIn&) { return std::make_unique<ZCTMCoCo>(QString::fromStdString(pointOfSaleWithConditions())); },
     loadedAs<ZCTMCoCo>,
     [](kit::ViewController* s) { return idsOf(conditionLines(s), [](const CTFila& f) { return f.linea.productId; }); },
     drawnTexts,
     [](backend::Backend&, json& row) {
         row["DISCOUNT"] = "7.25";
         return QStringLiteral("7,25 %");
     },
     conditionKey},
    {"the commercial terms' home agreements", "MIRVO", "PDV_AAEE_DW", "CODACUER", "assigned",
     [](const synctest::StandIn&) { return std::make_unique<ZCTMAAEE>(QString::fromStdString(pointOfSaleWithAgreements())); },
     loadedAs<ZCTMAAEE>,
     [](kit::ViewController* s) {
         return idsOf(static_cast<ZCTMAAEE*>(s)->datos(), [](const CTAcuerdo& a) { return a.codigo; });
     },
     drawnTexts,
     [](backend::Backend&, json& row) {
         row["COSTETEO"] = "7.25";
         return QStringLiteral("7,25");
     }},
    {"the discount thresholds", "MIRVO", "THRSH_COMM_TERMS_CUST", "surrogateKey", "assigned",
     [](const synctest::StandIn&) { return std::make_unique<ZCTUmbrales>(QString::fromStdString(pointOfSaleWithAFront())); },
     loadedAs<ZCTUmbrales>,
     [](kit::ViewController* s) {
         return idsOf(static_cast<ZCTUmbrales*>(s)->model().umbrales,
                      [](const CTUmbralFila& u) { return std::to_string(u.clave); });
     },
     [](kit::ViewController* s) {
         auto* thresholds = static_cast<ZCTUmbrales*>(s);
         return drawnRows(thresholds->tableDatos(), thresholds);
     },
     [](backend::Backend&, json& row) {
         row["THRSH_PERCENT"] = "7.25";
         return QStringLiteral("7,25%");
     },
     [](kit::ViewController*, const std::string& id) {
         return json{{"surrogateKey", std::stoll(id)}};
     }},
    {"the distributors' filter form's types", "MIRVO", "RESELLER_TYPE_CUST", "RESELLER_TYPE", "assigned",
     [](const synctest::StandIn&) { return std::make_unique<DSTRBFilter>(); }, loadedAs<DSTRBFilter>,
     [](kit::ViewController* s) {
         return idsOf(static_cast<DSTRBFilter*>(s)->types(), [](const auto& t) { return t.code.toStdString(); });
     },
     // What the type picker draws, a title a row.
     [](kit::ViewController* s) {
         auto* form = static_cast<DSTRBFilter*>(s);
         QStringList out;
         for (int row = 0; row < form->numberOfRowsInComponent(nullptr, 0); ++row) out << form->titleForRow(nullptr, row, 0);
         return out;
     },
     // The list's descriptions take 20 characters.
     [](backend::Backend&, json& row) {
         row["TYPE_DESC"] = "Cambiado";
         return QStringLiteral("Cambiado");
     }},
    {"the non-beer front change's fronts", "JOQ00", "VAL_FRENTE_NC", "FRENTE", "assigned",
     [](const synctest::StandIn&) { return std::make_unique<ZCambioFrenteNC>(0, std::nullopt, std::nullopt); },
     loadedAs<ZCambioFrenteNC>,
     [](kit::ViewController* s) {
         return idsOf(static_cast<ZCambioFrenteNC*>(s)->opciones().frentes,
                      [](const FrenteNC& f) { return f.codigo.toStdString(); });
     },
     [](kit::ViewController* s) {
         auto* change = static_cast<ZCambioFrenteNC*>(s);
         return drawnRows(change->contenedor(), change);
     },
     [](backend::Backend& b, json& row) { return newText(b, row, "DESCRI"); },
     [](kit::ViewController*, const std::string& id) {
         return json{{"TIPO_FRENTE", "V"}, {"FRENTE", id}};
     },
     nullptr,
     // A front's code takes two characters.
     [](const std::string& changed) { return changed.substr(0, 1) + "9"; }},
    {"the activation statuses' popover", "CMKT", "LEAD_STATUS_CUST", "LEAD_STS_COD", "assigned",
     [](const synctest::StandIn&) { return std::make_unique<ZAFiltroEstado>(kit::TableViewStyle::Plain); },
     [](kit::ViewController* s) { return static_cast<ZAFiltroEstado*>(s)->leidos(); },
     [](kit::ViewController* s) {
         return idsOf(static_cast<ZAFiltroEstado*>(s)->listaEstados(), [](const auto& e) { return e->LEAD_STS_COD(); });
     },
     drawnTexts, [](backend::Backend& b, json& row) { return newText(b, row, "LEAD_STS_DESC"); }},
    {"an action's brands and formats", "CMKT", "ACTION_PROD_DATA", "PRODUCT_ID", "assigned",
     [](const synctest::StandIn&) {
         // The list reads through the detail it belongs to, which the screen's parent keeps alive.
         auto detail = std::make_unique<ZAccionDetalle>();
         detail->mostrarDetalleAccion(QString::fromStdString(actionWithProducts()));
         auto* brands = qobject_cast<ZAMFormato*>(detail->pantallaAgrupacion(ZAgrupAccion::Agrupacion::MarcaFormato));
         detail.release()->setParent(brands);
         return std::unique_ptr<kit::ViewController>(brands);
     },
     [](kit::ViewController* s) { return static_cast<ZAMFormato*>(s)->leidas(); },
     [](kit::ViewController* s) {
         return idsOf(static_cast<ZAMFormato*>(s)->marcas(), [](const MarcaFormato& m) { return m.producto.toStdString(); });
     },
     [](kit::ViewController* s) {
         auto* brands = static_cast<ZAMFormato*>(s);
         QStringList out = drawnRows(brands->tableView(), brands);
         for (const MarcaFormato& m : brands->marcas()) out << m.descripcion;
         return out;
     },
     [](backend::Backend& b, json& row) { return newText(b, row, "PRODUCT_DESCR"); },
     [](kit::ViewController*, const std::string& id) {
         return json{{"ACTION_ID", actionWithProducts()}, {"PRODUCT_ID", id}};
     }},
    // Last: the copies made under the screens before it share its alerts' table and may take its copy's key.
    {"the home's alert summary", "MIRVO", "ALERT_ACTIVE", "ALERT_ID", "alerts",
     [](const synctest::StandIn&) { return std::make_unique<MainTableViewController>(nullptr); },
     loadedAs<MainTableViewController>, summaryAlerts, summaryCards,
     // Latest expiry first: the changed alert and its copy lead their strip.
     [](backend::Backend&, json& row) {
         row["EXPIRY_DATE"] = "2031-01-15";
         return QStringLiteral("15/01/2031");
     }},
};

class OpenScreensFollowSync : public shelltest::LiveDeviceFixture {
protected:
    // The case's screen opened and shown at the detail column's size, once it has loaded.
    void openLoaded(const OpenScreen& c, std::unique_ptr<kit::ViewController>& screen) {
        screen = c.open(*standIn);
        screen->view()->resize(1024, 748);
        screen->view()->show();
        ASSERT_TRUE(shelltest::waitUntil([&] { return c.loaded(screen.get()); }, 20000));
    }
    // The condition list shown at the detail column's size, once its lines are read.
    static void showLoaded(ZCommTerms& list) {
        list.view()->resize(1024, 748);
        list.view()->show();
        ASSERT_TRUE(shelltest::waitUntil([&] { return list.loaded(); }, 20000));
    }
    // The back end takes `line` away, the device synchronizes, and the open list no longer shows it.
    void removeAndSynchronize(ZCommTerms& list, const CTFila& line) {
        const json key = conditionKey(&list, line.linea.productId);
        standIn->backend->removeMembership(synctest::kRep01.user, "MIRVO", "PDV_COMM_COND", key);
        standIn->backend->deleteRows("MIRVO", "PDV_COMM_COND", {key});
        device->client()->synchronize();
        ASSERT_TRUE(shelltest::waitUntil([&] { return filaDe(list.datos()->datos(), line.clave) < 0; }, 20000))
            << "the list still shows the line the run removed";
        shelltest::pump();
    }
    // At the back end every point of sale is of typology 1 and its user leads its team there: the contacts are theirs
    // to change. The device is enrolled and synchronized with it.
    void enrolAsTeamLeaderEverywhere() {
        enrolDevice(6, [this] {
            backend::Backend& b = *standIn->backend;
            std::vector<json> heads = b.rows("JOQ00", "PDV_JOQ"), leaders = b.rows("JOQ00", "PDV_JOQ_REL");
            for (json& h : heads) h["TIPOLOGIA"] = "01";
            for (json& r : leaders) r["RELTYP"] = "ZPDVJE";
            b.upsertRows("JOQ00", "PDV_JOQ", heads);
            b.upsertRows("JOQ00", "PDV_JOQ_REL", leaders);
        });
        synchronizeAll();
        set(ZSettingController::syncUserKey(), QStringLiteral("rep01"));
    }
    // A contact of a point of sale whose contacts the user may change.
    static std::shared_ptr<SUP_MIRVOPDV_CONTACT_PERSON> contactTheUserMayChange() {
        for (const auto& c : SUP_MIRVOPDV_CONTACT_PERSON::findAll()) {
            PdVItemSeleccionado::getInstance().update(QString::fromStdString(c->BP_NUMBER()));
            const PVPanelRights rights = PVPanelRights::current();
            if (!rights.soloConsulta && PVContactRules::mayChange(rights.tipologia, rights.teamLeader)) return c;
        }
        return nullptr;
    }
    // The form of `contact` presented over `window`'s root, once it has read the contact.
    static void presentLoaded(kit::Window& window, const std::shared_ptr<SUP_MIRVOPDV_CONTACT_PERSON>& contact,
                              QPointer<PVContactDetail>& form) {
        window.setRootViewController(new kit::ViewController);
        window.show();
        form = new PVContactDetail(kit::TableViewStyle::Grouped, PVContactPerson(contact),
                                   QString::fromStdString(contact->BP_NUMBER()), true);
        form->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
        window.rootViewController()->presentViewController(form, false);
        ASSERT_TRUE(shelltest::waitUntil([&] { return form->loaded(); }, 20000));
        shelltest::pump();
    }
    static kit::TextField* contactField(PVContactDetail* form, PVContactPerson::Field f) {
        return qobject_cast<kit::TextField*>(
            kit::ViewTag::find(form->view(), PVContactDetail::kTagBase + static_cast<int>(PVContactPerson::slot(f))));
    }
};

TEST_F(OpenScreensFollowSync, AnOpenScreenShowsTheRowsASynchronizationChangedAddedAndRemoved) {
    startSynchronizedDevice(6, [](seeder::DemoOptions& o) { o.openActivitiesPerUser = 12; });
    mobile::DatabaseScope mirvo(device->mirvo), cmkt(device->cmkt), joq(device->joq);
    const auto handler = registerHandler();
    for (const OpenScreen& c : kScreens) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<kit::ViewController> screen;
        ASSERT_NO_FATAL_FAILURE(openLoaded(c, screen));
        const std::vector<std::string> before = c.keys(screen.get());
        ASSERT_GE(before.size(), 2u) << "the demo data gives the screen rows to change";

        // At the back end: the first row goes, the second is changed, a copy of the second comes in.
        std::vector<std::string> order = before;
        const std::string gone = order[0], changed = order[1];
        std::string added = changed;
        if (c.copyKey)
            added = c.copyKey(changed);
        else
            added.replace(added.size() - 3, 3, "999");
        auto row = standIn->backend->findRow(c.package, c.entity, keyOf(c, screen.get(), changed));
        ASSERT_TRUE(row);
        const QString drawn = c.change(*standIn->backend, *row);
        json copy = *row;
        // A numeric key stays a number.
        copy[c.key] = row->value(c.key, json()).is_number_integer() ? json(std::stoll(added)) : json(added);
        standIn->backend->upsertRows(c.package, c.entity, {*row, copy});
        standIn->backend->addMembership(synctest::kRep01.user, c.package, c.entity, keyOf(c, screen.get(), added), c.membership);
        standIn->backend->removeMembership(synctest::kRep01.user, c.package, c.entity, keyOf(c, screen.get(), gone));
        standIn->backend->deleteRows(c.package, c.entity, {keyOf(c, screen.get(), gone)});

        const std::string package = c.package;
        device->client(package == "CMKT" ? device->cmkt : package == "JOQ00" ? device->joq : device->mirvo)->synchronize();
        const auto shows = [&] {
            const auto keys = c.keys(screen.get());
            const std::set<std::string> now(keys.begin(), keys.end());
            return !now.count(gone) && now.count(added) && now.count(changed);
        };
        EXPECT_TRUE(shelltest::waitUntil(shows, 20000)) << "the open screen still shows the rows of before the run";
        shelltest::pump();
        const QStringList texts = c.drawn(screen.get());
        EXPECT_GE(texts.count(drawn), 2) << "the changed row and its copy draw the new text: "
                                         << texts.join(QStringLiteral(" | ")).toStdString();
    }
}

// A panel open on one record of a point of sale: the record's row at the back end and the text the panel shows.
struct OpenPanel {
    const char* name;
    const char* entity;
    const char* column;  // the text the run changes
    std::function<json()> row;
    std::function<kit::ViewController*(const std::string& pdvKey)> open;
    std::function<bool(kit::ViewController*)> loaded;
    std::function<QString(kit::ViewController*)> shown;
    std::function<void(kit::ViewController*, const QString&)> type;  // as the user types it
    std::function<QString(const std::string& pdvKey)> stored;        // what the device keeps
    const char* package = "MIRVO";
};

// A comment panel: the first line ("00") of its table's comment, shown and typed in its text view.
template <typename Screen, typename Line>
OpenPanel commentPanel(const char* name, const char* entity) {
    return {name,
            entity,
            "TEXT",
            [] {
                for (const auto& line : Line::findAll())
                    if (line->IND() == "00") return json{{"BP_NUMBER", line->BP_NUMBER()}, {"IND", "00"}};
                return json();
            },
            [](const std::string& key) { return new Screen(kit::TableViewStyle::Grouped, QString::fromStdString(key)); },
            loadedAs<Screen>,
            [](kit::ViewController* s) {
                auto* comment = static_cast<Screen*>(s);
                return comment->textView() ? comment->textView()->text() : QString();
            },
            [](kit::ViewController* s, const QString& text) {
                kit::TextView* view = static_cast<Screen*>(s)->textView();
                view->replaceCharacters(kit::TextRange{0, static_cast<int>(view->text().size())}, text);
            },
            [](const std::string& key) { return Screen::textShown(QString::fromStdString(key)); }};
}

// Every value a point of sale's header card draws.
QString cardValues(PVHeaderController* card) {
    QStringList values;
    if (card)
        for (int i = 0; i < card->numberOfRowsInSection(card->tableView(), 0); ++i) values << card->valueText(i);
    return values.join(QLatin1Char('|'));
}

// A point of sale of the user's list.
json listHead() {
    const auto all = SUP_MIRVOPDV_HEAD::findAll();
    return all.empty() ? json() : json{{"PDV_KEY", all.front()->PDV_KEY()}};
}
// The contact the contact form case opens.
std::string formContact;

const OpenPanel kPanels[] = {
    commentPanel<PVComment, SUP_MIRVOPDV_COMMENT>("a point of sale's comment", "PDV_COMMENT"),
    commentPanel<DSTRBComment, SUP_MIRVORESELLER_COMMENTS>("a distributor's comment", "RESELLER_COMMENTS"),
    {"a point of sale's other data", "OTHER_DATA", "SMT_ADR",
     [] {
         const auto all = SUP_MIRVOOTHER_DATA::findAll();
         return all.empty() ? json() : json{{"PDV_KEY", all.front()->PDV_KEY()}};
     },
     [](const std::string& key) { return new PVOther(kit::TableViewStyle::Grouped, QString::fromStdString(key)); },
     loadedAs<PVOther>,
     [](kit::ViewController* s) { return static_cast<PVOther*>(s)->formValue(PVOtherForm::Field::Email).value_or(QString()); },
     [](kit::ViewController* s, const QString& text) {
         auto* field =
             qobject_cast<kit::TextField*>(kit::ViewTag::find(s->view(), PVOtherForm::tagOfField(PVOtherForm::Field::Email)));
         if (!field) return;  // nothing to type in yet
         field->becomeFirstResponder();
         field->replaceCharacters(kit::TextRange{0, static_cast<int>(field->text().size())}, text);
     },
     [](const std::string& key) {
         const auto other = SUP_MIRVOOTHER_DATA::findByPrimaryKey(key);
         return other ? QString::fromStdString(other->SMT_ADR().value_or("")) : QString();
     }},
    {"a contact person's form", "PDV_CONTACT_PERSON", "EMAIL",
     [] {
         const auto all = SUP_MIRVOPDV_CONTACT_PERSON::findAll();
         if (all.empty()) return json();
         formContact = all.front()->CP_NUMBER();
         return json{{"CP_NUMBER", formContact}, {"BP_NUMBER", all.front()->BP_NUMBER()}};
     },
     [](const std::string& key) {
         return new PVContactDetail(kit::TableViewStyle::Grouped,
                                    PVContactPerson(SUP_MIRVOPDV_CONTACT_PERSON::findByPrimaryKey(formContact, key)),
                                    QString::fromStdString(key), true);
     },
     loadedAs<PVContactDetail>,
     // The e-mail's row as drawn: a field where the user may change contacts, a value beside the title elsewhere.
     [](kit::ViewController* s) {
         auto* form = static_cast<PVContactDetail*>(s);
         const int row = static_cast<int>(PVContactPerson::slot(PVContactPerson::Field::Email));
         if (auto* field = qobject_cast<kit::TextField*>(kit::ViewTag::find(s->view(), PVContactDetail::kTagBase + row)))
             return field->text();
         kit::TableViewCell* cell = form->tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(row, 0));
         return cell && cell->detailTextLabel() ? cell->detailTextLabel()->text() : QString();
     }},
    {"a point of sale's status", "STATUS", "REASON",
     [] {
         const auto all = SUP_MIRVOSTATUS::findAll();
         return all.empty() ? json() : json{{"PDV_KEY", all.front()->PDV_KEY()}};
     },
     [](const std::string& key) { return new PVStatus(kit::TableViewStyle::Grouped, QString::fromStdString(key)); },
     loadedAs<PVStatus>,
     [](kit::ViewController* s) {
         QStringList values;
         for (const auto& [title, value] : static_cast<PVStatus*>(s)->shownRows()) values << value;
         return values.join(QLatin1Char('|'));
     }},
    {"a point of sale's origins", "ORIGINS", "DESC",
     [] {
         const auto all = SUP_MIRVOORIGINS::findAll();
         return all.empty()
                    ? json()
                    : json{{"PDV_KEY", all.front()->PDV_KEY()}, {"CLID", all.front()->CLID()}, {"BP_ID", all.front()->BP_ID()}};
     },
     [](const std::string& key) { return new PVOrigin(kit::TableViewStyle::Grouped, QString::fromStdString(key)); },
     loadedAs<PVOrigin>,
     [](kit::ViewController* s) {
         QStringList descs;
         for (const OriginEntry& e : static_cast<PVOrigin*>(s)->originParseList()) descs << e.desc;
         return descs.join(QLatin1Char('|'));
     }},
    {"a point of sale's general information", "PDV", "GC_FNAME",
     [] {
         // A point of sale whose summary names its GC manager: both names are set.
         for (const auto& pdv : SUP_MIRVOPDV::findAll())
             if (pdv->GC_FNAME().value_or("") != "" && pdv->GC_LNAME()) return json{{"PDV_KEY", pdv->PDV_KEY()}};
         return json();
     },
     [](const std::string& key) { return new PVGeneralInformation(kit::TableViewStyle::Grouped, QString::fromStdString(key)); },
     loadedAs<PVGeneralInformation>,
     // What the summary on screen holds, not only what was read.
     [](kit::ViewController* s) {
         QStringList values;
         if (PVGIHeader* header = static_cast<PVGeneralInformation*>(s)->header())
             for (const PVGIHeader::Section& section : header->sections())
                 for (const PVGIHeader::Row& row : section.rows) values << row.value;
         return values.join(QLatin1Char('|'));
     }},
    {"a point of sale's header card", "PDV_HEAD", "CITY", listHead,
     [](const std::string& key) {
         return new PVHeaderController(kit::TableViewStyle::Grouped, QString::fromStdString(key), false);
     },
     loadedAs<PVHeaderController>, [](kit::ViewController* s) { return cardValues(static_cast<PVHeaderController*>(s)); }},
    {"a point of sale's menu", "PDV_HEAD", "CITY", listHead,
     [](const std::string& key) {
         auto* menu = new PVController();
         menu->addDataToDetail(QString::fromStdString(key), false);
         return menu;
     },
     [](kit::ViewController* s) {
         auto* menu = static_cast<PVController*>(s);
         return menu->loaded() && menu->header() && menu->header()->loaded();
     },
     // What the card in the menu on screen holds.
     [](kit::ViewController* s) { return cardValues(static_cast<PVController*>(s)->header()); }},
    {"an action's detail", "ACTION", "DESCRIPTION",
     [] {
         const auto all = SUP_CMKTACTION::findAll();
         return all.empty() ? json() : json{{"ACTION_ID", all.front()->ACTION_ID()}};
     },
     [](const std::string& id) {
         auto* detail = new ZAccionDetalle();
         detail->mostrarDetalleAccion(QString::fromStdString(id));
         return detail;
     },
     [](kit::ViewController* s) {
         return static_cast<ZAccionDetalle*>(s)->leida() && static_cast<ZAccionDetalle*>(s)->cabecera();
     },
     // The title its header on screen draws.
     [](kit::ViewController* s) {
         ZCabeceraAccion* header = static_cast<ZAccionDetalle*>(s)->cabecera();
         return header ? header->accion().descripcion : QString();
     },
     nullptr, nullptr, "CMKT"},
};

// The point of sale (or distributor) whose panel shows the record `key`.
std::string panelKey(const json& key) {
    if (key.is_null()) return {};
    return key.contains("PDV_KEY") ? key.at("PDV_KEY") : key.contains("BP_NUMBER") ? key.at("BP_NUMBER") : key.begin().value();
}

// An open panel of a point of sale shows what a synchronization changed in its record; what the user is typing
// into it stays as typed through the next run, and is what the panel saves.
TEST_F(OpenScreensFollowSync, AnOpenPanelShowsWhatTheRunChangedAndKeepsWhatIsTyped) {
    startSynchronizedDevice(6);
    mobile::DatabaseScope mirvo(device->mirvo), cmkt(device->cmkt), joq(device->joq);
    const auto handler = registerHandler();
    for (const OpenPanel& c : kPanels) {
        SCOPED_TRACE(c.name);
        const json key = c.row();
        ASSERT_FALSE(key.is_null()) << "the demo data gives the panel a record";
        const std::string pdvKey = panelKey(key);
        kit::Window window;
        auto* navigation = new kit::NavigationController(new kit::ViewController);
        window.setRootViewController(navigation);
        window.show();
        QPointer<kit::ViewController> panel = c.open(pdvKey);
        navigation->pushViewController(panel, false);
        ASSERT_TRUE(shelltest::waitUntil([&] { return c.loaded(panel); }, 20000));
        const auto changeTo = [&](const char* text) {
            auto row = standIn->backend->findRow(c.package, c.entity, key);
            ASSERT_TRUE(row);
            (*row)[c.column] = text;
            standIn->backend->upsertRows(c.package, c.entity, {*row});
            device->client(std::string(c.package) == "CMKT" ? device->cmkt : device->mirvo)->synchronize();
        };
        ASSERT_NO_FATAL_FAILURE(changeTo("cambiado@servidor.es"));
        EXPECT_TRUE(shelltest::waitUntil([&] { return c.shown(panel).contains("cambiado@servidor.es"); }, 20000))
            << "the open panel still shows " << c.shown(panel).toStdString();

        if (!c.type) continue;
        // Typed into, the panel keeps what is typed through the next run, and saves it when it leaves.
        c.type(panel, QStringLiteral("escrito@dispositivo.es"));
        ASSERT_NO_FATAL_FAILURE(changeTo("otra.vez@servidor.es"));
        shelltest::settle();
        EXPECT_EQ(c.shown(panel), QStringLiteral("escrito@dispositivo.es"));
        navigation->popViewController(false);
        shelltest::settle();
        EXPECT_EQ(c.stored(pdvKey), QStringLiteral("escrito@dispositivo.es"));
    }
}

// A panel takes no typing before its record is read: an edit made over the empty panel would be saved over what is
// stored when the panel leaves.
TEST_F(OpenScreensFollowSync, APanelTakesNoTypingBeforeItsRecordIsRead) {
    testsupport::HeldRead held;  // before the panels' reads open their connections
    startSynchronizedDevice(6);
    mobile::DatabaseScope mirvo(device->mirvo), cmkt(device->cmkt), joq(device->joq);
    const auto handler = registerHandler();
    for (const OpenPanel& c : kPanels) {
        if (!c.type) continue;
        SCOPED_TRACE(c.name);
        const std::string pdvKey = panelKey(c.row());
        const QString stored = c.stored(pdvKey);
        kit::Window window;
        auto* navigation = new kit::NavigationController(new kit::ViewController);
        window.setRootViewController(navigation);
        window.show();
        held.holdNext(QString::fromLatin1(c.entity).toLower().toStdString());
        QPointer<kit::ViewController> panel = c.open(pdvKey);
        navigation->pushViewController(panel, false);
        ASSERT_TRUE(held.waitUntilHeld()) << "the panel's read did not start";
        shelltest::pump();
        c.type(panel, QStringLiteral("antes@de.leer"));
        held.release();
        ASSERT_TRUE(shelltest::waitUntil([&] { return c.loaded(panel); }, 20000));
        EXPECT_EQ(c.shown(panel), stored);
        navigation->popViewController(false);
        shelltest::settle();
        EXPECT_EQ(c.stored(pdvKey), stored) << "what was typed before the read was saved over the record";
    }
}

// A point of sale a synchronization takes off the device: its menu says so once, whatever an earlier read found of
// it (its root, or only its head), and offers nothing more; the panel open over it goes without writing what was
// typed in it, which the message quotes; a point of sale still there keeps its menu and panel through the run.
TEST_F(OpenScreensFollowSync, APointOfSaleTheRunRemovedSaysSoAndItsPanelGoes) {
    startSynchronizedDevice(6);
    mobile::DatabaseScope mirvo(device->mirvo), cmkt(device->cmkt), joq(device->joq);
    const auto handler = registerHandler();
    const auto heads = SUP_MIRVOPDV_HEAD::findAll();
    ASSERT_GE(heads.size(), 3u);
    enum class Held { Whole, HeadOnly };
    const struct {
        std::string pdvKey;
        Held held;
        bool removed;
    } cases[] = {{heads[1]->PDV_KEY(), Held::Whole, false},
                 {heads[0]->PDV_KEY(), Held::Whole, true},
                 {heads[2]->PDV_KEY(), Held::HeadOnly, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pdvKey);
        const json key{{"PDV_KEY", c.pdvKey}};
        if (c.held == Held::HeadOnly) {
            // Its data leave the device, its head stays in the list: the menu offers its download.
            standIn->backend->deleteRows("MIRVO", "PDV", {key});
            device->client()->synchronize();
            shelltest::settle();
            ASSERT_FALSE(SUP_MIRVOPDV::findByPrimaryKey(c.pdvKey));
            ASSERT_TRUE(SUP_MIRVOPDV_HEAD::findByPrimaryKey(c.pdvKey));
        }
        kit::Window window;
        auto* detail = new kit::NavigationController(new kit::ViewController);
        window.setRootViewController(detail);
        window.show();
        auto* menu = new PVController(false, std::nullopt);
        menu->setDetailNavigationController(detail);
        detail->pushViewController(menu, false);
        menu->addDataToDetail(QString::fromStdString(c.pdvKey), false);
        QPointer<PVComment> panel;
        kit::NavigationController column(new kit::ViewController);
        QPointer<PVController> copy;
        if (c.held == Held::Whole) {
            panel = new PVComment(kit::TableViewStyle::Grouped, QString::fromStdString(c.pdvKey));
            detail->pushViewController(panel, false);
            // The copy of the menu the menu column shows beside the panel.
            copy = new PVController(true, QString::fromStdString(c.pdvKey));
            copy->setDetailNavigationController(detail);
            column.pushViewController(copy, false);
            column.view()->show();
        }
        shelltest::settle();
        ASSERT_TRUE(menu->loaded());
        EXPECT_EQ(menu->existePDV(), c.held == Held::Whole);
        const QString typed = QStringLiteral("Escrito para %1").arg(QString::fromStdString(c.pdvKey));
        if (panel) {
            ASSERT_TRUE(shelltest::settleUntil([&] { return panel->loaded() && panel->textView(); }));
            kit::TextView* text = panel->textView();
            ASSERT_TRUE(text->isEditable());
            text->becomeFirstResponder();
            text->replaceCharacters(kit::TextRange{0, static_cast<int>(text->text().size())}, typed);
        }
        const QStringList unsent = panel ? QStringList{typed} : QStringList();
        if (c.removed) {
            standIn->backend->removeMembership(synctest::kRep01.user, "MIRVO", "PDV_HEAD", key);
            standIn->backend->deleteRows("MIRVO", "PDV_HEAD", {key});
            standIn->backend->deleteRows("MIRVO", "PDV", {key});
        }
        device->client()->synchronize();
        if (c.removed) shelltest::settleUntil([&] { return !kit::AlertTestHook::visibleAlerts().isEmpty(); });
        shelltest::settle();
        if (c.removed) {
            ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1) << "the point of sale left the device untold";
            EXPECT_EQ(kit::AlertTestHook::topAlert().message(), GoneNotice::message(PVController::kRetirado, unsent));
            for (const QString& text : unsent)
                EXPECT_TRUE(kit::AlertTestHook::topAlert().message().contains(text)) << "what was typed is not told";
            kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
            EXPECT_EQ(detail->topViewController(), menu) << "the panel of a point of sale that is gone stays open";
            EXPECT_FALSE(menu->shownPdvKey());
            EXPECT_EQ(menu->tableView()->numberOfSections(), 0) << "the menu still offers what acts on what is gone";
            if (copy) {
                EXPECT_NE(column.topViewController(), copy.data()) << "the menu column still shows the menu of what is gone";
            }
            shelltest::settle();
            PointOfSaleWrites::awaitQueued();
            for (const auto& line : SUP_MIRVOPDV_COMMENT::findByBP_NUMBER(c.pdvKey))
                EXPECT_NE(line->TEXT(), typed.toStdString()) << "what was typed was written for what is gone";
            // Told once: the next run's end says nothing more.
            device->client()->synchronize();
            shelltest::settle();
            EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
        } else {
            EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());
            EXPECT_EQ(detail->topViewController(), panel.data());
            EXPECT_EQ(menu->shownPdvKey(), QString::fromStdString(c.pdvKey));
            EXPECT_EQ(column.topViewController(), copy.data());
            EXPECT_EQ(panel->textView()->text(), typed);
        }
        shelltest::pump();
    }
}

// Drawing an open screen (its cells, headers and layout) reads nothing on the main thread: what it draws was read
// off it, into its model.
TEST_F(OpenScreensFollowSync, DrawingAScreenStartsNoStatementOnTheMainThread) {
    startSynchronizedDevice(6, [](seeder::DemoOptions& o) { o.openActivitiesPerUser = 12; });
    mobile::DatabaseScope mirvo(device->mirvo), cmkt(device->cmkt), joq(device->joq);
    for (const OpenScreen& c : kScreens) {
        SCOPED_TRACE(c.name);
        if (c.readsWhileDrawing) continue;
        std::unique_ptr<kit::ViewController> screen;
        ASSERT_NO_FATAL_FAILURE(openLoaded(c, screen));
        shelltest::pump();
        testsupport::StatementCount statements({device->mirvo.get(), device->cmkt.get(), device->joq.get()});
        screen->view()->resize(1000, 740);
        screen->view()->grab();
        const QStringList texts = c.drawn(screen.get());
        EXPECT_FALSE(texts.isEmpty());
        EXPECT_EQ(statements.count(), 0) << "statements started on the main thread while the screen was drawn";
    }
}

// The condition editor open on a line being composed takes what a synchronization changed in its lists, and keeps
// every choice and every figure typed into it; the discount typed is judged against the threshold as the run left it;
// a chosen material the next run removes is dropped, the figures stay.
TEST_F(OpenScreensFollowSync, TheConditionEditorKeepsALineBeingComposedThroughARun) {
    startSynchronizedDevice(6);
    mobile::DatabaseScope mirvo(device->mirvo), cmkt(device->cmkt), joq(device->joq);
    const auto handler = registerHandler();
    const auto materials = SUP_MIRVOMATERIAL_CUST::findAll();
    ASSERT_FALSE(materials.empty());
    const auto material = materials.front();
    const auto category = SUP_MIRVOCATHIER_OWN_CUST::findByPrimaryKey(material->CATEGORY_ID());
    ASSERT_NE(category, nullptr);
    ZCTItem editor(QString::fromStdString(SUP_MIRVOPDV_HEAD::findAll().front()->PDV_KEY()));
    editor.view()->show();
    ASSERT_TRUE(shelltest::waitUntil([&] { return editor.loaded(); }, 20000));
    ASSERT_NO_FATAL_FAILURE(testsupport::commterms::compose(editor, *category, *material, QStringLiteral("Rappel anual")));
    ASSERT_NE(editor.descuento(), nullptr);
    testsupport::commterms::type(editor.descuento(), QStringLiteral("3"));
    testsupport::commterms::type(editor.unidades(), QStringLiteral("12"));
    EXPECT_EQ(editor.estado(), CommTermsRules::kDentro);
    ASSERT_TRUE(editor.umbralObj().has_value());
    // The materials' list left open through the run.
    editor.container()->tapRowAtIndexPath(ZCTItem::indexPathOf(ZCTItem::Row::Material));
    shelltest::pump();
    ASSERT_TRUE(editor.popOver() && editor.popOver()->isPopoverVisible());

    auto row = standIn->backend->findRow("MIRVO", "MATERIAL_CUST", json{{"PRODUCT_ID", material->PRODUCT_ID()}});
    ASSERT_TRUE(row);
    (*row)["PRODUCT_DESC"] = "Cambiado en el servidor";
    standIn->backend->upsertRows("MIRVO", "MATERIAL_CUST", {*row});
    // The threshold the line is judged against drops below the discount typed.
    const CommTermsRules::Claves applied = editor.umbralObj()->claves;
    std::optional<json> threshold;
    for (const json& t : standIn->backend->rows("MIRVO", "THRSH_COMM_TERMS_CUST"))
        if (t["MANAGER"] == applied.manager && t["CONTAINER_ID"] == applied.container && t["MARK_ID"] == applied.mark &&
            t["FORMAT_ID"] == applied.format && t["FRENTE"] == applied.frente)
            threshold = t;
    ASSERT_TRUE(threshold);
    (*threshold)["THRSH_PERCENT"] = "2";
    standIn->backend->upsertRows("MIRVO", "THRSH_COMM_TERMS_CUST", {*threshold});
    device->client()->synchronize();
    ASSERT_TRUE(shelltest::waitUntil(
        [&] {
            const CTMaterial* m = editor.model().material(material->PRODUCT_ID());
            return m && m->descripcion == "Cambiado en el servidor";
        },
        20000))
        << "the editor's lists still hold what the run changed";
    shelltest::pump();
    EXPECT_EQ(editor.material(), QStringLiteral("Cambiado en el servidor")) << "the chosen material keeps its old name";
    EXPECT_EQ(editor.detalle(ZCTItem::Row::Material), QStringLiteral("Cambiado en el servidor"));
    EXPECT_EQ(editor.tEnvase(), QString::fromStdString(category->CONTAINER()));
    EXPECT_EQ(editor.formato(), QString::fromStdString(category->CAT_FORMAT()));
    EXPECT_EQ(editor.tipo(), QStringLiteral("Rappel anual"));
    ASSERT_NE(editor.descuento(), nullptr);
    EXPECT_EQ(editor.descuento()->text(), QStringLiteral("3"));
    ASSERT_NE(editor.unidades(), nullptr);
    EXPECT_EQ(editor.unidades()->text(), QStringLiteral("12"));
    EXPECT_EQ(editor.umbral(), QStringLiteral("2,00 %"));
    EXPECT_EQ(editor.estado(), CommTermsRules::kFuera) << "the discount is judged against the threshold as it was";
    // The open list shows the material as it now is, and a pick in it takes the row it shows.
    ASSERT_TRUE(editor.popOver() && editor.popOver()->isPopoverVisible());
    auto* list = editor.popOver() ? dynamic_cast<ZCTContainer*>(editor.popOver()->contentViewController()) : nullptr;
    ASSERT_NE(list, nullptr);
    const auto changed = std::find(list->datos().begin(), list->datos().end(), QStringLiteral("Cambiado en el servidor"));
    ASSERT_NE(changed, list->datos().end());
    list->tableView()->tapRowAtIndexPath({0, static_cast<int>(changed - list->datos().begin())});
    shelltest::pump();
    EXPECT_EQ(editor.material(), QStringLiteral("Cambiado en el servidor"));

    // The next run removes the chosen material: the choice goes, with its threshold and policy state; the format,
    // the type and the figures typed stay, and the line cannot be created on a material no longer stored.
    const json gone{{"PRODUCT_ID", material->PRODUCT_ID()}};
    standIn->backend->removeMembership(synctest::kRep01.user, "MIRVO", "MATERIAL_CUST", gone);
    standIn->backend->deleteRows("MIRVO", "MATERIAL_CUST", {gone});
    device->client()->synchronize();
    ASSERT_TRUE(shelltest::waitUntil([&] { return !editor.model().material(material->PRODUCT_ID()); }, 20000));
    shelltest::pump();
    EXPECT_EQ(editor.material(), QString()) << "the editor still holds a material the run removed";
    EXPECT_FALSE(editor.umbralObj().has_value());
    EXPECT_FALSE(editor.estado().has_value());
    EXPECT_EQ(editor.formato(), QString::fromStdString(category->CAT_FORMAT()));
    EXPECT_EQ(editor.tipo(), QStringLiteral("Rappel anual"));
    ASSERT_NE(editor.descuento(), nullptr);
    EXPECT_EQ(editor.descuento()->text(), QStringLiteral("3"));
    ASSERT_NE(editor.unidades(), nullptr);
    EXPECT_EQ(editor.unidades()->text(), QStringLiteral("12"));
    editor.createItem();
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(kit::AlertTestHook::topAlert().message(), ZCTItem::kFaltanCampos);
    kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
}

// The condition list of a point of sale with conditions, on a synchronized device, shown with its lines read (two at
// least).
class ConditionListFollowsSync : public OpenScreensFollowSync {
protected:
    void SetUp() override {
        OpenScreensFollowSync::SetUp();
        startSynchronizedDevice(6);
        for (const auto& db : {device->mirvo, device->cmkt, device->joq})
            scopes.push_back(std::make_unique<mobile::DatabaseScope>(db));
        handler = registerHandler();
        shown = std::make_unique<ZCommTerms>(QString::fromStdString(pointOfSaleWithConditions()),
                                             CTEdicion{QStringLiteral("QELT"), QStringLiteral("GC"), QStringLiteral("DEV")});
        ASSERT_NO_FATAL_FAILURE(showLoaded(*shown));
        lines = shown->datos()->datos();
        ASSERT_GE(lines.size(), 2u);
    }
    void TearDown() override {
        shown.reset();
        handler.reset();
        scopes.clear();
        OpenScreensFollowSync::TearDown();
    }
    std::vector<std::unique_ptr<mobile::DatabaseScope>> scopes;
    std::shared_ptr<CallBackHandler> handler;
    std::unique_ptr<ZCommTerms> shown;
    std::vector<CTFila> lines;  // as first read

    // After deleting `deleted` and a run taking one other line away: the list lacks both, `deleted` is ended or gone,
    // and every line still listed is stored as it was.
    void expectOnlyDeleted(ZCommTerms& list, const CTFila& deleted) {
        EXPECT_LT(filaDe(list.datos()->datos(), deleted.clave), 0);
        EXPECT_EQ(list.datos()->datos().size(), lines.size() - 2);
        const auto stored = SUP_MIRVOPDV_COMM_COND::find(deleted.clave);
        EXPECT_TRUE(!stored || stored->isPending()) << "the line deleted was neither ended nor deleted";
        for (const CTFila& other : list.datos()->datos()) {
            const auto line = SUP_MIRVOPDV_COMM_COND::find(other.clave);
            EXPECT_TRUE(line && !line->isPending()) << other.linea.productId;
        }
    }
};

// The condition list in edit mode keeps the lines the user selected for deletion through a run that removes a line
// above them: the selection follows its lines, not its row numbers, and deleting then takes what was selected.
TEST_F(ConditionListFollowsSync, TheConditionListKeepsTheLinesSelectedForDeletionThroughARun) {
    ZCommTerms& list = *shown;
    const std::vector<CTFila>& before = lines;
    const CTFila gone = before[0], selected = before[1];
    list.deleteItem();
    kit::TableView* table = list.datos()->tableView();
    ASSERT_TRUE(table->isEditing());
    table->tapRowAtIndexPath({0, 1});
    shelltest::pump();
    ASSERT_EQ(list.datos()->markedLines(), std::vector<std::int64_t>{selected.clave});

    ASSERT_NO_FATAL_FAILURE(removeAndSynchronize(list, gone));
    const int row = filaDe(list.datos()->datos(), selected.clave);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(table->isEditing());
    EXPECT_EQ(list.datos()->markedLines(), std::vector<std::int64_t>{selected.clave}) << "the mark moved to another line";
    EXPECT_EQ(table->indexPathsForSelectedRows(), (QList<kit::IndexPath>{{0, row}}));

    list.deleteItem();
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(kit::AlertTestHook::topAlert().message(), QStringLiteral("Se eliminará 1 elemento"));
    kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 1);
    shelltest::settle();  // the lines are taken away on the worker
    expectOnlyDeleted(list, selected);
}

// Two lines asked about, one taken away by a run while the question is open: the answer deletes the one left and says
// that the other had already gone.
TEST_F(ConditionListFollowsSync, TheConditionListSaysWhatARunTookAwayUnderTheQuestion) {
    ZCommTerms& list = *shown;
    const std::vector<CTFila>& before = lines;
    const CTFila gone = before[0], left = before[1];
    list.deleteItem();
    kit::TableView* table = list.datos()->tableView();
    for (int row : {1, 0}) table->tapRowAtIndexPath({0, row});
    list.deleteItem();
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    const kit::AlertView question = kit::AlertTestHook::topAlert();
    EXPECT_EQ(question.message(), QStringLiteral("Se eliminarán 2 elementos"));

    ASSERT_NO_FATAL_FAILURE(removeAndSynchronize(list, gone));
    kit::AlertTestHook::tap(question, 1);
    shelltest::settle();
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(kit::AlertTestHook::topAlert().message(),
              QStringLiteral("Se ha eliminado 1 de 2 elementos; 1 ya no estaba en el dispositivo."));
    kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
    expectOnlyDeleted(list, left);
}

// A stored line looked at in the editor shows as the run left it and closes with it when a run takes the line away;
// one the run keeps stays open on its row.
TEST_F(ConditionListFollowsSync, TheEditorLookingAtAConditionLineFollowsItAndClosesWhenTheRunRemovesIt) {
    ZCommTerms& list = *shown;
    const std::vector<CTFila>& before = lines;

    // The run removes the line above the one looked at and changes the one looked at: the editor stays on its line
    // and shows it as it is stored now.
    list.datos()->tableView()->tapRowAtIndexPath({0, 1});
    shelltest::pump();
    QPointer<ZCTItem> editor = list.itemNuevo();
    ASSERT_NE(editor, nullptr);
    auto looked = standIn->backend->findRow("MIRVO", "PDV_COMM_COND", conditionKey(&list, before[1].linea.productId));
    ASSERT_TRUE(looked);
    (*looked)["DISCOUNT"] = "7.25";
    (*looked)["ORDER_CUANT"] = "48";
    (*looked)["COMMENTS"] = "Cambiado en el servidor";
    standIn->backend->upsertRows("MIRVO", "PDV_COMM_COND", {*looked});
    ASSERT_NO_FATAL_FAILURE(removeAndSynchronize(list, before[0]));
    EXPECT_EQ(list.itemNuevo(), editor.data()) << "the editor closed on a line still there";
    EXPECT_TRUE(list.isOpen());
    // The changed line may move in the store's order; it stays the one selected.
    EXPECT_EQ(list.datos()->tableView()->indexPathsForSelectedRows(),
              (QList<kit::IndexPath>{{0, filaDe(list.datos()->datos(), before[1].clave)}}));
    ASSERT_TRUE(editor);
    EXPECT_TRUE(shelltest::waitUntil(
        [&] {
            return editor && editor->linea() &&
                   editor->linea()->comments == std::optional<std::string>("Cambiado en el servidor");
        },
        20000))
        << "the editor still shows the line as it was opened";
    shelltest::pump();
    ASSERT_TRUE(editor);
    // What the form draws in its discount, units and comment rows.
    const auto drawn = [&](ZCTItem::Row row) {
        std::unique_ptr<kit::TableViewCell> cell(editor->cellForRowAtIndexPath(editor->container(), ZCTItem::indexPathOf(row)));
        QStringList out;
        for (const kit::TextField* f : cell->findChildren<kit::TextField*>()) out << f->text();
        for (const kit::TextView* v : cell->findChildren<kit::TextView*>()) out << v->text();
        return out.join(QStringLiteral(" | "));
    };
    EXPECT_EQ(drawn(ZCTItem::Row::Descuento), QStringLiteral("7,25"));
    EXPECT_EQ(drawn(ZCTItem::Row::Unidades), QStringLiteral("48"));
    EXPECT_EQ(drawn(ZCTItem::Row::Comentario), QStringLiteral("Cambiado en el servidor"));

    // Then it removes the line looked at: nothing is left to look at.
    ASSERT_NO_FATAL_FAILURE(removeAndSynchronize(list, before[1]));
    EXPECT_EQ(list.itemNuevo(), nullptr) << "the editor still shows a line the run removed";
    EXPECT_FALSE(list.isOpen());
}

// A sheet open on one row of rep01's: the row at the back end, the text the run changes in it, how the sheet is made
// from what the test read before it opens, what its header draws, what it says when the row is gone, and the comment
// the user may be writing in it.
struct OpenSheet {
    const char* name;
    const char* entity;
    const char* key;
    const char* column;
    std::function<std::string()> id;
    std::function<std::function<kit::ViewController*()>(const std::string& id)> opener;
    std::function<bool(kit::ViewController*)> loaded;
    std::function<QStringList(kit::ViewController*)> header;
    QString gone;
    std::function<kit::TextView*(kit::ViewController*)> comment;
};

template <class Header>
QStringList headerRows(Header* header) {
    return header ? drawnRows(header->tableView(), header) : QStringList();
}

const OpenSheet kSheets[] = {
    {"an alert", "ALERT_ACTIVE", "ALERT_ID", "ALERT_DESC",
     [] {
         const auto alerts = SUP_MIRVOALERT_ACTIVE::findByBP(pointOfSaleWithAlerts());
         return alerts.empty() ? std::string() : alerts.front()->ALERT_ID();
     },
     [](const std::string& id) {
         return std::function<kit::ViewController*()>([id] { return new ZAlertDetail(id, ZAlertDetail::kAALERT); });
     },
     loadedAs<ZAlertDetail>, [](kit::ViewController* s) { return headerRows(static_cast<ZAlertDetail*>(s)->headerContainer()); },
     ZAlertDetail::kAlertaRetirada, nullptr},
    {"a task", "TASK", "TASK_ID", "TASK_DESC",
     [] {
         for (const auto& t : SUP_MIRVOTASK::findAll())
             if (t->STATUS() == std::optional<std::string>("E0001")) return t->TASK_ID();
         return std::string();
     },
     [](const std::string& id) {
         auto task = SUP_MIRVOTASK::findByTaskId(id);
         return std::function<kit::ViewController*()>([task] { return new ZTareaDetail(QRect(), task); });
     },
     loadedAs<ZTareaDetail>, [](kit::ViewController* s) { return headerRows(static_cast<ZTareaDetail*>(s)->header()); },
     ZTareaDetail::kTareaRetirada, [](kit::ViewController* s) { return static_cast<ZTareaDetail*>(s)->comentario(); }},
    // One the sheet leaves as it is: a notice marked read keeps its pending change, which a download does not
    // overwrite.
    {"a notice", "NOTIFICATION", "NOTIF_ID", "NOTIF_DESC",
     [] {
         for (const auto& n : SUP_MIRVONOTIFICATION::findAll())
             if (NoticeRules::opening(QString::fromStdString(n->NOTIF_CAT()), QString::fromStdString(n->STATUS())) !=
                 NoticeRules::Opening::MarkRead)
                 return n->NOTIF_ID();
         return std::string();
     },
     [](const std::string& id) {
         auto notice = SUP_MIRVONOTIFICATION::findByNotifId(id);
         return std::function<kit::ViewController*()>([notice] { return new ZAvisoDetail(notice); });
     },
     loadedAs<ZAvisoDetail>, [](kit::ViewController* s) { return headerRows(static_cast<ZAvisoDetail*>(s)->header()); },
     ZAvisoDetail::kAvisoRetirado, nullptr},
};

// A sheet opens without reading on the main thread, shows what a synchronization changed in its row, and says so and
// closes when a synchronization takes the row away, telling that the comment being written was not sent and what it
// said.
TEST_F(OpenScreensFollowSync, AnOpenSheetFollowsTheRunAndClosesWhenItsRowIsGone) {
    startSynchronizedDevice(6);
    mobile::DatabaseScope mirvo(device->mirvo), cmkt(device->cmkt), joq(device->joq);
    const auto handler = registerHandler();
    for (const OpenSheet& c : kSheets) {
        SCOPED_TRACE(c.name);
        const std::string id = c.id();
        ASSERT_FALSE(id.empty()) << "the demo data gives rep01 one";
        const auto open = c.opener(id);
        kit::Window shown;
        shown.setRootViewController(new kit::ViewController);
        shown.show();
        QPointer<kit::ViewController> sheet;
        {
            testsupport::StatementCount statements({device->mirvo.get(), device->cmkt.get(), device->joq.get()});
            sheet = open();
            FormSheets::present(shown.rootViewController(), sheet, QSize(920, 700));
            ASSERT_TRUE(shelltest::settleUntil([&] { return c.loaded(sheet); }));
            EXPECT_EQ(statements.count(), 0) << "opening read on the main thread: " << statements.first();
        }
        ASSERT_TRUE(sheet->presentingViewController());

        const json key{{c.key, id}};
        auto row = standIn->backend->findRow("MIRVO", c.entity, key);
        ASSERT_TRUE(row);
        (*row)[c.column] = "Cambiado en el servidor";
        standIn->backend->upsertRows("MIRVO", c.entity, {*row});
        device->client()->synchronize();
        EXPECT_TRUE(shelltest::settleUntil([&] { return c.header(sheet).contains(QStringLiteral("Cambiado en el servidor")); }))
            << c.header(sheet).join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(sheet && sheet->presentingViewController());
        EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().isEmpty());

        QStringList typed;
        if (c.comment) {
            kit::TextView* comment = c.comment(sheet);
            ASSERT_TRUE(comment && comment->isEditable());
            comment->becomeFirstResponder();
            typed << QStringLiteral("Escrito en la hoja");
            comment->replaceCharacters(kit::TextRange{0, static_cast<int>(comment->text().size())}, typed.front());
            shelltest::pump();
        }
        standIn->backend->removeMembership(synctest::kRep01.user, "MIRVO", c.entity, key);
        standIn->backend->deleteRows("MIRVO", c.entity, {key});
        device->client()->synchronize();
        EXPECT_TRUE(shelltest::settleUntil([&] { return !sheet || !sheet->presentingViewController(); }))
            << "the sheet stays open on a row that is gone";
        ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
        EXPECT_EQ(kit::AlertTestHook::topAlert().message(), GoneNotice::message(c.gone, typed))
            << "the comment being written went with the sheet untold";
        for (const QString& text : typed)
            EXPECT_TRUE(kit::AlertTestHook::topAlert().message().contains(text)) << "what was typed is not told";
        kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
        shelltest::pump();
    }
}

// A survey being answered shows the questions a synchronization changed, added or removed, and keeps the answers
// given to the questions still asked; a survey the run removed says so and its sheet goes without sending anything.
TEST_F(OpenScreensFollowSync, AnOpenSurveyFollowsTheRunAndKeepsItsAnswers) {
    startSynchronizedDevice(6);
    mobile::DatabaseScope mirvo(device->mirvo), cmkt(device->cmkt), joq(device->joq);
    const auto handler = registerHandler();
    const auto heads = SUP_CMKTEVAL_HEAD::findAll();
    ASSERT_FALSE(heads.empty());
    const std::string id = heads.front()->ID_SURVEY();
    kit::Window window;
    window.setRootViewController(new kit::ViewController);
    window.show();
    QPointer<ZEncuesta> survey = new ZEncuesta(true, QString::fromStdString(id), QStringLiteral("A1"), true);
    survey->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    window.rootViewController()->presentViewController(survey, false);
    ASSERT_TRUE(shelltest::waitUntil([&] { return survey->loaded(); }, 20000));
    ASSERT_GE(survey->preguntas().at(0).size(), 3u);
    const auto asked = [&] {
        std::vector<std::string> out;
        for (const auto& q : survey->preguntas().at(0)) out.push_back(q->ID_QU());
        return out;
    };
    const std::vector<std::string> before = asked();
    const std::string answered = before[0], changed = before[1], gone = before[2];
    // The first question answered "Si" on its switch.
    kit::TableViewCell* row = survey->listadoCategorias()->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    QPointer<kit::TableView> questions = qobject_cast<kit::TableView*>(kit::viewWithTag(row, ZEncuesta::kTagPreguntas));
    ASSERT_TRUE(questions);
    auto* first = qobject_cast<DCRoundSwitch*>(questions->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0))->accessoryView());
    ASSERT_TRUE(first);
    // Unanswered, the switch takes the side tapped: "Si" on the right.
    first->tapRecognizer()->simulateTap(QPointF(first->width() - 5, first->height() / 2.0));
    const std::string cat = survey->preguntas().at(0).front()->ID_CAT();
    const std::string key = EncuestaRespuestas::clave(cat, answered);
    ASSERT_TRUE(shelltest::settleUntil(
        [&] { return survey->respuestas()->count(key) && survey->respuestas()->at(key)->RESP_SINO() == "X"; }));

    const auto question = [&](const std::string& qu) { return json{{"ID_SURVEY", id}, {"ID_CAT", cat}, {"ID_QU", qu}}; };
    auto text = standIn->backend->findRow("CMKT", "EVAL_QU", question(changed));
    ASSERT_TRUE(text);
    (*text)["PREGUNTA"] = "¿Cambiada en el servidor?";
    standIn->backend->upsertRows("CMKT", "EVAL_QU", {*text});
    standIn->backend->deleteRows("CMKT", "EVAL_QU", {question(gone)});
    device->client(device->cmkt)->synchronize();
    const auto shows = [&] {
        const auto now = asked();
        if (std::find(now.begin(), now.end(), gone) != now.end()) return false;
        for (const auto& q : survey->preguntas().at(0))
            if (q->ID_QU() == changed) return q->PREGUNTA() == "¿Cambiada en el servidor?";
        return false;
    };
    EXPECT_TRUE(shelltest::waitUntil(shows, 20000)) << "the open survey still asks the questions of before the run";
    ASSERT_TRUE(survey->respuestas() && survey->respuestas()->count(key));
    EXPECT_EQ(survey->respuestas()->at(key)->RESP_SINO(), "X") << "the answer given stays";
    EXPECT_FALSE(survey->respuestas()->count(EncuestaRespuestas::clave(cat, gone)));
    // The questions being answered are the same table, up to date: a tap on a switch there answers the question it shows.
    ASSERT_TRUE(questions) << "the synchronization rebuilt the questions being answered";
    ASSERT_EQ(questions->numberOfRowsInSection(0), int(survey->preguntas().at(0).size()));
    const auto rowOf = questions->indexPathForKey(QString::fromStdString(EncuestaRespuestas::clave(cat, changed)));
    ASSERT_TRUE(rowOf);
    auto* second = qobject_cast<DCRoundSwitch*>(questions->cellForRowAtIndexPath(*rowOf)->accessoryView());
    ASSERT_TRUE(second);
    second->tapRecognizer()->simulateTap(QPointF(second->width() - 5, second->height() / 2.0));
    EXPECT_TRUE(shelltest::settleUntil([&] { return survey->respuestas()->count(EncuestaRespuestas::clave(cat, changed)) > 0; }));

    standIn->backend->deleteRows("CMKT", "EVAL_HEAD", {json{{"ID_SURVEY", id}}});
    device->client(device->cmkt)->synchronize();
    EXPECT_TRUE(shelltest::waitUntil([&] { return !survey || !survey->presentingViewController(); }, 20000))
        << "the sheet stays open on a survey that is gone";
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(kit::AlertTestHook::topAlert().message(), ZEncuesta::kEncuestaRetirada);
    kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
    shelltest::pump();
}

// An activity's detail open in its editable mode shows what a synchronization changed in the activity, keeps a
// comment being typed through the run, and says so and goes back when the run takes the activity off the device.
TEST_F(OpenScreensFollowSync, AnOpenActivityFollowsTheRunAndGoesWhenItIsGone) {
    startSynchronizedDevice(6, [](seeder::DemoOptions& o) { o.openActivitiesPerUser = 12; });
    mobile::DatabaseScope mirvo(device->mirvo), cmkt(device->cmkt), joq(device->joq);
    const auto handler = registerHandler();
    set(ZSettingController::syncUserKey(), QStringLiteral("rep01"));
    // A visit the user may still change: the detail opens it editable.
    std::shared_ptr<SUP_MIRVOACTVT_ACTIVE> visit;
    for (const auto& a : SUP_MIRVOACTVT_ACTIVE::findAll())
        if (ZActivityControl::puedeModificarActividad(a)) {
            visit = a;
            break;
        }
    ASSERT_TRUE(visit) << "the demo data gives the user an open visit";
    const std::string id = visit->ACTVT_ID();
    kit::Window window;
    auto* navigation = new kit::NavigationController(new kit::ViewController);
    window.setRootViewController(navigation);
    window.show();
    QPointer<ZActivityDetail> detail = new ZActivityDetail(
        ZActivityRef{visit, QString::fromStdString(id), true, QString::fromStdString(visit->STATUS().value_or(""))}, 1);
    navigation->pushViewController(detail, false);
    ASSERT_TRUE(shelltest::waitUntil([&] { return detail->loaded(); }, 20000));
    ASSERT_EQ(detail->mode(), ZActivityDetail::Mode::Editable);
    shelltest::pump();
    kit::TextView* comment = detail->textoComentario("ZP01");
    ASSERT_TRUE(comment) << "the objective's comment is drawn";
    comment->becomeFirstResponder();
    comment->replaceCharacters(kit::TextRange{0, static_cast<int>(comment->text().size())}, QStringLiteral("Escrito aquí"));

    const json key{{"ACTVT_ID", id}};
    auto row = standIn->backend->findRow("MIRVO", "ACTVT_ACTIVE", key);
    ASSERT_TRUE(row);
    (*row)["ACTVT_DESC"] = "Cambiada en el servidor";
    standIn->backend->upsertRows("MIRVO", "ACTVT_ACTIVE", {*row});
    device->client()->synchronize();
    EXPECT_TRUE(shelltest::waitUntil(
        [&] { return detail->campos().description == std::optional<std::string>("Cambiada en el servidor"); }, 20000))
        << "the open detail still shows the activity of before the run";
    ASSERT_TRUE(detail->textoComentario("ZP01"));
    EXPECT_EQ(detail->textoComentario("ZP01")->text(), QStringLiteral("Escrito aquí")) << "the comment being typed stays";

    standIn->backend->removeMembership(synctest::kRep01.user, "MIRVO", "ACTVT_ACTIVE", key);
    standIn->backend->deleteRows("MIRVO", "ACTVT_ACTIVE", {key});
    device->client()->synchronize();
    EXPECT_TRUE(shelltest::waitUntil([&] { return navigation->topViewController() != detail.data(); }, 20000))
        << "the detail of an activity that is gone stays open";
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(kit::AlertTestHook::topAlert().message(),
              GoneNotice::message(ZActivityDetail::kActividadRetirada, {QStringLiteral("Escrito aquí")}))
        << "the comment being written went with the detail untold";
    EXPECT_TRUE(kit::AlertTestHook::topAlert().message().contains(QStringLiteral("Escrito aquí")));
    kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
    shelltest::pump();
}

// A contact's form being typed into when the run takes the contact off the device says so and closes, recording
// nothing: the message tells that what was typed was not sent, and quotes it.
TEST_F(OpenScreensFollowSync, AContactFormOnAContactTheRunRemovedSaysSoAndCloses) {
    enrolAsTeamLeaderEverywhere();
    mobile::DatabaseScope mirvo(device->mirvo), cmkt(device->cmkt), joq(device->joq);
    const auto handler = registerHandler();
    const auto contact = contactTheUserMayChange();
    ASSERT_TRUE(contact) << "the demo data gives rep01 a point of sale whose contacts it may change";
    kit::Window window;
    QPointer<PVContactDetail> form;
    ASSERT_NO_FATAL_FAILURE(presentLoaded(window, contact, form));
    kit::TextField* email = contactField(form, PVContactPerson::Field::Email);
    ASSERT_TRUE(email) << "the form is editable";
    email->becomeFirstResponder();
    const QString typed = QStringLiteral("escrito@dispositivo.es");
    email->replaceCharacters(kit::TextRange{0, static_cast<int>(email->text().size())}, typed);
    const json key{{"CP_NUMBER", contact->CP_NUMBER()}, {"BP_NUMBER", contact->BP_NUMBER()}};
    standIn->backend->removeMembership(synctest::kRep01.user, "MIRVO", "PDV_CONTACT_PERSON", key);
    standIn->backend->deleteRows("MIRVO", "PDV_CONTACT_PERSON", {key});
    device->client()->synchronize();
    EXPECT_TRUE(shelltest::waitUntil([&] { return !form || !form->presentingViewController(); }, 20000))
        << "the form stays open on a contact that is gone";
    ASSERT_EQ(kit::AlertTestHook::visibleAlerts().size(), 1);
    EXPECT_EQ(kit::AlertTestHook::topAlert().message(), GoneNotice::message(PVContactDetail::kContactoRetirado, {typed}))
        << "what was typed went with the form untold";
    EXPECT_TRUE(kit::AlertTestHook::topAlert().message().contains(typed)) << "what was typed is not told";
    kit::AlertTestHook::tap(kit::AlertTestHook::topAlert(), 0);
    shelltest::settle();
    EXPECT_TRUE(SUP_MIRVOPDV_CONTACT_PERSON::getPendingObjects().empty()) << "nothing is recorded for what is gone";
    PdVItemSeleccionado::getInstance().reset();
}

// A contact's form where the user may change contacts: a field being typed into keeps what is typed through a run,
// the fields not touched show what the run brought, and leaving records what was typed.
TEST_F(OpenScreensFollowSync, AContactFormKeepsWhatIsTypedAndShowsTheRestAsTheRunLeftIt) {
    enrolAsTeamLeaderEverywhere();
    mobile::DatabaseScope mirvo(device->mirvo), cmkt(device->cmkt), joq(device->joq);
    const auto handler = registerHandler();
    const auto contact = contactTheUserMayChange();
    ASSERT_TRUE(contact) << "the demo data gives rep01 a point of sale whose contacts it may change";
    kit::Window window;
    QPointer<PVContactDetail> form;
    ASSERT_NO_FATAL_FAILURE(presentLoaded(window, contact, form));
    const auto field = [&](PVContactPerson::Field f) { return contactField(form, f); };
    kit::TextField* email = field(PVContactPerson::Field::Email);
    ASSERT_TRUE(email && field(PVContactPerson::Field::NameLast)) << "the form is editable";
    email->becomeFirstResponder();
    email->replaceCharacters(kit::TextRange{0, static_cast<int>(email->text().size())}, QStringLiteral("escrito@dispositivo.es"));

    const json key{{"CP_NUMBER", contact->CP_NUMBER()}, {"BP_NUMBER", contact->BP_NUMBER()}};
    auto row = standIn->backend->findRow("MIRVO", "PDV_CONTACT_PERSON", key);
    ASSERT_TRUE(row);
    (*row)["EMAIL"] = "cambiado@servidor.es";
    (*row)["NAME_LAST"] = "Cambiado";
    standIn->backend->upsertRows("MIRVO", "PDV_CONTACT_PERSON", {*row});
    device->client()->synchronize();
    EXPECT_TRUE(shelltest::waitUntil([&] { return field(PVContactPerson::Field::NameLast)->text() == "Cambiado"; }, 20000))
        << "a field not touched still shows " << field(PVContactPerson::Field::NameLast)->text().toStdString();
    EXPECT_EQ(field(PVContactPerson::Field::Email)->text(), QStringLiteral("escrito@dispositivo.es"));
    form->closeModal();  // "Hecho"
    EXPECT_TRUE(shelltest::waitUntil([&] { return !form || !form->presentingViewController(); }, 20000));
    shelltest::settle();
    const auto stored = SUP_MIRVOPDV_CONTACT_PERSON::findByPrimaryKey(contact->CP_NUMBER(), contact->BP_NUMBER());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->EMAIL(), std::optional<std::string>("escrito@dispositivo.es"));
    EXPECT_EQ(stored->NAME_LAST(), std::optional<std::string>("Cambiado")) << "the run's value is not undone by the save";
    PdVItemSeleccionado::getInstance().reset();
}

// The thresholds follow a synchronization: the front the user chose stays chosen by its code under its new name, a
// threshold that is gone leaves the table, and a comment stays up, as it now reads and on its threshold's row,
// while its threshold is there, and closes with it.
TEST_F(OpenScreensFollowSync, TheThresholdsKeepTheChosenFrontThroughARunAndACommentGoesWithItsThreshold) {
    startSynchronizedDevice(6);
    mobile::DatabaseScope mirvo(device->mirvo), cmkt(device->cmkt), joq(device->joq);
    const auto handler = registerHandler();
    ZCTUmbrales umbrales(QString::fromStdString(pointOfSaleWithAFront()));
    umbrales.view()->show();
    ASSERT_TRUE(shelltest::waitUntil([&] { return umbrales.loaded(); }, 20000));
    const CTUmbralesModel& model = umbrales.model();
    ASSERT_GE(model.frentes.size(), 2u);
    // Another front than the point of sale's own.
    const int chosen = model.indiceDe(model.frente) == 0 ? 1 : 0;
    const QString code = model.frentes[static_cast<std::size_t>(chosen)].codigo;
    umbrales.frentes()->setSelectedSegmentIndex(chosen);
    umbrales.frentes()->sendActionsForControlEvents(kit::ControlEvent::ValueChanged);
    ASSERT_TRUE(shelltest::waitUntil([&] { return umbrales.loaded() && umbrales.model().frente == code; }, 20000));
    ASSERT_GE(model.umbrales.size(), 2u);
    const std::int64_t gone = model.umbrales[0].clave, commented = model.umbrales[1].clave;
    umbrales.tableDatos()->tapRowAtIndexPath({0, 1});
    shelltest::pump();
    ASSERT_TRUE(umbrales.popOver() && umbrales.popOver()->isPopoverVisible());

    const auto run = [&](std::int64_t removed) {
        const json key{{"surrogateKey", removed}};
        standIn->backend->removeMembership(synctest::kRep01.user, "MIRVO", "THRSH_COMM_TERMS_CUST", key);
        standIn->backend->deleteRows("MIRVO", "THRSH_COMM_TERMS_CUST", {key});
        device->client()->synchronize();
        const bool shown = shelltest::waitUntil(
            [&] {
                const auto& rows = umbrales.model().umbrales;
                return umbrales.loaded() &&
                       std::none_of(rows.begin(), rows.end(), [&](const CTUmbralFila& r) { return r.clave == removed; });
            },
            20000);
        shelltest::pump();
        return shown;
    };
    auto front = standIn->backend->findRow("MIRVO", "FRENTE_VENTAS_CUST", json{{"FRENTE_COD", code.toStdString()}});
    ASSERT_TRUE(front);
    (*front)["FRENTE_DESC"] = "Renombrado";
    standIn->backend->upsertRows("MIRVO", "FRENTE_VENTAS_CUST", {*front});
    auto threshold = standIn->backend->findRow("MIRVO", "THRSH_COMM_TERMS_CUST", json{{"surrogateKey", commented}});
    ASSERT_TRUE(threshold);
    (*threshold)["COMMENTS"] = "Comentario cambiado";
    standIn->backend->upsertRows("MIRVO", "THRSH_COMM_TERMS_CUST", {*threshold});
    ASSERT_TRUE(run(gone)) << "the table still shows the threshold the run removed";
    EXPECT_EQ(umbrales.model().frente, code);
    EXPECT_EQ(umbrales.frenteLabel()->text(), code);
    EXPECT_EQ(umbrales.frentes()->selectedSegmentIndex(), umbrales.model().indiceDe(code));
    EXPECT_EQ(umbrales.frentes()->titleForSegment(umbrales.frentes()->selectedSegmentIndex()), QStringLiteral("Renombrado"));
    EXPECT_EQ(umbrales.tableDatos()->numberOfRowsInSection(0), static_cast<int>(umbrales.model().umbrales.size()));
    EXPECT_TRUE(umbrales.popOver()->isPopoverVisible()) << "the comment closed while its threshold is still there";
    auto* comment = qobject_cast<ZCTUmbralComment*>(umbrales.popOver()->contentViewController());
    ASSERT_NE(comment, nullptr);
    EXPECT_EQ(comment->text()->text(), QStringLiteral("Comentario cambiado"));
    // It points at its threshold, which moved up a row.
    const auto& rows = umbrales.model().umbrales;
    const auto at = std::find_if(rows.begin(), rows.end(), [&](const CTUmbralFila& r) { return r.clave == commented; });
    ASSERT_NE(at, rows.end());
    auto* popover = qobject_cast<kit::PopoverView*>(umbrales.popOver()->popoverView());
    ASSERT_NE(popover, nullptr);
    EXPECT_EQ(popover->anchorRect(),
              umbrales.tableDatos()->rectForRowAtIndexPath({0, static_cast<int>(at - rows.begin())}, umbrales.view()))
        << "the comment points at another threshold's row";

    ASSERT_TRUE(run(commented));
    EXPECT_FALSE(umbrales.popOver() && umbrales.popOver()->isPopoverVisible())
        << "the comment of a threshold the run removed is still up";
}

}  // namespace FILE_LOCAL
}  // namespace
