// The activity screens driven as the representative does: the objective and result form from the detail's
// section headers (ticks, repeated results, a deletion), the evaluation survey from "Evaluar" and from the
// menu column's "Finalizar", the last-evaluation page, the partner that is not on the device and the return
// to the foreground. Screenshots of the detail and the form.
#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTEVAL_HEAD.h"
#include "SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation.h"
#include "SUP_CMKTEVAL_RULE.h"
#include "SUP_CMKTEVAL_ZP.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_JOQ00PDV_JOQ.h"
#include "SUP_JOQ00PDV_JOQ_REL.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOACTVT_OBJECTIVE_CUST.h"
#include "SUP_MIRVOACTVT_RESULT_CUST.h"
#include "SUP_MIRVOACTVT_TYPE_CUST.h"
#include "SUP_MIRVOA_ACTVT_COMMENTS.h"
#include "SUP_MIRVOA_ACTVT_OBJECTIVES.h"
#include "SUP_MIRVOA_ACTVT_RESULTS.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "app/AppTestSupport.h"
#include "app/activity/ActivityArea.h"
#include "app/activity/ActivityClosing.h"
#include "app/activity/ActivitySurvey.h"
#include "app/activity/ActivityWindowTest.h"
#include "app/activity/ZACDPopOverContain.h"
#include "app/activity/ZActivityDetail.h"
#include "app/activity/ZActivityForm.h"
#include "app/activity/ZActivityRoot.h"
#include "app/common/AppNotifications.h"
#include "app/common/PdVItemSeleccionado.h"
#include "app/common/ZUIButton.h"
#include "app/settings/PendingClosings.h"
#include "app/shell/ShellScreens.h"
#include "app/shell/ShellTestSupport.h"
#include "app/tasks/TaskScreens.h"
#include "app/tasks/ZEncuesta.h"
#include "foundation/Dispatch.h"
#include "foundation/UserDefaults.h"
#include "kit/KitInput.h"
#include "kit/Window.h"
#include "kit/alert/AlertTestHook.h"
#include "kit/controller/Animation.h"
#include "kit/controller/BarButtonItem.h"
#include "kit/controller/NavigationController.h"
#include "kit/controller/NavigationItem.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "mobile/entity/DeliveredRows.h"
#include "support/DrawingCheck.h"
#include "support/MainThreadWrites.h"
#include "support/PackageDb.h"
#include "support/StatementCount.h"

