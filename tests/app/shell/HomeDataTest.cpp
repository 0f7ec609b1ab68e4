// The home page's data: the models of alerts, tasks, notices and leads against the statements and numbers
// the back end relies on, the three home lists over them, the activation list, and a screenshot of the shell
// after a synchronization with demo data.
#include "HomeDataSupport.h"
#include "ShellTestSupport.h"
#include "support/Transcription.h"

#include "app/shell/DetailViewController.h"
#include "app/shell/HomeAlertList.h"
#include "app/shell/HomeListCells.h"
#include "app/shell/HomeNoticeList.h"
#include "app/shell/HomeTaskList.h"
#include "app/shell/ZActivationListController.h"
#include "kit/controls/BadgeView.h"
#include "kit/table/TableView.h"
#include "mobile/core/PersistenceError.h"
#include "mobile/trace/Trace.h"

#include "SUP_MIRVORESELLER.h"

#include <gtest/gtest.h>
#include <memory>

#include <cctype>

namespace {

using Tab = DetailViewController::Tab;

using transcription::normalized;

// Builds the filter that the four synchronized tables' finders put before their own condition: a
// row counts when it is pending, or when no row of the table's "_os" companion has the same key.
// The key is the surrogate key's column. For "mirvo_1_0_task" and "o" it gives (((x."pending" = 1
// or not exists (select x_os."o" from "mirvo_1_0_task_os" x_os where x_os."o" = x."o")))); the
// four closing brackets end the subselect and the three opened at the start.
std::string visible(const std::string& table, const std::string& key) {
    return R"((((x."pending" = 1 or not exists (select x_os.")" + key + R"(" from ")" + table + R"(_os" x_os where x_os.")" +
           key + R"(" = x.")" + key + "\"))))";
}

// The text runs on through the FROM clause and its alias x, so a case adds just the leading
// "select" and what follows from WHERE. The order of the columns is part of the comparison: the
// surrogate key "s" stands between "_rf" and "_rc", not after "r".
const std::string kAlertCols =
    R"(x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j",x."l",x."m",x."n",x."o",x."p",x."q",x."r",x."pending",x."_pc",x."_rp",x."_rf",x."s",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_alert_active" x)";
// Same shape as the alerts' list, with the surrogate key in "o".
const std::string kTaskCols =
    R"(x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j",x."l",x."m",x."n",x."pending",x."_pc",x."_rp",x."_rf",x."o",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_task" x)";
// Column letters belong to one table and cannot be carried over: "j" is the surrogate key here,
// while for leads "j" is the column findByPdv filters on.
const std::string kNoticeCols =
    R"(x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."pending",x."_pc",x."_rp",x."_rf",x."j",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "mirvo_1_0_notification" x)";
// The surrogate key is "n"; the finders below filter on "a", "c", "f" and "j" and sort on "e" and
// "d".
const std::string kLeadCols =
    R"(x."a",x."b",x."c",x."d",x."e",x."f",x."g",x."h",x."i",x."j",x."l",x."m",x."pending",x."_pc",x."_rp",x."_rf",x."n",x."_rc",x."_ds",x."cvpOperation_length",x."cvpOperationLobs_length" FROM "cmkt_1_0_lead" x)";

// Gives each test its own demo data on top of the shell fixture, so tests can reuse the same row
// keys (10 for an alert, 20 for a task) without meeting each other's rows.
class HomeDataTest : public shelltest::ShellFixture {
public:
    // The base set-up comes first because the demo data is made in the directory that the base
    // fixture holds.
    void SetUp() override {
        shelltest::ShellFixture::SetUp();
        ShellScreens::shared().reset();  // the shell's own lists
        data = std::make_unique<shelltest::HomeData>(dir_.path());
    }
    // The reverse of what one might expect: the base is torn down while the demo data still
    // exists, and the data is released last, so what the base takes down can still reach it.
    void TearDown() override {
        shelltest::ShellFixture::TearDown();
        data.reset();
    }
    std::unique_ptr<shelltest::HomeData> data;
};

