// Personalization parameters: construction over an empty or filled client personalization table,
// setters that mark a key set, the precedence of stored values, reset and values set since, the
// credentials held in memory only, and the rows of one synchronization user.
#include "companion/CompanionFixture.h"

#include "mobile/core/PersistenceError.h"
#include "mobile/log/Logger.h"

using Keys = SUP_QRYPersonalizationParameters;

class PersonalizationTest : public CompanionTest {
protected:
    struct StoredRow {
        std::string key, user;
        std::optional<std::string> value;
        bool userDefined;
    };
    std::vector<StoredRow> stored() {
        std::vector<StoredRow> out;
        auto s =
            db->reader().prepare("SELECT key_name, user, value, user_defined FROM co_qry_1_0_clientpersonalization ORDER BY id");
        while (s.step())
            out.push_back(
                {s.text(0), s.text(1), s.isNull(2) ? std::nullopt : std::optional<std::string>(s.text(2)), s.int64(3) != 0});
        return out;
    }
};

TEST_F(PersonalizationTest, FreshObjectAndItsFirstSave) {
    auto k = Keys::getInstance();
    EXPECT_EQ(k->PK_USERID(), std::optional<std::string>(""));
    EXPECT_FALSE(k->PK_USERIDUserDefined());
    EXPECT_EQ(k->username(), std::nullopt);
    EXPECT_EQ(k->password(), std::nullopt);
    EXPECT_FALSE(k->usernameUserDefined());
    EXPECT_FALSE(k->passwordUserDefined());
    EXPECT_EQ(k->getAllPersonalizationKeys(),
              (std::map<std::string, std::string>{{"PK_USERID", ""}, {"username", ""}, {"password", ""}}));
    EXPECT_TRUE(stored().empty());
    k->save();
    auto rows = stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key, "PK_USERID");
    EXPECT_EQ(rows[0].user, "REP01");
    EXPECT_EQ(rows[0].value, std::optional<std::string>(""));
    EXPECT_FALSE(rows[0].userDefined);
    EXPECT_EQ(SUP_QRYQRYDB::getPersonalizationParameters(), k);  // the last loaded object is the current one
}

TEST_F(PersonalizationTest, SettersMarkTheKeySetAndSaveUpdatesOneRow) {
    auto k = Keys::getInstance();
    k->setPK_USERID(std::string(""));  // the value held: set all the same
    EXPECT_TRUE(k->PK_USERIDUserDefined());
    k->setPK_USERID(std::string("ABC"));
    k->save();
    k->setPK_USERID(std::string("ABC2"));
    k->save();
    auto rows = stored();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].value, std::optional<std::string>("ABC2"));
    EXPECT_TRUE(rows[0].userDefined);
    auto later = Keys::getInstance();
    EXPECT_EQ(later->PK_USERID(), std::optional<std::string>("ABC2"));
    EXPECT_TRUE(later->PK_USERIDUserDefined());
    later->setPK_USERIDUserDefined(false);
    EXPECT_EQ(later->getAllPersonalizationKeys().at("PK_USERID"), "ABC2");  // the value of the last load or save
}

// Stored values against values set on the object, with and without reset.
TEST_F(PersonalizationTest, ResetReloadsButKeepsWhatWasSetSince) {
    struct Case {
        const char* stored;     // nullptr: no row
        const char* setBefore;  // set before reset (or without one)
        bool reset;
        const char* setAfter;  // set after reset
        std::string expected;  // PK_USERID after save, and in the row
    } cases[] = {
        {"ABC", nullptr, true, "XYZ", "XYZ"},
        {nullptr, nullptr, true, "XYZ", "XYZ"},
        {"ABC", "XYZ", true, nullptr, "ABC"},  // set before reset, then reloaded
        {"ABC", "XYZ", false, nullptr, "XYZ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        db->deleteDatabase();
        db->createDatabase();
        if (c.stored) {
            auto first = Keys::getInstance();
            first->setPK_USERID(std::string(c.stored));
            first->save();
        }
        auto k = Keys::getInstance();
        if (c.setBefore) k->setPK_USERID(std::string(c.setBefore));
        if (c.reset) k->reset();
        if (c.setAfter) k->setPK_USERID(std::string(c.setAfter));
        k->save();
        EXPECT_EQ(k->PK_USERID(), std::optional<std::string>(c.expected));
        EXPECT_TRUE(k->PK_USERIDUserDefined());
        auto rows = stored();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].value, std::optional<std::string>(c.expected));
    }
}

// The password lives in memory only: not in the table, not in the text form, not in a log line, not
// among the keys a synchronization sends.
TEST_F(PersonalizationTest, CredentialsStayInMemory) {
    const std::string password = "Pw-9d7f1c";
    std::vector<std::string> lines;
    int sink = mobile::Logger::shared().addSink([&](mobile::LogLevel, const std::string& line) { lines.push_back(line); });
    auto k = Keys::getInstance();
    k->setPK_USERID(std::string("REP01"));
    k->copyCredentials("rep01", password);
    k->save();
    k->reset();
    k->save();
    EXPECT_TRUE(k->usernameUserDefined());
    EXPECT_TRUE(k->passwordUserDefined());
    auto all = k->getAllPersonalizationKeys();
    EXPECT_EQ(all.at("username"), "rep01");
    EXPECT_EQ(all.at("password"), password);
    EXPECT_EQ(k->keysForSynchronization().count("password"), 0u);
    EXPECT_EQ(k->toString().find(password), std::string::npos);
    EXPECT_NE(k->toString().find("password = ********"), std::string::npos);
    for (const auto& r : stored()) {
        EXPECT_NE(r.key, "password");
        EXPECT_NE(r.value, std::optional<std::string>(password));
    }
    mobile::Logger::shared().removeSink(sink);
    for (const auto& l : lines) EXPECT_EQ(l.find(password), std::string::npos) << l;
}

// The rows belong to one synchronization user: another user starts from the defaults and gets a row
// of his own; the first user's row stays as it was.
TEST_F(PersonalizationTest, EachUserHasItsOwnRows) {
    auto k = Keys::getInstance();
    k->setPK_USERID(std::string("REP01"));
    k->save();
    db->setSyncUsername("REP02");
    auto other = Keys::getInstance();
    EXPECT_EQ(other->PK_USERID(), std::optional<std::string>(""));
    EXPECT_FALSE(other->PK_USERIDUserDefined());
    other->setPK_USERID(std::string("REP02"));
    other->save();
    // The first object, saved again after the change of user, writes the new user's row.
    k->setPK_USERID(std::string("REP02-B"));
    k->save();
    auto rows = stored();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].user, "REP01");
    EXPECT_EQ(rows[0].value, std::optional<std::string>("REP01"));
    EXPECT_EQ(rows[1].user, "REP02");
    EXPECT_EQ(rows[1].value, std::optional<std::string>("REP02-B"));
}

// A stored row naming no key of the class stops the load with an error naming it.
TEST_F(PersonalizationTest, UnknownStoredKeyIsAnError) {
    {
        std::lock_guard lock(db->dblock());
        db->writer().exec(
            "INSERT INTO co_qry_1_0_clientpersonalization (key_name,user,value,user_defined,description,id) "
            "VALUES ('PK_OTHER','REP01','x',1,NULL,77)");
    }
    try {
        Keys::getInstance();
        ADD_FAILURE() << "loaded a row of an unknown key";
    } catch (const mobile::PersistenceError& e) {
        ASSERT_FALSE(e.arguments().empty());
        EXPECT_EQ(e.arguments()[0], "PK_OTHER");
    }
}