namespace {
namespace FILE_LOCAL {

using A = SUP_MIRVOACTVT_ACTIVE;

class ActivityScreensTest : public activitytest::ActivityWindowTest {
protected:
    void SetUp() override {
        activitytest::ActivityWindowTest::SetUp();
        mirvo = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(dir_.path() / "db");
        cmkt = testsupport::OpenDb::fresh<SUP_CMKTCMKTDB>(dir_.path() / "db");
        joq = testsupport::OpenDb::fresh<SUP_JOQ00JOQ00DB>(dir_.path() / "db");
        PdVItemSeleccionado::getInstance().reset();
        ActivityArea::install();
        TaskScreens::install();
        std::int64_t key = 100;
        testsupport::deliverRow<SUP_MIRVOACTVT_TYPE_CUST>(mirvo.db, key++, [](SUP_MIRVOACTVT_TYPE_CUST& t) {
            t.setACTVT_TYPE("ZS10");
            t.setACTVT_TY_DESC("Visita PdV");
        });
        const std::vector<std::array<const char*, 4>> objectives = {{"0010", "Presentar novedades", "ZO1", "VENTA"},
                                                                    {"0020", "Revisar precios", "ZO1", "VENTA"},
                                                                    {"0030", "Revisar material", "ZO2", "IMAGEN"}};
        for (const auto& o : objectives)
            testsupport::deliverRow<SUP_MIRVOACTVT_OBJECTIVE_CUST>(mirvo.db, key++, [&](SUP_MIRVOACTVT_OBJECTIVE_CUST& r) {
                r.setACTVT_TYPE("ZS10");
                r.setOBJECTIVE_CODE(o[0]);
                r.setOBJECTIVE_DESC(o[1]);
                r.setCODEGRUPPE(o[2]);
                r.setGRUPPE_DESC(o[3]);
            });
        resultValues(key, {{"0010", "Pedido realizado", "ZR100010", "VENTAS"}, {"0020", "Sin pedido", "ZR100010", "VENTAS"}});
        key += 2;
        testsupport::deliverRow<SUP_MIRVOPDV_HEAD>(mirvo.db, key++, [](SUP_MIRVOPDV_HEAD& h) {
            h.setPDV_KEY("P1");
            h.setNAME(std::string("Bar Uno"));
            h.setPOSTAL_CODE(std::string("28001"));
            h.setFRENTE_COD(std::string("FA"));
        });
        planned = plannedVisit(10);
        root = showWithNavigation();
    }
    void TearDown() override {
        dismissAlerts();
        foundation::waitForBackgroundThreads(std::chrono::seconds(5));
        shelltest::pump();
        menuWindow.reset();
        activitytest::ActivityWindowTest::TearDown();
    }
    // Results the visit's type offers (code, text, group, group text), from the value-list row `key` on.
    void resultValues(std::int64_t key, const std::vector<std::array<const char*, 4>>& results) {
        for (const auto& o : results)
            testsupport::deliverRow<SUP_MIRVOACTVT_RESULT_CUST>(mirvo.db, key++, [&](SUP_MIRVOACTVT_RESULT_CUST& r) {
                r.setACTVT_TYPE("ZS10");
                r.setRESULT_CODE(o[0]);
                r.setRESULT_DESC(o[1]);
                r.setCODEGRUPPE(o[2]);
                r.setGRUPPE_DESC(o[3]);
            });
    }
    // The point of sale as a back-end customer led by the user, and a survey rule for its province.
    void evaluated() {
        testsupport::deliverRow<SUP_JOQ00PDV_JOQ>(joq.db, 1, [](SUP_JOQ00PDV_JOQ& p) {
            p.setPDV("P1");
            p.setUSERID("REP01");
            p.setTIPOLOGIA("01");
        });
        testsupport::deliverRow<SUP_JOQ00PDV_JOQ_REL>(joq.db, 2, [](SUP_JOQ00PDV_JOQ_REL& r) {
            r.setPDV("P1");
            r.setUSERID("REP01");
            r.setRELTYP("ZPDVJE");
        });
        testsupport::deliverRow<SUP_CMKTEVAL_ZP>(cmkt.db, 3, [](SUP_CMKTEVAL_ZP& z) {
            z.setZONA("CENTRO");
            z.setBLAND("28");
        });
        testsupport::deliverRow<SUP_CMKTEVAL_RULE>(cmkt.db, 4, [](SUP_CMKTEVAL_RULE& r) {
            r.setID("R1");
            r.setTIPO("JE");
            r.setZONA("CENTRO");
            r.setBLAND("*");
            r.setFRENTE("*");
            r.setCANAL_HORECA("*");
            r.setF_DESDE(mobile::Date(2020, 1, 1));
            r.setF_HASTA(mobile::Date(2099, 12, 31));
            r.setID_SURVEY("S1");
            r.setORDEN("1");
        });
        testsupport::deliverRow<SUP_CMKTEVAL_HEAD>(cmkt.db, 5, [](SUP_CMKTEVAL_HEAD& h) {
            h.setID_SURVEY("S1");
            h.setTITULO("Evaluación del punto de venta");
        });
    }
    // An objective of the "Venta" group added on the device and not yet sent.
    void addPendingObjective(const char* code) {
        auto pending = SUP_MIRVOA_ACTVT_OBJECTIVES::getInstance();
        pending->setOBJECTIVE_CODE(code);
        pending->setCODEGRUPPE("ZO1");
        pending->setCOUNTER("0");
        pending->setACTVTACTIVE1(planned);
        pending->ACTVT_ADD_OBJECTIVE();
    }
    // A result of the visit whose row has the surrogate key `visitKey`.
    void result(std::int64_t key, const char* code, const std::string& id = "4000000001", std::int64_t visitKey = 10) {
        testsupport::deliverRow<SUP_MIRVOA_ACTVT_RESULTS>(mirvo.db, key, [&](SUP_MIRVOA_ACTVT_RESULTS& r) {
            r.setACTVT_ID(id);
            r.setRESULT_CODE(code);
            r.setCODEGRUPPE("ZR100010");
            r.setCOUNTER("0");
            r.setACTVTACTIVE1FK(visitKey);
        });
    }
    ZActivityDetail* open(bool withMenu = false) { return open(planned, withMenu); }
    ZActivityDetail* open(const std::shared_ptr<A>& visit, bool withMenu) {
        auto* detail =
            new ZActivityDetail(ZActivityRef{visit, QString::fromStdString(visit->ACTVT_ID()), true, QStringLiteral("E0002")}, 1);
        if (!withMenu) detail->setFinalizarPropio(true);
        root->pushViewController(detail, false);
        shelltest::settle();
        if (withMenu) {
            menu = new ZActivityRoot;
            menu->setDetailView(root);
            detail->setRootDelegate(menu);
            menuWindow = std::make_unique<kit::Window>();
            menuWindow->setRootViewController(new kit::NavigationController(new kit::ViewController));
            menuWindow->show();
            qobject_cast<kit::NavigationController*>(menuWindow->rootViewController())->pushViewController(menu, false);
            shelltest::pump();
        }
        return detail;
    }
    static ZUIButton* button(QObject* in, const QString& title) {
        for (auto* b : in->findChildren<ZUIButton*>())
            if (b->currentTitle() == title && b->isVisible()) return b;
        return nullptr;
    }
    static void tap(QWidget* w) {
        kittest::click(w, w->rect().center());
        shelltest::pump();
    }
    // Closes the visit the way the user does: "Finalizar" in the menu column beside the detail, or the first button
    // on the detail's own bar, titled `detailTitle`.
    void tapClosing(ZActivityDetail* d, bool fromMenu, const QString& detailTitle) {
        if (fromMenu) {
            ZUIButton* finish = button(menu->tableView(), ZActivityRoot::kFinalizar);
            ASSERT_TRUE(finish);
            tap(finish);
        } else {
            ASSERT_FALSE(d->navigationItem()->rightBarButtonItems().isEmpty());
            ASSERT_EQ(d->navigationItem()->rightBarButtonItems().front()->title(), detailTitle);
            d->navigationItem()->rightBarButtonItems().front()->trigger();
        }
    }
    // The form opens once its value list and the activity's rows are read.
    static ZActivityForm* openForm(ZActivityDetail* d, QWidget* choose) {
        tap(choose);
        shelltest::settleUntil([d] { return d->presentedViewController(); });
        return qobject_cast<ZActivityForm*>(d->presentedViewController());
    }
    // The detail's objectives form, from the button of its objectives section.
    static ZActivityForm* openObjectivesForm(ZActivityDetail* d) {
        d->tableView()->scrollToRowAtIndexPath(kit::IndexPath::forRow(0, 1), kit::TableViewScrollPosition::Top, false);
        shelltest::pump();
        return openForm(d, button(d->tableView(), ZActivityDetail::kSeleccionarObjetivos));
    }
    // The detail's results form, from the button of its results section.
    static ZActivityForm* openResultsForm(ZActivityDetail* d) {
        d->tableView()->scrollToRowAtIndexPath(kit::IndexPath::forRow(0, 2), kit::TableViewScrollPosition::Top, false);
        shelltest::pump();
        return openForm(d, button(d->tableView(), ZActivityDetail::kSeleccionarResultados));
    }
    static QStringList titles(const QList<kit::BarButtonItem*>& items) {
        QStringList out;
        for (auto* i : items) out << i->title();
        return out;
    }
    QString topAlertMessage() {
        kit::AlertTestHook::processEvents();
        const auto alerts = kit::AlertTestHook::visibleAlerts();
        return alerts.isEmpty() ? QString() : alerts.back().message();
    }
    void answerAlert(int index) {
        kit::AlertTestHook::processEvents();
        const auto alerts = kit::AlertTestHook::visibleAlerts();
        if (!alerts.isEmpty()) kit::AlertTestHook::tap(alerts.back(), index);
        shelltest::pump();
    }
    void dismissAlerts() {
        for (const kit::AlertView& alert : kit::AlertTestHook::visibleAlerts())
            kit::AlertView(alert).dismissWithClickedButtonIndex(0, false);
        shelltest::pump();
    }
    // The form's writes, then the detail's read that follows them.
    void settle() { shelltest::settle(); }

    std::shared_ptr<A> planned;
    std::unique_ptr<kit::Window> menuWindow;
    kit::NavigationController* root = nullptr;
    ZActivityRoot* menu = nullptr;
};

TEST_F(ActivityScreensTest, ObjectivesAndResultsAreChosenInTheForm) {
    auto* d = open();
    d->tableView()->scrollToRowAtIndexPath(kit::IndexPath::forRow(0, 1), kit::TableViewScrollPosition::Top, false);
    shelltest::pump();
    ZUIButton* choose = button(d->tableView(), ZActivityDetail::kSeleccionarObjetivos);
    ASSERT_TRUE(choose);
    auto* form = openForm(d, choose);
    ASSERT_TRUE(form);
    ASSERT_EQ(form->controllers().size(), 2);  // "Imagen" and "Venta", as the value list orders them
    EXPECT_EQ(form->preferredContentSize(), QSize(660, 400));
    // Tick two, untick one of them: one objective is written, with its counter.
    form->controllers()[1]->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    form->controllers()[0]->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    form->controllers()[0]->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    EXPECT_EQ(form->created().size(), 1u);
    shelltest::saveScreenshot(*window, QStringLiteral("activity-objectives-form"));
    form->barraNavegacion()->rightBarButtonItem()->trigger();
    settle();
    auto stored = SUP_MIRVOA_ACTVT_OBJECTIVES::findByACTVT_ID("4000000001");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored.front()->OBJECTIVE_CODE(), "0010");
    EXPECT_EQ(stored.front()->COUNTER(), "0");
    EXPECT_TRUE(stored.front()->isCreated()) << "queued, not submitted";
    ASSERT_EQ(d->objetivos().size(), 1u) << "the detail reads its objectives again";