// Runs each finder once and compares the statement the trace recorded, so a change in column
// order, filter or sort order shows up here even if the rows found would be the same.
TEST_F(HomeDataTest, FinderStatementsAreTheQuotedTexts) {
    struct Case {
        const char* cls;
        const char* finder;
        // Runs the finder and drops its result; the recorded statement is what gets compared.
        std::function<void()> run;
        std::string expected;
    };
    // The letters passed here must be the surrogate key columns that ClassesTablesAndGroups
    // expects of the same tables: "s", "o", "j" and "n".
    const std::string alertV = visible("mirvo_1_0_alert_active", "s");
    const std::string taskV = visible("mirvo_1_0_task", "o");
    const std::string noticeV = visible("mirvo_1_0_notification", "j");
    const std::string leadV = visible("cmkt_1_0_lead", "n");
    // Where a finder takes two arguments, the expected text also fixes the order of the
    // placeholders: findByBpAndPriority("P", "1") has x."h" = ? before x."e" = ?. The wildcards of
    // findByDescr come from the caller, as in "%x%", since the statement holds a bare LIKE ?. The
    // two customizing classes at the end have neither the pending filter nor the synchronization
    // columns.
    const QList<Case> cases = {
        {"SUP_MIRVOALERT_ACTIVE", "findByPriority", [] { SUP_MIRVOALERT_ACTIVE::findByPriority("1"); },
         "select " + kAlertCols + " WHERE " + alertV + R"( and ( x."e" = ?)  ORDER BY x."g" desc)"},
        {"SUP_MIRVOALERT_ACTIVE", "findByBP", [] { SUP_MIRVOALERT_ACTIVE::findByBP("P"); },
         "select " + kAlertCols + " WHERE " + alertV + R"( and ( x."h" = ?)  ORDER BY x."g" desc)"},
        {"SUP_MIRVOALERT_ACTIVE", "findByBpAndPriority", [] { SUP_MIRVOALERT_ACTIVE::findByBpAndPriority("P", "1"); },
         "select " + kAlertCols + " WHERE " + alertV + R"( and ( x."h" = ? AND x."e" = ?)  ORDER BY x."g" desc)"},
        {"SUP_MIRVOALERT_ACTIVE", "findByAlertId", [] { SUP_MIRVOALERT_ACTIVE::findByAlertId("A"); },
         "SELECT " + kAlertCols + " WHERE " + alertV + R"( and ( x."a" = ?))"},
        {"SUP_MIRVOTASK", "findAll", [] { SUP_MIRVOTASK::findAll(); }, "select " + kTaskCols + " where " + taskV},
        {"SUP_MIRVOTASK", "findByActvt", [] { SUP_MIRVOTASK::findByActvt(std::string("A")); },
         "select " + kTaskCols + " WHERE " + taskV + R"( and ( x."f" = ?)  ORDER BY x."h" desc)"},
        {"SUP_MIRVOTASK", "findByBPAndPriority", [] { SUP_MIRVOTASK::findByBPAndPriority(std::string("P"), std::string("1")); },
         "select " + kTaskCols + " WHERE " + taskV + R"( and ( x."i" = ? AND x."e" = ?)  ORDER BY x."h" desc)"},
        {"SUP_MIRVOTASK", "findByTaskId", [] { SUP_MIRVOTASK::findByTaskId("T"); },
         "SELECT " + kTaskCols + " WHERE " + taskV + R"( and ( x."a" = ?))"},
        {"SUP_MIRVONOTIFICATION", "findByNotifId", [] { SUP_MIRVONOTIFICATION::findByNotifId("N"); },
         "SELECT " + kNoticeCols + " WHERE " + noticeV + R"( and ( x."a" = ?))"},
        {"SUP_CMKTLEAD", "findByPdv", [] { SUP_CMKTLEAD::findByPdv("P"); },
         "select " + kLeadCols + " WHERE " + leadV + R"( and ( x."j" = ?)  ORDER BY x."e" ASC , x."d" ASC)"},
        {"SUP_CMKTLEAD", "findByDescr", [] { SUP_CMKTLEAD::findByDescr(std::string("%x%")); },
         "select " + kLeadCols + " WHERE " + leadV + R"( and ( x."c" LIKE ?))"},
        {"SUP_CMKTLEAD", "findByBpAndByStatus", [] { SUP_CMKTLEAD::findByBpAndByStatus(std::string("P"), std::string("E0001")); },
         "select " + kLeadCols + " WHERE " + leadV + R"( and ( x."j" = ? AND x."f" = ?))"},
        {"SUP_CMKTLEAD", "findByPrimaryKey", [] { SUP_CMKTLEAD::findByPrimaryKey("L"); },
         "SELECT " + kLeadCols + " WHERE " + leadV + R"( and ( x."a" = ?))"},
        {"SUP_CMKTLEAD_STATUS_CUST", "findAll", [] { SUP_CMKTLEAD_STATUS_CUST::findAll(); },
         R"(select x."a",x."b",x."c" FROM "cmkt_1_0_lead_status_cust" x)"},
        {"SUP_CMKTLEAD_TYPE_CUST", "findByPrimaryKey", [] { SUP_CMKTLEAD_TYPE_CUST::findByPrimaryKey("T1"); },
         R"(SELECT x."a",x."b",x."c" FROM "cmkt_1_0_lead_type_cust" x WHERE x."a" = ?)"},
    };
    // Raises the level of the shared trace for the finders below; it goes back to 0 after the
    // loop.
    mobile::Trace::shared().setLevel(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cls) + "." + c.finder);
        // Emptied before each finder, so that the count of one below speaks for this finder alone
        // and requests[0] is its statement.
        mobile::Trace::shared().clear();
        c.run();
        const auto requests = mobile::Trace::shared().requests();
        // Exactly one statement per finder: a second query, such as one more read per row, would
        // fail here. The assertion also guards the indexing that follows.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].functionName, c.finder);
        EXPECT_EQ(requests[0].className, c.cls);
        // Both sides are normalized before they are compared, while a failure prints the statement
        // as it was recorded.
        EXPECT_EQ(normalized(requests[0].sql), normalized(c.expected)) << requests[0].sql;
    }
    mobile::Trace::shared().setLevel(0);
    mobile::Trace::shared().clear();
}

