// What a screen queues in any package is sent by the user's synchronization (the support screen's run): for every
// kind the submission order sends, a change queued as its screen queues it, then the run, and the back end has
// taken it and nothing is left pending or waiting in any package's replay queue, in an order the back end accepts
// (no load of a visit after its close). A kind the table cannot queue says why. A change the back end refuses
// ends the run with a message that names it, why, and every change undone with it, told once by the shell
// whichever road ran the synchronization, and stays listed with the pending operations until the user dismisses it.
#include "app/SupportScreens.h"
#include "app/activity/ActivityClosing.h"
#include "app/activity/ActivityPendingClosings.h"
#include "app/activity/ActivitySurvey.h"
#include "app/activity/ZActivityControl.h"
#include "app/common/ZLabel.h"
#include "app/operations/ZMBOController.h"
#include "app/operations/ZOperaciones.h"
#include "app/shell/DetailViewController.h"
#include "app/shell/LiveDeviceFixture.h"
#include "app/shell/MainInterface.h"
#include "app/shell/RootViewController.h"
#include "app/shell/ZStatusContainer.h"
#include "app/support/ZSincronizacion.h"
#include "app/support/ZSincronizacionProceso.h"
#include "app/sync/CallBackHandler.h"
#include "app/sync/DatabaseSyncPackages.h"
#include "app/sync/RefusedChanges.h"
#include "app/sync/ZSyncParameter.h"
#include "kit/KitInput.h"
#include "kit/table/TableView.h"
#include "kit/table/TableViewCell.h"
#include "support/ServerSearch.h"

#include "SUP_CMKTACTION.h"
#include "SUP_CMKTACTION_QUOTA_DATA.h"
#include "SUP_CMKTEVAL_HEAD.h"
#include "SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_CMKTLEAD_STATUS_CUST.h"
#include "SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP.h"
#include "SUP_JOQ00CLIE_IMAGEN.h"
#include "SUP_JOQ00CLIE_SEGMENTACION.h"
#include "SUP_JOQ00CLIE_TIPOEST.h"
#include "SUP_JOQ00VAL_CLASIF_NC.h"
#include "SUP_JOQ00VAL_NIVELIMAGEN.h"
#include "SUP_JOQ00VAL_TIPOESTABLECIM.h"
#include "SUP_MIRVOACTVT_ACTIVE.h"
#include "SUP_MIRVOALERT_ACTIVE.h"
#include "SUP_MIRVONOTIFICATION.h"
#include "SUP_MIRVOOTHER_DATA.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_CONTACT_PERSON.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_LDCTRL.h"
#include "SUP_MIRVOPDV_LDCTRL.h"
#include "SUP_MIRVORESELLER.h"
#include "SUP_MIRVOTASK.h"
#include "app/activityrules/ActivityRules.h"
#include "app/alerts/NoticeRules.h"
#include "app/operations/PendingKinds.h"
#include "app/operations/PendingSubmissionOrder.h"
#include "app/pdv/PVDownload.h"
#include "app/settings/ZSettingController.h"
#include "app/shell/ShellConstants.h"
#include "app/tasks/TareaTextos.h"

#include <gtest/gtest.h>
#include <memory>

#include <algorithm>
#include <functional>
#include <map>
#include <thread>