    // Opened again, the objective is ticked; unticking it takes the pending addition back at once.
    form = openForm(d, button(d->tableView(), ZActivityDetail::kSeleccionarObjetivos));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->controllers()[1]->indexPathsForSelectedRows().size(), 1);
    form->controllers()[1]->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    form->barraNavegacion()->rightBarButtonItem()->trigger();
    settle();
    EXPECT_TRUE(SUP_MIRVOA_ACTVT_OBJECTIVES::findByACTVT_ID("4000000001").empty());

    // Results: the same result three times, one line deleted before leaving: two lines, counters 0 and 1.
    d->tableView()->scrollToRowAtIndexPath(kit::IndexPath::forRow(0, 2), kit::TableViewScrollPosition::Top, false);
    shelltest::pump();
    ZUIButton* results = button(d->tableView(), ZActivityDetail::kSeleccionarResultados);
    ASSERT_TRUE(results);
    form = openForm(d, results);
    ASSERT_TRUE(form);
    ZResultContainer* chosen = form->containerTableView();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->tituloDe(0), ZResultContainer::kSinResultados);
    for (int i = 0; i < 3; ++i) form->controllers()[0]->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    ASSERT_EQ(chosen->selectedResults()->size(), 3u);
    EXPECT_EQ(chosen->tituloDe(2), "Pedido realizado");
    tap(form->deleteLine());
    EXPECT_EQ(form->deleteLine()->currentTitle(), ZActivityForm::kBorrarSeleccion);
    chosen->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(2, 0));
    tap(form->deleteLine());
    EXPECT_EQ(topAlertMessage(), "Se eliminará 1 resultado");
    shelltest::saveScreenshot(*window, QStringLiteral("activity-results-form"));
    answerAlert(1);
    EXPECT_EQ(chosen->selectedResults()->size(), 2u);
    EXPECT_EQ(form->deleteLine()->currentTitle(), ZActivityForm::kEliminar);
    form->barraNavegacion()->rightBarButtonItem()->trigger();
    settle();
    QStringList counters;
    for (const auto& r : SUP_MIRVOA_ACTVT_RESULTS::findByACTVT_ID("4000000001")) counters << QString::fromStdString(r->COUNTER());
    counters.sort();
    EXPECT_EQ(counters, (QStringList{"0", "1"}));
    EXPECT_EQ(d->resultados().size(), 2u);
}

// A result chosen in "Seleccionar Resultados" shows in the form's list of chosen results at once, inside the window,
// and under "Resultado" once the form is left, held sideways and upright, with the form at its tallest.
TEST_F(ActivityScreensTest, AChosenResultIsListedUnderResultadoInBothOrientations) {
    struct Restore {
        ~Restore() { kit::Window::setStatusBarOrientation(kit::InterfaceOrientation::LandscapeRight); }
    } restore;
    // Three groups of results: the form's tallest layout.
    resultValues(900,
                 {{"0030", "Exposición mejorada", "ZR100020", "IMAGEN"}, {"0040", "Cartel colocado", "ZR100030", "VISIBILIDAD"}});
    std::size_t expected = 0;
    for (const auto orientation : {kit::InterfaceOrientation::LandscapeRight, kit::InterfaceOrientation::Portrait}) {
        SCOPED_TRACE(static_cast<int>(orientation));
        kit::Window::setStatusBarOrientation(orientation);
        auto* d = open();
        auto* form = openResultsForm(d);
        ASSERT_TRUE(form);
        form->controllers()[0]->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
        ZResultContainer* chosen = form->containerTableView();
        ASSERT_EQ(chosen->selectedResults()->size(), expected + 1);
        shelltest::pump();
        // Listed at once, where the user sees it: the form's list of chosen results lies inside the window.
        kit::TableView* list = chosen->tableView();
        const QRect shown(list->mapTo(list->window(), QPoint()), list->size());
        EXPECT_TRUE(list->isVisible() && list->window()->rect().contains(shown))
            << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height() << " in " << list->window()->width()
            << "x" << list->window()->height() << ", " << form->categs().size() << " categories";
        form->barraNavegacion()->rightBarButtonItem()->trigger();
        ASSERT_TRUE(shelltest::settleUntil([&] { return d->resultados().size() == expected + 1; }))
            << "the detail lists " << d->resultados().size();
        ++expected;
        root->popToRootViewController(false);
        shelltest::pump();
    }
}

