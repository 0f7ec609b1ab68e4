// The package classes of the three packages (change log and its key, package properties,
// personalization parameters and key-package name, client personalization, offline authentication,
// server-initiated subscription and its key) against the ids, tables, columns, types, defaults and
// operations their Parts give, and the tables as a created database holds them.
#include "support/TempDir.h"
#include "support/Transcription.h"

#include "SUP_CMKTCMKTDB.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/entity/LocalEntity.h"

using transcription::Attr;

namespace {
namespace FILE_LOCAL {

// What differs between the packages, filled by position in kPackages. A field ending in Base, like
// propertiesKey, is the lowest id of its class, and the tests add small offsets to it. The ids of
// a key class have a base of their own: for mirvo the change log starts at 5916 and its key at
// 5906.
struct PackageClasses {
    const mobile::PackageMetaData& (*package)();
    const char* prefix;  // table prefix
    std::int32_t changeLogClass, changeLogBase, changeLogKeyBase;
    const char* changeLogGroup;
    std::int32_t propertiesClass, propertiesKey;
    std::int32_t personalizationBase, keyPackageNameBase;
    std::int32_t clientClass, clientBase, offlineClass, offlineBase;
    std::int32_t sisClass, sisBase, sisKeyBase;
    // True where the subscription's address is a LONG VARCHAR without a length, false where it is
    // varchar(300). Only the joq00 row sets it.
    bool unboundedAddress;
};

// Wrapped in a function so that kPackages stores just an address. The array is then ready without
// any call during static initialization, and the metadata is first asked for inside a test.
const mobile::PackageMetaData& mainPackage() { return SUP_MIRVOMIRVODB::metaData(); }
const mobile::PackageMetaData& marketingPackage() { return SUP_CMKTCMKTDB::metaData(); }
const mobile::PackageMetaData& clientPackage() { return SUP_JOQ00JOQ00DB::metaData(); }

// The prefix is written out as text rather than read from the package's identity, so a wrong
// prefix there makes the table names differ. Tables on the device side add "co_" in front, as in
// co_mirvo_1_0_clientpersonalization.
const PackageClasses kPackages[] = {
    {mainPackage, "mirvo_1_0_", 39, 5916, 5906, "SyncGrpPdvLoadCtrl", 148, 5893, 8176, 8164, 231, 8156, 179, 5930, 167, 5867,
     5854, false},
    {marketingPackage, "cmkt_1_0_", 15, 1064, 1054, "SyncEvalData", 32, 1041, 1354, 1342, 41, 1334, 35, 1078, 33, 1015, 1002,
     false},
    {clientPackage, "joq00_1_0_", 7, 708, 698, "SyncGrpSegmentacionJOQ", 15, 685, 931, 919, 28, 911, 23, 722, 16, 659, 646, true},
};

// Compares the operations in order and expects their ids to count up from 1, so the third one must
// have id 3. Inserting an operation shifts the ids after it. A wrong count leaves only this
// function; the calling test goes on with its next check.
void checkOperations(const mobile::EntityMetaData& m, const std::vector<std::pair<std::string, std::string>>& expected) {
    SCOPED_TRACE(m.className());
    ASSERT_EQ(m.operations().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(m.operations()[i].id, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(m.operations()[i].name, expected[i].first);
        EXPECT_EQ(m.operations()[i].returnType, expected[i].second);
    }
}

TEST(PackageClassTranscription, ChangeLogAndPackageProperties) {
    for (const auto& p : kPackages) {
        const auto& pkg = p.package();
        SCOPED_TRACE(pkg.identity().package);
        // Points at entityType, although the metadata lists that attribute fourth. For mirvo
        // entityType is 5916, surrogateKey 5917 and operationType 5918. The column letters follow
        // the ids and not the listing: a, b, then c.
        const std::int32_t b = p.changeLogBase;
        const auto* log = pkg.entity("ChangeLogImpl");
        ASSERT_NE(log, nullptr);
        EXPECT_EQ(log->classId(), p.changeLogClass);
        EXPECT_EQ(log->table(), std::string(p.prefix) + "changelogimpl");
        EXPECT_EQ(log->group(), p.changeLogGroup);
        EXPECT_FALSE(log->pendingAllowed());
        EXPECT_TRUE(log->clientOnly());
        EXPECT_EQ(log->keyClass(), "ChangeLogKey");
        transcription::checkAttributes(*log, {{"operationType", b + 2, "char", "char(1)", "c", 1},
                                              {"rootEntityType", b + 3, "int", "integer", "d", -1},
                                              {"rootSurrogateKey", b + 4, "long", "decimal(20,0)", "e", -1},
                                              {"entityType", b, "int", "integer", "a", -1, "null", false, true},
                                              {"surrogateKey", b + 1, "long", "decimal(20,0)", "b", -1, "null", false, true}});
        checkOperations(*log, {{"refresh", "void"}, {"save", "void"}, {"findWithQuery", "ChangeLogImpl*"}, {"getSize", "int"}});
        EXPECT_TRUE(log->operations()[2].isStatic);
        // The change log is found by its name but its class id gives no entity name, just like the
        // pull queries of the synchronized entities.
        EXPECT_FALSE(pkg.entityName(p.changeLogClass).has_value());
        const mobile::ClassEntry* key = pkg.find("ChangeLogKey");
        ASSERT_NE(key, nullptr);
        // Repeats the names and types of the log's two key attributes, but with no column names
        // and with ids of its own: 5906 and 5907 for mirvo, against 5916 and 5917 in the log.
        transcription::checkAttributes(key->metaData(),
                                       {{"entityType", p.changeLogKeyBase, "int", "integer", "", -1},
                                        {"surrogateKey", p.changeLogKeyBase + 1, "long", "decimal(20,0)", "", -1}});

        const std::int32_t k = p.propertiesKey;
        const auto* props = pkg.entity("PackageProperties");
        ASSERT_NE(props, nullptr);
        EXPECT_EQ(props->classId(), p.propertiesClass);
        EXPECT_EQ(props->table(), std::string(p.prefix) + "packageproperties");
        EXPECT_EQ(props->group(), "system");
        EXPECT_TRUE(props->pendingAllowed());
        EXPECT_FALSE(props->clientOnly());
        // Only key and value have ids that depend on the package. The other six are fixed, 20001
        // to 20006, and come with a class that allows pending changes; the change log, which does
        // not, has none of them. They are listed in the metadata's order, not by id.
        transcription::checkAttributes(*props, {{"value", k + 1, "string", "varchar(300)", "b", 300},
                                                {"pending", 20001, "boolean", "tinyint", "pending", -1},
                                                {"pendingChange", 20002, "char", "char(1)", "_pc", 1},
                                                {"replayPending", 20005, "long", "decimal(20,0)", "_rp", -1},
                                                {"replayFailure", 20006, "long", "decimal(20,0)", "_rf", -1},
                                                {"key", k, "string", "varchar(300)", "a", 300, "null", false, true},
                                                {"replayCounter", 20004, "long", "decimal(20,0)", "_rc", -1},
                                                {"disableSubmit", 20003, "boolean", "tinyint", "_ds", -1}});
        // The row above states no default for pendingChange, so the SQL clause is checked here by
        // its full text.
        EXPECT_EQ(props->attribute("pendingChange")->sqlDefault(), "default 'N'");
        checkOperations(*props, {{"refresh", "void"},
                                 {"_pk", "string?"},
                                 {"submitPending", "void"},
                                 {"cancelPending", "void"},
                                 {"submitPendingOperations", "void"},
                                 {"cancelPendingOperations", "void"},
                                 {"save", "void"},
                                 {"findWithQuery", "PackageProperties*"},
                                 {"getSize", "int"}});
    }
}

TEST(PackageClassTranscription, PersonalizationAndClientClasses) {
    for (const auto& p : kPackages) {
        const auto& pkg = p.package();
        SCOPED_TRACE(pkg.identity().package);
        // The six ids run in step with the listing, each value followed by its UserDefined flag.
        // For mirvo that is 8176 for PK_USERID, 8177 for its flag, and so on up to 8181.
        const std::int32_t b = p.personalizationBase;
        const mobile::ClassEntry* pers = pkg.find("PersonalizationParameters");
        ASSERT_NE(pers, nullptr);
        const auto& pm = pers->metaData();
        transcription::checkAttributes(pm, {{"PK_USERID", b, "string", "varchar(300)", "", 300, ""},
                                            {"PK_USERIDUserDefined", b + 1, "boolean", "tinyint", "", -1, "false"},
                                            {"username", b + 2, "string", "varchar(300)", "", 300, "null", true},
                                            {"usernameUserDefined", b + 3, "boolean", "tinyint", "", -1, "false"},
                                            {"password", b + 4, "string", "varchar(300)", "", 300, "null", true},
                                            {"passwordUserDefined", b + 5, "boolean", "tinyint", "", -1, "false"}});
        // Matched to the attributes by position, so the order of the list above matters. The three
        // flags share kind 3, username and password share kind 2, and PK_USERID alone has kind 1.
        // Position 4, the password, is the only one expected to be encrypted.
        const std::int32_t kinds[] = {1, 3, 2, 3, 2, 3};
        for (std::size_t i = 0; i < 6; ++i) {
            EXPECT_EQ(pm.attributes()[i].personalizationKind(), kinds[i]) << pm.attributes()[i].name();
            EXPECT_EQ(pm.attributes()[i].encrypted(), i == 4) << pm.attributes()[i].name();
        }
        const std::int32_t n = p.keyPackageNameBase;
        const mobile::ClassEntry* kpn = pkg.find("KeyPackageName");
        ASSERT_NE(kpn, nullptr);
        // The listing is not in id order: package_name is n + 2 and user_name n + 1. For mirvo the
        // ids read 8164, 8166, 8165, 8167.
        transcription::checkAttributes(kpn->metaData(), {{"key_name", n, "string", "varchar(255)", "", 255},
                                                         {"package_name", n + 2, "string", "varchar(100)", "", 100},
                                                         {"user_name", n + 1, "string", "varchar(255)", "", 255},
                                                         {"domain_name", n + 3, "string", "varchar(100)", "", 100}});

        const std::int32_t c = p.clientBase;
        const auto* client = pkg.entity("ClientPersonalization");
        ASSERT_NE(client, nullptr);
        EXPECT_EQ(client->classId(), p.clientClass);
        EXPECT_EQ(client->table(), "co_" + std::string(p.prefix) + "clientpersonalization");
        EXPECT_EQ(client->group(), "");
        // The base belongs to id, which is listed last, so the first attribute starts at c + 1. A
        // length of -1 stands with types that carry none, here LONG VARCHAR, tinyint and decimal.
        transcription::checkAttributes(*client, {{"key_name", c + 1, "string", "varchar(300)", "key_name", 300},
                                                 {"user", c + 2, "string", "varchar(300)", "user", 300},
                                                 {"value", c + 3, "string?", "LONG VARCHAR", "value", -1},
                                                 {"user_defined", c + 4, "boolean", "tinyint", "user_defined", -1, "true"},
                                                 {"description", c + 5, "string?", "varchar(300)", "description", 300},
                                                 {"id", c, "long", "decimal(20,0)", "id", -1, "null", false, true}});
        EXPECT_EQ(client->attribute("id")->generationScheme(), 2);
        // _pk returns long? here, the type of id; for the offline authentication below it returns
        // string?, the type of user.
        checkOperations(*client, {{"refresh", "void"}, {"_pk", "long?"}, {"save", "void"}});

        const std::int32_t o = p.offlineBase;
        const auto* offline = pkg.entity("OfflineAuthentication");
        ASSERT_NE(offline, nullptr);
        EXPECT_EQ(offline->classId(), p.offlineClass);
        EXPECT_EQ(offline->table(), "co_" + std::string(p.prefix) + "offlineauthentication");
        // The user name is the lower id and column a, though it is listed second; the hash is an
        // integer in column b. For mirvo the ids are 5930 and 5931.
        transcription::checkAttributes(*offline, {{"passwordHash", o + 1, "int", "integer", "b", -1},
                                                  {"user", o, "string", "varchar(300)", "a", 300, "null", false, true}});
        checkOperations(*offline, {{"refresh", "void"}, {"_pk", "string?"}, {"save", "void"}});
    }
}

TEST(PackageClassTranscription, ServerInitiatedSubscription) {
    for (const auto& p : kPackages) {
        const auto& pkg = p.package();
        SCOPED_TRACE(pkg.identity().package);
        const std::int32_t b = p.sisBase;
        const auto* sis = pkg.entity("SISSubscription");
        ASSERT_NE(sis, nullptr);
        EXPECT_EQ(sis->classId(), p.sisClass);
        // The name has no package prefix and is the same for all three packages, unlike the other
        // tables checked here.
        EXPECT_EQ(sis->table(), "sup_sis_subscription");
        EXPECT_EQ(sis->group(), "system");
        EXPECT_EQ(sis->keyClass(), "SISSubscriptionKey");
        // The four parts of the key have the lowest ids but are listed last: for mirvo 5867 to
        // 5870, with deviceId at 5871 and address at 5878. The column names mix words and single
        // letters and cannot be derived from the attribute names. The default mirvoda for appname
        // is expected in every package.
        transcription::checkAttributes(*sis,
                                       {{"deviceId", b + 4, "string", "varchar(200)", "device_id", 200},
                                        {"username", b + 5, "string", "varchar(100)", "user_name", 100},
                                        {"appname", b + 6, "string", "varchar(100)", "h", 100, "mirvoda"},
                                        {"enable", b + 7, "boolean", "tinyint", "i", -1, "false"},
                                        {"adminLock", b + 8, "boolean", "tinyint", "admin_lock", -1, "false"},
                                        {"interval", b + 9, "int", "integer", "l", -1, "0"},
                                        {"protocol", b + 10, "string", "varchar(100)", "m", 100, "TCN"},
                                        {"address", b + 11, "string?", p.unboundedAddress ? "LONG VARCHAR" : "varchar(300)", "n",
                                         p.unboundedAddress ? -1 : 300},
                                        {"domain", b, "string", "varchar(100)", "domain", 100, "null", false, true},
                                        {"package", b + 1, "string", "varchar(100)", "pkg", 100, "null", false, true},
                                        {"syncGroup", b + 2, "string", "varchar(100)", "sync_group", 100, "null", false, true},
                                        {"clientId", b + 3, "string", "varchar(100)", "cid", 100, "null", false, true}});
        // There is no _pk among the operations, and none in the change log either. These two
        // classes have a key of several attributes, described by a key class instead.
        checkOperations(*sis, {{"refresh", "void"}, {"save", "void"}});
        const mobile::ClassEntry* key = pkg.find("SISSubscriptionKey");
        ASSERT_NE(key, nullptr);
        const std::int32_t k = p.sisKeyBase;
        // The key class declares its parts as varchar(300), while the table's columns for the same
        // four are varchar(100). The two are checked apart, so one width must not be copied to the
        // other.
        transcription::checkAttributes(key->metaData(), {{"domain", k, "string", "varchar(300)", "", 300},
                                                         {"package", k + 1, "string", "varchar(300)", "", 300},
                                                         {"syncGroup", k + 2, "string", "varchar(300)", "", 300},
                                                         {"clientId", k + 3, "string", "varchar(300)", "", 300}});
    }
}

// The runtime reads and writes these tables by column name: a created database has exactly them.
TEST(PackageClassTranscription, CreatedTablesHaveTheRuntimesColumns) {
    testsupport::TempDir tmp;
    auto db = SUP_JOQ00JOQ00DB::newInstance(tmp.path());
    db->createDatabase();
    // Reads the columns in the order in which the table declares them, so the comparisons below
    // check order as well as names. SQLite returns no rows for a table that does not exist, which
    // gives an empty list and a failure rather than an error.
    auto columns = [&](const std::string& table) {
        std::vector<std::string> out;
        auto s = db->reader().prepare("SELECT name FROM pragma_table_info('" + table + "') ORDER BY cid");
        while (s.step()) out.push_back(s.text(0));
        return out;
    };
    // The same columns in the same order as the metadata of ClientPersonalization above, with id
    // last.
    EXPECT_EQ(columns("co_joq00_1_0_clientpersonalization"),
              (std::vector<std::string>{"key_name", "user", "value", "user_defined", "description", "id"}));
    EXPECT_EQ(columns("sup_sis_subscription"), (std::vector<std::string>{"device_id", "user_name", "h", "i", "admin_lock", "l",
                                                                         "m", "n", "domain", "pkg", "sync_group", "cid"}));
    // A pull query and a synchronization parameters table of the same entity: the parameter's
    // column is pUserIdParam in one and pUserId in the other.
    EXPECT_EQ(columns("joq00_1_0_clie_imagen_pull_pq"), (std::vector<std::string>{"username", "remoteId", "pUserIdParam", "id"}));
    EXPECT_EQ(columns("co_joq00_1_0_clie_imagensp"),
              (std::vector<std::string>{"pUserId", "pUserIdUserDefined", "size_sp", "user_sp"}));
}

// Every class a package registers is made by its entry as an object of that very class, bound to the
// database it is made for (the registration list and the classes are written apart).
TEST(PackageClassTranscription, EachRegisteredFactoryMakesItsOwnClass) {
    // Holds the address of a package's newInstance, so one loop can open databases whose package
    // classes are of different types.
    struct Db {
        std::shared_ptr<mobile::Database> (*newInstance)(const std::filesystem::path&);
    };
    const Db dbs[] = {{&SUP_MIRVOMIRVODB::newInstance}, {&SUP_CMKTCMKTDB::newInstance}, {&SUP_JOQ00JOQ00DB::newInstance}};
    for (const auto& d : dbs) {
        // Each package gets a fresh directory. It is declared before the database and the scope,
        // so it is removed after both are gone at the end of the round.
        testsupport::TempDir tmp;
        auto db = d.newInstance(tmp.path());
        db->createDatabase();
        mobile::DatabaseScope scope(db);
        SCOPED_TRACE(db->package().identity().package);
        // Without this, a package with no registered classes would pass, because the loop would
        // have nothing to check.
        ASSERT_FALSE(db->package().classes().empty());
        for (const auto& entry : db->package().classes()) {
            SCOPED_TRACE(entry.name);
            // Catches an entry whose name is paired with the metadata of another class; the checks
            // after it catch one whose factory makes another class.
            EXPECT_EQ(entry.metaData().name(), entry.name);
            auto made = entry.create(db);
            ASSERT_NE(made, nullptr);
            // Compares addresses, not contents: the object has to return the very metadata
            // instance its entry holds. Two classes with equal descriptions would still be told
            // apart.
            EXPECT_EQ(&made->getClassMetaData(), &entry.metaData());
            // Registered classes that are not local entities give an empty pointer here and skip
            // the database check; for them the metadata check is the last one.
            if (auto entity = std::dynamic_pointer_cast<mobile::LocalEntity>(made)) {
                EXPECT_EQ(entity->database(), db);
            }
        }
    }
}

}  // namespace FILE_LOCAL
}  // namespace
