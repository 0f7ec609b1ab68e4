// How each operation of the alert and notice objects is recorded (the pending-change kind, the operation
// header, getLastOperation and the read-backs), the commitment date and the close in both orders, the
// three-case delete of the comment lines and results, the refused generic operations, the parent setters,
// and the comment line that keeps its first 132 characters.
#include "AlertsFixture.h"

#include "SUP_MIRVONOTIF_LDCTRL.h"
#include "mobile/core/PersistenceError.h"

#include <functional>

using AlertOperationTest = AlertsTest;
using Entity = mobile::ChangeableEntity;

namespace {
namespace FILE_LOCAL {

// Reads the operation name out of a recorded header, which is JSON text with the name under
// cvp_name. An absent header stays nullopt, so a case can tell "no named operation" from an empty
// name. A header without cvp_name makes at() throw and fails the test instead of passing as
// unnamed.
std::optional<std::string> headerName(const std::optional<std::string>& header) {
    if (!header) return std::nullopt;
    return mobile::Json::parse(*header).at("cvp_name").get<std::string>();
}

TEST_F(AlertOperationTest, EachOperationRecordsItsKindAndHeader) {
    // One counter feeds the keys of alerts, notices and their lines, so the rows delivered in this
    // test have distinct keys. If an alert takes 100 it becomes "A100", and a comment line stored
    // under it next takes 101.
    std::int64_t next = 100;
    auto alert = [&] {
        // The key is copied before the counter moves on, because the row key and the number built
        // from it must agree.
        const std::int64_t key = next++;
        return deliverAlert(key, "A" + std::to_string(key));
    };
    auto notice = [&] {
        const std::int64_t key = next++;
        return deliverNotice(key, "N" + std::to_string(key));
    };
    // Gives a comment line with nothing pending yet, so the kind read later comes from the
    // operation under test. The link to the alert is written straight into ALERTACTIVE1FK with the
    // alert's surrogate key; setALERTACTIVE1 would also mark the alert as changed.
    auto storedComment = [&](const std::shared_ptr<SUP_MIRVOALERT_ACTIVE>& a) {
        return deliver<SUP_MIRVOA_ALERT_COMMENTS>(next++, [&](SUP_MIRVOA_ALERT_COMMENTS& c) {
            c.setALERT_ID(a->ALERT_ID());
            c.setTEXTID("A001");
            c.setIND("00");
            c.setTEXT(std::string("Antiguo"));
            c.setALERTACTIVE1FK(a->surrogateKey());
        });
    };
    // Same idea for a result: the number and the foreign key are both set by hand, since no parent
    // setter runs here to copy them.
    auto storedResult = [&](const std::shared_ptr<SUP_MIRVOALERT_ACTIVE>& a) {
        return deliver<SUP_MIRVOA_ALERT_RESULTS>(next++, [&](SUP_MIRVOA_ALERT_RESULTS& r) {
            r.setALERT_ID(a->ALERT_ID());
            r.setRESULT_CODE("R001");
            r.setCODEGRUPPE("ZALR0001");
            r.setCOUNTER("0001");
            r.setALERTACTIVE1FK(a->surrogateKey());
        });
    };
    auto storedNoticeComment = [&](const std::shared_ptr<SUP_MIRVONOTIFICATION>& n) {
        return deliver<SUP_MIRVONOTIF_COMMENTS>(next++, [&](SUP_MIRVONOTIF_COMMENTS& c) {
            c.setNOTIF_ID(n->NOTIF_ID());
            c.setTEXTID("A001");
            c.setIND("00");
            c.setTEXT("Antiguo");
            c.setNOTIFICATION1FK(n->surrogateKey());
        });
    };

    // One row of the table. run builds its object, performs the operation and returns it as the
    // common base, which lets alerts, notices, lines and load requests share one loop.
    struct Case {
        const char* what;
        std::function<std::shared_ptr<Entity>()> run;
        // The pending-change letter: 'C' for a create, 'U' for an update, 'D' for a delete.
        char kind;
        std::optional<std::string> header;  // the operation the header names
        // A named operation repeats the header's name here. Without a name it is the plain verb of
        // the kind: "create" for 'C', "update" for 'U', "delete" for 'D'.
        std::string lastOperation;
        // The read-backs of the comment operations: (upsert, update); not checked for other objects.
        std::optional<std::pair<std::optional<std::string>, std::optional<std::string>>> readBacks;
    };
    using RB = std::pair<std::optional<std::string>, std::optional<std::string>>;
    // The lambdas run later, in the loop, and use the helpers above by reference. Each builds its
    // own object, so no case sees a change left pending by another.
    const Case cases[] = {
        {"close",
         [&] {
             auto a = alert();
             a->setSTATUS(std::string("E0003"));
             a->ALERT_CLOSE();
             return a;
         },
         'U',
         std::nullopt,
         "update",
         {}},
        {"close without a change",
         [&] {
             auto a = alert();
             // No attribute is set beforehand, yet an update must still be recorded: the close
             // does not depend on the object having changes.
             a->ALERT_CLOSE();
             return a;
         },
         'U',
         std::nullopt,
         "update",
         {}},
        {"read mark",
         [&] {
             auto a = alert();
             // Nothing is set here either; the name in the header is what tells this update from a
             // close.
             a->ALERT_READ_ENTITY();
             return a;
         },
         'U',
         "ALERT_READ_ENTITY",
         "ALERT_READ_ENTITY",
         {}},
        {"commitment date",
         [&] {
             auto a = alert();
             a->setCOMPRO_DATE(mobile::Date(2027, 1, 15));
             a->ALERT_UPDATE_FCOMP();
             return a;
         },
         'U',
         "ALERT_UPDATE_FCOMP",
         "ALERT_UPDATE_FCOMP",
         {}},
        {"plain save of a changed alert",
         [&] {
             auto a = alert();
             a->setCOMPRO_DATE(mobile::Date(2027, 1, 15));
             // The same attribute change as in the commitment date case, but saved generically.
             // The kind is again 'U' and the header carries no name, so the two differ in the name
             // alone.
             a->save();
             return a;
         },
         'U',
         std::nullopt,
         "update",
         {}},
        {"new comment",
         [&] {
             auto a = alert();
             auto c = SUP_MIRVOA_ALERT_COMMENTS::getInstance();
             c->setALERTACTIVE1(a);
             c->setTEXTID("A001");
             c->setTEXT(std::string("abc"));
             // The argument is the operation's own IM_TEXT parameter, separate from the TEXT
             // attribute set above. It comes back through the upsert read-back, while the update
             // read-back stays empty.
             c->ALERT_UPSERT_COMMENTS("abc");
             return c;
         },
         'C', "ALERT_UPSERT_COMMENTS", "ALERT_UPSERT_COMMENTS", RB{"abc", std::nullopt}},
        {"rewritten comment",
         [&] {
             auto c = storedComment(alert());
             c->setTEXT(std::string("xyz"));
             // The mirror of the new comment: now the update read-back holds "xyz" and the upsert
             // one is nullopt.
             c->ALERT_UPDATE_COMMENTS("xyz");
             return c;
         },
         'U', "ALERT_UPDATE_COMMENTS", "ALERT_UPDATE_COMMENTS", RB{std::nullopt, "xyz"}},
        {"deleted comment line",
         [&] {
             auto c = storedComment(alert());
             // Despite its long name this records an unnamed delete, and neither read-back holds a
             // text afterwards.
             c->ALERT_DELETE_COMMENTS_FROM_CDB();
             return c;
         },
         'D', std::nullopt, "delete", RB{std::nullopt, std::nullopt}},
        {"plain delete of a comment line",
         [&] {
             auto c = storedComment(alert());
             c->delete_();
             return c;
         },
         'D',
         std::nullopt,
         "delete",
         {}},
        {"added result",
         [&] {
             auto r = SUP_MIRVOA_ALERT_RESULTS::getInstance();
             r->setRESULT_CODE("R001");
             r->setCODEGRUPPE("ZALR0001");
             r->setALERTACTIVE1(alert());
             // The alert's number is not set by hand: setALERTACTIVE1 copies it from the parent.
             // Unlike a new comment, a new result is recorded as a plain create without a name.
             r->ALERT_ADD_RESULT();
             return r;
         },
         'C',
         std::nullopt,
         "create",
         {}},
        {"changed result",
         [&] {
             auto r = storedResult(alert());
             r->ALERT_UPDATE_RESULT();
             return r;
         },
         'U',
         std::nullopt,
         "update",
         {}},
        {"deleted result",
         [&] {
             auto r = storedResult(alert());
             r->ALERT_DELETE_RESULT();
             return r;
         },
         'D',
         std::nullopt,
         "delete",
         {}},
        {"notice read",
         [&] {
             auto n = notice();
             n->setSTATUS("E0003");
             n->NOTIF_UPDATE_STATUS();
             return n;
         },
         'U',
         std::nullopt,
         "update",
         {}},
        {"notice decided",
         [&] {
             auto n = notice();
             n->setSTATUS("E0003");
             n->setDECISION(std::string("A"));
             // Setting the decision as well as the status changes nothing in how the operation is
             // recorded; compare the notice read case.
             n->NOTIF_UPDATE_STATUS();
             return n;
         },
         'U',
         std::nullopt,
         "update",
         {}},
        {"notice load request",
         [&] {
             auto l = SUP_MIRVONOTIF_LDCTRL::getInstance();
             l->setNOTIF_ID("N1");
             l->setUSERID("REP01");
             l->LOAD_NOTIF_LDCTRL();
             return l;
         },
         'C',
         std::nullopt,
         "create",
         {}},
        {"new notice comment",
         [&] {
             auto c = SUP_MIRVONOTIF_COMMENTS::getInstance();
             c->setNOTIFICATION1(notice());
             c->setTEXTID("A001");
             c->setTEXT("abc");
             c->NOTIF_UPSERT_COMMENTS("abc");
             return c;
         },
         'C',
         "NOTIF_UPSERT_COMMENTS",
         "NOTIF_UPSERT_COMMENTS",
         {}},
        {"rewritten notice comment",
         [&] {
             auto c = storedNoticeComment(notice());
             // TEXT is not touched first. The new text reaches the operation through its argument
             // alone, and the name is recorded all the same.
             c->NOTIF_UPDATE_COMMENTS("xyz");
             return c;
         },
         'U',
         "NOTIF_UPDATE_COMMENTS",
         "NOTIF_UPDATE_COMMENTS",
         {}},
        {"deleted notice comment line",
         [&] {
             auto c = storedNoticeComment(notice());
             c->NOTIF_DELETE_COMMENTS_FROM_CDB();
             return c;
         },
         'D',
         std::nullopt,
         "delete",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The operation runs inside the trace scope, so a failure or exception in it is reported
        // with the case's name.
        auto object = c.run();
        auto [kind, header] = stored(*object);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(headerName(header), c.header);
        EXPECT_EQ(object->getLastOperation(), c.lastOperation);
        if (c.readBacks) {
            // The cast is unchecked and holds because the cases that give readBacks return alert
            // comment lines. A new case with readBacks on another type would be undefined
            // behaviour.
            auto& line = static_cast<SUP_MIRVOA_ALERT_COMMENTS&>(*object);
            EXPECT_EQ(line.ALERT_UPSERT_COMMENTSIM_TEXT(), c.readBacks->first);
            EXPECT_EQ(line.ALERT_UPDATE_COMMENTSIM_TEXT(), c.readBacks->second);
        }
    }
}

// The commitment date's operation names itself in the header; the close is the plain update. A close after it
// would drop the name the back end needs for the date, so the runtime refuses it and the header stays.
TEST_F(AlertOperationTest, CommitmentDateAndCloseInBothOrders) {
    auto closedFirst = deliverAlert(1, "A1");
    closedFirst->setSTATUS(std::string("E0003"));
    closedFirst->ALERT_CLOSE();
    closedFirst->setCOMPRO_DATE(mobile::Date(2027, 1, 15));
    // The close before it left an unnamed update pending, so the named operation can still put its
    // own name in the header.
    closedFirst->ALERT_UPDATE_FCOMP();
    EXPECT_EQ(headerName(stored(*closedFirst).second), "ALERT_UPDATE_FCOMP");
    // The new header does not undo the earlier write: the status saved by the close is still found
    // in the row.
    EXPECT_EQ(SUP_MIRVOALERT_ACTIVE::findByAlertId("A1")->STATUS(), "E0003");

    auto datedFirst = deliverAlert(2, "A2");
    datedFirst->setCOMPRO_DATE(mobile::Date(2027, 1, 15));
    datedFirst->ALERT_UPDATE_FCOMP();
    datedFirst->setSTATUS(std::string("E0003"));
    // A try block is used because the error code matters too. Without the ADD_FAILURE a close that
    // went through would pass unnoticed, and another exception type would escape and fail the
    // test.
    try {
        datedFirst->ALERT_CLOSE();
        ADD_FAILURE() << "a close over a named operation must be refused";
    } catch (const mobile::PersistenceError& e) {
        EXPECT_EQ(e.code(), 3212);
    }
    EXPECT_EQ(headerName(stored(*datedFirst).second), "ALERT_UPDATE_FCOMP");
    // The row is read again because datedFirst itself still carries the status set in memory; the
    // reread row shows what was written.
    auto reread = SUP_MIRVOALERT_ACTIVE::findByAlertId("A2");
    EXPECT_EQ(reread->COMPRO_DATE(), mobile::Date(2027, 1, 15));
    EXPECT_EQ(reread->STATUS(), "E0001") << "the refused close wrote nothing";
}

TEST_F(AlertOperationTest, DeletesOfNeverStoredUnsubmittedAndStoredRows) {
    auto a = deliverAlert(1, "A1");
    auto n = deliverNotice(2, "N1");
    // Starts above keys 1 and 2, which the two parents take.
    std::int64_t next = 10;
    // The three histories a row can have when it is deleted: built in memory only, created locally
    // with the create still queued, or already delivered with nothing pending.
    enum class State { NeverStored, UnsubmittedCreate, Stored };
    // Pairs a factory for the three states with the delete to test. remove casts back to the
    // concrete type, so make, remove and meta of one entry must belong to the same class.
    struct Kind {
        const char* what;
        std::function<std::shared_ptr<Entity>(State)> make;
        std::function<void(Entity&)> remove;
        const mobile::EntityMetaData& meta;
    };
    auto comment = [&](State s) -> std::shared_ptr<Entity> {
        if (s == State::Stored)
            return deliver<SUP_MIRVOA_ALERT_COMMENTS>(next++, [&](SUP_MIRVOA_ALERT_COMMENTS& c) {
                c.setALERT_ID("A1");
                c.setIND("01");
                c.setALERTACTIVE1FK(a->surrogateKey());
            });
        auto c = SUP_MIRVOA_ALERT_COMMENTS::getInstance();
        c->setALERTACTIVE1(a);
        c->setTEXTID("A001");
        // This call is the whole difference between the first two states; without it the line
        // exists in memory only.
        if (s == State::UnsubmittedCreate) c->ALERT_UPSERT_COMMENTS("nuevo");
        return c;
    };
    auto result = [&](State s) -> std::shared_ptr<Entity> {
        if (s == State::Stored)
            return deliver<SUP_MIRVOA_ALERT_RESULTS>(next++, [&](SUP_MIRVOA_ALERT_RESULTS& r) {
                r.setALERT_ID("A1");
                r.setRESULT_CODE("R002");
                r.setALERTACTIVE1FK(a->surrogateKey());
            });
        auto r = SUP_MIRVOA_ALERT_RESULTS::getInstance();
        r->setRESULT_CODE("R002");
        r->setALERTACTIVE1(a);
        if (s == State::UnsubmittedCreate) r->ALERT_ADD_RESULT();
        return r;
    };
    auto noticeComment = [&](State s) -> std::shared_ptr<Entity> {
        if (s == State::Stored)
            return deliver<SUP_MIRVONOTIF_COMMENTS>(next++, [&](SUP_MIRVONOTIF_COMMENTS& c) {
                c.setNOTIF_ID("N1");
                c.setIND("01");
                c.setNOTIFICATION1FK(n->surrogateKey());
            });
        auto c = SUP_MIRVONOTIF_COMMENTS::getInstance();
        c->setNOTIFICATION1(n);
        if (s == State::UnsubmittedCreate) c->NOTIF_UPSERT_COMMENTS("nuevo");
        return c;
    };
    const Kind kinds[] = {
        {"ALERT_DELETE_COMMENTS_FROM_CDB", comment,
         [](Entity& e) { static_cast<SUP_MIRVOA_ALERT_COMMENTS&>(e).ALERT_DELETE_COMMENTS_FROM_CDB(); },
         SUP_MIRVOA_ALERT_COMMENTS::metaData()},
        {"ALERT_DELETE_RESULT", result, [](Entity& e) { static_cast<SUP_MIRVOA_ALERT_RESULTS&>(e).ALERT_DELETE_RESULT(); },
         SUP_MIRVOA_ALERT_RESULTS::metaData()},
        {"NOTIF_DELETE_COMMENTS_FROM_CDB", noticeComment,
         [](Entity& e) { static_cast<SUP_MIRVONOTIF_COMMENTS&>(e).NOTIF_DELETE_COMMENTS_FROM_CDB(); },
         SUP_MIRVONOTIF_COMMENTS::metaData()},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.what);
        // Taken before any line of this kind is made. The first two steps must leave the table
        // equal to it, and the stored row comes last because it adds a row that would spoil the
        // comparison.
        const auto before = rowsOf(k.meta);
        auto never = k.make(State::NeverStored);
        k.remove(*never);
        EXPECT_TRUE(never->isDeleted());
        // The object must stop counting as new, although no row ever existed for it.
        EXPECT_FALSE(never->isNew());
        EXPECT_EQ(rowsOf(k.meta), before) << "nothing written for a row never stored";

        auto created = k.make(State::UnsubmittedCreate);
        // Makes sure a create was really queued; otherwise the '-' expected after the delete would
        // prove nothing.
        ASSERT_EQ(stored(*created).first, 'C');
        k.remove(*created);
        EXPECT_EQ(stored(*created).first, '-') << "the create is taken back, no delete queued";
        EXPECT_EQ(rowsOf(k.meta), before);

        auto kept = k.make(State::Stored);
        k.remove(*kept);
        // Here the delete has to be queued, unlike in the two steps before. It carries no name in
        // the header.
        EXPECT_EQ(stored(*kept).first, 'D');
        EXPECT_EQ(stored(*kept).second, std::nullopt);
    }
    // The plain delete of a line already deleted changes nothing.
    auto line = std::static_pointer_cast<SUP_MIRVOA_ALERT_COMMENTS>(comment(State::Stored));
    line->delete_();
    line->delete_();
    EXPECT_EQ(stored(*line).first, 'D');
}

TEST_F(AlertOperationTest, RefusedGenericOperationsWriteNothing) {
    auto a = deliverAlert(1, "A1");
    auto n = deliverNotice(2, "N1");
    auto line = deliver<SUP_MIRVOA_ALERT_COMMENTS>(3, [&](SUP_MIRVOA_ALERT_COMMENTS& c) {
        c.setALERT_ID("A1");
        c.setALERTACTIVE1FK(a->surrogateKey());
    });
    auto noticeLine = deliver<SUP_MIRVONOTIF_COMMENTS>(4, [&](SUP_MIRVONOTIF_COMMENTS& c) {
        c.setNOTIF_ID("N1");
        c.setNOTIFICATION1FK(n->surrogateKey());
    });
    auto control = SUP_MIRVONOTIF_LDCTRL::getInstance();
    control->setNOTIF_ID("N1");
    control->setUSERID("REP01");
    // Queues a create before the refusals are tried. The control must therefore still show 'C' at
    // the end, where the delivered objects show '-'.
    control->LOAD_NOTIF_LDCTRL();
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"alert create", [&] { a->create(); }},
        {"alert delete", [&] { a->delete_(); }},
        {"save of a new alert", [] { SUP_MIRVOALERT_ACTIVE::getInstance()->save(); }},
        {"comment line create", [] { SUP_MIRVOA_ALERT_COMMENTS::getInstance()->create(); }},
        {"comment line update",
         [&] {
             // Gives the update a real change to write, so the refusal is not just the result of
             // having nothing to do.
             line->setTEXT(std::string("x"));
             line->update();
         }},
        {"notice delete", [&] { n->delete_(); }},
        {"notice comment create", [] { SUP_MIRVONOTIF_COMMENTS::getInstance()->create(); }},
        {"notice comment update", [&] { noticeLine->update(); }},
        {"load control update", [&] { control->update(); }},
        {"load control delete", [&] { control->delete_(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(c.call(), mobile::UnsupportedOperationError);
    }
    // An exception alone would not show that nothing was recorded first, so the pending kind of
    // each object is read again after all the calls.
    EXPECT_EQ(stored(*a).first, '-');
    EXPECT_EQ(stored(*n).first, '-');
    EXPECT_EQ(stored(*line).first, '-');
    EXPECT_EQ(stored(*noticeLine).first, '-');
    EXPECT_EQ(stored(*control).first, 'C');
}

TEST_F(AlertOperationTest, ParentSettersCopyTheKeyAndMarkTheParent) {
    auto a = deliverAlert(1, "A1");
    auto b = deliverAlert(2, "B1");
    auto n = deliverNotice(3, "N1");
    // The precondition for the isDirty check further down: a mark already present would make it
    // pass without the setter.
    ASSERT_FALSE(a->isDirty());

    auto result = SUP_MIRVOA_ALERT_RESULTS::getInstance();
    // A deliberately wrong number, to show that the setter overwrites it with the parent's instead
    // of filling it only when empty.
    result->setALERT_ID("OTRO");
    result->setALERTACTIVE1Entity(b);
    EXPECT_FALSE(b->isDirty()) << "the entity form leaves the alert unmarked";
    EXPECT_EQ(result->ALERT_ID(), "B1");
    // Moves the result from b to a, so number, foreign key and reference must all follow the new
    // parent.
    result->setALERTACTIVE1(a);
    EXPECT_TRUE(a->isDirty());
    EXPECT_EQ(result->ALERT_ID(), "A1");
    EXPECT_EQ(result->ALERTACTIVE1FK(), a->surrogateKey());
    EXPECT_EQ(result->ALERTACTIVE1(), a);
    result->setALERTACTIVE1(nullptr);
    EXPECT_EQ(result->ALERTACTIVE1FK(), std::nullopt);
    EXPECT_EQ(result->ALERT_ID(), "A1") << "the number stays when the parent goes";

    // Inside this test the variable hides the fixture's stored() helper. The parent is set through
    // the key alone, so the getter below has to look the alert up.
    auto stored = deliver<SUP_MIRVOA_ALERT_RESPONSIBLE>(4, [&](SUP_MIRVOA_ALERT_RESPONSIBLE& r) {
        r.setALERT_ID("A1");
        r.setRESP_USERID("GC0001");
        r.setALERTACTIVE1FK(a->surrogateKey());
    });
    EXPECT_EQ(stored->ALERTACTIVE1()->ALERT_ID(), "A1") << "resolved through the foreign key";

    auto line = SUP_MIRVONOTIF_COMMENTS::getInstance();
    line->setNOTIFICATION1(n);
    EXPECT_TRUE(n->isDirty());
    EXPECT_EQ(line->NOTIF_ID(), "N1");
    EXPECT_EQ(line->NOTIFICATION1FK(), n->surrogateKey());
}

TEST_F(AlertOperationTest, ACommentLineKeepsItsFirst132CharactersAndTheOperationTheWholeText) {
    auto a = deliverAlert(1, "A1");
    auto n = deliverNotice(2, "N1");
    // One phrase has 47 characters but 50 bytes, as ó, ñ and á take two bytes each in UTF-8. Eight
    // repeats reach 400 bytes and end the loop, giving 376 characters, well over the limit.
    std::string comment;
    while (comment.size() < 400) comment += "Camión de reparto: el dueño pide más barriles. ";
    const std::string first = SUP_MIRVOA_ALERT_COMMENTS::firstLine(comment);
    EXPECT_LT(first.size(), comment.size());
    EXPECT_EQ(first, SUP_MIRVONOTIF_COMMENTS::firstLine(comment));
    std::size_t characters = 0;
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a letter of two bytes
    // counts once. The 132 characters kept here take 141 bytes: two phrases of 50 bytes, then 38
    // characters with three accented letters.
    for (unsigned char ch : first) characters += (ch & 0xC0) != 0x80;
    EXPECT_EQ(characters, 132u);

    auto line = SUP_MIRVOA_ALERT_COMMENTS::getInstance();
    line->setALERTACTIVE1(a);
    line->setTEXTID("A001");
    line->setTEXT(comment);
    line->ALERT_UPSERT_COMMENTS(comment);
    // Read back from the database by key, to check the column itself. The operation's parameter
    // keeps the 400 bytes, so the cut must not reach it.
    EXPECT_EQ(SUP_MIRVOA_ALERT_COMMENTS::find(line->surrogateKey())->TEXT(), first);
    EXPECT_EQ(line->ALERT_UPSERT_COMMENTSIM_TEXT(), comment);

    auto noticeLine = SUP_MIRVONOTIF_COMMENTS::getInstance();
    noticeLine->setNOTIFICATION1(n);
    noticeLine->setTEXT(comment);
    noticeLine->NOTIF_UPSERT_COMMENTS(comment);
    EXPECT_EQ(SUP_MIRVONOTIF_COMMENTS::find(noticeLine->surrogateKey())->TEXT(), first);
    EXPECT_EQ(noticeLine->NOTIF_UPSERT_COMMENTSIM_TEXT(), comment);
}

}  // namespace FILE_LOCAL
}  // namespace
