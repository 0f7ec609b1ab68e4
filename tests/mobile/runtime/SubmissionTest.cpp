// Submission and cancellation: replay records, composite roots and their children, class-wide
// submission, and the refusals of submitPending.
#include "runtime/RuntimeFixture.h"

#include "mobile/core/PersistenceError.h"

class SubmissionTest : public RuntimeTest {
protected:
    std::vector<std::shared_ptr<SUP_TSTOperationReplay>> records() {
        return mobile::Finder::list<SUP_TSTOperationReplay>(db, "select " + SUP_TSTOperationReplay::metaData().sql().selectText +
                                                                    " order by x.\"b\"",
                                                            {}, "records", 0, mobile::Finder::kAll);
    }
};

TEST_F(SubmissionTest, ARecordNamesTheObjectItsOperationAndItsData) {
    auto o = deliverOrder(500, "K1");
    o->SET_STATUS("SHIP", std::nullopt);
    o->submitPending();
    auto r = records();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]->remoteId(), ".");
    EXPECT_EQ(r[0]->component(), "TST.ORDER_rs");
    EXPECT_EQ(r[0]->entityKey(), "500");
    EXPECT_EQ(r[0]->operation(), "SET_STATUS");
    EXPECT_EQ(r[0]->attributes(), "{}");
    EXPECT_FALSE(r[0]->completed());
    EXPECT_GE(r[0]->requestId(), 1000);  // from the server id range
    auto params = mobile::Json::parse(r[0]->parameters());
    ASSERT_EQ(params.begin().key(), "entity");
    const auto& entity = params["entity"];
    EXPECT_EQ(entity["ORDER_KEY"], "K1");
    EXPECT_EQ(entity["_rc"], o->replayCounter());
    EXPECT_EQ(entity["_op"], "U");
    EXPECT_EQ(entity["?"], "ORDER");
    EXPECT_EQ(entity["cvpOperation"], R"({"cvp_name":"SET_STATUS","cvp_params":{"STATUS":"SHIP","REASON":null}})");
}

TEST_F(SubmissionTest, ARootSavesAndSubmitsItsChildren) {
    auto root = SUP_TSTORDER::getInstance();
    root->setORDER_KEY("R1");
    auto a = SUP_TSTORDER_ITEM::getInstance();
    a->setSKU("A");
    a->setORDER1(root);  // the child joins the root's list; the root becomes dirty
    auto n = SUP_TSTORDER_NOTE::getInstance();
    n->setTEXT(std::string("note"));
    n->setORDER1(root);
    EXPECT_EQ(root->ITEMs().size(), 1u);
    root->save();  // creates the root, then the children with the root's new key
    EXPECT_TRUE(root->isCreated());
    EXPECT_TRUE(a->isCreated());
    EXPECT_EQ(a->ORDER1FK(), root->surrogateKey());
    EXPECT_EQ(a->ORDER_KEY(), "R1");  // copied from the root
    EXPECT_EQ(n->ORDER1FK(), root->surrogateKey());

    a->submitPending();  // a child goes through its root, which carries every unsubmitted child
    auto r = records();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0]->component(), "TST.ORDER_rs");
    auto entity = mobile::Json::parse(r[0]->parameters())["entity"];
    ASSERT_TRUE(entity["ITEMs"].is_array());
    EXPECT_EQ(entity["ITEMs"][0]["SKU"], "A");
    EXPECT_EQ(entity["NOTEs"][0]["TEXT"], "note");
    EXPECT_TRUE(a->isSubmitted());
    EXPECT_TRUE(SUP_TSTORDER::find(root->surrogateKey())->isSubmitted());
    EXPECT_TRUE(SUP_TSTORDER_NOTE::find(n->surrogateKey())->isSubmitted());
}

TEST_F(SubmissionTest, AChangedChildMarksAnUnchangedRoot) {
    auto root = deliverOrder(500, "R1");
    auto item = deliver<SUP_TSTORDER_ITEM>(501, [](SUP_TSTORDER_ITEM& i) {
        i.setSKU("A");
        i.setORDER1FK(std::int64_t{500});
    });
    item->setQTY(mobile::Decimal(3));
    item->CHANGE_ITEM();
    item->submitPending();
    auto shown = SUP_TSTORDER::find(500);
    EXPECT_TRUE(shown->pending());
    EXPECT_EQ(shown->pendingChange(), u'P');
    EXPECT_TRUE(shown->isSubmitted());
    EXPECT_EQ(shown->getLastOperation(), "");  // 'P' is no operation of its own
    EXPECT_EQ(records().size(), 1u);
    // Cancelling the root takes the children's pending versions with it.
    shown->cancelPending();
    EXPECT_FALSE(SUP_TSTORDER_ITEM::find(501)->pending());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tst_1_0_order_item_os"), 0);
}

TEST_F(SubmissionTest, RefusalsOfSubmitPending) {
    auto fresh = SUP_TSTORDER_ITEM::getInstance();
    try {
        fresh->submitPending();
        ADD_FAILURE();
    } catch (const mobile::PersistenceError& e) {
        EXPECT_EQ(e.code(), 21028);
        EXPECT_EQ(e.message(), "The object is not saved, please save the object before calling submitPending. ");
    }
    auto orphan = SUP_TSTORDER_ITEM::getInstance();
    orphan->setSKU("X");
    orphan->ADD_ITEM();
    try {
        orphan->submitPending();
        ADD_FAILURE();
    } catch (const mobile::PersistenceError& e) {
        EXPECT_EQ(e.code(), 21077);
        EXPECT_EQ(e.message(), "object has no cascade parent.");
    }
    EXPECT_FALSE(orphan->isSubmitted());
    EXPECT_EQ(records().size(), 0u);
}