// Pins the numbers and names of six classes: class id, table, synchronization group, and the id
// and column of the business key and the surrogate key.
TEST_F(HomeDataTest, ClassesTablesAndGroups) {
    struct Case {
        // A reference, copied along with the case into the list: metaData() has to return an
        // object that outlives the loop, not a temporary.
        const mobile::EntityMetaData& meta;
        std::int32_t classId;
        const char* table;
        const char* group;
        const char* key;  // the business key's attribute and id
        std::int32_t keyId;
        // For the four synchronized tables this is the letter that the visibility filter compares
        // with the "_os" table.
        const char* surrogateColumn;
    };
    const QList<Case> cases = {
        {SUP_MIRVOALERT_ACTIVE::metaData(), 14, "mirvo_1_0_alert_active", "SyncGrpAlertActive", "ALERT_ID", 474, "s"},
        {SUP_MIRVOTASK::metaData(), 169, "mirvo_1_0_task", "SyncGrpTaskData", "TASK_ID", 830, "o"},
        {SUP_MIRVONOTIFICATION::metaData(), 57, "mirvo_1_0_notification", "SyncGrpNotifData", "NOTIF_ID", 618, "j"},
        {SUP_CMKTLEAD::metaData(), 24, "cmkt_1_0_lead", "SyncGrpLead", "LEAD_ID", 560, "n"},
        {SUP_CMKTLEAD_STATUS_CUST::metaData(), 27, "cmkt_1_0_lead_status_cust", "SyncGrpCustData", "LEAD_STS_COD", 704, "c"},
        {SUP_CMKTLEAD_TYPE_CUST::metaData(), 28, "cmkt_1_0_lead_type_cust", "SyncGrpCustData", "LEAD_TYPE", 728, "c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(c.meta.classId(), c.classId);
        EXPECT_EQ(c.meta.table(), c.table);
        EXPECT_EQ(c.meta.group(), c.group);
        // Looked up by attribute name; the result is a pointer, checked for null before its id and
        // column are read.
        const auto* key = c.meta.attribute(c.key);
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->id(), c.keyId);
        // The business key is in column "a" in all six tables, which is why the finders by
        // identifier above compare x."a".
        EXPECT_EQ(key->column(), "a");
        const auto* surrogate = c.meta.attribute("surrogateKey");
        ASSERT_NE(surrogate, nullptr);
        EXPECT_EQ(surrogate->column(), c.surrogateColumn);
    }
    // The device never creates or deletes an alert.
    auto alert = SUP_MIRVOALERT_ACTIVE::getInstance();
    // The refusal is an exception, and a new instance with no attribute set is enough to get it.
    EXPECT_THROW(alert->create(), mobile::PersistenceError);
}

