// The synchronization companions: a new object's default from PK_USERID, the user-defined flag, the
// value a save records in the pull query (and what it removes), the subscriptions, the null-safe
// look-up, the object handed out per user, and what the synchronization client enumerates.
#include "companion/CompanionFixture.h"

#include "mobile/companion/CompanionRows.h"
#include "mobile/core/PersistenceError.h"

namespace {
namespace FILE_LOCAL {

std::shared_ptr<SUP_QRYPersonalizationParameters> keys() {
    return std::static_pointer_cast<SUP_QRYPersonalizationParameters>(SUP_QRYQRYDB::getPersonalizationParameters());
}

// The personalization key as a test sets it up: as constructed (the empty text), a user id, or
// explicitly no value.
enum class Key { AsMade, Set, Null };

void setKey(Key k) {
    if (k == Key::Set) keys()->setPK_USERID(std::string("ANA"));
    if (k == Key::Null) keys()->setPK_USERID(std::nullopt);
}

// A new object holds PK_USERID as a default, not as a value the program set; it is dirty exactly when
// it took a value.
TEST_F(CompanionTest, NewParametersTakeThePersonalizationKey) {
    struct Case {
        Key key;
        std::optional<std::string> value;
        bool dirty;
    } cases[] = {
        {Key::AsMade, std::string(""), true},
        {Key::Set, std::string("ANA"), true},
        {Key::Null, std::nullopt, false},
    };
    for (const auto& c : cases) {
        setKey(c.key);
        for (auto p :
             {std::static_pointer_cast<mobile::SynchronizationParameters>(SUP_QRYSHOPSynchronizationParameters::getInstance()),
              std::static_pointer_cast<mobile::SynchronizationParameters>(
                  SUP_QRYCLIENTSynchronizationParameters::getInstance())}) {
            EXPECT_EQ(p->parameterValue(), c.value);
            EXPECT_FALSE(p->parameterUserDefined());
            EXPECT_EQ(p->isDirty(), c.dirty);
            EXPECT_TRUE(p->isNew());
        }
        auto row = SUP_QRYSHOP_pull_pq::getInstance();
        EXPECT_EQ(row->pUserIdParam(), c.value);
        EXPECT_EQ(SUP_QRYSHOPSubscription::getInstance()->pUserId(), c.value);
    }
}

// Setting the user id, also to the value held, marks it set; a second identical call changes
// nothing; the generic setter by id follows the same rule.
TEST_F(CompanionTest, SettingTheUserIdMarksItSet) {
    keys()->setPK_USERID(std::string("ANA"));
    auto p = SUP_QRYSHOPSynchronizationParameters::getInstance();
    p->save();
    ASSERT_FALSE(p->isDirty());
    p->setPUserId(std::string("ANA"));  // the value held, flag down: dirty and set
    EXPECT_TRUE(p->isDirty());
    EXPECT_TRUE(p->pUserIdUserDefined());
    p->save();
    p->setPUserId(std::string("ANA"));  // flag up already: nothing
    EXPECT_FALSE(p->isDirty());
    p->setPUserIdUserDefined(false);
    EXPECT_TRUE(p->isDirty());
    EXPECT_EQ(p->pUserId(), std::optional<std::string>("ANA"));
    p->save();
    const auto id = SUP_QRYSHOPSynchronizationParameters::metaData().attribute("pUserId")->id();
    p->setAttributeNullableString(id, std::string("ANA"));
    EXPECT_TRUE(p->pUserIdUserDefined());
    EXPECT_TRUE(p->isDirty());
    EXPECT_THROW(p->setAttributeNullableString(9999, std::string("x")), mobile::UnrecognizedRequestError);
}

// The value a save records: the set value, else PK_USERID, else none when the key was set to none.
TEST_F(CompanionTest, SaveRecordsTheValueInForce) {
    struct Case {
        Key key;
        std::optional<std::optional<std::string>> set;  // none: the program does not set the user id
        std::optional<std::string> recorded;
    } cases[] = {
        {Key::Set, std::nullopt, std::string("ANA")},           {Key::Set, std::optional<std::string>("BOB"), std::string("BOB")},
        {Key::Set, std::optional<std::string>(), std::nullopt}, {Key::Null, std::nullopt, std::nullopt},
        {Key::AsMade, std::nullopt, std::string("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recorded.value_or("(none)"));
        db->deleteDatabase();
        db->createDatabase();
        SUP_QRYPersonalizationParameters::getInstance();  // a fresh current object over the fresh table
        setKey(c.key);
        auto p = SUP_QRYSHOPSynchronizationParameters::getInstance();
        if (c.set) p->setPUserId(*c.set);
        p->save();
        EXPECT_EQ(shopRows(), (std::vector<Row>{{std::string("REP01"), c.recorded}}));
        EXPECT_EQ(SUP_QRYSHOPSynchronizationParameters::find("REP01")->user_sp(), "REP01");
        p->save();  // again: no second row
        EXPECT_EQ(shopRows().size(), 1u);
    }
}

// A change of user id replaces the subscription of the old one (the old row would keep its data
// coming); a change of synchronization user drops the previous user's rows. Rows added for other
// values stay.
TEST_F(CompanionTest, ChangedUserIdReplacesTheOldSubscription) {
    auto p = SUP_QRYSHOP::getSynchronizationParameters();
    p->setPUserId(std::string("ANA"));
    p->save();
    auto extra = SUP_QRYSHOPSubscription::getInstance();
    extra->setPUserId(std::string("EXTRA"));
    SUP_QRYSHOP::addSubscription(extra);
    p->setPUserId(std::string("BOB"));
    p->save();
    EXPECT_EQ(shopRows(),
              (std::vector<Row>{{std::string("REP01"), std::string("EXTRA")}, {std::string("REP01"), std::string("BOB")}}));

    // After a restart the stored row tells what was recorded.
    db->dropSynchronizationParameters(SUP_QRYSHOPSynchronizationParameters::metaData().className());
    auto again = SUP_QRYSHOP::getSynchronizationParameters();
    EXPECT_NE(again, p);
    EXPECT_EQ(again->pUserId(), std::optional<std::string>("BOB"));
    again->setPUserId(std::string("CARL"));
    again->save();
    EXPECT_EQ(shopRows(),
              (std::vector<Row>{{std::string("REP01"), std::string("EXTRA")}, {std::string("REP01"), std::string("CARL")}}));

    db->setSyncUsername("REP02");
    auto other = SUP_QRYSHOP::getSynchronizationParameters();
    EXPECT_NE(other, again);
    EXPECT_TRUE(other->isNew());
    other->setPUserId(std::string("REP02"));
    other->save();
    EXPECT_EQ(shopRows(), (std::vector<Row>{{std::string("REP02"), std::string("REP02")}}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM co_qry_1_0_shopsp"), 2);  // one parameters row per user
}

// One object per class for the current user; a deleted one is replaced by a new one, and deleting
// removes every subscription of the entity.
TEST_F(CompanionTest, HandedOutOncePerUserUntilDeleted) {
    auto p = SUP_QRYSHOP::getSynchronizationParameters();
    EXPECT_EQ(SUP_QRYSHOP::getSynchronizationParameters(), p);
    p->setPUserId(std::string("ANA"));
    p->save();
    SUP_QRYSHOP::addSubscription(nullptr);  // no structure: a null value
    EXPECT_EQ(shopRows().size(), 2u);
    p->delete_();
    EXPECT_TRUE(shopRows().empty());
    auto fresh = SUP_QRYSHOP::getSynchronizationParameters();
    EXPECT_NE(fresh, p);
    EXPECT_TRUE(fresh->isNew());
    EXPECT_FALSE(fresh->pUserIdUserDefined());
    EXPECT_EQ(count("SELECT COUNT(*) FROM co_qry_1_0_shopsp"), 0);
}

// The database keeps no object nobody uses (each object owns its database): the next one reads the
// stored row, and the database goes with its last user.
TEST_F(CompanionTest, ParametersNobodyHoldsLeaveTheDatabaseFree) {
    auto p = SUP_QRYSHOP::getSynchronizationParameters();
    p->setPUserId(std::string("ANA"));
    p->save();
    std::weak_ptr<SUP_QRYSHOPSynchronizationParameters> was = p;
    p.reset();
    EXPECT_TRUE(was.expired());
    auto again = SUP_QRYSHOP::getSynchronizationParameters();
    EXPECT_FALSE(again->isNew());
    EXPECT_EQ(again->pUserId(), std::optional<std::string>("ANA"));
    EXPECT_TRUE(again->pUserIdUserDefined());
    EXPECT_EQ(SUP_QRYSHOP::getSynchronizationParameters(), again);

    std::weak_ptr<mobile::Database> gone = db;
    again.reset();
    scope.reset();
    db.reset();
    EXPECT_TRUE(gone.expired());
}

// Subscriptions: adding is idempotent, removing what is not there does nothing, the look-up is
// null-safe on user and value, and the list holds every user's rows with null values kept.
TEST_F(CompanionTest, SubscriptionsAreMatchedNullSafely) {
    auto sub = [](std::optional<std::string> v) {
        auto s = SUP_QRYSHOPSubscription::getInstance();
        s->setPUserId(v);
        return s;
    };
    SUP_QRYSHOP::addSubscription(sub(std::string("A")));
    SUP_QRYSHOP::addSubscription(sub(std::string("A")));
    SUP_QRYSHOP::addSubscription(sub(std::nullopt));
    SUP_QRYSHOP::addSubscription(sub(std::nullopt));
    EXPECT_EQ(shopRows(), (std::vector<Row>{{std::string("REP01"), std::string("A")}, {std::string("REP01"), std::nullopt}}));
    EXPECT_EQ(SUP_QRYSHOP_pull_pq::findSub(std::string("REP01"), std::nullopt)->pUserIdParam(), std::nullopt);
    EXPECT_EQ(SUP_QRYSHOP_pull_pq::findSub(std::string("REP01"), std::string("A"))->pUserIdParam(),
              std::optional<std::string>("A"));
    EXPECT_EQ(SUP_QRYSHOP_pull_pq::findSub(std::string("REP01"), std::string("B")), nullptr);

    auto nobody = SUP_QRYSHOP_pull_pq::getInstance();  // a row of no user
    nobody->setUsername(std::nullopt);
    nobody->setPUserIdParam(std::string("Z"));
    nobody->save();
    EXPECT_NE(SUP_QRYSHOP_pull_pq::findSub(std::nullopt, std::string("Z")), nullptr);
    EXPECT_EQ(SUP_QRYSHOP_pull_pq::findSub(std::string("REP01"), std::string("Z")), nullptr);

    std::vector<std::optional<std::string>> listed;
    for (const auto& s : SUP_QRYSHOP::getSubscriptions()) {
        EXPECT_TRUE(s->valueSet());
        listed.push_back(s->pUserId());
    }
    EXPECT_EQ(listed, (std::vector<std::optional<std::string>>{std::string("A"), std::nullopt, std::string("Z")}));

    SUP_QRYSHOP::removeSubscription(sub(std::string("nothing")));
    SUP_QRYSHOP::removeSubscription(sub(std::nullopt));
    EXPECT_EQ(shopRows(), (std::vector<Row>{{std::string("REP01"), std::string("A")}, {std::nullopt, std::string("Z")}}));
}

// A subscription never set reads the current PK_USERID anew; once set, also to none, its own value.
TEST_F(CompanionTest, SubscriptionDefaultFollowsThePersonalizationKey) {
    auto s = SUP_QRYSHOPSubscription::getInstance();
    keys()->setPK_USERID(std::string("ANA"));
    EXPECT_EQ(s->pUserId(), std::optional<std::string>("ANA"));
    keys()->setPK_USERID(std::string("BOB"));
    EXPECT_EQ(s->pUserId(), std::optional<std::string>("BOB"));
    s->setPUserId(std::nullopt);
    EXPECT_EQ(s->pUserId(), std::nullopt);
    EXPECT_FALSE(s->isDirty());
    SUP_QRYSHOP::addSubscription(SUP_QRYSHOPSubscription::getInstance());  // the default: BOB
    EXPECT_EQ(shopRows(), (std::vector<Row>{{std::string("REP01"), std::string("BOB")}}));
}

// What the synchronization client reads: every pull-query row by entity, the value in force per
// entity, and the keys without the password.
TEST_F(CompanionTest, RowsForTheSynchronizationClient) {
    keys()->setPK_USERID(std::string("ANA"));
    keys()->save();
    keys()->copyCredentials("rep01", "s3cret-pw");
    SUP_QRYSHOP::getSynchronizationParameters()->save();
    auto client = SUP_QRYCLIENT::getSynchronizationParameters();
    client->setPUserId(std::string("CL"));
    client->save();

    auto rows = mobile::CompanionRows::pullQueryRows(db);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].entity, "SHOP");
    EXPECT_EQ(rows[0].parameter, "pUserId");
    EXPECT_EQ(rows[0].username, std::optional<std::string>("REP01"));
    EXPECT_EQ(rows[0].value, std::optional<std::string>("ANA"));
    EXPECT_GT(rows[0].id, 0);
    EXPECT_EQ(rows[1].entity, "CLIENT");
    EXPECT_EQ(rows[1].value, std::optional<std::string>("CL"));

    auto params = mobile::CompanionRows::synchronizationParameters(db);
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(params[0].entity, "SHOP");
    EXPECT_EQ(params[0].value, std::optional<std::string>("ANA"));
    EXPECT_FALSE(params[0].userDefined);
    EXPECT_EQ(params[1].entity, "CLIENT");
    EXPECT_EQ(params[1].value, std::optional<std::string>("CL"));
    EXPECT_TRUE(params[1].userDefined);
    EXPECT_EQ(mobile::CompanionRows::synchronizedEntities(db->package()), (std::vector<std::string>{"SHOP", "CLIENT"}));

    auto sent = mobile::CompanionRows::personalizationKeys(db);
    EXPECT_EQ(sent.at("PK_USERID"), "ANA");
    EXPECT_EQ(sent.at("username"), "rep01");
    EXPECT_EQ(sent.count("password"), 0u);
}

}  // namespace FILE_LOCAL
}  // namespace
