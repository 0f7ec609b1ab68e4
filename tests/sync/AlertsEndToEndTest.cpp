// The alerts and notices through the synchronization client against a stand-in over TLS: the download of
// the representative's alerts and notices with their children and value lists, and the detail screens'
// changes replayed one by one: a close with a result, a comment over 132 characters, a commitment date, a
// notice read and a decision; the back end's refusals (no result, no authorisation) and a scripted failure,
// whose log record reaches the failure callback.
#include "SyncFixture.h"

#include "SUP_MIRVOALERT_ACTIVE.h"
#include "SUP_MIRVOALERT_ACTIVE_LDCTRL.h"
#include "SUP_MIRVOALERT_CAT_CUST.h"
#include "SUP_MIRVOALERT_RESULT_CUST.h"
#include "SUP_MIRVOALERT_STATUS_CUST.h"
#include "SUP_MIRVOA_ALERT_COMMENTS.h"
#include "SUP_MIRVOA_ALERT_RESPONSIBLE.h"
#include "SUP_MIRVOA_ALERT_RESULTS.h"
#include "SUP_MIRVOCRMDORD_AUTH_CUST.h"
#include "SUP_MIRVOLogRecordImpl.h"
#include "SUP_MIRVONOTIFICATION.h"
#include "SUP_MIRVONOTIF_COMMENTS.h"
#include "SUP_MIRVONOTIF_LDCTRL.h"
#include "SUP_MIRVONOTIF_RESPONSIBLE.h"
#include "backend/handlers/pdvroot/CommentLines.h"

#include <algorithm>
#include <map>

using namespace synctest;

namespace {
namespace FILE_LOCAL {

// A column that is missing, null or not a string reads as empty. A null row does too, since
// contains() is false for it and at() is not reached, so the result of stored() can be passed
// without looking whether the row was found.
std::string text(const nlohmann::json& row, const char* column) {
    return row.contains(column) && row.at(column).is_string() ? row.at(column).get<std::string>() : std::string();
}

// Failures with the messages of the log records the object carries when its callback runs.
struct Failures : RecordingHandler {
    // The log records are read while the callback runs, so what is kept is what the object carried
    // at that moment. The casts pick the entity that can list its records; another entity leaves
    // an empty list under its key. The lock is taken after the reads and covers the map alone.
    void onReplayFailure(const std::shared_ptr<mobile::LocalEntity>& e) override {
        RecordingHandler::onReplayFailure(e);
        std::vector<std::string> texts;
        if (auto alert = std::dynamic_pointer_cast<SUP_MIRVOALERT_ACTIVE>(e))
            for (const auto& r : alert->getLogRecords()) texts.push_back(r->message().value_or(""));
        if (auto notice = std::dynamic_pointer_cast<SUP_MIRVONOTIFICATION>(e))
            for (const auto& r : notice->getLogRecords()) texts.push_back(r->message().value_or(""));
        std::lock_guard lock(mutex);
        messages[e->keyText()] = texts;
    }
    // Returns a copy made under the lock. A key without a failure gives an empty list, which
    // cannot equal an expected list holding one message.
    std::vector<std::string> of(const std::string& key) {
        std::lock_guard lock(mutex);
        return messages[key];
    }
    std::mutex mutex;
    std::map<std::string, std::vector<std::string>> messages;
};

// The device's comment of an alert, its lines joined in IND order.
std::string deviceComment(const std::string& alertId) {
    // The lines are joined with nothing between them, so the result equals the written comment
    // only if the split kept each character, blanks at the line ends included. The order is the
    // one findByAlertId returns.
    std::string out;
    for (const auto& line : SUP_MIRVOA_ALERT_COMMENTS::findByAlertId(alertId)) out += line->TEXT().value_or("");
    return out;
}

// Whether the user (manager type "GC") may work on the alert.
bool authorised(const SUP_MIRVOALERT_ACTIVE& a) {
    // A type and category without a row in the table count as not authorised, as does a value
    // other than "02".
    auto row = SUP_MIRVOCRMDORD_AUTH_CUST::findByPrimaryKey(a.ALERT_TYPE().value_or(""), a.ALERT_CAT().value_or(""));
    return row && row->GC_AUTH() == "02";
}

// An unset type or category equals none of these values, so such an alert counts as one without
// expiry. So does a ZT22 alert of a category other than Z81 and Z82.
bool withExpiry(const SUP_MIRVOALERT_ACTIVE& a) {
    return a.ALERT_TYPE() == std::optional<std::string>("ZT22") &&
           (a.ALERT_CAT() == std::optional<std::string>("Z81") || a.ALERT_CAT() == std::optional<std::string>("Z82"));
}

class AlertsEndToEndTest : public ::testing::Test {
protected:
    AlertsEndToEndTest() {
        device.handler = handler;
        // Registered before the first synchronization, so the handler is in place for the initial
        // download as well as for the later replays.
        device.mirvo->registerCallbackHandler(handler);
        device.enrol();
        device.client()->synchronize();
    }