// Puts rows that should be listed beside rows that should be left out, then checks the lists'
// counts, order and texts. Of the five alerts three are counted: A1 and A2 in section 0 and A4 in
// section 3. A3 drops out with status E0003 and A5 with priority 2, which has no section.
TEST_F(HomeDataTest, ListsOverTheModels) {
    data->pointOfSale(1, "P1", "Bar La Plaza");
    data->alert(10, "A1", "1", "E0001", "2026-05-01", "Revisar grifo");
    data->alert(11, "A2", "1", "E0002", "2026-06-01", "Cobro pendiente");
    data->alert(12, "A3", "1", "E0003", "2026-07-01", "Cerrada");
    data->alert(13, "A4", "9", "E0001", "2026-01-01", "Baja prioridad", "D7", "ZCRDIST");
    data->alert(14, "A5", "2", "E0001", "2026-01-01", "Sin seccion");
    data->task(20, "T1", "E0001", "Visitar", std::string("ACT9"));
    data->task(21, "T2", "E0003", "Hecha");
    data->task(22, "T3", "E0001", "Llamar");
    // Delivered out of order on purpose for the sort check: N1 has the earlier date but the later
    // time, so it comes first only if the date is compared before the time. N3, with status E0010,
    // and the notice with an empty identifier are not listed.
    data->notice(30, "N2", "E0001", "2026-02-02", "09:00:00", "Segundo");
    data->notice(31, "N1", "E0003", "2026-02-01", "10:00:00", "Primero");
    data->notice(32, "N3", "E0010", "2026-01-01", "08:00:00", "Oculto");
    data->notice(33, "", "E0001", "2026-01-01", "08:00:00", "Sin identificador");

    HomeAlertList alerts(nullptr);
    alerts.view();
    HomeTaskList tasks(nullptr);
    tasks.view();
    HomeNoticeList notices;
    notices.view();
    // The three views are loaded before this one wait; the counts and rows are read after it, once
    // the lists have settled.
    shelltest::settle();
    EXPECT_EQ(alerts.contadorElementos(), 3);
    ASSERT_EQ(alerts.alerts(0).size(), 2u);
    EXPECT_EQ(alerts.alerts(0)[0].id, "A2");  // latest expiry first
    EXPECT_EQ(alerts.alerts(3).size(), 1u);
    kit::TableView* table = alerts.tableView();
    // Sections stay in place when they have no rows: 1 and 2 are empty here, yet the table has
    // four, and an empty one has an empty title.
    EXPECT_EQ(table->numberOfSections(), 4);
    EXPECT_EQ(alerts.titleForHeaderInSection(table, 0), QStringLiteral("Critica"));
    EXPECT_EQ(alerts.titleForHeaderInSection(table, 1), QString());
    // Asked of the data source directly, the cell is ours to free (the table would own it).
    const std::unique_ptr<kit::TableViewCell> alertCell(alerts.cellForRowAtIndexPath(table, kit::IndexPath::forRow(1, 0)));
    EXPECT_EQ(alertCell->detailTextLabel()->text(), QStringLiteral("Bar La Plaza  ·  Vence el 01/05/2026"));

    // T1 and T3; T2 has status E0003 and is not counted.
    EXPECT_EQ(tasks.contadorElementos(), 2);

    ASSERT_EQ(notices.avisos().size(), 2u);
    EXPECT_EQ(notices.avisos()[0].id, "N1");  // oldest first
    // The counter is not the number of rows: two notices are listed and one is counted.
    EXPECT_EQ(notices.contadorElementos(), 1);
}