// The result form's ticks and deletions start no statement on the main thread, and a line added after a
// deletion is numbered from the activity's lines as they are once the deletion is written: a submitted line and
// a pending creation of the same result; the pending one deleted gives its number back, the submitted one deleted
// still counts while it waits to be sent.
TEST_F(ActivityScreensTest, TheResultFormsTapsReadAndWriteOffTheMainThread) {
    result(20, "0010");
    auto pending = SUP_MIRVOA_ACTVT_RESULTS::getInstance();
    pending->setRESULT_CODE("0010");
    pending->setCODEGRUPPE("ZR100010");
    pending->setCOUNTER("1");
    // Linked through another copy of the visit: the visit the detail holds has not loaded its results.
    pending->setACTVTACTIVE1(A::find(planned->surrogateKey()));
    pending->ACTVT_ADD_RESULT();
    const std::int64_t pendingKey = pending->surrogateKey();
    auto* d = open();
    auto* form = openResultsForm(d);
    ASSERT_TRUE(form);
    ZResultContainer* chosen = form->containerTableView();
    ASSERT_TRUE(chosen);
    ASSERT_EQ(chosen->selectedResults()->size(), 2u);

    enum class Tap { Tick, DeleteStored };
    struct Step {
        const char* what;
        Tap tap;
        std::int64_t key;      // the stored line deleted
        QStringList counters;  // of the lines the form adds, so far
    };
    const Step steps[] = {
        {"the pending creation deleted", Tap::DeleteStored, pendingKey, {}},
        {"a tick after it counts only the stored line left", Tap::Tick, 0, {"1"}},
        {"the submitted line deleted", Tap::DeleteStored, 20, {"1"}},
        {"a tick after it still counts the line waiting to be deleted", Tap::Tick, 0, {"1", "2"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        {
            testsupport::StatementCount mainThread(testsupport::packageDatabases());
            testsupport::MainThreadWrites mainThreadWrites(testsupport::packageDatabases());
            if (step.tap == Tap::Tick) {
                form->controllers()[0]->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
            } else {
                const auto& lines = *chosen->selectedResults();
                const auto at =
                    std::find_if(lines.begin(), lines.end(), [&](const auto& r) { return r->surrogateKey() == step.key; });
                ASSERT_NE(at, lines.end());
                tap(form->deleteLine());
                chosen->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(static_cast<int>(at - lines.begin()), 0));
                tap(form->deleteLine());
                answerAlert(1);
            }
            // The deletion answers from the form's lane.
            EXPECT_TRUE(shelltest::settleUntil([form] { return !form->escribiendo(); }));
            settle();
            EXPECT_EQ(mainThread.count(), 0) << mainThread.first();
            EXPECT_EQ(mainThreadWrites.count(), 0) << mainThreadWrites.first();
        }
        QStringList counters;
        for (const auto& r : form->createdResults()) counters << QString::fromStdString(r->COUNTER());
        EXPECT_EQ(counters, step.counters);
    }
    {
        // The new lines joined the visit's results as they were at the first tick: the pending creation deleted
        // before it is not among them, the submitted line deleted after it still is.
        testsupport::StatementCount mainThread(testsupport::packageDatabases());
        QStringList listed;
        for (const auto& r : planned->AACTVTRESULTSs()) listed << QString::fromStdString(r->COUNTER());
        EXPECT_EQ(mainThread.count(), 0) << mainThread.first();
        EXPECT_EQ(listed, (QStringList{"0", "1", "2"}));
    }
    form->barraNavegacion()->rightBarButtonItem()->trigger();
    settle();
    // The pending creation is gone, the submitted line waits to be deleted, the new lines are queued.
    EXPECT_FALSE(SUP_MIRVOA_ACTVT_RESULTS::find(pendingKey));
    QStringList stored;
    for (const auto& r : SUP_MIRVOA_ACTVT_RESULTS::findByACTVT_ID("4000000001"))
        stored << QString::fromStdString(r->COUNTER() + " " + r->getLastOperation());
    stored.sort();
    EXPECT_EQ(stored, (QStringList{"0 delete", "1 create", "2 create"}));
}

// Two chosen results marked for deletion, one taken away by a synchronization: the form reads its lines again off the
// main thread, the line that went leaves the list with its mark, and the answer deletes only what is left; asked
// before the synchronization, the user hears that the other had already gone.
TEST_F(ActivityScreensTest, AChosenResultASynchronizationTakesAwayIsNeitherCountedNorDeleted) {
    const struct {
        const char* when;
        bool underTheQuestion;
        QString question, told;
    } cases[] = {
        {"before the question", false, QStringLiteral("Se eliminará 1 resultado"), QString()},
        {"under the question", true, QStringLiteral("Se eliminarán 2 resultados"),
         QStringLiteral("Se ha eliminado 1 de 2 resultados; 1 ya no estaba en el dispositivo.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        kit::AlertTestHook::reset();
        result(20, "0010");
        result(21, "0020");
        auto* d = open();
        auto* form = openResultsForm(d);
        ASSERT_TRUE(form);
        ZResultContainer* chosen = form->containerTableView();
        ASSERT_EQ(chosen->selectedResults()->size(), 2u);
        tap(form->deleteLine());
        kit::TableView* table = chosen->tableView();
        for (int row : {1, 0}) table->tapRowAtIndexPath(kit::IndexPath::forRow(row, 0));
        ASSERT_EQ(chosen->selectedPath().size(), 2u);
        const auto takeAway20 = [&] {
            mobile::DeliveredRows rows(mirvo.db, SUP_MIRVOA_ACTVT_RESULTS::metaData());
            rows.remove({mobile::Value(std::int64_t{20})});
            rows.commit();
            testsupport::StatementCount mainThread(testsupport::packageDatabases());
            shelltest::post(AppNotifications::kFinSincronizacion,
                            {{AppNotifications::kSyncPackage, QStringLiteral("MIRVO:1.0")}});
            settle();
            EXPECT_EQ(mainThread.count(), 0) << mainThread.first();
        };
        if (!c.underTheQuestion) {
            takeAway20();
            ASSERT_EQ(chosen->selectedResults()->size(), 1u) << "the form lists what is left";
            EXPECT_TRUE(table->isEditing());
            const auto marked = chosen->selectedPath();
            ASSERT_EQ(marked.size(), 1u);
            EXPECT_EQ(marked[0]->surrogateKey(), 21) << "the mark stays on its line";
        }
        tap(form->deleteLine());
        EXPECT_EQ(topAlertMessage(), c.question);
        if (c.underTheQuestion) takeAway20();
        answerAlert(1);  // "Aceptar"
        EXPECT_TRUE(shelltest::settleUntil([form] { return !form->escribiendo(); }));
        EXPECT_EQ(topAlertMessage(), c.told);
        dismissAlerts();
        EXPECT_EQ(SUP_MIRVOA_ACTVT_RESULTS::find(21)->pendingChange(), u'D') << "the line left was deleted";
        EXPECT_FALSE(SUP_MIRVOA_ACTVT_RESULTS::find(20));
        EXPECT_TRUE(chosen->selectedResults()->empty());
        form->barraNavegacion()->rightBarButtonItem()->trigger();
        settle();
        SUP_MIRVOA_ACTVT_RESULTS::find(21)->cancelPending();
        root->popToRootViewController(false);
        shelltest::pump();
    }
}

// The objective form's ticks and unticks start no statement on the main thread: unticking a pending addition
// takes it back off the main thread, and the objective ticked again is numbered from the lines left; unticking a
// submitted objective waits for the form to go, and ticking it again keeps it.
TEST_F(ActivityScreensTest, TheObjectiveFormsTapsReadAndWriteOffTheMainThread) {
    testsupport::deliverRow<SUP_MIRVOA_ACTVT_OBJECTIVES>(mirvo.db, 30, [](SUP_MIRVOA_ACTVT_OBJECTIVES& o) {
        o.setACTVT_ID("4000000001");
        o.setOBJECTIVE_CODE("0010");
        o.setCODEGRUPPE("ZO1");
        o.setCOUNTER("0");
        o.setACTVTACTIVE1FK(10);
    });
    addPendingObjective("0020");
    auto* d = open();
    auto* form = openObjectivesForm(d);
    ASSERT_TRUE(form);
    kit::TableView* venta = form->controllers()[1];  // "0010" and "0020"
    ASSERT_EQ(venta->indexPathsForSelectedRows().size(), 2);

    struct Step {
        const char* what;
        int row;
        QStringList created;  // code and counter of the objectives the form adds
        QStringList removed;  // codes of the objectives it removes as it goes
    };
    const Step steps[] = {
        {"the pending addition unticked", 1, {}, {}},
        {"ticked again, numbered from the lines left", 1, {"0020 0"}, {}},
        {"the submitted objective unticked", 0, {"0020 0"}, {"0010"}},
        {"ticked again, it stays", 0, {"0020 0"}, {}},
        {"unticked again", 0, {"0020 0"}, {"0010"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        {
            testsupport::StatementCount mainThread(testsupport::packageDatabases());
            testsupport::MainThreadWrites mainThreadWrites(testsupport::packageDatabases());
            venta->tapRowAtIndexPath(kit::IndexPath::forRow(step.row, 0));
            EXPECT_TRUE(shelltest::settleUntil([form] { return !form->escribiendo(); }));
            settle();
            EXPECT_EQ(mainThread.count(), 0) << mainThread.first();
            EXPECT_EQ(mainThreadWrites.count(), 0) << mainThreadWrites.first();
        }
        QStringList created, removed;
        for (const auto& o : form->created()) created << QString::fromStdString(o->OBJECTIVE_CODE() + " " + o->COUNTER());
        for (const auto& o : form->deleted()) removed << QString::fromStdString(o->OBJECTIVE_CODE());
        EXPECT_EQ(created, step.created);
        EXPECT_EQ(removed, step.removed);
    }
    form->barraNavegacion()->rightBarButtonItem()->trigger();
    settle();
    QStringList stored;
    for (const auto& o : SUP_MIRVOA_ACTVT_OBJECTIVES::findByACTVT_ID("4000000001"))
        stored << QString::fromStdString(o->OBJECTIVE_CODE() + " " + o->COUNTER() + " " + o->getLastOperation());
    stored.sort();
    EXPECT_EQ(stored, (QStringList{"0010 0 delete", "0020 0 create"}));
}

// The objectives form open on two submitted objectives while a synchronization takes one away or renames one: the
// form ticks what is stored, the user's unticks stay on their objectives, a tick on the one that went goes (the user
// is told once) and leaving acts only on stored objectives.
TEST_F(ActivityScreensTest, TheObjectivesFormFollowsASynchronizationByKey) {
    const struct {
        const char* what;
        bool added0020;      // "0020" is a pending addition, not a submitted objective 31
        int untickedBefore;  // "Venta" row the user unticks before the synchronization, or -1
        bool takeAway31, rename0010;
        QList<int> ticked;  // "Venta" rows ticked after it
        QString told;
        std::map<std::int64_t, char16_t> pending;  // stored objectives and their pending change on leaving
    } cases[] = {
        {"the pending addition taken back, nothing goes", true, 1, false, false, {0}, QString(), {{30, u'\0'}}},
        {"the ticked one goes", false, -1, true, false, {0}, ZActivityForm::kObjetivoRetirado, {{30, u'\0'}}},
        {"the unticked one goes", false, 1, true, false, {0}, QString(), {{30, u'\0'}}},
        {"one is renamed", false, 1, false, true, {0}, QString(), {{30, u'\0'}, {31, u'D'}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kit::AlertTestHook::reset();
        for (const auto& [key, code] : {std::pair{std::int64_t{30}, "0010"}, std::pair{std::int64_t{31}, "0020"}})
            if (key == 30 || !c.added0020)
                testsupport::deliverRow<SUP_MIRVOA_ACTVT_OBJECTIVES>(mirvo.db, key, [&](SUP_MIRVOA_ACTVT_OBJECTIVES& o) {
                    o.setACTVT_ID("4000000001");
                    o.setOBJECTIVE_CODE(code);
                    o.setCODEGRUPPE("ZO1");
                    o.setCOUNTER("0");
                    o.setACTVTACTIVE1FK(10);
                });
        if (c.added0020) addPendingObjective("0020");
        auto* d = open();
        auto* form = openObjectivesForm(d);
        ASSERT_TRUE(form);
        kit::TableView* venta = form->controllers()[1];  // "0010" and "0020"
        ASSERT_EQ(venta->indexPathsForSelectedRows().size(), 2);
        if (c.untickedBefore >= 0) venta->tapRowAtIndexPath(kit::IndexPath::forRow(c.untickedBefore, 0));
        EXPECT_TRUE(shelltest::settleUntil([form] { return !form->escribiendo(); }));
        settle();
        if (c.takeAway31) {
            mobile::DeliveredRows rows(mirvo.db, SUP_MIRVOA_ACTVT_OBJECTIVES::metaData());
            rows.remove({mobile::Value(std::int64_t{31})});
            rows.commit();
        }
        if (c.rename0010)
            testsupport::deliverRow<SUP_MIRVOACTVT_OBJECTIVE_CUST>(mirvo.db, 101, [](SUP_MIRVOACTVT_OBJECTIVE_CUST& r) {
                r.setACTVT_TYPE("ZS10");
                r.setOBJECTIVE_CODE("0010");
                r.setOBJECTIVE_DESC("Presentar la campaña");
                r.setCODEGRUPPE("ZO1");
                r.setGRUPPE_DESC("VENTA");
            });
        {
            testsupport::StatementCount mainThread(testsupport::packageDatabases());
            shelltest::post(AppNotifications::kFinSincronizacion,
                            {{AppNotifications::kSyncPackage, QStringLiteral("MIRVO:1.0")}});
            settle();
            EXPECT_EQ(mainThread.count(), 0) << mainThread.first();
        }
        venta = form->controllers()[1];
        QList<int> ticked;
        for (const auto& ip : venta->indexPathsForSelectedRows()) ticked << ip.row;
        std::sort(ticked.begin(), ticked.end());
        EXPECT_EQ(ticked, c.ticked);
        EXPECT_EQ(topAlertMessage(), c.told);
        dismissAlerts();
        if (c.rename0010) {
            ASSERT_TRUE(venta->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0)));
            EXPECT_EQ(venta->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0))->textLabel()->text(),
                      QStringLiteral("Presentar la campaña"));
        }
        form->barraNavegacion()->rightBarButtonItem()->trigger();
        settle();
        EXPECT_EQ(topAlertMessage(), QString()) << "told only once";
        std::map<std::int64_t, char16_t> pending;
        for (const auto& o : SUP_MIRVOA_ACTVT_OBJECTIVES::findByACTVT_ID("4000000001")) {
            pending[o->surrogateKey()] = o->isPending() ? o->pendingChange() : u'\0';
            if (o->isPending()) o->cancelPending();
        }
        EXPECT_EQ(pending, c.pending);
        root->popToRootViewController(false);
        shelltest::pump();
    }
}

TEST_F(ActivityScreensTest, EvaluateSendsTheAnswersAndTheLastEvaluationCoversTheDetail) {
    evaluated();
    kit::ViewController* page = nullptr;
    ShellScreens::shared().webPageWithRequest = [&page](const WebPageScreenRequest& request) -> kit::ViewController* {
        EXPECT_TRUE(request.url.startsWith("https://")) << request.url.toStdString();
        EXPECT_EQ(request.tipo, 5);
        EXPECT_EQ(request.pdv, QStringLiteral("P1"));
        page = new kit::ViewController;
        return page;
    };
    auto* d = open(true);
    EXPECT_EQ(titles(d->navigationItem()->rightBarButtonItems()), (QStringList{ZActivityDetail::kEvaluar}));
    ASSERT_TRUE(d->navigationItem()->leftBarButtonItem());
    EXPECT_EQ(d->navigationItem()->leftBarButtonItem()->title(), ZActivityDetail::kUltimaEvaluacion);
    shelltest::saveScreenshot(*window, QStringLiteral("activity-detail-evaluate"));

    // The last evaluation covers the detail: neither the detail nor the menu column takes it for a departure.
    d->navigationItem()->leftBarButtonItem()->trigger();
    shelltest::pump();
    ASSERT_TRUE(page);
    EXPECT_TRUE(menu->detailFromVerUltimaActividad());
    page->dismissViewController(false);
    shelltest::pump();
    EXPECT_EQ(root->topViewController(), d);

    // "Evaluar": the survey, finished; its answers go to the marketing package and the button goes.
    d->navigationItem()->rightBarButtonItems().front()->trigger();
    // The survey opens once its rules are read.
    ASSERT_TRUE(shelltest::settleUntil([d] { return d->presentedViewController(); }));
    auto* survey = qobject_cast<ZEncuesta*>(d->presentedViewController());
    ASSERT_TRUE(survey);
    ASSERT_TRUE(survey->navigation());
    ASSERT_TRUE(shelltest::settleUntil([survey] { return survey->loaded(); }));
    survey->navigation()->rightBarButtonItem()->trigger();  // "Finalizar"
    settle();
    EXPECT_TRUE(ActivitySurvey::hecha("4000000001"));
    const auto answers = SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation::findAll();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers.front()->IM_TASK_ID(), "4000000001");
    EXPECT_EQ(answers.front()->IM_ID_SURVEY(), "S1");
    EXPECT_TRUE(d->navigationItem()->rightBarButtonItems().isEmpty());
    EXPECT_EQ(d->encuestaAntesDeCerrar(), std::nullopt) << "the closing does not ask again";
}

TEST_F(ActivityScreensTest, TheMenuColumnFinishesThroughTheSurvey) {
    evaluated();
    auto* d = open(true);
    EXPECT_EQ(menu->tableView()->numberOfRowsInSection(0), 5);
    EXPECT_EQ(menu->tituloFila(ZActivityRoot::Fila::Navegar), ZActivityRoot::kDetallePdv);
    EXPECT_EQ(menu->tituloFila(ZActivityRoot::Fila::Salir), ZActivityRoot::kSalir);
    EXPECT_EQ(menu->tituloFila(ZActivityRoot::Fila::Finalizar), ZActivityRoot::kFinalizar);
    EXPECT_FALSE(d->navigationItem()->rightBarButtonItems().size() > 1) << "no \"Finalizar\" of its own beside the column";

    // Without results: refused with the closing's message.
    ZUIButton* finish = button(menu->tableView(), ZActivityRoot::kFinalizar);
    ASSERT_TRUE(finish);
    tap(finish);
    settle();
    EXPECT_EQ(topAlertMessage(), "Es obligatorio informar los resultados");
    dismissAlerts();

    // With a result the survey comes first; the activity closes once it is finished.
    result(20, "0010");
    tap(button(menu->tableView(), ZActivityRoot::kFinalizar));
    settle();
    auto* survey = qobject_cast<ZEncuesta*>(d->presentedViewController());
    ASSERT_TRUE(survey);
    EXPECT_EQ(A::findByPrimaryKey("4000000001")->STATUS(), "E0002") << "not before the survey";
    ASSERT_TRUE(shelltest::settleUntil([survey] { return survey->loaded(); }));
    survey->navigation()->rightBarButtonItem()->trigger();
    settle();
    const auto closed = A::findByPrimaryKey("4000000001");
    EXPECT_EQ(closed->STATUS(), "E0003");
    EXPECT_EQ(closed->getLastOperation(), "CLOSE_ACTVT");
    EXPECT_EQ(SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation::findAll().size(), 1u);
    EXPECT_NE(root->topViewController(), static_cast<kit::ViewController*>(nullptr));
    EXPECT_FALSE(qobject_cast<ZActivityDetail*>(root->topViewController())) << "the activity screens are left";
}

// "Finalizar", on the detail's own bar and in the menu column beside it, reads the stored visit and writes its
// closing off the main thread: the tap, until everything it started has answered, starts no statement on the main
// thread. A refusal is still told and leaves the visit open; a visit that may close is closed.
TEST_F(ActivityScreensTest, FinalizarReadsAndWritesOffTheMainThread) {
    enum class Visit { WithoutResults, WithAResult, PendingCreation };
    struct Case {
        const char* what;
        bool fromMenu;
        Visit visit;
        QString alert;
        std::string status;
    };
    const Case cases[] = {
        {"the detail's button, no results", false, Visit::WithoutResults, ActivityClosing::kResultados, "E0002"},
        {"the detail's button, a result", false, Visit::WithAResult, QString(), "E0003"},
        {"the detail's button, pending creation", false, Visit::PendingCreation, ActivityClosing::kPendienteCreacionServidor,
         "E0002"},
        {"the menu column, no results", true, Visit::WithoutResults, ActivityClosing::kResultados, "E0002"},
        {"the menu column, a result", true, Visit::WithAResult, QString(), "E0003"},
        {"the menu column, pending creation", true, Visit::PendingCreation, ActivityClosing::kPendienteCreacionServidor, "E0002"},
    };
    std::int64_t key = 500;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = std::to_string(4000000000 + key);
        std::shared_ptr<A> visit;
        if (c.visit == Visit::PendingCreation) {
            visit = A::getInstance();
            visit->setACTVT_ID(id);
            visit->setACTVT_TYPE(std::string("ZS10"));
            visit->setSTATUS(std::string("E0002"));
            visit->setBP_NUMBER(std::string("P1"));
            visit->setBP_ROL(std::string("ZCRPDV"));
            visit->setCOMPANY_NAME("");
            visit->setSTREET("");
            visit->setPOST_CODE("");
            visit->CREATE_ACTVT();
            visit = A::findByPrimaryKey(id);
            ASSERT_TRUE(visit);
        } else {
            const std::int64_t visitKey = key++;
            visit = plannedVisit(visitKey, id);
            if (c.visit == Visit::WithAResult) result(key++, "0010", id, visitKey);
        }
        ++key;
        ZActivityDetail* d = open(visit, c.fromMenu);
        ASSERT_TRUE(d && d->actividadAbierta());
        {
            testsupport::StatementCount mainThread(testsupport::packageDatabases());
            ASSERT_NO_FATAL_FAILURE(tapClosing(d, c.fromMenu, ZActivityDetail::kFinalizar));
            settle();
            EXPECT_EQ(mainThread.count(), 0) << mainThread.first();
        }
        EXPECT_EQ(topAlertMessage(), c.alert);
        dismissAlerts();
        ASSERT_TRUE(A::findByPrimaryKey(id));
        EXPECT_EQ(A::findByPrimaryKey(id)->STATUS(), c.status);
        if (c.status == "E0003") {
            EXPECT_EQ(A::findByPrimaryKey(id)->getLastOperation(), "CLOSE_ACTVT");
        }
        root->popToRootViewController(false);
        settle();
    }
}

// "Detalle del PdV" in the menu column decides from what the detail last read: it starts no statement on the main
// thread, refuses a partner that is not on the device with the detail's alert and hands over one that is.
TEST_F(ActivityScreensTest, DetalleDelPdVDecidesFromTheDetailsRead) {
    testsupport::deliverRow<SUP_MIRVOPDV>(mirvo.db, 600, [](SUP_MIRVOPDV& p) { p.setPDV_KEY("P1"); });
    const struct {
        const char* what;
        std::string partner;
        QString alert;
        bool handedOver;
    } cases[] = {
        {"a partner not on the device", "P404", ZActivityDetail::kDescargarDetalle, false},
        {"a partner on the device", "P1", QString(), true},
    };
    std::int64_t key = 610;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = std::to_string(4000000000 + key);
        auto visit = testsupport::deliverRow<A>(mirvo.db, key++, [&](A& a) {
            a.setACTVT_ID(id);
            a.setACTVT_TYPE(std::string("ZS10"));
            a.setSTATUS(std::string("E0002"));
            a.setBP_NUMBER(c.partner);
            a.setBP_ROL(std::string("ZCRPDV"));
            a.setCOMPANY_NAME("");
            a.setSTREET("");
            a.setPOST_CODE("");
        });
        ZActivityDetail* d = open(visit, true);
        ASSERT_TRUE(d && d->loaded());
        // Handed over, the column pops to its root and the menu goes with it: a menu gone was handed over.
        QPointer<ZActivityRoot> column = menu;
        bool handedOver = false;
        {
            testsupport::StatementCount mainThread(testsupport::packageDatabases());
            tap(button(menu->tableView(), ZActivityRoot::kDetallePdv));
            handedOver = !column || column->navigatePDV();
            settle();
            EXPECT_EQ(mainThread.count(), 0) << mainThread.first();
        }
        EXPECT_EQ(topAlertMessage(), c.alert);
        dismissAlerts();
        EXPECT_EQ(handedOver, c.handedOver);
        EXPECT_EQ(root->topViewController() == d, !c.handedOver);
        root->popToRootViewController(false);
        settle();
    }
}

