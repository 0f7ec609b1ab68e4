// The visibility clause: each object shows once (its pending version when it has one, else its
// delivered row) through every finder, find, load and refresh; a download touches delivered rows only.
#include "runtime/RuntimeFixture.h"

#include "mobile/core/PersistenceError.h"

using VisibilityTest = RuntimeTest;

// One object is held as a delivered row and a pending version at once, and six ways of reading it
// must each give the pending one, whether they go by key, by attribute, by listing or by
// refreshing an object already in memory.
TEST_F(VisibilityTest, APendingChangeNeverShowsTwoRows) {
    auto o = deliverOrder(500, "K1", "DELIVERED");
    // Read before the change, so this object still carries DELIVERED when the refresh lookup runs;
    // fetched later, it would show PENDING without refreshing anything.
    auto stale = SUP_TSTORDER::find(500);
    o->setCUSTOMER("PENDING");
    o->UPDATE_ORDER();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tst_1_0_order"), 2);  // delivered row and pending version

    struct Lookup {
        const char* what;
        std::function<std::shared_ptr<SUP_TSTORDER>()> get;
    };
    // The two list finders answer null unless exactly one row comes back, so a duplicate and an
    // empty result both stop at the ASSERT_TRUE in the loop.
    const Lookup lookups[] = {
        {"find", [] { return SUP_TSTORDER::find(500); }},
        {"load", [] { return SUP_TSTORDER::load(500); }},
        {"findByPrimaryKey", [] { return SUP_TSTORDER::findByPrimaryKey("K1"); }},
        {"findAll",
         [] {
             auto all = SUP_TSTORDER::findAll();
             return all.size() == 1 ? all[0] : nullptr;
         }},
        {"findByCustomer",
         [] {
             auto all = SUP_TSTORDER::findByCustomer(std::string("PENDING"));
             return all.size() == 1 ? all[0] : nullptr;
         }},
        {"refresh",
         [&] {
             stale->refresh();
             return stale;
         }},
    };
    for (const auto& l : lookups) {
        SCOPED_TRACE(l.what);
        auto got = l.get();
        ASSERT_TRUE(got);
        EXPECT_EQ(got->CUSTOMER(), "PENDING");
        EXPECT_TRUE(got->pending());
    }
    // The old customer must not match either: a finder that filtered on CUSTOMER before choosing
    // the visible version would return the hidden delivered row here.
    EXPECT_TRUE(SUP_TSTORDER::findByCustomer(std::string("DELIVERED")).empty());
}

TEST_F(VisibilityTest, ADownloadTouchesDeliveredRowsOnly) {
    auto o = deliverOrder(500, "K1", "FIRST");
    o->setCUSTOMER("MINE");
    o->UPDATE_ORDER();
    deliverOrder(500, "K1", "SECOND");  // the back end sends a newer delivered row meanwhile

    auto shown = SUP_TSTORDER::find(500);
    EXPECT_EQ(shown->CUSTOMER(), "MINE");
    EXPECT_EQ(shown->getDownloadState()->CUSTOMER(), "SECOND");
    // The original state stays at FIRST, the row the change was made on, although the delivered
    // row has since moved on to SECOND.
    EXPECT_EQ(shown->getOriginalState()->CUSTOMER(), "FIRST");
    EXPECT_FALSE(shown->getDownloadState()->pending());

    // Cancelling falls back to the newest delivered row, SECOND, not to the FIRST that the change
    // started from. The last find repeats the check on a fresh read, apart from the object that
    // was cancelled.
    shown->cancelPending();
    EXPECT_FALSE(shown->pending());
    EXPECT_EQ(shown->CUSTOMER(), "SECOND");
    EXPECT_EQ(SUP_TSTORDER::find(500)->CUSTOMER(), "SECOND");
}

TEST_F(VisibilityTest, ADeliveredRowForAPendingCreateStaysHidden) {
    auto o = SUP_TSTORDER::getInstance();
    o->setORDER_KEY("NEW");
    o->setCUSTOMER("MINE");
    o->CREATE_ORDER();
    o->submitPending();
    // The back end replayed the create and its download arrives before the replay is finished.
    deliverOrder(o->surrogateKey(), "NEW", "SERVER");
    auto all = SUP_TSTORDER::findAll();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->CUSTOMER(), "MINE");
    EXPECT_FALSE(all[0]->getOriginalState());  // a pending create has no original state
    EXPECT_EQ(all[0]->getDownloadState()->CUSTOMER(), "SERVER");
}