namespace {

const std::string kTooLongPosition = "Dueña y jefa de sala ¿€?";  // 24 characters; the column keeps 20

class UserSynchronizationEndToEnd : public shelltest::LiveDeviceFixture {
public:
    // The point of sale's name as the list shows it.
    std::string nameOf(const std::string& key) {
        const auto head = standIn->backend->findRow("MIRVO", "PDV_HEAD", nlohmann::json{{"PDV_KEY", key}});
        return head && head->at("NAME").is_string() ? head->at("NAME").get<std::string>() : std::string();
    }
    // The contact's position typed past its column by a path that bypasses the form, and the web address changed
    // beside it, submitted with their point of sale: the back end refuses the point of sale's update, which
    // carries both. False when the demo data has no such point of sale.
    bool queueRefusedContact(const std::string& key) {
        mobile::DatabaseScope mirvo(device->mirvo);
        auto root = SUP_MIRVOPDV::findByPrimaryKey(key);
        if (!root || root->OTHERDATA().empty()) return false;
        auto other = root->OTHERDATA().front();
        other->setURL_WEB(std::string("www.bar-ejemplo.es"));
        other->setPDV1(root);
        other->UPDATE_PDV_OTHER_DATA();
        auto contact = SUP_MIRVOPDV_CONTACT_PERSON::new_();
        contact->setCP_NUMBER(SUP_MIRVOPDV_CONTACT_PERSON::newCP_NUMBER(key));
        contact->setNAME_FIRST(std::string("Lucía"));
        contact->setCP_POSITION(kTooLongPosition);
        contact->setPDV1(root);
        contact->CREATE_PDV_CONTACT_PERSON();
        SUP_MIRVOPDV::findByPrimaryKey(key)->submitPending();
        return true;
    }
};

struct QueuedChange {
    const char* package;
    std::string kind;     // the submission order's root kind; empty: submitted where it is made
    std::string counted;  // the kind of pending work it counts as
    const char* entity;   // the root the change travels with, as replayed
    std::size_t replays;  // how many replays of that root the change makes
    // Queues the change as its screen does; false when the demo data has nothing to change.
    std::function<bool(synctest::StandIn&)> queue;
    std::function<bool()> stillPending;
};

// A planned visit of the user closed as its detail closes it; false when the demo data has none left.
bool closeVisit(std::string& id, const ClosingInput& input) {
    for (const auto& a : SUP_MIRVOACTVT_ACTIVE::findByStatus("E0002")) {
        if (!a || a->isPending() || ZActivityControl::estaPendienteCerrar(a->ACTVT_ID())) continue;
        id = a->ACTVT_ID();
        return !ActivityClosing::finalizeActivityGuarded(a, input);
    }
    return false;
}

bool nothingWaits(const std::shared_ptr<mobile::Database>& db) { return db->isReplayQueueEmpty() && !db->hasPendingOperations(); }

TEST_F(UserSynchronizationEndToEnd, EveryPackagesQueuedChangeIsSentByTheUsersSynchronization) {
    using O = PendingSubmissionOrder;
    using K = PendingKinds;
    std::string closed;
    PendingClosings::install(std::make_shared<ActivityPendingClosings>());
    const QueuedChange changes[] = {
        {"MIRVO", O::kPDV, K::kPDV, "PDV", 1,
         [](synctest::StandIn& s) {
             auto root = SUP_MIRVOPDV::findByPrimaryKey(s.demo.firstKeyOfUser[0]);
             if (!root || root->OTHERDATA().empty()) return false;
             auto other = root->OTHERDATA().front();
             other->setREST_DAY(std::string("Martes"));
             other->UPDATE_PDV_OTHER_DATA();
             return true;
         },
         [] { return !SUP_MIRVOOTHER_DATA::getPendingObjects().empty(); }},
        {"CMKT", O::kACTION_QUOTA, K::kACTION_QUOTA, "ACTION", 1,
         [](synctest::StandIn&) {
             // A closing's quota re-read: queued, never submitted by the closing.
             for (const auto& action : SUP_CMKTACTION::findAllOrderdByDates())
                 if (action && !action->ACTIONQUOTADATAs().empty()) {
                     auto quota = action->ACTIONQUOTADATAs().front();
                     quota->setBU_PARTNER(std::string("REP01"));
                     quota->READ_QUOTA();
                     return true;
                 }
             return false;
         },
         [] { return !SUP_CMKTACTION_QUOTA_DATA::getPendingObjects().empty(); }},
        {"JOQ00", O::kCLIE_TIPOEST, K::kCLIE_TIPOEST, "CLIE_TIPOEST", 1,
         [](synctest::StandIn&) {
             const auto rows = SUP_JOQ00CLIE_TIPOEST::findAll();
             if (rows.empty() || !rows.front()) return false;
             auto row = rows.front();
             // Another of the values the back end offers.
             for (const auto& value : SUP_JOQ00VAL_TIPOESTABLECIM::findAll())
                 if (value && value->COD_TIPOEST() != row->COD_TIPOEST()) {
                     row->setCOD_TIPOEST(value->COD_TIPOEST());
                     row->CLIE_TIPOEST_UPDATE();
                     return true;
                 }
             return false;
         },
         [] { return !SUP_JOQ00CLIE_TIPOEST::getPendingObjects().empty(); }},
        // Closed at once: no load of it may follow the close.
        {"MIRVO", O::kACTVT, K::kACTVT, "ACTVT_ACTIVE", 1, [&closed](synctest::StandIn&) { return closeVisit(closed, {}); },
         [&closed] { return SUP_MIRVOACTVT_ACTIVE::findByPrimaryKey(closed) != nullptr; }},
        {"MIRVO", O::kPDV_HEAD, K::kPDV, "PDV_HEAD", 1,
         [](synctest::StandIn&) {
             const auto heads = SUP_MIRVOPDV_HEAD::findAllOrderedByName();
             if (heads.empty()) return false;
             auto h = heads.front();
             h->setFRENTE_COD(std::string(h->FRENTE_COD() == std::optional<std::string>("RC") ? "FC" : "RC"));
             h->PDV_HEAD_CHANGE_FRENTE();
             return true;
         },
         [] { return !SUP_MIRVOPDV_HEAD::getPendingObjects().empty(); }},
        {"MIRVO", O::kTASK, K::kTASK, "TASK", 1,
         [](synctest::StandIn&) {
             for (const auto& t : SUP_MIRVOTASK::findAll()) {
                 if (!t || t->STATUS() == std::optional<std::string>(TareaTextos::kRealizada)) continue;
                 const auto now = mobile::DateTime::now();
                 t->setSTATUS(std::string(TareaTextos::kRealizada));
                 t->setCLOUSURE_DATE(now.date());
                 t->setCLOUSURE_TIME(now.time());
                 t->TASK_CLOSE();
                 return true;
             }
             return false;
         },
         [] { return !SUP_MIRVOTASK::getPendingObjects().empty(); }},
        {"MIRVO", O::kNOTIF, K::kNOTIF, "NOTIFICATION", 1,
         [](synctest::StandIn&) {
             for (const auto& n : SUP_MIRVONOTIFICATION::findAll()) {
                 if (!n) continue;
                 // As its detail does on opening it: an unread notice is marked read, or decided when it asks for it.
                 const auto opening =
                     NoticeRules::opening(QString::fromStdString(n->NOTIF_CAT()), QString::fromStdString(n->STATUS()));
                 if (opening == NoticeRules::Opening::Unchanged) continue;
                 if (opening == NoticeRules::Opening::AwaitDecision)
                     n->setDECISION(NoticeRules::decisionOfButton(NoticeRules::kAcceptTag).toStdString());
                 n->setSTATUS(kStatusFinal.toStdString());
                 n->NOTIF_UPDATE_STATUS();
                 return true;
             }
             return false;
         },
         [] { return !SUP_MIRVONOTIFICATION::getPendingObjects().empty(); }},
        {"MIRVO", O::kALERT, K::kALERT, "ALERT_ACTIVE", 1,
         [](synctest::StandIn&) {
             for (const auto& a : SUP_MIRVOALERT_ACTIVE::findAll()) {
                 if (!a || a->STATUS() == kStatusFinal.toStdString()) continue;
                 a->setCOMPRO_DATE(ActivityRules::plusDays(mobile::DateTime::now(), 7).date());
                 a->ALERT_UPDATE_FCOMP();
                 return true;
             }
             return false;
         },
         [] { return !SUP_MIRVOALERT_ACTIVE::getPendingObjects().empty(); }},
        // A distributor's e-mail, as its header changes it.
        {"MIRVO", O::kRESELLER, K::kRESELLER, "RESELLER", 1,
         [](synctest::StandIn&) {
             for (const auto& d : SUP_MIRVORESELLER::findAll()) {
                 if (!d) continue;
                 d->setEMAIL(std::string("pedidos@distribuciones-ejemplo.es"));
                 d->RESELLER_UPDATE_EMAIL();
                 return true;
             }
             return false;
         },
         [] { return !SUP_MIRVORESELLER::getPendingObjects().empty(); }},
        {"CMKT", O::kLEAD, K::kLEAD, "LEAD", 1,
         [](synctest::StandIn&) {
             // Another of the statuses the back end declares, as a closing's result moves it.
             for (const auto& l : SUP_CMKTLEAD::findAll())
                 for (const auto& status : SUP_CMKTLEAD_STATUS_CUST::findAll())
                     if (l && status && std::optional<std::string>(status->LEAD_STS_COD()) != l->STATUS()) {
                         l->setSTATUS(status->LEAD_STS_COD());
                         l->CHANGE_LEAD_STATUS();
                         return true;
                     }
             return false;
         },
         [] { return !SUP_CMKTLEAD::getPendingObjects().empty(); }},
        {"JOQ00", O::kCLIE_IMAGEN, K::kCLIE_IMAGEN, "CLIE_IMAGEN", 1,
         [](synctest::StandIn&) {
             const auto rows = SUP_JOQ00CLIE_IMAGEN::findAll();
             if (rows.empty() || !rows.front()) return false;
             auto row = rows.front();
             for (const auto& value : SUP_JOQ00VAL_NIVELIMAGEN::findAll())
                 if (value && value->COD_IMAGEN() != row->COD_IMAGEN()) {
                     row->setCOD_IMAGEN(value->COD_IMAGEN());
                     row->CLIE_IMAGEN_UPDATE();
                     return true;
                 }
             return false;
         },
         [] { return !SUP_JOQ00CLIE_IMAGEN::getPendingObjects().empty(); }},
        {"JOQ00", O::kCLIE_SEGMENTACION, K::kCLIE_SEGMENTACION, "CLIE_SEGMENTACION", 1,
         [](synctest::StandIn&) {
             const auto rows = SUP_JOQ00CLIE_SEGMENTACION::findAll();
             if (rows.empty() || !rows.front()) return false;
             auto row = rows.front();
             for (const auto& value : SUP_JOQ00VAL_CLASIF_NC::findAll())
                 if (value && value->CLASIFICACION() != row->CLASIFICACION()) {
                     row->CLIE_SEGMENTACION_UPDATE(row->CODCLIE(), row->FRENTE(), row->VKORG(), value->CLASIFICACION(),
                                                   row->TIPO_FRENTE(), row->SPART(), row->VTWEG());
                     return true;
                 }
             return false;
         },
         [] { return !SUP_JOQ00CLIE_SEGMENTACION::getPendingObjects().empty(); }},
        // A point of sale of another user downloaded from the server search: its load requests.
        {"MIRVO", O::kPDV_LDCTRL, K::kPDV, "PDV_LDCTRL", 1,
         [](synctest::StandIn& s) {
             const std::string key = s.demo.firstKeyOfUser[1];
             const auto head = s.backend->findRow("MIRVO", "PDV_HEAD", nlohmann::json{{"PDV_KEY", key}});
             if (!head) return false;
             testsupport::queueServerSearch(head->value("NAME", std::string()), head->value("CITY", std::string()));
             PVDownload::queueMainRequests(key, ZSettingController::upperCaseSyncUser().toStdString());
             return true;
         },
         [] { return !SUP_MIRVOPDV_LDCTRL::getPendingObjects().empty(); }},
        // The start-up's reset of the user's front load controls.
        {"MIRVO", O::kPDV_HEAD_LDCTRL, K::kPDV, "PDV_HEAD_LDCTRL", 1,
         [](synctest::StandIn&) {
             auto head = SUP_MIRVOPDV_HEAD_LDCTRL::getInstance();
             head->setUSERID(ZSettingController::upperCaseSyncUser().toStdString());
             head->setPDV_NUMBER("");
             head->PDV_HEAD_LDCTRL_RESET();
             head->submitPending();
             return true;
         },
         [] { return !SUP_MIRVOPDV_HEAD_LDCTRL::getPendingObjects().empty(); }},
        // A visit's survey answered: submitted as it is answered, sent by the next run.
        {"CMKT", "", K::kSURVEY, "EVAL_HEADRESPOND_SURVEYOperation", 1,
         [](synctest::StandIn&) {
             const auto surveys = SUP_CMKTEVAL_HEAD::findAll();
             for (const auto& a : SUP_MIRVOACTVT_ACTIVE::findByStatus("E0002")) {
                 if (!a || surveys.empty() || ActivitySurvey::hecha(a->ACTVT_ID())) continue;
                 auto line = std::make_shared<SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP>();
                 line->setID_SURVEY(surveys.front()->ID_SURVEY());
                 line->setID_CAT("1");
                 line->setID_QU("1");
                 line->setRESP_SINO("Si");
                 ActivitySurvey::enviarRespuestas(surveys.front()->ID_SURVEY(), a->ACTVT_ID(), a->ACTVT_TYPE().value_or(""),
                                                  {line}, mobile::DateTime::now().date());
                 return true;
             }
             return false;
         },
         [] { return !SUP_CMKTEVAL_HEADRESPOND_SURVEYOperation::getPendingObjects().empty(); }},
    };
    // Every kind the submission order sends has a row, or is named here with why this table cannot queue it.
    const std::map<std::string, const char*> notHere = {
        {O::kACTVT_CLOSED,
         "queued only by the application's callback handler once a close is replayed; this "
         "device has the recording handler (IntentKillSync and ActivityCloseEndToEnd send it)"},
    };
    for (const auto* plan : {&O::mv01(), &O::joq()})
        for (const auto& root : plan->roots) {
            const bool row =
                std::any_of(std::begin(changes), std::end(changes), [&](const QueuedChange& c) { return c.kind == root.name; });
            EXPECT_NE(row, notHere.count(root.name) == 1) << root.name << ": a row, or a reason why not, and not both";
        }
    // And every kind of pending work the prompts count (a kind of no class counts nothing).
    for (const auto& counted : K::all())
        EXPECT_TRUE(counted.steps.empty() || std::any_of(std::begin(changes), std::end(changes),
                                                         [&](const QueuedChange& c) { return c.counted == counted.name; }))
            << counted.name << " has no row";
    services->status = AppServices::kStatusConnected;
    enrolDevice(10, {}, [](seeder::DemoOptions& demo) { demo.openActivitiesPerUser = 4; });
    synchronizeAll();
    ZMBOController::setConnectionStatusSource([] { return AppServices::kStatusConnected; });
    for (const auto& change : changes) {
        SCOPED_TRACE(change.package + (" " + change.counted + " " + change.entity));
        {
            mobile::DatabaseScope cmkt(device->cmkt), mirvo(device->mirvo), joq(device->joq);
            ASSERT_TRUE(change.queue(*standIn)) << "the demo data has a row to change";
            ASSERT_TRUE(change.stillPending());
            // Counted where pending work is counted, so the prompts ask for it.
            EXPECT_GT(ZOperaciones::obtenerOperacionesPendientes({K::kind(change.counted)}), 0);
        }
        device->handler->clear();

        ASSERT_TRUE(runUserSynchronization());

        EXPECT_EQ(device->handler->count(std::string("replaySuccess:") + change.entity + ":"), change.replays);
        EXPECT_EQ(device->handler->count("replayFailure:"), 0u);
        mobile::DatabaseScope cmkt(device->cmkt), mirvo(device->mirvo), joq(device->joq);
        EXPECT_FALSE(change.stillPending());
        for (const auto& db : {device->mirvo, device->cmkt, device->joq})
            EXPECT_TRUE(nothingWaits(db)) << db->package().identity().package;
        EXPECT_FALSE(ZMBOController::MV01hasPendingOperations());
        EXPECT_EQ(ZOperaciones::obtenerOperacionesPendientes(), 0);
    }
    ZMBOController::setConnectionStatusSource(nullptr);
    PendingClosings::install(nullptr);
}

// Which work, by the point of sale's name, why, and each change undone with it under the form's field names: no
// class or field name of the system, no code the user does not know it by.
void expectTellsTheRefusedContact(const kit::AlertView& alert, const std::string& key, const std::string& name) {
    EXPECT_EQ(alert.title(), RefusedChanges::kTitulo);
    const QString message = alert.message();
    for (const QString& named :
         {QStringLiteral("Punto de venta ") + QString::fromStdString(name), QStringLiteral("longer than 20"),
          RefusedChanges::label("SUP_MIRVOPDV_CONTACT_PERSON"),
          QStringLiteral("Cargo: ") + QString::fromStdString(kTooLongPosition),
          RefusedChanges::label("SUP_MIRVOOTHER_DATA") + QStringLiteral(" de ") + QString::fromStdString(name),
          QStringLiteral("Web: www.bar-ejemplo.es")})
        EXPECT_TRUE(message.contains(named)) << named.toStdString() << " not in:\n" << message.toStdString();
    // The back end's own reason aside, nothing of the system's names.
    const QString ours = message.section(QStringLiteral("Motivo:"), 0, 0) + message.section(QStringLiteral("Deshecho con"), 1);
    for (const QString& system : {QStringLiteral("SUP_"), QStringLiteral("URL_WEB"), QString::fromStdString(key)})
        EXPECT_FALSE(ours.contains(system)) << system.toStdString() << " in:\n" << message.toStdString();
}

TEST_F(UserSynchronizationEndToEnd, ARefusedChangeEndsTheRunWithWhatWhyAndWhatWasUndoneAndStaysListed) {
    services->status = AppServices::kStatusConnected;
    enrolDevice(10);
    synchronizeAll();
    ZMBOController::setConnectionStatusSource([] { return AppServices::kStatusConnected; });
    const auto handler = registerHandler();
    const std::string key = standIn->demo.firstKeyOfUser[0];
    ASSERT_TRUE(queueRefusedContact(key));
    ASSERT_TRUE(RefusedChanges::all().empty());

    kit::ViewController host;
    host.view()->resize(1024, 768);
    host.view()->show();
    QPointer<ZSincronizacion> screen = new ZSincronizacion();
    screen->setModalPresentationStyle(kit::ModalPresentationStyle::FormSheet);
    host.presentViewController(screen, false);
    QCoreApplication::processEvents();
    screen->botonSincronizacion()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
    ASSERT_TRUE(kittest::waitFor([&] { return !screen->enCurso(); }, 120000)) << "the run did not end";
    shelltest::pump();

    // Nothing reached the back end, and the run says so.
    const auto web = standIn->backend->findRow("MIRVO", "OTHER_DATA", nlohmann::json{{"PDV_KEY", key}});
    ASSERT_TRUE(web);
    EXPECT_NE(web->value("URL_WEB", nlohmann::json()), nlohmann::json("www.bar-ejemplo.es"));
    EXPECT_EQ(screen->texto()->text(), RefusedChanges::kResumen);
    EXPECT_NE(screen->texto()->text(), ZSincronizacionProceso::kCompletada);
    const auto alerts = kit::AlertTestHook::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    expectTellsTheRefusedContact(alerts.first(), key, nameOf(key));
    kit::AlertView(alerts.first()).dismissWithClickedButtonIndex(0, false);
    shelltest::pump();
    EXPECT_TRUE(host.presentedViewController()) << "the screen stays open until the user has read it";

    // Listed where pending operations are shown, until dismissed; a restart keeps it.
    ASSERT_EQ(RefusedChanges::all().size(), 1u);
    ZStatusContainer list(ZPendingObjects{});
    list.view();
    ASSERT_EQ(list.numberOfSections(list.tableView()), 2);
    ASSERT_EQ(list.numberOfRowsInSection(list.tableView(), 0), 1);
    EXPECT_EQ(list.titleForHeaderInSection(list.tableView(), 0), ZStatusContainer::kRechazados);
    // A cell asked for outside a table's layout is the caller's.
    const std::unique_ptr<kit::TableViewCell> row(list.cellForRowAtIndexPath(list.tableView(), kit::IndexPath::forRow(0, 0)));
    EXPECT_TRUE(row->textLabel()->text().contains(QString::fromStdString(nameOf(key))));
    EXPECT_TRUE(row->detailTextLabel()->text().contains(QStringLiteral("CP_POSITION")));
    list.didSelectRowAtIndexPath(list.tableView(), kit::IndexPath::forRow(0, 0));
    const auto shown = kit::AlertTestHook::visibleAlerts();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().message().contains(QStringLiteral("Web: www.bar-ejemplo.es")));
    kit::AlertView answer(shown.first());
    list.clickedButtonAtIndex(answer, answer.firstOtherButtonIndex());
    answer.dismissWithClickedButtonIndex(answer.firstOtherButtonIndex(), false);
    EXPECT_TRUE(RefusedChanges::all().empty());
    EXPECT_EQ(list.numberOfSections(list.tableView()), 1);

