// Back-end operations: the operation header {"cvp_name","cvp_params"} written in one transaction with
// the row, read-back accessors, getLastOperation, and a failing header write that leaves nothing.
#include "runtime/RuntimeFixture.h"

#include "SUP_TSTANSWER_LINE.h"
#include "mobile/core/PersistenceError.h"

using OperationHeaderTest = RuntimeTest;

// Each case runs one operation on a delivered order and compares the stored text exactly, so the
// order of the parameters, the spelling of null and the escapes all count.
TEST_F(OperationHeaderTest, HeadersAreExactJson) {
    struct Case {
        const char* what;
        std::function<void(SUP_TSTORDER&)> op;
        const char* header;
    };
    const Case cases[] = {
        {"string and nullable string", [](SUP_TSTORDER& o) { o.SET_STATUS("SHIP", std::string("ready")); },
         R"({"cvp_name":"SET_STATUS","cvp_params":{"STATUS":"SHIP","REASON":"ready"}})"},
        {"absent parameter", [](SUP_TSTORDER& o) { o.SET_STATUS("SHIP", std::nullopt); },
         R"({"cvp_name":"SET_STATUS","cvp_params":{"STATUS":"SHIP","REASON":null}})"},
        {"integers", [](SUP_TSTORDER& o) { o.SET_PRIORITY(2, std::nullopt); },
         R"({"cvp_name":"SET_PRIORITY","cvp_params":{"LEVEL":2,"WEIGHT":null}})"},
        {"escaping", [](SUP_TSTORDER& o) { o.SET_STATUS("a\"b\\c\n", std::string("ñ")); },
         R"({"cvp_name":"SET_STATUS","cvp_params":{"STATUS":"a\"b\\c\n","REASON":"ñ"}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is torn down and set up by hand because all cases share one test. Each then
        // delivers order 500 afresh, and the query below finds only the pending row of its own
        // case.
        TearDown();
        SetUp();
        auto o = deliverOrder(500, "K1");
        c.op(*o);
        auto s = db->reader().prepare("SELECT cvp_operation_header, cvpOperation_length FROM tst_1_0_order WHERE pending = 1");
        ASSERT_TRUE(s.step());
        EXPECT_EQ(s.text(0), c.header);
        // The length counts bytes, not characters: the "ñ" of the escaping case adds two in UTF-8.
        EXPECT_EQ(s.int64(1), static_cast<std::int64_t>(std::string(c.header).size()));
    }
}

TEST_F(OperationHeaderTest, ReadBacksAnswerOnlyForTheLatestHeader) {
    auto o = deliverOrder(500, "K1");
    EXPECT_FALSE(o->SET_STATUSSTATUS());
    o->SET_STATUS("SHIP", std::nullopt);
    EXPECT_EQ(o->SET_STATUSSTATUS(), "SHIP");
    // Two ways to get no answer: REASON was sent as null, and LEVEL belongs to an operation that
    // the header does not name.
    EXPECT_FALSE(o->SET_STATUSREASON());
    EXPECT_FALSE(o->SET_PRIORITYLEVEL());
    o->SET_STATUS("HOLD", std::string("stock"));  // the same operation again replaces the header
    EXPECT_EQ(o->SET_STATUSSTATUS(), "HOLD");
    // A fresh object reads the header from the database.
    auto again = SUP_TSTORDER::find(500);
    EXPECT_EQ(again->SET_STATUSREASON(), "stock");
    EXPECT_EQ(again->getLastOperation(), "SET_STATUS");
    // Cancelling drops the header together with the pending change, so the read-back has nothing
    // left to answer from.
    again->cancelPending();
    EXPECT_FALSE(again->SET_STATUSSTATUS());

    auto c = SUP_TSTORDER::getInstance();
    c->setORDER_KEY("K2");
    try {
        c->SET_PRIORITY(5, 7);  // an update of a never-stored object is refused and writes nothing
        ADD_FAILURE() << "an update operation on a new object must be refused";
    } catch (const mobile::PersistenceError& e) {
        EXPECT_EQ(e.code(), mobile::errc::kUpdateNonExistent);
    }
    // The refusal leaves the object as it was, still new and without a header in memory.
    EXPECT_TRUE(c->isNew());
    EXPECT_TRUE(c->cvpOperation().isNull());
}