TEST_F(ActivityScreensTest, PartnerNotOnTheDeviceAndTheReturnToTheForeground) {
    testsupport::deliverRow<A>(mirvo.db, 11, [](A& a) {
        a.setACTVT_ID("4000000002");
        a.setACTVT_TYPE(std::string("ZS10"));
        a.setSTATUS(std::string("E0002"));
        a.setBP_NUMBER(std::string("P404"));
        a.setBP_ROL(std::string("ZCRPDV"));
        a.setCOMPANY_NAME("");
        a.setSTREET("");
        a.setPOST_CODE("");
    });
    auto* d = new ZActivityDetail(
        ZActivityRef{A::findByPrimaryKey("4000000002"), QStringLiteral("4000000002"), true, QStringLiteral("E0002")}, 1);
    root->pushViewController(d, false);
    shelltest::settle();
    EXPECT_FALSE(d->navigateToPDV());
    EXPECT_EQ(topAlertMessage(), ZActivityDetail::kDescargarDetalle);
    dismissAlerts();
    EXPECT_EQ(root->topViewController(), d);

    // Back in the foreground: the edited comment is written, the screen stays (it hands over to the partner).
    d->tableView()->scrollToRowAtIndexPath(kit::IndexPath::forRow(0, 1), kit::TableViewScrollPosition::None, false);
    ASSERT_TRUE(d->textoComentario("ZP01"));
    d->textoComentario("ZP01")->replaceCharacters(kit::TextRange{0, 0}, QStringLiteral("Volver el lunes"));
    shelltest::post(ZActivityDetail::kExitApp);
    ActivityCommentWriter("4000000002", mirvo.db).esperarEscrituras();
    const auto lines = SUP_MIRVOA_ACTVT_COMMENTS::findByActvtIdAndTxtId("4000000002", "ZP01");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines.front()->ACTVT_UPSERT_COMMENTIM_TEXT(), "Volver el lunes");
}