    host.dismissViewController(false);
    ZMBOController::setConnectionStatusSource(nullptr);
}

// The user's run from the shell ends with its own message when the back end refused part of it, beside the refusals'
// alert, never with the success banner; a clean run after it has the success banner.
TEST_F(UserSynchronizationEndToEnd, ARunWithRefusalsEndsWithItsOwnMessageNeverTheSuccessBanner) {
    services->status = AppServices::kStatusConnected;
    enrolDevice(10);
    synchronizeAll();
    ZMBOController::setConnectionStatusSource([] { return AppServices::kStatusConnected; });
    const auto handler = registerHandler();
    SupportScreens::install();
    openShell();
    shelltest::settle();
    const auto run = [&] {
        QStringList banners;
        pane()->realizarSincronizacion();
        shelltest::pump();
        QPointer<ZSincronizacion> screen = qobject_cast<ZSincronizacion*>(pane()->presentedViewController());
        EXPECT_TRUE(screen);
        if (!screen) return banners;
        const QList<ZLabel*> before = menu()->view()->findChildren<ZLabel*>();
        // Slow enough that the banner is still there when the run has ended, however loaded the machine.
        kit::Animation::setDurationScale(50.0);
        screen->botonSincronizacion()->sendActionsForControlEvents(kit::ControlEvent::TouchUpInside);
        EXPECT_TRUE(kittest::waitFor([&] { return !screen->enCurso(); }, 120000)) << "the run did not end";
        shelltest::pump();
        for (ZLabel* label : menu()->view()->findChildren<ZLabel*>())
            if (!before.contains(label) &&
                (label->text() == RootViewController::kSincronizacionCorrecta || label->text() == RefusedChanges::kResumen))
                banners << label->text();
        kit::Animation::setDurationScale(0.0);
        if (screen && pane()->presentedViewController() == screen) pane()->dismissViewController(false);
        shelltest::settle();
        return banners;
    };
    const std::string key = standIn->demo.firstKeyOfUser[0];
    ASSERT_TRUE(queueRefusedContact(key));
    EXPECT_EQ(run(), QStringList{RefusedChanges::kResumen});
    const auto alerts = kit::AlertTestHook::visibleAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first().title(), RefusedChanges::kTitulo);
    kit::AlertTestHook::tap(alerts.first(), 0);
    shelltest::pump();

    EXPECT_EQ(run(), QStringList{RootViewController::kSincronizacionCorrecta});
    EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().empty());
    ZMBOController::setConnectionStatusSource(nullptr);
}