TEST_F(OperationHeaderTest, IntegerReadBacksAndSecondCreateOperations) {
    auto c = SUP_TSTORDER::getInstance();
    c->setORDER_KEY("K2");
    c->CREATE_ORDER();
    EXPECT_EQ(c->getLastOperation(), "create");
    c->REOPEN_ORDER();  // a second parameterless create writes a header with empty parameters
    EXPECT_EQ(c->getLastOperation(), "REOPEN_ORDER");
    EXPECT_EQ(*c->cvpOperation().value(), R"({"cvp_name":"REOPEN_ORDER","cvp_params":{}})");
    c->CREATE_ORDER();  // the default create clears it again
    // With the header gone, the name comes from the kind of change again; a stale header would
    // still answer "REOPEN_ORDER".
    EXPECT_EQ(c->getLastOperation(), "create");
    EXPECT_TRUE(c->cvpOperation().isNull());

    auto o = deliverOrder(500, "K1");
    o->SET_PRIORITY(3, 9);
    EXPECT_EQ(o->SET_PRIORITYLEVEL(), 3);
    EXPECT_EQ(o->SET_PRIORITYWEIGHT(), 9);
}

// A header's name wins where there is one, as with SET_PRIORITY. Default and generic changes write
// none and answer with the kind of change, and an object without a change answers with an empty
// text.
TEST_F(OperationHeaderTest, LastOperationOfEachKindOfChange) {
    struct Case {
        const char* what;
        std::function<void(SUP_TSTORDER&)> op;
        const char* last;
    };
    const Case cases[] = {
        {"nothing", [](SUP_TSTORDER&) {}, ""},
        {"default update", [](SUP_TSTORDER& o) { o.UPDATE_ORDER(); }, "update"},
        {"default delete", [](SUP_TSTORDER& o) { o.DELETE_ORDER(); }, "delete"},
        {"generic update", [](SUP_TSTORDER& o) { o.update(); }, "update"},
        {"named operation", [](SUP_TSTORDER& o) { o.SET_PRIORITY(1, 1); }, "SET_PRIORITY"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto o = deliverOrder(500, "K1");
        c.op(*o);
        EXPECT_EQ(o->getLastOperation(), c.last);
    }
}

TEST_F(OperationHeaderTest, StructureListParameters) {
    auto v = deliver<SUP_TSTVISIT>(700, [](SUP_TSTVISIT& x) { x.setHEAD_KEY("H1"); });
    auto a = SUP_TSTANSWER_LINE::getInstance();
    a->setID_QU("001");
    a->setRESP(std::string("X"));
    auto b = SUP_TSTANSWER_LINE::getInstance();
    b->setID_QU("002");
    // b has no RESP, and the header must say so with a null instead of leaving the member out.
    v->SEND_ANSWERS({a, b});
    EXPECT_EQ(*v->cvpOperation().value(),
              R"({"cvp_name":"SEND_ANSWERS","cvp_params":{"ANSWERS":[{"ID_QU":"001","RESP":"X"},{"ID_QU":"002","RESP":null}]}})");
    // The visit is looked up anew, so the structures have to be rebuilt from the stored JSON and
    // cannot be a and b themselves.
    auto back = SUP_TSTVISIT::find(700)->SEND_ANSWERSANSWERS();
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[1]->ID_QU(), "002");
    EXPECT_FALSE((*back)[1]->RESP());
}

TEST_F(OperationHeaderTest, AFailingHeaderWriteLeavesNeitherRowNorHeader) {
    auto o = deliverOrder(500, "K1");
    {
        std::lock_guard lock(db->dblock());
        // The trigger refuses only an update that puts text into the header; other writes to the
        // table pass. RAISE(ABORT) undoes just the failing statement and leaves SQLite's
        // transaction open, so the empty counts below depend on the runtime rolling back the rest.
        db->writer().exec(
            "CREATE TRIGGER refuse_header BEFORE UPDATE OF cvp_operation_header ON tst_1_0_order "
            "WHEN NEW.cvp_operation_header IS NOT NULL BEGIN SELECT RAISE(ABORT, 'header refused'); END");
    }
    o->setCUSTOMER("CHANGED");
    EXPECT_THROW(o->SET_STATUS("SHIP", std::nullopt), mobile::PersistenceError);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tst_1_0_order WHERE pending = 1"), 0);
    // A row left here without a pending one would hide order 500 from every read that uses the
    // visibility condition.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tst_1_0_order_os"), 0);
    // The object in memory must go back as well, or it would claim a pending change that the
    // database does not have.
    EXPECT_FALSE(o->pending());
    EXPECT_EQ(o->CUSTOMER(), "CHANGED");  // the caller's edit is kept, unsaved
    EXPECT_EQ(SUP_TSTORDER::find(500)->CUSTOMER(), "ACME");
    // The object is usable afterwards.
    o->UPDATE_ORDER();
    // The trigger is still in place: the default update writes no header text, so it passes and
    // stores the edit kept from the failed call.
    EXPECT_EQ(SUP_TSTORDER::find(500)->CUSTOMER(), "CHANGED");
}
