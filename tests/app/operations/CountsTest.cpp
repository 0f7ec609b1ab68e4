// Pending-operation counts per kind (distinct parent objects) and the no-op purge on the way: an undone
// change is cancelled; a cleared field, a deletion, a change carried by parameters, a change awaiting its
// replay and a root whose children carry changes are kept.
#include "PendingFixture.h"
#include "SUP_MIRVOTASK.h"
#include "SUP_MIRVOTASK_COMMENTS.h"
#include "SurveyAnswers.h"
#include "app/operations/ZOperaciones.h"

#include "SUP_CMKTLEAD.h"

#include <functional>

namespace {
namespace FILE_LOCAL {

using optest::PendingTest;

// Records operations on delivered objects, then checks what the ZOperaciones counters return, what
// they print and which pending objects survive. Counting has a side effect, the purge of changes
// that lead back to the downloaded state, so the tests look at pending objects after the count and
// often count twice. Points of sale, tasks, surveys, customer records and leads go through their
// own counters, while the last two tests hand in kinds built by hand to reach the failure path and
// the list-only keys. Table-driven tests reopen the fixture and deliver anew for each row.
class Counts : public PendingTest {
protected:
    // Filled by prepare(), and the parent to which the delivered children are tied.
    std::shared_ptr<SUP_MIRVOPDV> a1;

