// What the activity operations record: the operation table of the open activity (change kind, exact
// header, last operation), a creation's header kept through later plain changes, the delete cases of
// the children (new, unsubmitted create, stored), the generic changes each class refuses, read-backs,
// parent links, the pull queries' null-safe lookup and the one load-control entry per activity.
#include "packages/activities/ActivityFixture.h"

#include "mobile/core/PersistenceError.h"

#include <functional>

namespace {
namespace FILE_LOCAL {

using A = SUP_MIRVOACTVT_ACTIVE;

// Gives the stored operation header as raw JSON text, or nullopt when the change carries none. The
// tests compare it character by character, so even a changed spacing or key order in the JSON
// would fail them.
std::optional<std::string> header(mobile::ChangeableEntity& e) { return e.cvpOperation().value(); }

class ActivityOperationTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        // Delivered, so it has nothing pending at the start. Its key 101 and id A1 are the values
        // the child rows of these tests point to.
        planned = deliverActive(101, {"A1", "E0002", "P1", "2026-03-10", "2026-03-10", "10:00:00", "11:00:00"});
    }
    std::shared_ptr<A> planned;
};

TEST_F(ActivityOperationTest, EachOperationRecordsItsChange) {
    struct Case {
        const char* what;
        bool onNew;  // a new activity, else the delivered planned one
        std::function<void(A&)> op;
        char16_t kind;
        std::optional<std::string> header;
        std::string last;
    };
    // A change without a header takes its last operation from the kind, "update" for U and
    // "create" for C. With a header, the name inside it is reported instead. The plan and load
    // cases are the two that cover the first form.
    const Case cases[] = {
        {"plan", false, [](A& a) { a.PLAN_ACTVT(); }, u'U', std::nullopt, "update"},
        {"close", false, [](A& a) { a.CLOSE_ACTVT(); }, u'U', R"({"cvp_name":"CLOSE_ACTVT","cvp_params":{}})", "CLOSE_ACTVT"},
        {"update", false, [](A& a) { a.UPDATE_ACTVT(); }, u'U', R"({"cvp_name":"UPDATE_ACTVT","cvp_params":{}})", "UPDATE_ACTVT"},
        {"reset plan", false, [](A& a) { a.RESET_PLAN_ACTVT(); }, u'U', R"({"cvp_name":"RESET_PLAN_ACTVT","cvp_params":{}})",
         "RESET_PLAN_ACTVT"},
        {"load", true, [](A& a) { a.ACTVT_LOAD_GEN_DATA(); }, u'C', std::nullopt, "create"},
        {"create", true, [](A& a) { a.CREATE_ACTVT(); }, u'C', R"({"cvp_name":"CREATE_ACTVT","cvp_params":{}})", "CREATE_ACTVT"},
    };
    // The number serves as the key of a delivered row and as part of the id, so each case gets its
    // own activity, N500, N501 and so on.
    std::int64_t key = 500;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string id = "N" + std::to_string(key);
        // The starting state has to fit the operation: the two creating ones need an activity that
        // was never saved, the others a stored row with nothing pending.
        auto a = c.onNew ? newActivity(id) : deliverActive(key, {id, "E0002", "P1"});
        ++key;
        c.op(*a);
        // The row is read again by its id, so the checks below see what was stored and not just
        // what the object in memory holds.
        auto row = A::findByPrimaryKey(id);
        ASSERT_TRUE(row);
        EXPECT_TRUE(row->pending());
        EXPECT_EQ(row->pendingChange(), c.kind);
        EXPECT_EQ(header(*row), c.header);
        EXPECT_EQ(row->getLastOperation(), c.last);
    }
    // No case above touches this activity, so it also shows that the operations leave other rows
    // alone.
    EXPECT_EQ(planned->getLastOperation(), "");  // nothing pending, no header
}