// Answers that cannot be kept: reported, the done mark taken off so the survey is asked for again, and the
// visit not closed without them.
TEST_F(ActivityScreensTest, AnswersThatCannotBeKeptAreReportedAndTheSurveyAskedAgain) {
    evaluated();
    result(20, "0010");
    auto* d = open();
    foundation::UserDefaults::standard().setBool(true, ActivitySurvey::claveHecha("4000000001"));
    auto line = std::make_shared<SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP>();
    line->setID_SURVEY("S1");
    line->setID_CAT("1");
    line->setID_QU("1");
    line->setRESP_SINO("Si");
    cmkt.close();  // the marketing package cannot take the answers
    d->enviarEncuesta("S1", {line});
    settle();
    EXPECT_EQ(topAlertMessage(), ActivitySurvey::kErrorRespuestas);
    EXPECT_FALSE(ActivitySurvey::hecha("4000000001"));
    EXPECT_EQ(A::findByPrimaryKey("4000000001")->STATUS(), "E0002");
}

// The survey's answers, handed over when it is finished from "Evaluar" or before a closing from the menu column,
// are written off the main thread: from the survey's "Finalizar" until everything it started has answered, no
// statement runs on the main thread. The answers land, the closing follows them, and answers that cannot be kept
// are reported, leave the survey to be asked again and the visit open.
struct SurveyAnswersCase {
    const char* what;
    bool fromMenu;
    bool marketingClosed;
    bool done;
    std::size_t answers;
    const char* status;
    QString alert;
};

