// The package classes of the runtime: change log (composite key, query, emptying inside or outside a
// transaction), package properties (pending changes without operation header), client
// personalization keys, the server-initiated subscription rows behind a synchronization group, and
// the offline-authentication table that stays empty.
#include "companion/CompanionFixture.h"

#include "SUP_QRYChangeLogImpl.h"
#include "SUP_QRYClientPersonalization.h"
#include "SUP_QRYKeyPackageName.h"
#include "SUP_QRYOfflineAuthentication.h"
#include "SUP_QRYPackageProperties.h"
#include "SUP_QRYSISSubscription.h"
#include "mobile/core/PersistenceError.h"
#include "mobile/db/Transaction.h"
#include "mobile/entity/DeliveredRows.h"
#include "mobile/sis/SisSubscriptionGroup.h"

using mobile::Query;
using mobile::TestCriteria;
using mobile::Value;

namespace {
namespace FILE_LOCAL {

void addChange(std::int32_t type, std::int64_t key, char16_t op) {
    auto c = SUP_QRYChangeLogImpl::getInstance();
    c->setEntityType(type);
    c->setSurrogateKey(key);
    c->setOperationType(op);
    c->setRootEntityType(10);
    c->setRootSurrogateKey(1);
    c->save();
}

TEST_F(CompanionTest, ChangeLogFindsQueriesAndEmpties) {
    addChange(10, 1, u'C');
    addChange(11, 5, u'U');
    addChange(11, 6, u'D');
    SUP_QRYChangeLogKey key;
    key.setEntityType(11);
    key.setSurrogateKey(5);
    auto found = SUP_QRYChangeLogImpl::find(key);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->operationType(), u'U');
    EXPECT_EQ(found->_pk()->surrogateKey(), 5);
    key.setSurrogateKey(99);
    EXPECT_EQ(SUP_QRYChangeLogImpl::find(key), nullptr);

    // Key fields mark a record new, the others dirty; the text form shows the code as a character.
    key.setEntityType(10);
    key.setSurrogateKey(1);
    auto c = SUP_QRYChangeLogImpl::find(key);
    c->setRootSurrogateKey(2);
    EXPECT_TRUE(c->isDirty());
    EXPECT_FALSE(c->isNew());
    c->setEntityType(12);
    EXPECT_TRUE(c->isNew());
    EXPECT_NE(c->toString().find("operationType = C,"), std::string::npos);

    Query q;
    q.where(TestCriteria::equal("entityType", Value(11)));
    EXPECT_EQ(SUP_QRYChangeLogImpl::findWithQuery(q).size(), 2u);
    EXPECT_EQ(SUP_QRYChangeLogImpl::getSize(q), 2);
    EXPECT_EQ(SUP_QRYQRYDB::getChangeLogs(q.where(TestCriteria::equal("operationType", Value("D")))).size(), 1u);

    {
        // Inside the caller's transaction the emptying is the caller's to keep or undo.
        mobile::Transaction tx(db);
        SUP_QRYChangeLogImpl::deleteChangeLogs();
        EXPECT_EQ(count("SELECT COUNT(*) FROM qry_1_0_changelogimpl"), 0);
        tx.rollback();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM qry_1_0_changelogimpl"), 3);
    SUP_QRYQRYDB::deleteChangeLogs();
    EXPECT_EQ(count("SELECT COUNT(*) FROM qry_1_0_changelogimpl"), 0);
    SUP_QRYQRYDB::deleteChangeLogs();  // an empty log empties
}

TEST_F(CompanionTest, PackagePropertiesCarryPendingChanges) {
    auto p = SUP_QRYPackageProperties::getInstance();
    p->setKey("theme");
    EXPECT_TRUE(p->isNew());
    EXPECT_FALSE(p->isDirty());
    p->setValue("dark");
    p->save();
    EXPECT_EQ(p->getLastOperation(), "create");
    auto found = SUP_QRYPackageProperties::find("theme");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->value(), "dark");
    EXPECT_TRUE(found->pending());
    EXPECT_EQ(SUP_QRYPackageProperties::getPendingObjects().size(), 1u);
    EXPECT_EQ(SUP_QRYPackageProperties::find("nope"), nullptr);