TEST_F(ActivityOperationTest, AWaitingCreationKeepsItsHeader) {
    // A plain or generic update of an activity still waiting as its creation is refused and changes
    // nothing: the back end must receive CREATE_ACTVT, not the default create. New values go into the
    // creation by a direct write of the row, as the planner does.
    struct Case {
        const char* what;
        std::function<void(A&)> change;
    };
    const Case cases[] = {
        {"plan", [](A& a) { a.PLAN_ACTVT(); }},
        {"generic update", [](A& a) { a.update(); }},
        {"close", [](A& a) { a.CLOSE_ACTVT(); }},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter is raised before use, so the first case makes N1. The code after the loop
        // relies on that id.
        const std::string id = "N" + std::to_string(++n);
        auto a = newActivity(id);
        a->CREATE_ACTVT();
        // Changed in memory before the refused call. The stored row must still say E0002
        // afterwards, which proves that the refusal comes before any write.
        a->setSTATUS(std::string("E0001"));
        EXPECT_THROW(c.change(*a), mobile::PersistenceError);
        auto row = A::findByPrimaryKey(id);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->pendingChange(), u'C');
        EXPECT_EQ(row->STATUS(), "E0002");
        EXPECT_EQ(row->getLastOperation(), "CREATE_ACTVT");
    }
    // N1 is still a waiting creation here, because the change tried on it in the loop was refused.
    auto a = A::findByPrimaryKey("N1");
    a->setSTATUS(std::string("E0001"));
    // Writes the row's values without recording a new change, so the status becomes E0001 while
    // the kind stays C and the CREATE_ACTVT header is kept.
    a->updateCore();
    auto row = A::findByPrimaryKey("N1");
    EXPECT_EQ(row->STATUS(), "E0001");
    EXPECT_EQ(row->pendingChange(), u'C');
    EXPECT_EQ(header(*row), R"({"cvp_name":"CREATE_ACTVT","cvp_params":{}})");
}

TEST_F(ActivityOperationTest, ACreationTakenBackLeavesNothingAndDeleteIsRefused) {
    auto a = newActivity("N1");
    a->CREATE_ACTVT();
    // Taking back a creation removes the row itself, since there is no earlier delivered state to
    // return to.
    a->cancelPending();
    EXPECT_FALSE(A::findByPrimaryKey("N1"));

    EXPECT_THROW(planned->delete_(), mobile::UnsupportedOperationError);
    auto row = A::findByPrimaryKey("A1");
    ASSERT_TRUE(row);
    // The refusal must come before the row is marked, or a forbidden delete would be left waiting
    // to be sent.
    EXPECT_FALSE(row->pending());
}

