// Submission and cancellation: replay records, composite roots and their children, class-wide
// submission, and the refusals of submitPending.
#include "runtime/RuntimeFixture.h"
#include "support/SelfChild.h"
#include "support/StatementCount.h"

#include "mobile/core/PersistenceError.h"

#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <thread>
#include <tuple>

class SubmissionTest : public RuntimeTest {
protected:
    std::vector<std::shared_ptr<SUP_TSTOperationReplay>> records() {
        return mobile::Finder::list<SUP_TSTOperationReplay>(
            db, "select " + SUP_TSTOperationReplay::metaData().sql().selectText + " order by x.\"b\"", {}, "records", 0,
            mobile::Finder::kAll);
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
    deliver<SUP_TSTORDER_ITEM>(501, [](SUP_TSTORDER_ITEM& i) {
        i.setSKU("A");
        i.setORDER1FK(std::int64_t{500});
    });
    deliver<SUP_TSTORDER_NOTE>(502, [](SUP_TSTORDER_NOTE& n) { n.setORDER1FK(std::int64_t{500}); });
    root->DELETE_ORDER();
    EXPECT_EQ(SUP_TSTORDER_ITEM::find(501)->pendingChange(), u'D');
    EXPECT_TRUE(SUP_TSTORDER_NOTE::find(502)->isDeleted());
}

TEST_F(SubmissionTest, ChildListsLoadOnceAndPointBackToTheirRoot) {
    auto root = deliverOrder(500, "R1");
    deliver<SUP_TSTORDER_ITEM>(501, [](SUP_TSTORDER_ITEM& i) {
        i.setSKU("A");
        i.setORDER1FK(std::int64_t{500});
    });
    auto items = root->ITEMs();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->ORDER1(), root);
    EXPECT_FALSE(root->isDirty());  // loading a list marks nothing
    EXPECT_FALSE(items[0]->isDirty());
    deliver<SUP_TSTORDER_ITEM>(502, [](SUP_TSTORDER_ITEM& i) {
        i.setSKU("B");
        i.setORDER1FK(std::int64_t{500});
    });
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

// A list read on another thread, from another copy of the row, is taken as the row's own loaded list: a child
// linked to the row then starts no statement, and the children point back to the row. What would make the list
// wrong for this row is refused, and the row then loads its own on first use.
TEST_F(SubmissionTest, AChildListReadElsewhereIsAdoptedWithoutAStatement) {
    const auto readElsewhere = [this](std::int64_t key) {
        mobile::ObjectList<SUP_TSTORDER_ITEM> items;
        std::thread reading([&] {
            mobile::DatabaseScope bound(db);
            items = SUP_TSTORDER::find(key)->ITEMs();
        });
        reading.join();
        return items;
    };
    const auto item = [this](std::int64_t key, std::int64_t order, const char* sku) {
        deliver<SUP_TSTORDER_ITEM>(key, [&](SUP_TSTORDER_ITEM& i) {
            i.setSKU(sku);
            i.setORDER1FK(order);
        });
    };
    enum class Root { Stored, StoredAndLoaded, New };
    struct Case {
        const char* what;
        Root root;
        bool ownList;  // else another order's list is offered
        bool adopted;
        std::vector<std::string> items;  // the root's list once a child "C" is linked
    };
    // "B" is delivered after the read: a refused list leaves the root to read its own, which has it.
    const Case cases[] = {
        {"its own list", Root::Stored, true, true, {"A", "C"}},
        {"a list already loaded stays", Root::StoredAndLoaded, true, false, {"A", "C"}},
        {"another order's list", Root::Stored, false, false, {"A", "B", "C"}},
        {"a root not stored yet", Root::New, true, false, {"C"}},
    };
    std::int64_t base = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        base += 1000;
        deliverOrder(base, "R" + std::to_string(base));
        deliverOrder(base + 100, "O" + std::to_string(base));
        item(base + 1, base, "A");
        item(base + 101, base + 100, "Z");
        auto root = c.root == Root::New ? SUP_TSTORDER::getInstance() : SUP_TSTORDER::find(base);
        if (c.root == Root::StoredAndLoaded) root->ITEMs();
        const auto read = readElsewhere(c.ownList ? base : base + 100);
        item(base + 2, base, "B");
        EXPECT_EQ(root->adoptITEMs(read), c.adopted);
        auto linked = SUP_TSTORDER_ITEM::getInstance();
        linked->setSKU("C");
        std::vector<std::string> skus;
        {
            testsupport::StatementCount statements({db.get()});
            linked->setORDER1(root);
            for (const auto& i : root->ITEMs()) {
                skus.push_back(i->SKU());
                EXPECT_TRUE(i->ORDER1() == root) << i->SKU() << " points to another copy of its order";
            }
            if (c.adopted) {
                EXPECT_EQ(statements.count(), 0) << statements.first();
            }
        }
        EXPECT_EQ(skus, c.items);
    }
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
        "ACME",
        "comilla \" y barra \\",
        "l\xC3\xADnea\nnueva\ttab",
        std::string("\x01\x1F control"),
        "Pe\xC3\xB1\xC3\xB3n \xE2\x82\xAC",
        // Texts are checked eight bytes at a time: what needs care past the first eight, in a whole word.
        "barra en la tercera palabra \\ y sigue",
        "ocho car\"acteres y mas",
        std::string("ocho car\x7F"
                    "acteres y mas"),
        std::string("ocho car\x05"
                    "acteres y mas"),
        "ocho carPe\xC3\xB1\xC3\xB3n y mas",
        "diecis\xC3\xA9is bytes",
        // Short texts are checked whole, as two words read past their end: what needs care at their last byte.
        "\"",
        "xxxxxxx\\",
        "xxxxxxxx\"",
        "xxxxxxxxxxxxxx\"",
        std::string("xxxxxxxxxxxxxx\x7F"),
        "",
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

// A text that is not UTF-8 cannot be printed as JSON: the submission is refused and writes no record, wherever in
// the text the bad byte sits.
TEST_F(SubmissionTest, ATextThatIsNotUtf8IsRefusedWhereverItSits) {
    const std::string customers[] = {"\xFF primero", "ocho car\xFF y mas", "ocho carPe\xC3 y mas", "al final \xC3"};
    std::int64_t key = 600;
    for (const auto& customer : customers) {
        ++key;
        SCOPED_TRACE(key);
        auto o = deliverOrder(key, "K" + std::to_string(key));
        o->setCUSTOMER(customer);
        o->UPDATE_ORDER();
        const auto before = records().size();
        EXPECT_ANY_THROW(o->submitPending());
        EXPECT_EQ(records().size(), before);
        EXPECT_FALSE(o->isSubmitted());
    }
}

// A change and its submission in one transaction of the caller: the stored row ends submitted with the change's
// values and counter, once, whatever the change was and whether the transaction read it before submitting.
TEST_F(SubmissionTest, AChangeSubmittedInItsTransactionIsStoredSubmittedOnce) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<SUP_TSTHEAD>(std::int64_t key)> before;  // the head as the transaction finds it
        std::function<void(SUP_TSTHEAD&)> change;                              // one change of it, recorded
        char16_t kind;
        bool readBetween;
    };
    auto delivered = [&](std::int64_t key) {
        return deliver<SUP_TSTHEAD>(key, [&](SUP_TSTHEAD& h) {
            h.setHEAD_KEY("H" + std::to_string(key));
            h.setFRONT(std::string("FA"));
        });
    };
    auto changeFront = [](SUP_TSTHEAD& h) {
        h.setFRONT(std::string("RC"));
        h.CHANGE_FRONT();
    };
    auto submitted = [&](std::int64_t key) {
        auto h = delivered(key);
        h->setFRONT(std::string("XX"));
        h->CHANGE_FRONT();
        h->submitPending();
        return h;
    };
    auto fresh = [](std::int64_t key) {
        auto h = SUP_TSTHEAD::getInstance();
        h->setSurrogateKey(key);
        h->setHEAD_KEY("H" + std::to_string(key));
        return h;
    };
    auto create = [](SUP_TSTHEAD& h) {
        h.setFRONT(std::string("RC"));
        h.LOAD_HEAD();
    };
    auto withHeader = [](SUP_TSTHEAD& h) {
        h.setFRONT(std::string("RC"));
        h.CHANGE_FRONT_WF("RC", std::nullopt);
    };
    // The row waits to be written while the object goes on changing: it keeps the values of its change.
    auto editedAfter = [&](SUP_TSTHEAD& h) {
        changeFront(h);
        h.setFRONT(std::string("ZZ, a text too long to be kept inside its string"));
    };
    const Case cases[] = {
        {"the first change of a delivered row", delivered, changeFront, u'U', false},
        {"the same, read back before its submission", delivered, changeFront, u'U', true},
        {"a change after a submitted one", submitted, changeFront, u'U', false},
        {"a create", fresh, create, u'C', false},
        {"a create read back before its submission", fresh, create, u'C', true},
        {"an operation with a header", delivered, withHeader, u'U', false},
        {"an edit left unsaved after the change", delivered, editedAfter, u'U', false},
    };
    std::int64_t key = 600;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++key;
        auto h = c.before(key);
        const std::size_t before = records().size();
        {
            auto tx = db->beginTransaction();
            c.change(*h);
            if (c.readBetween) {
                auto shown = SUP_TSTHEAD::find(key);
                ASSERT_TRUE(shown);
                EXPECT_TRUE(shown->pending());
                EXPECT_EQ(shown->FRONT(), "RC");
            }
            h->submitPending();
            tx.commit();
        }
        auto stored = SUP_TSTHEAD::find(key);
        ASSERT_TRUE(stored);
        EXPECT_TRUE(stored->isSubmitted());
        EXPECT_EQ(stored->pendingChange(), c.kind);
        EXPECT_EQ(stored->replayCounter(), h->replayCounter());
        EXPECT_EQ(stored->FRONT(), "RC");
        EXPECT_EQ(count("SELECT COUNT(*) FROM tst_1_0_head WHERE \"pending\" = 1 AND \"" +
                        SUP_TSTHEAD::metaData().attribute(SUP_TSTHEAD::metaData().keys().at(0)).column() +
                        "\" = " + std::to_string(key)),
                  1);
        auto r = records();
        ASSERT_EQ(r.size(), before + 1);
        EXPECT_EQ(mobile::Json::parse(r.back()->parameters())["entity"]["_rc"], h->replayCounter());
    }
}