// Stands in for the pane under both lists' protocols, so one ordered list of strings shows which
// call came from which list. Alerts write "bp", tasks write "task bp" or "task actvt", and an
// absent value is written as "-". The update callbacks are left empty so that they add nothing to
// the exact comparison.
class RecordingPane : public navigateMainTableProtocol, public ZTareaListDelegate {
public:
    void navigateToBP(const std::optional<QString>& n, const std::optional<QString>& r) override {
        calls << QStringLiteral("bp %1 %2").arg(n.value_or("-"), r.value_or("-"));
    }
    void updateForFinal() override {}
    void dNavigateToBP(const std::optional<QString>& n, const std::optional<QString>& r) override {
        calls << QStringLiteral("task bp %1 %2").arg(n.value_or("-"), r.value_or("-"));
    }
    void dNavigateToACTVT(const std::optional<QString>& a) override {
        calls << QStringLiteral("task actvt %1").arg(a.value_or("-"));
    }
    void updateForFinalTask() override {}
    void recibidoTask() override { calls << QStringLiteral("received"); }
    void updateOnMainThread() override {}
    QStringList calls;
};

// Traces a tap to the call the pane receives. The alert has priority 3, which is section 1, hence
// row 0 of section 1 in the tap. T1 has an activity and opens it; T2's activity is an empty
// string, which counts as none, so its partner P5 opens instead.
TEST_F(HomeDataTest, RowsOpenTheirPartnerOrActivity) {
    data->alert(10, "A1", "3", "E0001", "2026-05-01", "Revisar", "D7", "ZCRDIST");
    data->task(20, "T1", "E0001", "Visitar", std::string("ACT9"));
    data->task(21, "T2", "E0001", "Llamar", std::string(""), "P5");
    RecordingPane pane;
    HomeAlertList alerts(&pane);
    alerts.view();
    HomeTaskList tasks(&pane);
    tasks.view();
    shelltest::settle();
    alerts.tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 1));
    tasks.tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    tasks.tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(1, 0));
    EXPECT_EQ(pane.calls, (QStringList{"bp D7 ZCRDIST", "task actvt ACT9", "task bp P5 ZCRPDV"}));
    // A received task reloads the list and tells the pane.
    data->task(22, "T3", "E0001", "Nueva");
    // The row is stored before the notification is posted, so the reload it sets off can find it:
    // the count goes from 2 to 3.
    shelltest::post(ShellNotification::kTaskReceive);
    shelltest::settle();
    EXPECT_EQ(tasks.contadorElementos(), 3);
    EXPECT_EQ(pane.calls.last(), QStringLiteral("received"));
}

// Covers the four combinations of start and end date. The trailing spaces belong to the texts: two
// after the closing bracket when both dates are given, one in the other three.
TEST(ActivationTextTest, ValidityPerDatesGiven) {
    const auto march = mobile::Date(2016, 3, 1), december = mobile::Date(2016, 12, 31);
    EXPECT_EQ(ZActivationListController::validityText(march, december),
              QStringLiteral("Periodo validez [01/03/2016 a 31/12/2016]  "));
    EXPECT_EQ(ZActivationListController::validityText(march, std::nullopt), QStringLiteral("Fecha inicio validez: 01/03/2016 "));
    EXPECT_EQ(ZActivationListController::validityText(std::nullopt, december), QStringLiteral("Fecha fin validez: 31/12/2016 "));
    EXPECT_EQ(ZActivationListController::validityText(std::nullopt, std::nullopt), QStringLiteral("Sin periodo de validez "));
}

// Keeps the identifiers of the activations chosen, in order, so a test can tell both which one was
// tapped and that a tap chose nothing.
class RecordingActivations : public ZActivationListControllerDelegate {
public:
    void activationSelected(const std::shared_ptr<SUP_CMKTLEAD>& a) override { chosen << QString::fromStdString(a->LEAD_ID()); }
    void deleteActivation() override {}
    QStringList chosen;
};