    // A delivered property without a pending change has no last operation.
    auto delivered = SUP_QRYPackageProperties::getInstance();
    delivered->setKey("server");
    delivered->setValue("x");
    mobile::DeliveredRows rows(db, SUP_QRYPackageProperties::metaData());
    rows.upsert(*delivered);
    rows.commit();
    EXPECT_EQ(SUP_QRYPackageProperties::find("server")->getLastOperation(), "");
    EXPECT_EQ(SUP_QRYPackageProperties::getSize(Query()), 2);
}

TEST_F(CompanionTest, ClientPersonalizationRowsTakeLocalIds) {
    auto row = SUP_QRYClientPersonalization::getInstance();
    EXPECT_TRUE(row->isNew());
    EXPECT_EQ(row->id_(), 0);
    EXPECT_FALSE(row->user_defined());  // the declared default "true" is not taken by a new object
    row->setKey_name("PK_USERID");
    row->setUser("REP01");
    row->save();
    EXPECT_GT(row->id_(), 0);
    EXPECT_NE(SUP_QRYClientPersonalization::find(row->id_()), nullptr);

    // The structure's generic accessor reads by id, whatever the list order.
    auto k = SUP_QRYKeyPackageName::getInstance();
    k->setUser_name("u");
    k->setPackage_name("p");
    const auto base = SUP_QRYKeyPackageName::metaData().attribute("key_name")->id();
    EXPECT_EQ(k->getAttributeString(base + 1), "u");
    EXPECT_EQ(k->getAttributeString(base + 2), "p");
    EXPECT_EQ(SUP_QRYKeyPackageName::metaData().attributes()[1].name(), "package_name");
}

TEST_F(CompanionTest, SynchronizationGroupSettingsLiveInOneRowPerGroup) {
    EXPECT_FALSE(mobile::SisSubscriptionGroup::of(db, "syncgrpshops").has_value());  // names are exact
    EXPECT_FALSE(mobile::SisSubscriptionGroup::of(db, "SyncGrpNope").has_value());
    auto g = mobile::SisSubscriptionGroup::of(db, "SyncGrpShops");
    ASSERT_TRUE(g.has_value());
    EXPECT_FALSE(g->isSISEnabled());
    EXPECT_EQ(g->interval(), 0);
    EXPECT_FALSE(g->adminLock());
    EXPECT_EQ(g->row()->getAttributeValue("protocol").string(), "TCN");
    EXPECT_EQ(g->row()->getAttributeValue("appname").string(), "mirvoda");
    EXPECT_EQ(mobile::SisSubscriptionGroup::rows(db).size(), 0u);  // nothing saved yet

    db->setProfileSetting("address", std::string("device-42"));
    g->setEnableSIS(true);
    g->setInterval(5);
    g->save();
    auto again = mobile::SisSubscriptionGroup::of(db, "SyncGrpShops");
    again->setInterval(7);
    again->save();
    auto rows = mobile::SisSubscriptionGroup::rows(db);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].enable);
    EXPECT_EQ(rows[0].interval, 7);
    EXPECT_EQ(rows[0].syncGroup, "SyncGrpShops");
    EXPECT_EQ(rows[0].package, "QRY:1.0");
    EXPECT_EQ(rows[0].domain, "MIRVODA");
    EXPECT_EQ(rows[0].clientId, "device");
    EXPECT_EQ(rows[0].username, "REP01");
    EXPECT_EQ(rows[0].address, std::optional<std::string>("device-42"));

    // Without a remote id other than "." the device's client id is the empty text.
    {
        std::lock_guard lock(db->dblock());
        db->writer().exec("UPDATE qry_1_0_keygenerator SET remote_id = '.'");
    }
    EXPECT_EQ(mobile::SisSubscriptionGroup::clientId(*db), "");
    mobile::SisSubscriptionGroup::of(db, "system")->save();
    EXPECT_EQ(mobile::SisSubscriptionGroup::rows(db).size(), 2u);
}

// No offline login is offered: the runtime writes no credential, and no flow of the package leaves one.
TEST_F(CompanionTest, OfflineAuthenticationStaysEmpty) {
    auto k = SUP_QRYPersonalizationParameters::getInstance();
    k->copyCredentials("rep01", "secret");
    k->save();
    SUP_QRYSHOP::getSynchronizationParameters()->save();
    EXPECT_EQ(count("SELECT COUNT(*) FROM co_qry_1_0_offlineauthentication"), 0);
    EXPECT_EQ(SUP_QRYOfflineAuthentication::metaData().attribute("passwordHash")->dataType().name(), "int");
}

}  // namespace FILE_LOCAL
}  // namespace