// The pending version has to outlive its delivered row, and cancelling it afterwards leaves
// nothing to fall back to.
TEST_F(VisibilityTest, DeliveredRowsRemovedUnderAPendingChange) {
    auto o = deliverOrder(500, "K1");
    o->setCUSTOMER("MINE");
    o->UPDATE_ORDER();
    mobile::DeliveredRows rows(db, SUP_TSTORDER::metaData());
    rows.remove({mobile::Value(std::int64_t{500})});
    rows.commit();
    EXPECT_EQ(SUP_TSTORDER::find(500)->CUSTOMER(), "MINE");
    o->cancelPending();
    EXPECT_TRUE(o->isNew());  // nothing delivered is left: the object is new again
    // The two reads differ on a missing key: find gives back an empty result, load throws.
    EXPECT_FALSE(SUP_TSTORDER::find(500));
    EXPECT_THROW(SUP_TSTORDER::load(500), mobile::ObjectNotFoundError);
}

TEST_F(VisibilityTest, ARowDeliveredAsNewReplacesTheOneTheTableHeldAfterAll) {
    auto o = deliverOrder(500, "K1", "FIRST");
    o->setCUSTOMER("MINE");
    o->UPDATE_ORDER();
    // Builds a row as values in the order of the metadata's attributes, taken from an object that
    // is filled but never saved, so the table changes only through the DeliveredRows calls below.
    auto rowOf = [](std::int64_t key, const std::string& orderKey, const std::string& customer) {
        auto d = SUP_TSTORDER::getInstance();
        d->setSurrogateKey(key);
        d->setORDER_KEY(orderKey);
        d->setCUSTOMER(customer);
        std::vector<mobile::Value> row;
        for (std::size_t i = 0; i < SUP_TSTORDER::metaData().attributes().size(); ++i)
            row.push_back(d->valueAt(static_cast<int>(i)));
        return row;
    };
    mobile::DeliveredRows rows(db, SUP_TSTORDER::metaData());
    rows.insert(rowOf(500, "K1", "SECOND"));  // held after all: replaced, as upsert would
    rows.insert(rowOf(501, "K2", "NEW"));
    rows.commit();
    // Keys 500 and 501 give one delivered row each; a second row for 500 beside the old one would
    // make this 3. The pending version is left out by the WHERE clause.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tst_1_0_order WHERE \"pending\" = 0"), 2);
    auto shown = SUP_TSTORDER::find(500);
    EXPECT_EQ(shown->CUSTOMER(), "MINE");
    EXPECT_EQ(shown->getDownloadState()->CUSTOMER(), "SECOND");
    EXPECT_EQ(SUP_TSTORDER::find(501)->CUSTOMER(), "NEW");
}

TEST_F(VisibilityTest, SubSelectsSeeVisibleRowsOfBothEntities) {
    deliver<SUP_TSTHEAD>(1, [](SUP_TSTHEAD& h) {
        h.setHEAD_KEY("FA1");
        h.setFRONT(std::string("FA"));
    });
    deliver<SUP_TSTHEAD>(2, [](SUP_TSTHEAD& h) {
        h.setHEAD_KEY("RF1");
        h.setFRONT(std::string("RF"));
    });
    deliver<SUP_TSTHEAD>(3, [](SUP_TSTHEAD& h) {
        h.setHEAD_KEY("RF2");
        h.setFRONT(std::string("RF"));
    });
    auto open = deliver<SUP_TSTVISIT>(10, [](SUP_TSTVISIT& v) {
        v.setHEAD_KEY("RF1");
        v.setSTATE(std::string("OPEN"));
    });
    deliver<SUP_TSTVISIT>(11, [](SUP_TSTVISIT& v) {
        v.setHEAD_KEY("RF2");
        v.setSTATE(std::string("DONE"));
    });
    // Sorted so that the comparison does not depend on the order in which the finder returns its
    // rows.
    auto keys = [] {
        std::vector<std::string> out;
        for (auto& h : SUP_TSTHEAD::findWithOpenVisit()) out.push_back(h->HEAD_KEY());
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(keys(), (std::vector<std::string>{"FA1", "RF1"}));
    // Closing the visit locally hides its delivered row from the sub-select.
    open->setSTATE(std::string("DONE"));
    open->UPDATE_VISIT();
    // The delivered row of visit 10 was stored as OPEN, so a sub-select that looked at it despite
    // the pending version would still list RF1. FA1 has no visit in either check and stays listed.
    EXPECT_EQ(keys(), (std::vector<std::string>{"FA1"}));
}