// Rows of tasks and alerts name their partner: a distributor by its name, else by its number; the shell
// finds a distributor on the device by its number.
TEST_F(HomeDataTest, DistributorsShowTheirNames) {
    // Stores a distributor under the given surrogate key. The name is optional, so a test can tell
    // an empty name from an absent one; D0003 below has an empty one.
    auto distributor = [&](std::int64_t key, const char* number, std::optional<std::string> name) {
        data->deliver<SUP_MIRVORESELLER>(data->mirvo, key, [&](SUP_MIRVORESELLER& r) {
            r.setRESLLER_NUM(number);
            r.setNAME(name);
        });
    };
    distributor(40, "D0002", std::string("Bebidas del Sur"));
    distributor(41, "D0003", std::string(""));
    struct Case {
        std::optional<std::string> number, role;
        const char* shown;
    };
    // The name is looked up for both distributor roles, ZCRDIST and ZMVDIS. Without a role D0002
    // stays a number even though its name is on the device, and without a number the text is
    // empty.
    const Case cases[] = {
        {std::string("D0002"), std::string("ZCRDIST"), "Bebidas del Sur"},
        {std::string("D0002"), std::string("ZMVDIS"), "Bebidas del Sur"},
        {std::string("D0003"), std::string("ZCRDIST"), "D0003"},  // no name: the number
        {std::string("D0009"), std::string("ZCRDIST"), "D0009"},  // not on the device
        {std::string("D0002"), std::nullopt, "D0002"},
        {std::nullopt, std::string("ZCRDIST"), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HomeListCells::partnerName(c.number, c.role), QString::fromUtf8(c.shown)) << c.number.value_or("-");

    data->alert(10, "A1", "3", "E0001", "2026-05-01", "Revisar", "D0002", "ZCRDIST");
    HomeAlertList alerts(nullptr);
    alerts.view();
    shelltest::settle();
    const std::unique_ptr<kit::TableViewCell> cell(
        alerts.cellForRowAtIndexPath(alerts.tableView(), kit::IndexPath::forRow(0, 1)));
    // The same lookup seen through an alert's row: the partner's name, then the expiry date
    // 2026-05-01 written day first.
    EXPECT_EQ(cell->detailTextLabel()->text(), QStringLiteral("Bebidas del Sur  ·  Vence el 01/05/2026"));

    // The shared screens are set afresh before the lookup is taken from them, so the reference
    // below is not bound to something the reset replaces.
    ShellScreens::shared().reset();
    const auto& exists = ShellScreens::shared().distributorExists;
    // Checked before it is called, since the lookup may be unset.
    ASSERT_TRUE(exists);
    EXPECT_TRUE(exists(QStringLiteral("D0002")));
    EXPECT_FALSE(exists(QStringLiteral("D0009")));
}

// The types and statuses are stored on the device, because the texts are looked up there by code;
// the leads are built in memory and handed straight to the list.
TEST_F(HomeDataTest, ActivationCardsAndChoice) {
    data->deliver<SUP_CMKTLEAD_TYPE_CUST>(data->cmkt, 1, [](SUP_CMKTLEAD_TYPE_CUST& t) {
        t.setLEAD_TYPE("Z1");
        t.setLEAD_TY_DESC("Degustación");
    });
    data->deliver<SUP_CMKTLEAD_STATUS_CUST>(data->cmkt, 2, [](SUP_CMKTLEAD_STATUS_CUST& s) {
        s.setLEAD_STS_COD("E0001");
        s.setLEAD_STS_DESC("Abierta");
    });
    mobile::ObjectList<SUP_CMKTLEAD> leads;
    for (const char* id : {"L1", "L2"}) {
        auto lead = SUP_CMKTLEAD::getInstance();
        lead->setLEAD_ID(id);
        lead->setLEAD_TYPE(std::string("Z1"));
        // The std::string makes this a comparison of text; two const char* would compare
        // addresses. L1 gets the status stored above, and L2 gets E0099, which has no entry and so
        // shows an empty text.
        lead->setSTATUS(std::string(id == std::string("L1") ? "E0001" : "E0099"));
        leads.push_back(lead);
    }
    EXPECT_EQ(ZActivationListController::typeText(*leads[0]), QStringLiteral("Degustación"));
    EXPECT_EQ(ZActivationListController::statusText(*leads[0]), QStringLiteral("Abierta"));
    EXPECT_EQ(ZActivationListController::statusText(*leads[1]), QString());  // no entry in the list

    ZActivationListController list(kit::TableViewStyle::Plain, leads);
    RecordingActivations delegate;
    list.setDelegate(&delegate);
    kit::TableView* table = list.tableView();
    table->reloadData();
    // One section per activation, so L2, the second lead, is row 0 of section 1 in the height
    // check and the tap below.
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(list.heightForRowAtIndexPath(table, kit::IndexPath::forRow(0, 1)), 170);
    table->tapRowAtIndexPath(kit::IndexPath::forRow(0, 1));
    EXPECT_EQ(delegate.chosen, QStringList{QStringLiteral("L2")});

    // With no activations the list still has one section, holding a single message row of height
    // 50 instead of a card's 170.
    ZActivationListController empty(kit::TableViewStyle::Plain, {});
    empty.setDelegate(&delegate);
    empty.tableView()->reloadData();
    EXPECT_EQ(empty.tableView()->numberOfSections(), 1);
    const std::unique_ptr<kit::TableViewCell> emptyCell(
        empty.cellForRowAtIndexPath(empty.tableView(), kit::IndexPath::forRow(0, 0)));
    EXPECT_EQ(emptyCell->textLabel()->text(), ZActivationListController::kSinActivaciones);
    EXPECT_EQ(empty.heightForRowAtIndexPath(empty.tableView(), kit::IndexPath::forRow(0, 0)), 50);
    EXPECT_EQ(empty.preferredContentSize(), QSize(350, 250));
    empty.tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    // The delegate is shared with the first list, so the size stays at 1, L2 from before: tapping
    // the message row chooses nothing.
    EXPECT_EQ(delegate.chosen.size(), 1);
}

// The data goes in before the shell opens, so the badges come from the shell's first read: five
// alerts over priorities 1, 3, 5 and 9, two open tasks, and one of the two notices.
TEST_F(HomeDataTest, ScreenshotAfterASynchronizationWithDemoData) {
    data->pointOfSale(1, "0000100234", "Bar La Plaza");
    data->pointOfSale(2, "0000100877", "Cafetería Central");
    data->pointOfSale(3, "0000101120", "Restaurante El Puerto");
    data->alert(10, "A1", "1", "E0001", "2026-05-01", "Grifo sin servicio", "0000100234");
    data->alert(11, "A2", "1", "E0001", "2026-04-20", "Cobro pendiente de la última entrega", "0000100877");
    data->alert(12, "A3", "3", "E0001", "2026-06-15", "Renovación del acuerdo especial", "0000101120");
    data->alert(13, "A4", "5", "E0001", "2026-07-01", "Material de punto de venta deteriorado", "0000100234");
    data->alert(14, "A5", "9", "E0001", "2026-09-30", "Revisión anual de la cámara", "0000100877");
    data->task(20, "T1", "E0001", "Encuesta de surtido de verano", std::nullopt, "0000100234");
    data->task(21, "T2", "E0001", "Confirmar pedido de barriles", std::nullopt, "0000101120");
    data->notice(30, "N1", "E0003", "2026-03-02", "09:15:00", "Nueva tarifa de grifo en vigor");
    data->notice(31, "N2", "E0001", "2026-03-09", "12:00:00", "Campaña de terrazas: materiales disponibles");
    openShell();
    shelltest::settle();
    // The badges are pointers, so they are checked together before their texts are read.
    ASSERT_TRUE(pane()->badge(Tab::Alertas) && pane()->badge(Tab::Tareas) && pane()->badge(Tab::Avisos));
    EXPECT_EQ(pane()->badge(Tab::Alertas)->text(), QStringLiteral("5"));
    EXPECT_EQ(pane()->badge(Tab::Tareas)->text(), QStringLiteral("2"));
    EXPECT_EQ(pane()->badge(Tab::Avisos)->text(), QStringLiteral("1"));
    shelltest::saveScreenshot(*window, QStringLiteral("shell_with_data"));
    pane()->changeViewToTareas();
    // Lets the window process the change of tab before it is captured; otherwise the picture could
    // still show the previous list.
    pump();
    shelltest::saveScreenshot(*window, QStringLiteral("shell_with_data_tasks"));
    pane()->changeViewToAvisos();
    pump();
    shelltest::saveScreenshot(*window, QStringLiteral("shell_with_data_notices"));
}

}  // namespace