// Whichever road runs a synchronization, the shell tells its refusals once, at the end of the run, whatever
// screen is open; a run that ended before the shell was up (the start-up's) is told when the shell comes up.
TEST_F(UserSynchronizationEndToEnd, ARefusalOnAnyRoadIsToldOnceByTheShellAndStaysListed) {
    struct Road {
        const char* name;
        bool shellUp;
        std::function<void()> run;
    };
    const Road roads[] = {
        {"the start-up's run of the whole package, before the shell", false,
         [] { DatabaseSyncPackages().synchronize(PackageDatabase::MIRVO); }},
        {"a screen's background run of the changes", true, [] { ZSyncParameter::sincronizarCambios(); }},
        {"a run of the whole package under the shell", true, [] { DatabaseSyncPackages().synchronize(PackageDatabase::MIRVO); }},
    };
    services->status = AppServices::kStatusConnected;
    enrolDevice(10);
    synchronizeAll();
    const auto handler = registerHandler();
    const std::string key = standIn->demo.firstKeyOfUser[0];
    std::size_t kept = 0;
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        ASSERT_TRUE(queueRefusedContact(key));
        if (road.shellUp && !shell) openShell();
        const auto runOnce = [&] {
            std::thread worker([&] {
                mobile::DatabaseScope cmkt(device->cmkt), mirvo(device->mirvo), joq(device->joq);
                road.run();
            });
            worker.join();
            shelltest::settle();
        };
        runOnce();
        EXPECT_EQ(RefusedChanges::all().size(), ++kept) << "recorded and listed until dismissed";
        if (!road.shellUp) {
            EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().empty()) << "no shell, nobody to tell yet";
            openShell();
            shelltest::settle();
        }
        const auto alerts = kit::AlertTestHook::visibleAlerts();
        ASSERT_EQ(alerts.size(), 1);
        expectTellsTheRefusedContact(alerts.first(), key, nameOf(key));
        kit::AlertView(alerts.first()).dismissWithClickedButtonIndex(0, false);
        shelltest::pump();

        // Told once: the next run, with nothing refused, and the shell made again, tell nothing.
        runOnce();
        shell.reset();
        openShell();
        shelltest::settle();
        EXPECT_TRUE(kit::AlertTestHook::visibleAlerts().empty());
        EXPECT_EQ(RefusedChanges::all().size(), kept);
    }
}

}  // namespace