// What a transaction undoes leaves nothing to be written later: a change undone with its own level (joined to
// the batch or a savepoint of it), or with the whole transaction, is not found once the next work commits. A
// submission that fails before it writes leaves the change recorded, not submitted.
TEST_F(SubmissionTest, AChangeUndoneOrLeftUnsubmittedIsStoredAsItsTransactionEnded) {
    using T = mobile::Transaction;
    auto h = deliver<SUP_TSTHEAD>(601, [](SUP_TSTHEAD& x) {
        x.setHEAD_KEY("H1");
        x.setFRONT(std::string("FA"));
    });
    h->setFRONT(std::string("RC"));
    h->CHANGE_FRONT();  // pending: a further change only rewrites its row
    auto change = [&](const char* front) {
        h->setFRONT(std::string(front));
        h->CHANGE_FRONT();
    };
    {
        auto batch = db->beginTransaction();
        {
            T operation(db, T::Inner::Join, T::Nested::Joined);
            change("J1");
        }  // undone before anything was written: the batch still commits
        {
            auto savepoint = db->beginTransaction();
            change("S1");
            savepoint.rollback();
        }
        deliver<SUP_TSTHEAD>(602, [](SUP_TSTHEAD& x) { x.setHEAD_KEY("H2"); });
        batch.commit();
    }
    {
        auto undone = db->beginTransaction();
        change("T1");
    }
    deliver<SUP_TSTHEAD>(603, [](SUP_TSTHEAD& x) { x.setHEAD_KEY("H3"); });
    EXPECT_EQ(SUP_TSTHEAD::find(601)->FRONT(), "RC");
    EXPECT_TRUE(SUP_TSTHEAD::find(602));

    {
        std::lock_guard lock(db->dblock());
        db->writer().exec("DELETE FROM tst_1_0_keygenerator");  // no record key for a submission
    }
    {
        auto batch = db->beginTransaction();
        change("K1");
        EXPECT_THROW(h->submitPending(), mobile::SynchronizeRequiredError);
        batch.commit();
    }
    auto stored = SUP_TSTHEAD::find(601);
    EXPECT_EQ(stored->FRONT(), "K1");
    EXPECT_TRUE(stored->pending());
    EXPECT_FALSE(stored->isSubmitted());
    EXPECT_TRUE(records().empty());
}