TEST_F(SubmissionTest, ARootDeleteTakesItsChildren) {
    auto root = deliverOrder(500, "R1");
    deliver<SUP_TSTORDER_ITEM>(501, [](SUP_TSTORDER_ITEM& i) { i.setSKU("A"); i.setORDER1FK(std::int64_t{500}); });
    deliver<SUP_TSTORDER_NOTE>(502, [](SUP_TSTORDER_NOTE& n) { n.setORDER1FK(std::int64_t{500}); });
    root->DELETE_ORDER();
    EXPECT_EQ(SUP_TSTORDER_ITEM::find(501)->pendingChange(), u'D');
    EXPECT_TRUE(SUP_TSTORDER_NOTE::find(502)->isDeleted());
}

TEST_F(SubmissionTest, ChildListsLoadOnceAndPointBackToTheirRoot) {
    auto root = deliverOrder(500, "R1");
    deliver<SUP_TSTORDER_ITEM>(501, [](SUP_TSTORDER_ITEM& i) { i.setSKU("A"); i.setORDER1FK(std::int64_t{500}); });
    auto items = root->ITEMs();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->ORDER1(), root);
    EXPECT_FALSE(root->isDirty());  // loading a list marks nothing
    EXPECT_FALSE(items[0]->isDirty());
    deliver<SUP_TSTORDER_ITEM>(502, [](SUP_TSTORDER_ITEM& i) { i.setSKU("B"); i.setORDER1FK(std::int64_t{500}); });
    EXPECT_EQ(root->ITEMs().size(), 1u);  // loaded once
    root->clearRelationshipObjects();
    EXPECT_EQ(root->ITEMs().size(), 2u);
    // The filters: both clear gives the list itself; pending-only on a list without pending children is empty.
    EXPECT_TRUE(root->ITEMs(true, false).empty());
    auto b = SUP_TSTORDER_ITEM::find(502);
    b->CHANGE_ITEM();
    root->clearRelationshipObjects();
    EXPECT_EQ(root->ITEMs(true, false).size(), 1u);
    b->setDisableSubmit(true);
    b->updateCore();
    root->clearRelationshipObjects();
    EXPECT_TRUE(root->ITEMs(true, true).empty());
    // A parent reference set to nothing clears the foreign key and keeps the copied attribute.
    auto a = SUP_TSTORDER_ITEM::find(501);
    a->setORDER_KEY("R1");
    a->setORDER1(nullptr);
    EXPECT_FALSE(a->ORDER1FK());
    EXPECT_EQ(a->ORDER_KEY(), "R1");
    EXPECT_TRUE(a->ORDER1Valid());
    EXPECT_FALSE(a->ORDER1());
}

TEST_F(SubmissionTest, ClassWideSubmissionAndPendingObjects) {
    deliverOrder(500, "K1")->UPDATE_ORDER();
    deliverOrder(501, "K2")->DELETE_ORDER();
    deliverOrder(502, "K3");
    EXPECT_EQ(SUP_TSTORDER::getPendingObjects().size(), 2u);
    EXPECT_EQ(SUP_TSTORDER::getPendingObjects(1, 5).size(), 1u);
    SUP_TSTORDER::submitPendingOperations();
    EXPECT_EQ(records().size(), 2u);
    for (auto& o : SUP_TSTORDER::getPendingObjects()) EXPECT_TRUE(o->isSubmitted());
    SUP_TSTORDER::cancelPendingOperations();
    EXPECT_TRUE(SUP_TSTORDER::getPendingObjects().empty());
    EXPECT_EQ(SUP_TSTORDER::findAll().size(), 3u);
}

// The record's data is the objects' JSON form as the JSON library prints it, byte for byte, whatever the texts
// hold: escapes, accents, empty and absent texts, decimals and dates, a child's list.
TEST_F(SubmissionTest, TheRecordCarriesTheObjectsJsonFormPrinted) {
    const std::optional<std::string> customers[] = {
        "ACME", "comilla \" y barra \\", "l\xC3\xADnea\nnueva\ttab", std::string("\x01\x1F control"), "Pe\xC3\xB1\xC3\xB3n \xE2\x82\xAC", "",
        std::nullopt,
    };
    std::int64_t key = 500;
    for (const auto& customer : customers) {
        SCOPED_TRACE(customer.value_or("(absent)"));
        ++key;
        auto o = deliverOrder(key, "K" + std::to_string(key));
        o->setCUSTOMER(customer);
        o->setAMOUNT(mobile::Decimal::fromText("-12.5"));
        o->setDUE(mobile::Date(2024, 2, 29));
        o->UPDATE_ORDER();
        if (key == 501) {  // one root carries a changed child
            auto item = deliver<SUP_TSTORDER_ITEM>(900, [&](SUP_TSTORDER_ITEM& i) {
                i.setSKU("A\"1");
                i.setORDER1FK(key);
            });
            item->setQTY(mobile::Decimal(3));
            item->CHANGE_ITEM();
        }
        o->submitPending();
        const std::string text = records().back()->parameters();
        const auto params = mobile::Json::parse(text);
        EXPECT_EQ(params.dump(), text);
        auto expected = o->toJson();
        expected["cvpOperation"] = nullptr;  // a default update keeps no header
        auto entity = params["entity"];
        if (key == 501) {
            ASSERT_TRUE(entity["ITEMs"].is_array());
            EXPECT_EQ(entity["ITEMs"][0]["SKU"], "A\"1");
            entity.erase("ITEMs");
        }
        EXPECT_EQ(entity, expected);
    }
}