    // Delivers one object for each class that pendingOf() sums. The keys 1, 20, 30, 40, 50 and 60
    // are fixed because the cases find their objects by them; changing one here means changing the
    // cases too.
    void prepare() {
        a1 = deliverPdv(1, "A1");
        deliverOtherData(20, *a1);
        deliverHead(30, "A1");
        deliverContact(40, *a1);
        deliverCondition(50, *a1);
        deliver<SUP_MIRVOPDV_COMMENT>(60, [&](SUP_MIRVOPDV_COMMENT& c) {
            c.setPDV1FK(a1->surrogateKey());
            c.setBP_NUMBER("A1");
            c.setIND("00");
            c.setTEXT(std::string("Sin terraza"));
        });
    }
    // Loads the root anew and records one update. Two calls make an undone change only when the
    // second passes the first name that was delivered, as the case with "Ana" and then "Lucía"
    // does.
    void updateRoot(const std::optional<std::string>& firstName) {
        auto root = SUP_MIRVOPDV::find(1);
        root->setGC_FNAME(firstName);
        root->UPDATE_PDV_GEN_DATA();
    }
    // An empty firstName is still set as a text. The contact is created and stays pending either
    // way; the name only decides whether it is counted.
    void newContact(const std::string& firstName) {
        auto c = SUP_MIRVOPDV_CONTACT_PERSON::getInstance();
        c->setCP_NUMBER("0000000009");
        c->setNAME_FIRST(firstName);
        c->setPDV1(SUP_MIRVOPDV::find(1));
        c->CREATE_PDV_CONTACT_PERSON();
    }
    // Works like newContact(): with an empty product the condition is pending but not counted, so
    // the count is 0 while pendingOf() gives 1.
    void newCondition(const std::string& product) {
        auto c = SUP_MIRVOPDV_COMM_COND::getInstance();
        c->setPRODUCT_ID(product);
        c->setDISCOUNT_TYPE("02");
        c->setDATE_INI(mobile::Date::fromText("2026-02-01"));
        c->setPDV1(SUP_MIRVOPDV::find(1));
        c->ADD_PDV_COMM_COND();
    }
    // Load controls belong to a class that pendingOf() does not sum, which is why their case
    // expects a count of 2 beside 0 pending objects.
    void newLoadControl(const std::string& pdv) {
        auto l = SUP_MIRVOPDV_LDCTRL::getInstance();
        l->setPDV_NUMBER(pdv);
        l->setUSERID("REP01");
        l->LOAD_PDV_LDCTRL();
    }
    // Counts objects, not points of sale, so it can exceed the counter's result: three changed
    // children of A1 give 3 here and 1 there.
    std::size_t pendingOf() {
        return SUP_MIRVOPDV::getPendingObjects().size() + SUP_MIRVOOTHER_DATA::getPendingObjects().size() +
               SUP_MIRVOPDV_HEAD::getPendingObjects().size() + SUP_MIRVOPDV_CONTACT_PERSON::getPendingObjects().size() +
               SUP_MIRVOPDV_COMM_COND::getPendingObjects().size() + SUP_MIRVOPDV_COMMENT::getPendingObjects().size();
    }
};

TEST_F(Counts, PointsOfSaleCountOncePerPointOfSaleAndNoOpsArePurged) {
    struct Case {
        const char* name;
        std::function<void()> record;
        std::int64_t count;
        std::size_t pendingAfter;  // pending objects of the point-of-sale classes after counting
        bool purged;
    };
    const std::vector<Case> cases = {
        {"nothing pending", [] {}, 0, 0, false},
        {"a change made and undone is purged", [&] { undoneOtherData(20); }, 0, 0, true},
        {"a cleared field is a change",
         [&] { changeOtherData(20, [](SUP_MIRVOOTHER_DATA& o) { o.setTEL_NUMBER(std::nullopt); }); }, 1, 1, false},
        {"root and head of one point of sale count twice",
         [&] {
             // Root and head both belong to A1 and still give 2: keys are made distinct within the
             // children, not between root, head and children.
             updateRoot(std::string("Ana"));
             auto h = SUP_MIRVOPDV_HEAD::find(30);
             h->setFRENTE_COD(std::string("RC"));
             h->PDV_HEAD_CHANGE_FRENTE();
         },
         2, 2, false},
        {"children of one point of sale count once",
         [&] {
             // Other data, condition and contact are three classes with one parent, so three
             // pending objects collapse to the single key A1.
             changeOtherData(20, [](SUP_MIRVOOTHER_DATA& o) { o.setURL_WEB(std::string("https://bar.example")); });
             auto c = SUP_MIRVOPDV_COMM_COND::find(50);
             c->setDISCOUNT(mobile::Decimal::fromText("2"));
             c->UPDATE_PDV_COMM_COND();
             auto p = SUP_MIRVOPDV_CONTACT_PERSON::find(40);
             p->setEMAIL(std::string("marta@bar.example"));
             p->UPDATE_PDV_CONTACT_PERSON();
         },
         1, 3, false},
        {"load requests of a root and a head are not counted",
         [&] {
             // The requests name a point of sale, B7, that was not delivered. They must survive
             // the count, hence 2 pending objects with a count of 0.
             auto r = SUP_MIRVOPDV::getInstance();
             r->setPDV_KEY("B7");
             r->LOAD_PDV_GEN_DATA();
             auto h = SUP_MIRVOPDV_HEAD::getInstance();
             h->setPDV_KEY("B7");
             h->setSTREET("");
             h->setFLAG_WF("");
             h->setHORECA_TXT("");
             h->setFRENTE_TXT("");
             h->LOAD_PDV_HEAD();
         },
         0, 2, false},
        {"a contact created without a first name is not counted", [&] { newContact(""); }, 0, 1, false},
        {"a contact created with a first name is counted", [&] { newContact("Ana"); }, 1, 1, false},
        {"a condition created without a product is not counted", [&] { newCondition(""); }, 0, 1, false},
        {"a condition created with a product is counted", [&] { newCondition("P9"); }, 1, 1, false},
        {"load controls count one each",
         [&] {
             newLoadControl("A1");
             newLoadControl("A2");
         },
         2, 0, false},
        {"an undone change awaiting its replay is kept", [&] { undoneOtherData(20)->submitPending(); }, 1, 2, false},
        {"an undone root whose child carries a change keeps both",
         [&] {
             // The two updates cancel out, but the root stays pending because its other data has a
             // change. Only one is counted, although root and child are both still there.
             updateRoot(std::string("Ana"));
             updateRoot(std::string("Lucía"));
             changeOtherData(20, [](SUP_MIRVOOTHER_DATA& o) { o.setSMT_ADR(std::string("bar@bar.example")); });
         },
         1, 2, false},
        {"a deletion is kept", [&] { SUP_MIRVOPDV_CONTACT_PERSON::find(40)->DELETE_PDV_CONTACT_PERSON(); }, 1, 1, false},
        {"a change carried by its parameters is kept",
         [&] { SUP_MIRVOPDV_COMMENT::find(60)->UPDATE_PDV_COMMENT("Sin terraza\nAbre a las 8"); }, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows reuse the same keys and expect counts that owe nothing to the row before, so
        // reopen() has to come ahead of prepare().
        reopen();
        prepare();
        c.record();
        // Opened after record(), so the log checks below concern the counting and not the
        // recording.
        apptest::LogCapture log;
        EXPECT_EQ(ZOperaciones::contarPDVPendientes(), c.count);
        // Must follow the count, because the purge happens during it; for the undone change the
        // expected 0 holds only afterwards.
        EXPECT_EQ(pendingOf(), c.pendingAfter);
        EXPECT_EQ(log.contains("Operación pendiente purgada - DownloadState == CurrentState"), c.purged);
        EXPECT_EQ(log.contains(" Objeto purgado "), c.purged);
        // The list line is expected whenever something is counted, except for load controls. That
        // exception is found by the text of the case name, so renaming the row changes what is
        // expected here.
        EXPECT_EQ(log.contains("PdVs pendientes: "),
                  c.count > 0 && std::string(c.name).find("load controls") == std::string::npos);
        // Counting again finds the same: a purge is done once.
        EXPECT_EQ(ZOperaciones::contarPDVPendientes(), c.count);
    }
}

TEST_F(Counts, TasksCountOncePerTaskAndSurveyAnswersOncePerAnswer) {
    auto prepareTasks = [&] {
        // Both tasks start in status E0001. Closing T1 with E0003 is therefore a change, while
        // closing it with E0001 leaves nothing to send and is purged.
        for (const auto& [key, id] : {std::pair{1, "T1"}, std::pair{2, "T2"}})
            deliver<SUP_MIRVOTASK>(key, [&](SUP_MIRVOTASK& t) {
                t.setTASK_ID(id);
                t.setSTATUS(std::string("E0001"));
            });
    };
    auto close = [](std::int64_t key, const char* status) {
        auto t = SUP_MIRVOTASK::find(key);
        t->setSTATUS(std::string(status));
        t->TASK_CLOSE();
    };
    // The comment refers to its task by TASK_ID alone. For T1 it merges with the closed T1 into
    // one key, for T2 it adds a second, giving 1 and 2.
    auto comment = [](const char* taskId, const char* text) {
        auto c = SUP_MIRVOTASK_COMMENTS::getInstance();
        c->setTASK_ID(taskId);
        c->setTEXTID("A001");
        c->setTEXT(std::string(text));
        c->TASK_UPSERT_COMMENTS(text);
    };
    // Each call sends a separate answer. Two calls with S1 and T1 count 2 and print S1/T1 twice,
    // so these keys are not made distinct.
    auto answer = [](const char* survey, const char* task) {
        auto line = SUP_CMKTZNO_RFC_SURVEY_CREATE_IM_ZNO_TT_SURVEY_RESP::getInstance();
        line->setID_SURVEY(survey), line->setID_CAT("001"), line->setID_QU("001"), line->setRESP_SINO("Si");
        SurveyAnswers::send(survey, task, "ZT03", {line}, mobile::Date(2027, 3, 2));
    };
    struct Case {
        const char* name;
        std::function<void()> record;
        std::int64_t tasks, surveys;
        const char* line;  // the console line of the count that is not zero
    };
    const std::vector<Case> cases = {
        {"a closed task and its comment", [&] { close(1, "E0003"), comment("T1", "Hecho"); }, 1, 0, "Tareas pendientes: (T1)"},
        {"a comment of another task", [&] { close(1, "E0003"), comment("T2", "Pendiente"); }, 2, 0,
         "Tareas pendientes: (T1, T2)"},
        {"a close that changes nothing is purged", [&] { close(1, "E0001"); }, 0, 0, nullptr},
        {"two answers of one survey and task count twice", [&] { answer("S1", "T1"), answer("S1", "T1"); }, 0, 2,
         "Evaluaciones pendientes: (S1/T1, S1/T1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reopen();
        prepareTasks();
        c.record();
        apptest::LogCapture log;
        EXPECT_EQ(ZOperaciones::contarTASKPendientes(), c.tasks);
        EXPECT_EQ(ZOperaciones::contarSURVEYPendientes(), c.surveys);
        // Null marks the row whose counts are both zero, where no list line is looked for.
        if (c.line) {
            EXPECT_TRUE(log.contains(c.line)) << log.text();
        }
        EXPECT_EQ(ZOperaciones::contarTASKPendientes(), c.tasks) << "a purge is done once";
    }
}

TEST_F(Counts, CustomerRecordsOfTheBackEndClientPackage) {
    auto tipoest = SUP_JOQ00CLIE_TIPOEST::getInstance();
    tipoest->setCODCLIE("C1");
    tipoest->setVKORG("ES01");
    tipoest->setVTWEG("10");
    tipoest->setSPART("00");
    tipoest->setCOD_TIPOEST("42");
    tipoest->create();
    deliver<SUP_JOQ00CLIE_IMAGEN>(70, [](SUP_JOQ00CLIE_IMAGEN& i) {
        i.setCODCLIE("C2");
        i.setVKORG("ES01");
        i.setVTWEG("10");
        i.setSPART("00");
        i.setCOD_IMAGEN("1");
    });
    // The image goes from 1 to 3 and back to 1 with an update after each step, so two recorded
    // updates end at the delivered value.
    auto image = SUP_JOQ00CLIE_IMAGEN::find(70);
    image->setCOD_IMAGEN("3");
    image->update();
    image->setCOD_IMAGEN("1");
    image->update();
    // Customer C3 gets two changes that differ only in one argument. Both are counted, so this
    // counter does not reduce them to one per customer.
    for (const char* front : {"V", "C"}) {
        auto s = SUP_JOQ00CLIE_SEGMENTACION::getInstance();
        s->CLIE_SEGMENTACION_CREATE("C3", "FA", "ES01", "A", front, "00", "10");
    }
    EXPECT_EQ(ZOperaciones::contarSUP_JOQ00CLIE_TIPOESTPendientes(), 1);
    EXPECT_EQ(ZOperaciones::contarSUP_JOQ00CLIE_IMAGENPendientes(), 0) << "the undone image is purged";
    // Checked after the image counter has run, since that call is what takes the undone image out
    // of the pending objects.
    EXPECT_TRUE(SUP_JOQ00CLIE_IMAGEN::getPendingObjects().empty());
    EXPECT_EQ(ZOperaciones::contarJOQCLIE_SEGMENTACIONPendientes(), 2) << "one per queued change";
    EXPECT_EQ(ZOperaciones::contarJOQPDVPendientes(), 0);
    // The total is 1 establishment type, 0 images and 2 segmentations; nothing else is pending in
    // this test.
    EXPECT_EQ(ZOperaciones::obtenerOperacionesPendientes(), 3);
}

TEST_F(Counts, LeadsCountTheirStatusChangesButNeitherNoOpsNorLoadRequests) {
    auto lead = [&](std::int64_t key, const std::string& id) {
        return deliver<SUP_CMKTLEAD>(key, [&](SUP_CMKTLEAD& l) {
            l.setLEAD_ID(id);
            l.setBP_NUMBER(std::string("A1"));
            l.setSTATUS(std::string("E0002"));
        });
    };
    // L3 is delivered and left alone, so a counter that took in unchanged leads would give more
    // than 1.
    for (auto [key, id] : {std::pair{80, "L1"}, std::pair{81, "L2"}, std::pair{82, "L3"}}) lead(key, id);
    auto changed = SUP_CMKTLEAD::find(80);
    changed->setSTATUS(std::string("E0003"));
    changed->CHANGE_LEAD_STATUS();
    auto undone = SUP_CMKTLEAD::find(81);  // changed and set back: nothing to send
    undone->setSTATUS(std::string("E0001"));
    undone->CHANGE_LEAD_STATUS();
    undone->setSTATUS(std::string("E0002"));
    undone->CHANGE_LEAD_STATUS();
    auto request = SUP_CMKTLEAD::getInstance();  // the on-demand download's request for a point's leads
    request->LOAD_LEAD_BY_PDV(365, "A1");

    apptest::LogCapture log;
    // Three leads have recorded work at this point: L1 changed, L2 undone, and the request. Only
    // L1 is counted, and the call also purges L2, so the size check further down has to come after
    // it.
    EXPECT_EQ(ZOperaciones::contarLEADPendientes(), 1);
    EXPECT_TRUE(log.contains("Activaciones pendientes: (L1)")) << log.text();
    EXPECT_EQ(SUP_CMKTLEAD::getPendingObjects().size(), 2u) << "the no-op is taken back, the request stays";
}

TEST_F(Counts, TheTotalAddsEveryKindAndSkipsAFailingOne) {
    {
        // The inner block ends this capture before the second one is opened. With nothing pending,
        // the total must not print a list line at all.
        apptest::LogCapture log;
        EXPECT_EQ(ZOperaciones::obtenerOperacionesPendientes(), 0);
        EXPECT_FALSE(log.contains("pendientes")) << log.text();
    }
    auto a1 = deliverPdv(1, "A1");
    deliverOtherData(20, *a1);
    changeOtherData(20, [](SUP_MIRVOOTHER_DATA& o) { o.setREST_DAY(std::string("Domingo")); });

    PendingCountStep broken;
    // The exception comes from gathering the keys, so the kind fails before it has a number to
    // add.
    broken.keySource = []() -> std::vector<std::string> { throw std::runtime_error("sin base de datos"); };
    PendingKind failing{"ACTVT", "Error al obtener las operaciones pendientes ACTVT %@", {"Actividades activas %@"}, {broken}};
    // A copy of the built-in kinds, so inserting the failing one does not touch the list that
    // other callers get.
    std::vector<PendingKind> kinds = PendingKinds::all();
    // Second place lets the loop meet the failure with a kind already handled before it. begin() +
    // 1 needs at least one built-in kind.
    kinds.insert(kinds.begin() + 1, failing);
    apptest::LogCapture log;
    EXPECT_EQ(ZOperaciones::obtenerOperacionesPendientes(kinds), 1);
    // The text of the exception takes the place of %@ in the kind's error message, and the total
    // is still 1 from the changed other data of A1.
    EXPECT_TRUE(log.contains("Error al obtener las operaciones pendientes ACTVT sin base de datos")) << log.text();
    EXPECT_TRUE(log.contains("PdVs pendientes: (A1)"));
}

TEST_F(Counts, KeysGatheredAfterTheResultOnlyJoinThePrintedList) {
    auto a1 = deliverPdv(1, "A1");
    deliverOtherData(20, *a1);
    changeOtherData(20, [](SUP_MIRVOOTHER_DATA& o) { o.setREST_DAY(std::string("Domingo")); });
    PendingCountStep counted;
    counted.source = PendingClass::of<SUP_MIRVOOTHER_DATA>();
    counted.key = PendingKinds::attribute("PDV_KEY");
    PendingCountStep comments;
    comments.keySource = [] { return std::vector<std::string>{"A1", "Z9"}; };
    // With inResult off, the step's keys miss the result but reach the list. The first step gives
    // A1, so the result is 1; adding A1 and Z9 prints (A1, Z9), with A1 listed once.
    comments.inResult = false;
    PendingKind kind{"RESELLER", "Error %@", {"Distribuidores pendientes: %@"}, {counted, comments}};
    apptest::LogCapture log;
    EXPECT_EQ(ZOperaciones::contar(kind), 1);
    EXPECT_TRUE(log.contains("Distribuidores pendientes: (A1, Z9)")) << log.text();
}

}  // namespace FILE_LOCAL
}  // namespace