    // A row that is not found comes back as a null JSON value, which text() reads as an empty
    // string.
    nlohmann::json stored(const char* entity, const nlohmann::json& key) const {
        return standIn.backend->findRow("MIRVO", entity, key).value_or(nlohmann::json());
    }

    // The first open alert of the device that passes `test`.
    std::shared_ptr<SUP_MIRVOALERT_ACTIVE> openAlert(const std::function<bool(SUP_MIRVOALERT_ACTIVE&)>& test) {
        // Pending alerts are passed over so that a later step does not pick an alert that an
        // earlier one has changed and left waiting; its expected outcome would then be mixed up
        // with the other's. The test runs last, on open alerts without changes. Null when none
        // passes, which the callers assert against.
        for (const auto& a : SUP_MIRVOALERT_ACTIVE::findAll())
            if (a->STATUS() != std::optional<std::string>("E0003") && !a->isPending() && test(*a)) {
                used.push_back(a->ALERT_ID());
                return a;
            }
        return nullptr;
    }
    std::vector<std::string> used;

    testsupport::TempDir tmp;
    StandIn standIn{tmp / "server", 8};
    Device device{standIn, tmp / "a", kRep01};
    std::shared_ptr<Failures> handler = std::make_shared<Failures>();
};

TEST_F(AlertsEndToEndTest, TheRepresentativesAlertsAndNoticesComeDownWithTheirChildrenAndLists) {
    mobile::DatabaseScope scope(device.mirvo);
    const auto alerts = SUP_MIRVOALERT_ACTIVE::findAll();
    ASSERT_EQ(alerts.size(), 40u);
    // An alert without a priority is counted under the empty text, so it would show up as one more
    // group in the count of four below.
    std::map<std::string, int> priorities;
    int closed = 0, expiry = 0, repeated = 0, withResults = 0, withComments = 0;
    for (const auto& a : alerts) {
        EXPECT_EQ(a->ALERT_ID().substr(0, 4), "4001") << "only REP01's alerts";
        ++priorities[a->PRIORITY().value_or("")];
        closed += a->STATUS() == std::optional<std::string>("E0003");
        if (withExpiry(*a)) {
            ++expiry;
            EXPECT_FALSE(a->NUM_OPER_EXT().empty());
        }
        repeated += a->NRETRIES().value_or("0") != "0";
        withResults += !a->ALERTRESULTSs().empty();
        withComments += !a->ALERTCOMMENTSs().empty();
        auto managers = a->ALERTRESPONSIBLEs();
        // The number of managers is free, but exactly one must carry "X"; an unset mark does not
        // count.
        EXPECT_EQ(std::count_if(managers.begin(), managers.end(),
                                [](const auto& m) { return m->ISMAIN() == std::optional<std::string>("X"); }),
                  1)
            << "one main manager";
        EXPECT_TRUE(
            SUP_MIRVOALERT_CAT_CUST::findByAlertTypeAndAlertCat(a->ALERT_TYPE().value_or(""), a->ALERT_CAT().value_or("")));
    }
    EXPECT_EQ(priorities.size(), 4u);
    // These counts keep the loop honest: with no expiry alert in the demo data, for instance, the
    // check of NUM_OPER_EXT above would pass without having looked at a row.
    EXPECT_GT(closed, 0);
    EXPECT_GT(expiry, 0);
    EXPECT_GT(repeated, 0);
    EXPECT_GT(withResults, 0);
    EXPECT_GT(withComments, 0);
    EXPECT_EQ(SUP_MIRVOALERT_ACTIVE_LDCTRL::findAll().size(), 40u);
    EXPECT_TRUE(SUP_MIRVOALERT_STATUS_CUST::findByPrimaryKey("E0003"));
    EXPECT_FALSE(SUP_MIRVOALERT_RESULT_CUST::findByAlertType("ZT22").empty());

    const auto notices = SUP_MIRVONOTIFICATION::findAllOrderdByDate();
    ASSERT_EQ(notices.size(), 15u);
    std::map<std::string, int> states;
    for (const auto& n : notices) {
        // The key joins state, category and decision: E0001, ZA3 and no decision give
        // "E0001/ZA3/". An unset decision and an empty one fall under the same key.
        ++states[n->STATUS() + "/" + n->NOTIF_CAT() + "/" + n->DECISION().value_or("")];
        EXPECT_FALSE(n->NOTIFCOMMENTSs().empty());
        bool creator = false;
        // The creator is the responsible whose ISMAIN is set and empty; an unset value does not
        // match.
        for (const auto& r : n->NOTIFRESPONSIBLEs()) creator = creator || r->ISMAIN() == std::optional<std::string>("");
        EXPECT_TRUE(creator);
    }
    EXPECT_EQ(states["E0001/ZA3/"], 1) << "one awaiting a decision";
    EXPECT_EQ(states["E0003/ZA3/A"], 1);
    EXPECT_EQ(states["E0003/ZA3/R"], 1);
    EXPECT_EQ(SUP_MIRVONOTIF_LDCTRL::findAll().size(), 15u);
}

TEST_F(AlertsEndToEndTest, TheDetailScreensChangesAreReplayed) {
    // The identifiers outlive the block below, where the objects are changed, because the checks
    // after the synchronization find the rows again by them.
    std::string closing, commented, dated, unauthorised, noResult;
    std::string read, decided, refusedNotice;
    // Starts at 22 characters and grows by 70 a pass. size() counts bytes, and "í" takes two in
    // UTF-8, so it goes 22, 93 and so on to 306 and stops at 377: five passes, 372 characters,
    // which need at least three lines of 132. The text ends in a blank, so a split that trims
    // would be noticed.
    std::string comment = "Comentario de cierre: ";
    while (comment.size() < 330) comment += "el encargado pide revisar el pedido mínimo y la terraza en primavera. ";
    const mobile::Date commitment(2027, 1, 15);
    const std::string refusal = "Error del sistema central: aviso bloqueado";
    // Surrogate keys by alert or notice identifier: the handler's events and messages are filed
    // under the surrogate key, not under the identifier the test works with.
    std::map<std::string, std::int64_t> keys;
    {
        mobile::DatabaseScope scope(device.mirvo);
        using A = SUP_MIRVOALERT_ACTIVE;
        auto plain = [](A& a) { return authorised(a) && !withExpiry(a); };

        // A close with a result recorded just before, offline: the result travels with the alert.
        auto a = openAlert([&](A& x) { return plain(x) && x.ALERTRESULTSs().empty(); });
        // An alert without results is chosen so that the single result expected at the end can
        // only be the one recorded here.
        ASSERT_TRUE(a);
        closing = a->ALERT_ID();
        // The code comes from the list for the alert's own type; at(0) throws if that list is
        // empty.
        auto code = SUP_MIRVOALERT_RESULT_CUST::findByAlertType(a->ALERT_TYPE().value_or("")).at(0);
        auto result = SUP_MIRVOA_ALERT_RESULTS::getInstance();
        result->setALERT_ID(a->ALERT_ID());
        result->setCODEGRUPPE(code->CODEGRUPPE());
        result->setRESULT_CODE(code->RESULT_CODE());
        result->setALERTACTIVE1(a);
        result->ALERT_ADD_RESULT();
        // The filter has already read this alert's results as an empty list. The related objects
        // are dropped and the alert is read again, so that the assertion below looks at the stored
        // result before the close is made.
        a->clearRelationshipObjects();
        a = A::findByAlertId(closing);
        a->refresh();
        ASSERT_FALSE(a->ALERTRESULTSs().empty());
        // The new values are set before ALERT_CLOSE, which takes no arguments, and the change is
        // handed over for replay last, by submitPending.
        a->setSTATUS(std::string("E0003"));
        a->setCLOUSURE_DATE(mobile::Date(2026, 12, 17));
        a->setCLOUSURE_TIME(mobile::Time(10, 30, 0));
        a->ALERT_CLOSE();
        a->submitPending();

        // A comment longer than a line, written as the screen does: the other lines go, line "00" takes it all.
        auto c = openAlert([&](A& x) { return plain(x) && x.ALERTCOMMENTSs().size() >= 2; });
        // At least two lines are asked for, so that besides line "00" there is one to delete.
        ASSERT_TRUE(c);
        commented = c->ALERT_ID();
        std::shared_ptr<SUP_MIRVOA_ALERT_COMMENTS> first;
        for (const auto& line : c->ALERTCOMMENTSs()) {
            if (line->IND() == "00")
                first = line;
            else
                line->ALERT_DELETE_COMMENTS_FROM_CDB();
        }
        // Stays null when the alert has no line "00".
        ASSERT_TRUE(first);
        first->setALERTACTIVE1(c);
        // The back end's lines are looked up below under this same TEXTID, so the two must agree.
        first->setTEXTID("A001");
        first->setTEXT(comment);
        first->ALERT_UPDATE_COMMENTS(comment);
        // The alert itself has no change: its comment lines bring it into the submission.
        A::findByAlertId(commented)->submitPending();

        // A commitment date on an alert with expiry.
        auto d = openAlert([&](A& x) { return authorised(x) && withExpiry(x); });
        ASSERT_TRUE(d);
        dated = d->ALERT_ID();
        d->setCOMPRO_DATE(commitment);
        // Unlike the closes, the date is saved and the object refreshed before the operation is
        // called.
        d->save();
        d->refresh();
        d->ALERT_UPDATE_FCOMP();
        d->submitPending();

        // Refused by the back end: an alert the user may only look at, and a close without a result.
        auto u = openAlert([&](A& x) { return !authorised(x) && !withExpiry(x); });
        // This alert may have results or not: the refusal expected below is the one about
        // authorisation in either case.
        ASSERT_TRUE(u);
        unauthorised = u->ALERT_ID();
        u->setSTATUS(std::string("E0003"));
        u->setCLOUSURE_DATE(mobile::Date(2026, 12, 17));
        u->ALERT_CLOSE();
        u->submitPending();
        // The user is authorised for this alert, so the missing result is what is left for the
        // back end to refuse.
        auto r = openAlert([&](A& x) { return plain(x) && x.ALERTRESULTSs().empty(); });
        ASSERT_TRUE(r);
        noResult = r->ALERT_ID();
        r->setSTATUS(std::string("E0003"));
        r->setCLOUSURE_DATE(mobile::Date(2026, 12, 17));
        r->ALERT_CLOSE();
        r->submitPending();
        for (const auto& id : {closing, commented, dated, unauthorised, noResult})
            keys[id] = A::findByAlertId(id)->surrogateKey();

        // Notices: one read, one decision, one read that the back end refuses once by script.
        std::vector<std::shared_ptr<SUP_MIRVONOTIFICATION>> unread, awaiting;
        // Unread notices are split by category: ZA3 ones wait for a decision, the others just need
        // reading. Two of the latter are needed, one to succeed and one to be refused.
        for (const auto& n : SUP_MIRVONOTIFICATION::findAllOrderdByDate())
            if (n->STATUS() == "E0001") (n->NOTIF_CAT() == "ZA3" ? awaiting : unread).push_back(n);
        ASSERT_GE(unread.size(), 2u);
        ASSERT_EQ(awaiting.size(), 1u);
        read = unread[0]->NOTIF_ID();
        refusedNotice = unread[1]->NOTIF_ID();
        decided = awaiting[0]->NOTIF_ID();
        for (const auto& n : {unread[0], unread[1], awaiting[0]}) {
            n->setSTATUS("E0003");
            // The notice with a decision gets it together with its state, before the one update
            // that carries both.
            if (n == awaiting[0]) n->setDECISION(std::string("R"));
            n->NOTIF_UPDATE_STATUS();
            n->submitPending();
            keys[n->NOTIF_ID()] = n->surrogateKey();
        }
    }
    // Scripted before the synchronization that replays the notice, and tied to its identifier, so
    // the other two notices go through.
    standIn.backend->scriptFailure({"update", refusedNotice, "NOTIFICATION", refusal, 500, 1});
    // The same handler was in use during the fixture's first download, so it is cleared before the
    // replays whose events are checked.
    device.handler->clear();
    device.client()->synchronize("SyncGrpAlertActive");
    device.client()->synchronize("SyncGrpNotifData");

    // The back end's side.
    const auto alert = [&](const std::string& id) { return stored("ALERT_ACTIVE", {{"ALERT_ID", id}}); };
    EXPECT_EQ(text(alert(closing), "STATUS"), "E0003");
    EXPECT_EQ(text(alert(closing), "CLOUSURE_DATE"), "2026-12-17");
    EXPECT_EQ(text(alert(closing), "CLOUSURE_TIME"), "10:30:00");
    int results = 0;
    // Each match adds one. The alert had no results before, so 1 means the new one arrived and was
    // not stored twice.
    for (const auto& row : standIn.backend->rows("MIRVO", "A_ALERT_RESULTS")) results += text(row, "ALERT_ID") == closing;
    EXPECT_EQ(results, 1);
    std::string backEndComment;
    std::size_t lines = 0;
    // Lines are counted under any TEXTID, then read by key from index 0 up. A gap in the indexes
    // reads as an empty text and breaks the comparison of the comment; a line left over from the
    // old comment makes the count differ from that of commentLines().
    for (const auto& row : standIn.backend->rows("MIRVO", "A_ALERT_COMMENTS"))
        if (text(row, "ALERT_ID") == commented) ++lines;
    for (std::size_t n = 0; n < lines; ++n)
        backEndComment +=
            text(stored("A_ALERT_COMMENTS", {{"ALERT_ID", commented}, {"TEXTID", "A001"}, {"IND", backend::commentLineIndex(n)}}),
                 "TEXT");
    EXPECT_EQ(backEndComment, comment);
    EXPECT_EQ(lines, backend::commentLines(comment).size());
    EXPECT_GE(lines, 3u);
    EXPECT_EQ(text(alert(dated), "COMPRO_DATE"), "2027-01-15");
    EXPECT_NE(text(alert(unauthorised), "STATUS"), "E0003");
    EXPECT_NE(text(alert(noResult), "STATUS"), "E0003");
    const auto notice = [&](const std::string& id) { return stored("NOTIFICATION", {{"NOTIF_ID", id}}); };
    EXPECT_EQ(text(notice(read), "STATUS"), "E0003");
    EXPECT_EQ(text(notice(decided), "STATUS"), "E0003");
    EXPECT_EQ(text(notice(decided), "DECISION"), "R");
    // The refused notice keeps on the back end the state it had before the change.
    EXPECT_EQ(text(notice(refusedNotice), "STATUS"), "E0001");

    // The device's side: replayed changes settle as delivered rows, refused ones carry the back end's message.
    for (const auto& id : {closing, commented, dated})
        EXPECT_TRUE(handler->saw("replaySuccess:ALERT_ACTIVE:" + std::to_string(keys[id]))) << id;
    for (const auto& id : {read, decided})
        EXPECT_TRUE(handler->saw("replaySuccess:NOTIFICATION:" + std::to_string(keys[id]))) << id;
    // The first two messages are the back end's own and name the alert; the third is the scripted
    // text, expected back unchanged.
    const std::pair<std::string, std::string> refusals[] = {
        {unauthorised, "No tiene autorización para modificar la alerta " + unauthorised + "."},
        {noResult, "Es necesario informar un resultado para poder cerrar la alerta " + noResult + "."},
        {refusedNotice, refusal}};
    for (const auto& [id, message] : refusals) {
        SCOPED_TRACE(id);
        const std::string entity = id == refusedNotice ? "NOTIFICATION" : "ALERT_ACTIVE";
        EXPECT_TRUE(handler->saw("replayFailure:" + entity + ":" + std::to_string(keys[id])));
        // The list must hold this message and nothing else, so a second log record on the same
        // object fails too.
        EXPECT_EQ(handler->of(std::to_string(keys[id])), std::vector<std::string>{message});
    }

    // The earlier scope ended with its block, before the synchronizations, so the finders need a
    // new one here.
    mobile::DatabaseScope scope(device.mirvo);
    auto closed = SUP_MIRVOALERT_ACTIVE::findByAlertId(closing);
    EXPECT_FALSE(closed->isPending());
    EXPECT_EQ(closed->STATUS(), std::optional<std::string>("E0003"));
    ASSERT_EQ(closed->ALERTRESULTSs().size(), 1u);
    EXPECT_FALSE(closed->ALERTRESULTSs()[0]->isPending());
    // Before the replay line "00" held the whole text. Joining the lines gives the same comment
    // whether the device now has one line or several.
    EXPECT_EQ(deviceComment(commented), comment);
    for (const auto& line : SUP_MIRVOA_ALERT_COMMENTS::findByAlertId(commented)) EXPECT_FALSE(line->isPending());
    EXPECT_EQ(SUP_MIRVOALERT_ACTIVE::findByAlertId(dated)->COMPRO_DATE(), commitment);
    EXPECT_FALSE(SUP_MIRVOALERT_ACTIVE::findByAlertId(dated)->isPending());
    EXPECT_EQ(SUP_MIRVONOTIFICATION::findByNotifId(decided)->DECISION(), std::optional<std::string>("R"));
    EXPECT_FALSE(SUP_MIRVONOTIFICATION::findByNotifId(read)->isPending());
}

}  // namespace FILE_LOCAL
}  // namespace