TEST_F(ActivityOperationTest, ChildrenDeleteCases) {
    // For each child with a delete operation: a line never saved, a creation not submitted, a stored line.
    struct Kind {
        const char* what;
        // The argument doubles as a switch: 0 asks for a new, unsaved object, and a nonzero value
        // is the key of a row to deliver.
        std::function<std::shared_ptr<mobile::ChangeableEntity>(std::int64_t stored)> make;  // new (0) or delivered
        std::function<void(mobile::ChangeableEntity&)> create, remove;
        std::function<std::size_t()> visible;
    };
    // The return type is spelled out because the branches give pointers of different types, which
    // a lambda could not deduce by itself.
    auto objective = [this](std::int64_t key) -> std::shared_ptr<mobile::ChangeableEntity> {
        auto fill = [](SUP_MIRVOA_ACTVT_OBJECTIVES& o) {
            o.setOBJECTIVE_CODE("0010");
            o.setCODEGRUPPE("ZO100010");
            o.setCOUNTER("0");
        };
        if (!key) {
            auto o = SUP_MIRVOA_ACTVT_OBJECTIVES::getInstance();
            fill(*o);
            // Linking to the parent fills in the activity id and the foreign key. The delivered
            // branch below has to set both by hand.
            o->setACTVTACTIVE1(planned);
            return o;
        }
        return testsupport::deliverRow<SUP_MIRVOA_ACTVT_OBJECTIVES>(open.db, key, [&](SUP_MIRVOA_ACTVT_OBJECTIVES& o) {
            fill(o);
            o.setACTVT_ID("A1");
            o.setACTVTACTIVE1FK(101);
        });
    };
    auto result = [this](std::int64_t key) -> std::shared_ptr<mobile::ChangeableEntity> {
        if (!key) {
            auto r = SUP_MIRVOA_ACTVT_RESULTS::getInstance();
            r->setRESULT_CODE("0020");
            r->setCODEGRUPPE("ZR400020");
            r->setCOUNTER("0");
            r->setACTVTACTIVE1(planned);
            return r;
        }
        return deliverResult(key, 101, "A1", "0020", std::nullopt);
    };
    auto comment = [this](std::int64_t key) -> std::shared_ptr<mobile::ChangeableEntity> {
        if (!key) {
            auto c = SUP_MIRVOA_ACTVT_COMMENTS::getInstance();
            c->setIND("00");
            c->setTEXTID("ZP01");
            c->setACTVTACTIVE1(planned);
            return c;
        }
        return deliverComment(key, 101, "A1", "ZP01", "00", std::string("hola"));
    };
    using O = SUP_MIRVOA_ACTVT_OBJECTIVES;
    using R = SUP_MIRVOA_ACTVT_RESULTS;
    using M = SUP_MIRVOA_ACTVT_COMMENTS;
    // The casts from the base type are valid because each entry's create and remove receive just
    // the objects made by that same entry. When adding a kind, keep its four functions on one
    // class.
    const std::vector<Kind> kinds = {
        {"objective", objective, [](auto& o) { static_cast<O&>(o).ACTVT_ADD_OBJECTIVE(); },
         [](auto& o) { static_cast<O&>(o).ACTVT_DEL_OBJECTIVE(); }, [] { return O::findByACTVT_ID("A1").size(); }},
        {"result", result, [](auto& o) { static_cast<R&>(o).ACTVT_ADD_RESULT(); },
         [](auto& o) { static_cast<R&>(o).ACTVT_DEL_RESULT(); }, [] { return R::findByACTVT_ID("A1").size(); }},
        {"comment", comment, [](auto& o) { static_cast<M&>(o).ACTVT_UPSERT_COMMENT("texto"); },
         [](auto& o) { static_cast<M&>(o).ACTVT_DEL_COMMENT_FROM_CDB(); }, [] { return M::findByACTVT_ID("A1").size(); }},
    };
    // Starts well above 0, which would ask for a new object instead of a delivered one.
    std::int64_t key = 700;
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.what);
        // Counts are compared with this starting value, so the checks do not depend on lines
        // already there.
        const std::size_t before = k.visible();
        // Never saved: marked deleted, nothing written.
        auto fresh = k.make(0);
        k.remove(*fresh);
        EXPECT_TRUE(fresh->isDeleted());
        // The deleted object no longer counts as new either, although it was never written.
        EXPECT_FALSE(fresh->isNew());
        EXPECT_EQ(k.visible(), before);
        // A creation not yet submitted is taken back.
        auto created = k.make(0);
        k.create(*created);
        EXPECT_EQ(k.visible(), before + 1);
        // The comment's create step is an operation with its own header, so its name is reported.
        // The other two are plain creates without one.
        EXPECT_EQ(created->getLastOperation(), std::string(k.what) == "comment" ? "ACTVT_UPSERT_COMMENT" : "create");
        k.remove(*created);
        // The row disappears instead of turning into a pending delete, as the creation was never
        // submitted.
        EXPECT_EQ(k.visible(), before);
        // A stored line gets a pending delete and stays visible while pending.
        auto stored = k.make(key++);
        k.remove(*stored);
        EXPECT_TRUE(stored->pending());
        EXPECT_EQ(stored->pendingChange(), u'D');
        EXPECT_EQ(stored->getLastOperation(), "delete");
        EXPECT_EQ(k.visible(), before + 1);
    }
}