class SurveyAnswersTest : public ActivityScreensTest, public ::testing::WithParamInterface<SurveyAnswersCase> {};

TEST_P(SurveyAnswersTest, AreWrittenOffTheMainThread) {
    const SurveyAnswersCase& c = GetParam();
    SCOPED_TRACE(c.what);
    evaluated();
    result(20, "0010");
    ZActivityDetail* d = open(true);
    ASSERT_TRUE(d && d->actividadAbierta());
    ASSERT_NO_FATAL_FAILURE(tapClosing(d, c.fromMenu, ZActivityDetail::kEvaluar));
    ASSERT_TRUE(shelltest::settleUntil([d] { return d->presentedViewController(); }));
    auto* survey = qobject_cast<ZEncuesta*>(d->presentedViewController());
    ASSERT_TRUE(survey);
    ASSERT_TRUE(shelltest::settleUntil([survey] { return survey->loaded(); }));
    // A closed package has no connection to count on.
    std::vector<mobile::Database*> counted;
    for (mobile::Database* db : testsupport::packageDatabases())
        if (!c.marketingClosed || db != SUP_CMKTCMKTDB::instance().get()) counted.push_back(db);
    if (c.marketingClosed) cmkt.close();
    {
        testsupport::StatementCount mainThread(counted);
        testsupport::MainThreadWrites mainThreadWrites(counted);
        survey->navigation()->rightBarButtonItem()->trigger();  // "Finalizar"
        settle();
        EXPECT_EQ(mainThread.count(), 0) << mainThread.first();
        EXPECT_EQ(mainThreadWrites.count(), 0) << mainThreadWrites.first();
    }
    EXPECT_EQ(topAlertMessage(), c.alert);
    dismissAlerts();
    EXPECT_EQ(ActivitySurvey::hecha("4000000001"), c.done);
    EXPECT_EQ(A::findByPrimaryKey("4000000001")->STATUS(), c.status);
    if (!c.marketingClosed) {
        EXPECT_EQ(SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation::findAll().size(), c.answers);
    }
}

INSTANTIATE_TEST_SUITE_P(ActivityScreens, SurveyAnswersTest,
                         ::testing::Values(SurveyAnswersCase{"\"Evaluar\"", false, false, true, 1, "E0002", QString()},
                                           SurveyAnswersCase{"the menu column's closing", true, false, false, 1, "E0003",
                                                             QString()},
                                           SurveyAnswersCase{"\"Evaluar\", the answers cannot be kept", false, true, false, 0,
                                                             "E0002", ActivitySurvey::kErrorRespuestas}));

// The objectives form open with "Revisar precios" ticked while a synchronization changes the type's value list: the list
// is read again in place, the tick stays on its value wherever the rows went, and leaving writes only what shows ticked.
struct FormValuesCase {
    const char* what;
    std::function<void(testsupport::OpenDb&)> change;
    QStringList sales;    // the "Venta" category's rows after the synchronization
    int tables;           // category tables shown
    QStringList ticked;   // of the "Venta" rows
    QStringList written;  // the objectives' codes stored on leaving
};

class FormValuesTest : public ActivityScreensTest, public ::testing::WithParamInterface<FormValuesCase> {
protected:
    static QStringList texts(kit::TableView* table, bool onlyTicked) {
        QStringList out;
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            const kit::IndexPath ip = kit::IndexPath::forRow(row, 0);
            if (onlyTicked && !table->indexPathsForSelectedRows().contains(ip)) continue;
            table->scrollToRowAtIndexPath(ip, kit::TableViewScrollPosition::None, false);
            out << (table->cellForRowAtIndexPath(ip) ? table->cellForRowAtIndexPath(ip)->textLabel()->text() : QString());
        }
        return out;
    }
};