// The child half of the test below: records a change and is killed before anything else happens.
TEST(SubmissionKillChild, RecordsAChangeAndIsKilled) {
    const char* dir = std::getenv("MIRVODA_KILL_AFTER_RECORD_DIR");
    if (!dir) GTEST_SKIP() << "run by AChangeRecordedSurvivesAKillBeforeItsSubmission";
    auto db = SUP_TSTTSTDB::newInstance(dir);
    db->createDatabase();
    mobile::DatabaseScope scope(db);
    auto h = SUP_TSTHEAD::find(601);
    if (!h) std::_Exit(3);
    h->setFRONT(std::string("RC"));
    h->CHANGE_FRONT();
    std::raise(SIGKILL);
}

TEST_F(SubmissionTest, AChangeRecordedSurvivesAKillBeforeItsSubmission) {
    deliver<SUP_TSTHEAD>(601, [](SUP_TSTHEAD& x) {
        x.setHEAD_KEY("H1");
        x.setFRONT(std::string("FA"));
    });
    db->closeConnection();
    const int status =
        testsupport::runSelfAsChild("SubmissionKillChild.*", {"MIRVODA_KILL_AFTER_RECORD_DIR=" + tmp.path().string()});
    ASSERT_TRUE(testsupport::diedOfSigkill(status)) << "the child ended otherwise: " << status;

    auto h = SUP_TSTHEAD::find(601);
    EXPECT_TRUE(h->pending());
    EXPECT_EQ(h->FRONT(), "RC");
    EXPECT_FALSE(h->isSubmitted());
    EXPECT_TRUE(records().empty());
    h->submitPending();
    EXPECT_TRUE(SUP_TSTHEAD::find(601)->isSubmitted());
    EXPECT_EQ(records().size(), 1u);
}