TEST_F(ActivityOperationTest, RefusedGenericChanges) {
    struct Case {
        const char* what;
        std::function<void()> run;
    };
    // These rows are delivered, so updates and deletes are tried on stored objects. The create and
    // save cases make fresh instances inside their own lambdas.
    auto closed = deliverClosed(201, {"K1", "E0003", "P1"});
    auto responsible = testsupport::deliverRow<SUP_MIRVOA_ACTVT_RESPONSIBLE>(open.db, 202, [](SUP_MIRVOA_ACTVT_RESPONSIBLE& r) {
        r.setACTVT_ID("A1");
        r.setRESP_USERID("REPRE01");
    });
    auto comment = deliverComment(203, 101, "A1", "ZP01", "00", std::string("hola"));
    auto objective = testsupport::deliverRow<SUP_MIRVOA_ACTVT_OBJECTIVES>(
        open.db, 204, [](SUP_MIRVOA_ACTVT_OBJECTIVES& o) { o.setACTVT_ID("A1"); });
    auto cComment = testsupport::deliverRow<SUP_MIRVOC_ACTVT_COMMENTS>(open.db, 205,
                                                                       [](SUP_MIRVOC_ACTVT_COMMENTS& c) { c.setACTVT_ID("K1"); });
    auto cResult =
        testsupport::deliverRow<SUP_MIRVOC_ACTVT_RESULTS>(open.db, 206, [](SUP_MIRVOC_ACTVT_RESULTS& c) { c.setACTVT_ID("K1"); });
    const Case cases[] = {
        {"open activity delete", [&] { planned->delete_(); }},
        {"comment create", [] { SUP_MIRVOA_ACTVT_COMMENTS::getInstance()->create(); }},
        {"comment update", [&] { comment->update(); }},
        {"comment save of a new line", [] { SUP_MIRVOA_ACTVT_COMMENTS::getInstance()->save(); }},
        {"objective update", [&] { objective->update(); }},
        {"responsible update", [&] { responsible->update(); }},
        {"responsible delete", [&] { responsible->delete_(); }},
        {"closed activity update", [&] { closed->update(); }},
        {"closed activity delete", [&] { closed->delete_(); }},
        {"closed comment update", [&] { cComment->update(); }},
        {"closed result delete", [&] { cResult->delete_(); }},
        {"open load control create", [] { SUP_MIRVOACTVT_ACTIVE_LDCTRL::getInstance()->create(); }},
        {"open load control save", [] { SUP_MIRVOACTVT_ACTIVE_LDCTRL::getInstance()->save(); }},
        {"closed load control update", [] { SUP_MIRVOACTVT_CLOSE_LDCTRL::getInstance()->update(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The error type matters: UnsupportedOperationError means the class does not offer the
        // change at all, whereas a change refused because of the row's current state throws
        // PersistenceError.
        EXPECT_THROW(c.run(), mobile::UnsupportedOperationError);
    }
    // A refused change must leave no trace: no comment or closed activity is pending, and no load
    // control row was written by the failed create and save.
    EXPECT_TRUE(SUP_MIRVOA_ACTVT_COMMENTS::getPendingObjects().empty());
    EXPECT_TRUE(SUP_MIRVOACTVT_CLOSED::getPendingObjects().empty());
    EXPECT_TRUE(SUP_MIRVOACTVT_ACTIVE_LDCTRL::findAll().empty());
}

TEST_F(ActivityOperationTest, ReadBacks) {
    auto line = deliverComment(301, 101, "A1", "ZP01", "00", std::string("del back end"));
    EXPECT_EQ(line->ACTVT_UPDATE_COMMENTSIM_TEXT(), std::nullopt);
    line->ACTVT_UPDATE_COMMENTS("primero");
    // A second update on a line whose first one is still pending is accepted and replaces its
    // text, so the read-back gives "segundo". Compare the pending upsert further down, which
    // refuses an update.
    line->ACTVT_UPDATE_COMMENTS("segundo");
    EXPECT_EQ(line->ACTVT_UPDATE_COMMENTSIM_TEXT(), "segundo");
    // Each read-back answers for its own operation. With an update pending, the upsert's text is
    // nullopt and not the update's text.
    EXPECT_EQ(line->ACTVT_UPSERT_COMMENTIM_TEXT(), std::nullopt);
    EXPECT_EQ(line->TEXT(), "del back end");  // the device never writes the text itself

    auto made = SUP_MIRVOA_ACTVT_COMMENTS::getInstance();
    made->setIND("00");
    made->setTEXTID("ZP02");
    made->setACTVTACTIVE1(planned);
    made->ACTVT_UPSERT_COMMENT("nuevo");
    EXPECT_EQ(made->ACTVT_UPSERT_COMMENTIM_TEXT(), "nuevo");
    EXPECT_EQ(made->ACTVT_UPDATE_COMMENTSIM_TEXT(), std::nullopt);
    // An update on a line that still carries its upsert is refused and changes nothing.
    EXPECT_THROW(made->ACTVT_UPDATE_COMMENTS("otro"), mobile::PersistenceError);
    // The upsert is still the recorded operation, so the back end will get the creation with its
    // first text.
    EXPECT_EQ(made->getLastOperation(), "ACTVT_UPSERT_COMMENT");

    auto entry = SUP_MIRVOACTVT_ACTIVE_LDCTRL::getInstance();
    EXPECT_EQ(entry->LOAD_ACTIVE_ACTVT_LDCTRLIM_ACTIVE(), std::nullopt);
    // Activity and user together identify the entry, as the two lookups at the end show: the same
    // activity with another user finds nothing.
    entry->setACTVT_ID("A1");
    entry->setUSERID("REPRE01");
    entry->LOAD_ACTIVE_ACTVT_LDCTRL("X");
    EXPECT_EQ(entry->LOAD_ACTIVE_ACTVT_LDCTRLIM_ACTIVE(), "X");
    EXPECT_EQ(entry->getLastOperation(), "LOAD_ACTIVE_ACTVT_LDCTRL");
    EXPECT_EQ(header(*entry), R"({"cvp_name":"LOAD_ACTIVE_ACTVT_LDCTRL","cvp_params":{"IM_ACTIVE":"X"}})");
    EXPECT_FALSE(SUP_MIRVOACTVT_ACTIVE_LDCTRL::findByPrimaryKey("A1", "OTRO"));
    EXPECT_TRUE(SUP_MIRVOACTVT_ACTIVE_LDCTRL::findByPrimaryKey("A1", "REPRE01"));
}

TEST_F(ActivityOperationTest, ParentLinks) {
    auto other = deliverActive(102, {"A2", "E0002", "P1"});
    auto o = SUP_MIRVOA_ACTVT_OBJECTIVES::getInstance();
    o->setACTVTACTIVE1(planned);
    EXPECT_EQ(o->ACTVT_ID(), "A1");
    EXPECT_EQ(o->ACTVTACTIVE1FK(), 101);
    // Shared pointers compare by address, so this expects the very object that was linked and not
    // a second copy read from the table.
    EXPECT_EQ(o->ACTVTACTIVE1(), planned);
    o->setACTVTACTIVE1(other);
    EXPECT_EQ(o->ACTVT_ID(), "A2");
    EXPECT_EQ(o->ACTVTACTIVE1FK(), 102);
    // Unlinking clears the foreign key and the parent object but not the activity id, so the id
    // alone does not tell whether a child is linked.
    o->setACTVTACTIVE1(nullptr);
    EXPECT_EQ(o->ACTVTACTIVE1FK(), std::nullopt);
    EXPECT_EQ(o->ACTVT_ID(), "A2");  // the id stays
    EXPECT_EQ(o->ACTVTACTIVE1(), nullptr);

    // A new activity's key is made when a child links to it, and kept by its creation.
    auto a = newActivity("N1");
    auto r = SUP_MIRVOA_ACTVT_RESPONSIBLE::getInstance();
    r->setACTVTACTIVE1(a);
    r->setISMAIN(std::string("X"));
    r->setRESP_USERID("REPRE01");
    // The child is saved before its parent. If the creation below made a new key for the activity,
    // this row would point to a parent that does not exist.
    r->ACTVT_ADD_RESPONSIBLE();
    a->CREATE_ACTVT();
    // Stops the test here when the key is missing, as the next line dereferences it.
    ASSERT_TRUE(r->ACTVTACTIVE1FK());
    EXPECT_EQ(*r->ACTVTACTIVE1FK(), a->surrogateKey());
    EXPECT_EQ(r->ACTVT_ID(), "N1");

    // A child whose key names no activity has no parent, until the link is looked up again.
    auto orphan = deliverComment(303, 999, "A9", "ZP01", "00", std::nullopt);
    EXPECT_EQ(orphan->ACTVTACTIVE1(), nullptr);
    auto closedChild = testsupport::deliverRow<SUP_MIRVOC_ACTVT_RESPONSIBLE>(open.db, 304, [](SUP_MIRVOC_ACTVT_RESPONSIBLE& c) {
        c.setACTVT_ID("K1");
        c.setRESP_USERID("REPRE01");
        c.setACTVTCLOSED1FK(201);
    });
    // Read before the parent is delivered, so the link is looked up once and finds nothing.
    EXPECT_EQ(closedChild->ACTVTCLOSED1(), nullptr);
    auto closed = deliverClosed(201, {"K1", "E0003", "P1"});
    // Drops the earlier result of the lookup. Delivering the parent does not by itself refresh a
    // link that was already read.
    closedChild->clearRelationshipObjects();
    ASSERT_TRUE(closedChild->ACTVTCLOSED1());
    EXPECT_EQ(closedChild->ACTVTCLOSED1()->ACTVT_ID(), "K1");
    EXPECT_EQ(closed->CACTVTRESPONSIBLEs().size(), 1u);

    // The held list is loaded once and again after clearRelationshipObjects.
    EXPECT_TRUE(planned->AACTVTCOMMENTSs().empty());
    deliverComment(305, 101, "A1", "ZP01", "00", std::string("hola"));
    EXPECT_TRUE(planned->AACTVTCOMMENTSs().empty());
    planned->clearRelationshipObjects();
    EXPECT_EQ(planned->AACTVTCOMMENTSs().size(), 1u);
}

TEST_F(ActivityOperationTest, PullQueryLookupIsNullSafeOnTheValue) {
    using P = SUP_MIRVOACTVT_ACTIVE_pull_pq;
    // Saves one row per call. The user repre01 gets two, one with a value and one with null, so a
    // lookup by user alone could not tell them apart.
    auto row = [](std::optional<std::string> user, std::optional<std::string> value) {
        auto p = P::getInstance();
        p->setUsername(user);
        p->setSyncpUseridParam(value);
        p->save();
    };
    row(std::string("repre01"), std::string("REPRE01"));
    row(std::string("repre01"), std::nullopt);
    row(std::string("otro"), std::string("OTRO"));
    struct Case {
        std::optional<std::string> user, value;
        // Two levels of optional separate two outcomes: an empty outer one means that no row is
        // found, while a filled outer one with an empty inner one means a row whose value is null.
        std::optional<std::optional<std::string>> found;  // the found row's value; none: nothing found
    };
    // The second case must find the row with the null value, which a plain SQL equality would
    // never match. In the third, the user and the value both exist but on different rows, so
    // nothing may be found.
    const Case cases[] = {
        {std::string("repre01"), std::string("REPRE01"), std::optional<std::string>("REPRE01")},
        {std::string("repre01"), std::nullopt, std::optional<std::string>()},
        {std::string("repre01"), std::string("OTRO"), std::nullopt},
        {std::string("nadie"), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user.value_or("null") + "/" + c.value.value_or("null"));
        auto found = P::findSub(c.user, c.value);
        // An assertion and not a mere expectation: if a row turned up where none is expected, the
        // code below would dereference an empty optional.
        ASSERT_EQ(static_cast<bool>(found), c.found.has_value());
        if (found) {
            EXPECT_EQ(found->SyncpUseridParam(), *c.found);
        }
    }
}

TEST_F(ActivityOperationTest, OneLoadControlEntryPerActivity) {
    using L = SUP_MIRVOACTVT_ACTIVE_LDCTRL;
    // Returns the entry it made, already created and carrying the value "X", or null when the
    // activity has one.
    auto made = L::makeOnceFor("A1", "REPRE01");
    ASSERT_TRUE(made);
    EXPECT_TRUE(made->isCreated());
    EXPECT_EQ(made->LOAD_ACTIVE_ACTVT_LDCTRLIM_ACTIVE(), "X");
    // A second maker, for the same or another user, finds the entry and makes none.
    EXPECT_FALSE(L::makeOnceFor("A1", "REPRE01"));
    // The user is part of the entry's key but not of this check: an entry by REPRE01 is enough to
    // stop OTRO from making a second one for A1.
    EXPECT_FALSE(L::makeOnceFor("A1", "OTRO"));
    EXPECT_EQ(L::findByACTVT_ID("A1").size(), 1u);
    // The limit holds per activity, so A2 gets its own entry and the total becomes two.
    EXPECT_TRUE(L::makeOnceFor("A2", "REPRE01"));
    EXPECT_EQ(L::findAll().size(), 2u);
}

}  // namespace FILE_LOCAL
}  // namespace