// Value-list rows as SetUp delivers them: 101-103 the objectives 0010, 0020 ("Venta") and 0030 ("Imagen").
void removeValue(testsupport::OpenDb& mirvo, std::int64_t key) {
    mobile::DeliveredRows rows(mirvo.db, SUP_MIRVOACTVT_OBJECTIVE_CUST::metaData());
    rows.remove({mobile::Value(key)});
    rows.commit();
}

TEST_P(FormValuesTest, FollowASynchronizationByValue) {
    const FormValuesCase& c = GetParam();
    auto* d = open();
    auto* form = openObjectivesForm(d);
    ASSERT_TRUE(form);
    ASSERT_EQ(form->controllers().size(), 2);
    form->controllers()[1]->tapRowAtIndexPath(kit::IndexPath::forRow(1, 0));  // "Revisar precios"
    c.change(mirvo);
    shelltest::post(AppNotifications::kFinSincronizacion, {{AppNotifications::kSyncPackage, QStringLiteral("MIRVO:1.0")}});
    const auto sales = [&] { return form->controllers().isEmpty() ? nullptr : form->controllers().back().data(); };
    EXPECT_TRUE(shelltest::settleUntil([&] {
        return form->controllers().size() == c.tables && sales() && texts(sales(), false) == c.sales;
    })) << form->controllers().size()
        << " tables, " << (sales() ? texts(sales(), false).join(QStringLiteral(", ")).toStdString() : "no table");
    ASSERT_TRUE(sales());
    EXPECT_EQ(texts(sales(), true), c.ticked);
    form->barraNavegacion()->rightBarButtonItem()->trigger();
    settle();
    QStringList written;
    for (const auto& o : SUP_MIRVOA_ACTVT_OBJECTIVES::findByACTVT_ID("4000000001"))
        written << QString::fromStdString(o->OBJECTIVE_CODE());
    EXPECT_EQ(written, c.written);
}

INSTANTIATE_TEST_SUITE_P(
    ActivityScreens, FormValuesTest,
    ::testing::Values(FormValuesCase{"the value above the ticked one goes",
                                     [](auto& db) { removeValue(db, 101); },
                                     {"Revisar precios"},
                                     2,
                                     {"Revisar precios"},
                                     {"0020"}},
                      FormValuesCase{
                          "the ticked value goes", [](auto& db) { removeValue(db, 102); }, {"Presentar novedades"}, 2, {}, {}},
                      FormValuesCase{"the ticked value is renamed",
                                     [](auto& db) {
                                         testsupport::deliverRow<SUP_MIRVOACTVT_OBJECTIVE_CUST>(
                                             db.db, 102, [](SUP_MIRVOACTVT_OBJECTIVE_CUST& r) {
                                                 r.setACTVT_TYPE("ZS10");
                                                 r.setOBJECTIVE_CODE("0020");
                                                 r.setOBJECTIVE_DESC("Revisar precios y ofertas");
                                                 r.setCODEGRUPPE("ZO1");
                                                 r.setGRUPPE_DESC("VENTA");
                                             });
                                     },
                                     {"Presentar novedades", "Revisar precios y ofertas"},
                                     2,
                                     {"Revisar precios y ofertas"},
                                     {"0020"}},
                      FormValuesCase{"the other category's only value goes",
                                     [](auto& db) { removeValue(db, 103); },
                                     {"Presentar novedades", "Revisar precios"},
                                     1,
                                     {"Revisar precios"},
                                     {"0020"}}));

// The result form's proposal on the device: the partner's planned activations offered for "0040", also one
// whose action is not on the device; a choice links the waiting result.
TEST_F(ActivityScreensTest, TheResultFormOffersThePartnersActivations) {
    testsupport::deliverRow<SUP_CMKTLEAD>(cmkt.db, 60, [](SUP_CMKTLEAD& l) {
        l.setLEAD_ID("L1");
        l.setOBJ_REF(std::string("AC9"));
        l.setSTATUS(std::string("E0002"));
        l.setBP_NUMBER(std::string("P1"));
        l.setLEAD_DESC(std::string("Columna de grifo"));
    });
    ZActivityForm form(QStringLiteral("Resultados"), {{"ZS10", "0040", "Retirada", "ZR400020", "ACTIVACION"}}, false, {}, {}, {},
                       planned);
    // Neither the offer nor the choice reads on the main thread.
    testsupport::StatementCount mainThread(testsupport::packageDatabases());
    std::optional<std::vector<FormOffer>> offer;
    form.crearListaAccionesParaResultado("0040", "ZR400020", [&](const std::vector<FormOffer>& o) { offer = o; });
    ASSERT_TRUE(shelltest::settleUntil([&] { return offer.has_value(); }));
    EXPECT_EQ(*offer, (std::vector<FormOffer>{{true, "L1"}}));
    auto waiting = SUP_MIRVOA_ACTVT_RESULTS::getInstance();
    waiting->setRESULT_CODE("0040");
    waiting->setCODEGRUPPE("ZR400020");
    form.setResultadoSeleccionado(waiting);
    form.accionSeleccionada(0);
    EXPECT_EQ(mainThread.count(), 0) << mainThread.first();
    EXPECT_EQ(waiting->OBJ_TYPE(), "2");
    EXPECT_EQ(waiting->OBJ_ID(), "L1");
    ASSERT_EQ(form.createdResults().size(), 1u);
    EXPECT_TRUE(form.controlCupo().empty()) << "an action without quota moves nothing";
}

// The list popover: an empty list says so and a tap on it tells nothing; a row hands its code over.
class PopoverChoice : public ZACDPopOverContainDelegate {
public:
    void containDidSelect(const std::string& code, bool obj) override { chosen.emplace_back(code, obj); }
    std::vector<std::pair<std::string, bool>> chosen;
};

TEST_F(ActivityScreensTest, TheListPopoverHandsOverTheCode) {
    PopoverChoice choice;
    auto* list = new ZACDPopOverContain;
    list->setObj(true);
    list->setDelegate(&choice);
    root->pushViewController(list, false);
    shelltest::pump();
    ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 1);
    EXPECT_EQ(list->tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0))->textLabel()->text(),
              ZACDPopOverContain::kNoObjetivos);
    list->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(0, 0));
    EXPECT_TRUE(choice.chosen.empty());
    list->setObj(false);
    list->tableView()->reloadData();
    EXPECT_EQ(list->tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(0, 0))->textLabel()->text(),
              ZACDPopOverContain::kNoResultados);
    list->setContent(
        {{"ZS10", "0010", "Pedido realizado", "ZR100010", "VENTAS"}, {"ZS10", "0020", "Sin pedido", "ZR100010", "VENTAS"}});
    list->tableView()->reloadData();
    shelltest::pump();
    EXPECT_EQ(list->tableView()->cellForRowAtIndexPath(kit::IndexPath::forRow(1, 0))->textLabel()->text(), "Sin pedido");
    list->tableView()->tapRowAtIndexPath(kit::IndexPath::forRow(1, 0));
    EXPECT_EQ(choice.chosen, (std::vector<std::pair<std::string, bool>>{{"0020", false}}));
}

}  // namespace FILE_LOCAL
}  // namespace
