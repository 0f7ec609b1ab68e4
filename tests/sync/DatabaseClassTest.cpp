// The database classes against the registration lists, class ids, table names and publications of their
// packages, for the classes that exist so far (the counts are reached when every business-object area has
// landed), and their synchronization operations: presets, groups, pending operations by group.
#include "SyncFixture.h"

#include "SUP_MIRVOPDV_HEAD.h"
#include "mobile/sync/SynchronizationGroup.h"

#include <iostream>
#include <map>
#include <set>

using namespace synctest;

namespace {
namespace FILE_LOCAL {

struct PackageLists {
    // A function pointer, so building the table does not yet ask for the metadata; each test calls
    // it when it reaches the package.
    const mobile::PackageMetaData& (*metaData)();
    // Keep the registration sequence: registrationOrder copies it as written, while expectedIds
    // sorts its own copy.
    std::vector<std::string> entities;    // registration block of the entities, in order
    // Each name here adds two registered names, the parameters and the pull query, and their order
    // here is the order in which those are registered.
    std::vector<std::string> companions;  // entities with synchronization parameters and a pull query
    // These names stand in entities as well; expectedIds takes them out of the sorted part and
    // numbers them after it.
    std::vector<std::string> deviceOnly;  // entities without a synchronization group
    std::vector<std::string> operationClasses;
    // For CMKT: 23 entities, 6 package classes, 2 names for each of 5 companions, 1 operation
    // class, and the personalization and key generator make 23 + 6 + 10 + 1 + 2 = 42.
    std::size_t registered;  // names the database class registers
    // The metadata holds three groups more than this, the platform ones that follow the named
    // groups.
    std::size_t namedGroups;
    // For CMKT: 22 entities that are not device-only, 5 pull queries, 6 package classes and 1
    // operation class are 34 names, so the last id is 33.
    std::size_t lastSynchronizedId;  // class ids 0..this are the synchronized classes
};

// In registration order. This is not the set of six that expectedIds sorts: there KeyGenerator
// takes the place of OfflineAuthentication, which is numbered after the device-only entities.
const std::vector<std::string> kPackageClasses{"LogRecordImpl",     "OperationReplay", "SISSubscription",
                                               "PackageProperties", "ChangeLogImpl",   "OfflineAuthentication"};

// Built once, on the first call, and shared read-only by the tests. A new entity needs its place
// in the entities list and new values for both registered and lastSynchronizedId, or the sums
// checked below no longer agree.
const std::vector<PackageLists>& packages() {
    static const std::vector<PackageLists> all{
        {[]() -> const mobile::PackageMetaData& { return SUP_MIRVOMIRVODB::metaData(); },
         {
             "ACTVT_ACTIVE",
             "ACTVT_CLOSED",
             "ALERT_ACTIVE",
             "MOTIVOS_CUST",
             "NOTIFICATION",
             "PDV",
             "RESELLER",
             "TASK",
             "ACTVT_ACTIVE_LDCTRL",
             "ACTVT_CLOSE_LDCTRL",
             "ACTVT_OBJECTIVE_CUST",
             "ACTVT_PRIORITY_CUST",
             "ACTVT_PROCDUR_CUST",
             "ACTVT_RESULT_CUST",
             "ACTVT_STATUS_CUST",
             "ACTVT_TYPE_CUST",
             "ALERT_ACTIVE_LDCTRL",
             "ALERT_CAT_CUST",
             "ALERT_RESULT_CUST",
             "ALERT_STATUS_CUST",
             "CATHIER_COMP_FORMAT_CUST",
             "CATHIER_COMP_MAT_CUST",
             "CATHIER_OWN_CUST",
             "COMMTERMS_DISTYPE_CUST",
             "CREDIT_LIMIT_JOQ",
             "CRMDORD_AUTH_CUST",
             "CRM_SEG_ATTRIB_CUST",
             "DEBT_JOQ",
             "DIST_ACCUM_AGNO_CR_DW",
             "DIST_ACCUM_AGNO_MARCA_DW",
             "DIST_CR_DW",
             "DIST_MARCA_DW",
             "EMPLOYEE",
             "FRENTES_CUST",
             "FRENTE_VENTAS_CUST",
             "HORECA_CHANNEL_CUST",
             "MATERIAL_CUST",
             "NOTIF_CAT_CUST",
             "NOTIF_LDCTRL",
             "NOTIF_PRLDCTRL",
             "NOTIF_STATUS_CUST",
             "OTHER_DATA_JOQ",
             "PAYMENT_FORM_JOQ_CUST",
             "PDV_AAEE_DW",
             "PDV_ACCUM_AGNO_CR_JOQ",
             "PDV_ACTIVOS_DW",
             "PDV_ASOCPDV_AAEE_DW",
             "PDV_COMMT_RAPPEL",
             "PDV_COMM_TERMS",
             "PDV_COMM_TERMS_AAEE_DW",
             "PDV_CR_JOQ",
             "PDV_GUARANTEE_AAEE_DW",
             "PDV_HEAD",
             "PDV_HEAD_EXT",
             "PDV_HEAD_LDCTRL",
             "PDV_IB_DW",
             "PDV_LDCTRL",
             "PDV_PRLDCTRL",
             "PDV_PROFIT_AAEE_DW",
             "PDV_RAPPEL",
             "PDV_VISITAS_DW",
             "PDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW",
             "PDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW",
             "PDV_VTAS_ACCUM_AGNO_MARCA_DW",
             "PDV_VTAS_ACCUM_AGNO_MARCA_D_DW",
             "PDV_VTAS_ACCUM_AGNO_SKU_DW",
             "PDV_VTAS_ACCUM_AGNO_SKU_D_DW",
             "PDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW",
             "PDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW",
             "PDV_VTAS_CATEG_NOCERV_DW",
             "PDV_VTAS_CATEG_NOCERV_D_DW",
             "PDV_VTAS_MARCA_DW",
             "PDV_VTAS_MARCA_D_DW",
             "PDV_VTAS_SKU_DW",
             "PDV_VTAS_SKU_D_DW",
             "PDV_VTAS_SKU_NOCERV_DW",
             "PDV_VTAS_SKU_NOCERV_D_DW",
             "RESELLER_LDCTRL",
             "RESELLER_TYPE_CUST",
             "ROUTES_JOQ",
             "SEG_ATTRIB_AUTH_CUST",
             "TASK_CAT_CUST",
             "TASK_LDCTRL",
             "TASK_PRLDCTRL",
             "TEMPORALIDAD_CUST",
             "THRSH_COMM_TERMS_CUST",
             "A_ACTVT_COMMENTS",
             "A_ACTVT_OBJECTIVES",
             "A_ACTVT_RESPONSIBLE",
             "A_ACTVT_RESULTS",
             "C_ACTVT_COMMENTS",
             "C_ACTVT_OBJECTIVES",
             "C_ACTVT_RESPONSIBLE",
             "C_ACTVT_RESULTS",
             "A_ALERT_COMMENTS",
             "A_ALERT_RESPONSIBLE",
             "A_ALERT_RESULTS",
             "NOTIF_COMMENTS",
             "NOTIF_RESPONSIBLE",
             "ORIGINS",
             "OTHER_DATA",
             "PDV_ADDRESS",
             "PDV_COMMENT",
             "PDV_COMM_COND",
             "PDV_CONTACT_PERSON",
             "PDV_RESELLER",
             "PDV_VOLCAT_ACUM",
             "PDV_VOL_POT_COMP",
             "PDV_VOL_POT_OWN",
             "REQUESTOR",
             "SEGMENTATION",
             "SEGMENTATION_MULTILINE",
             "STATUS",
             "RESELLER_ADDRESS",
             "RESELLER_COMMENTS",
             "RESELLER_CONTACT_PERSON",
             "RESELLER_LOGISTIC_DATA",
             "RESELLER_MANAGER_DATA",
             "RESELLER_PRESALES_DATA",
             "RESELLER_STORE_ADDRESS",
             "TASK_COMMENTS",
             "TASK_RESPONSIBLE",
         },
         {
             "ACTVT_ACTIVE",
             "ACTVT_CLOSED",
             "ALERT_ACTIVE",
             "NOTIFICATION",
             "PDV",
             "RESELLER",
             "TASK",
             "ACTVT_ACTIVE_LDCTRL",
             "ACTVT_CLOSE_LDCTRL",
             "ALERT_ACTIVE_LDCTRL",
             "DIST_ACCUM_AGNO_CR_DW",
             "DIST_ACCUM_AGNO_MARCA_DW",
             "DIST_CR_DW",
             "DIST_MARCA_DW",
             "NOTIF_LDCTRL",
             "OTHER_DATA_JOQ",
             "PDV_AAEE_DW",
             "PDV_ACCUM_AGNO_CR_JOQ",
             "PDV_ACTIVOS_DW",
             "PDV_ASOCPDV_AAEE_DW",
             "PDV_COMMT_RAPPEL",
             "PDV_COMM_TERMS",
             "PDV_CR_JOQ",
             "PDV_GUARANTEE_AAEE_DW",
             "PDV_HEAD",
             "PDV_HEAD_EXT",
             "PDV_HEAD_LDCTRL",
             "PDV_IB_DW",
             "PDV_LDCTRL",
             "PDV_PROFIT_AAEE_DW",
             "PDV_RAPPEL",
             "PDV_VISITAS_DW",
             "PDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_DW",
             "PDV_VTAS_ACCUM_AGNO_CATEG_NOCERV_D_DW",
             "PDV_VTAS_ACCUM_AGNO_MARCA_DW",
             "PDV_VTAS_ACCUM_AGNO_MARCA_D_DW",
             "PDV_VTAS_ACCUM_AGNO_SKU_DW",
             "PDV_VTAS_ACCUM_AGNO_SKU_D_DW",
             "PDV_VTAS_ACCUM_AGNO_SKU_NOCERV_DW",
             "PDV_VTAS_ACCUM_AGNO_SKU_NOCERV_D_DW",
             "PDV_VTAS_CATEG_NOCERV_DW",
             "PDV_VTAS_CATEG_NOCERV_D_DW",
             "PDV_VTAS_MARCA_DW",
             "PDV_VTAS_MARCA_D_DW",
             "PDV_VTAS_SKU_DW",
             "PDV_VTAS_SKU_D_DW",
             "PDV_VTAS_SKU_NOCERV_DW",
             "PDV_VTAS_SKU_NOCERV_D_DW",
             "RESELLER_LDCTRL",
             "ROUTES_JOQ",
             "TASK_LDCTRL",
         },
         {},
         {},
         232,
         22,
         178},
        {[]() -> const mobile::PackageMetaData& { return SUP_CMKTCMKTDB::metaData(); },
         {
             "ACTION",
             "EVAL_HEAD",
             "ACTION_LDCTRL",
             "ACTION_OBJECTIVE_CUST",
             "ACTION_QUOTA_DATA_LOCAL",
             "ACTION_STATUS_CUST",
             "ACTION_TYDET_CUST",
             "ACTION_TYPE_CUST",
             "EVAL_CAT",
             "EVAL_QU",
             "EVAL_QV",
             "EVAL_RULE",
             "EVAL_ZP",
             "LEAD",
             "LEAD_LDCTRL",
             "LEAD_STATUS_CUST",
             "LEAD_TYPE_CUST",
             "ACTION_CHORECA_DATA",
             "ACTION_COMMENTS_DATA",
             "ACTION_FRENTE_DATA",
             "ACTION_PROD_DATA",
             "ACTION_PROV_DATA",
             "ACTION_QUOTA_DATA",
         },
         {
             "ACTION",
             "ACTION_LDCTRL",
             "LEAD",
             "LEAD_LDCTRL",
             "ACTION_QUOTA_DATA",
         },
         {"ACTION_QUOTA_DATA_LOCAL"},
         {"EVAL_HEADRESPOND_SURVEYOperation"},
         42,
         6,
         33},
        {[]() -> const mobile::PackageMetaData& { return SUP_JOQ00JOQ00DB::metaData(); },
         {
             "PDV_JOQ",
             "CLIE_ACTIVOS",
             "CLIE_IMAGEN",
             "CLIE_SEGMENTACION",
             "CLIE_TIPOEST",
             "PDV_JOQ_LDCTRL",
             "PDV_JOQ_REL",
             "SOCIEDADES",
             "TIPO_FRENTE_NC",
             "VAL_CLASIF_NC",
             "VAL_FRENTE_NC",
             "VAL_NIVELIMAGEN",
             "VAL_TIPOESTABLECIM",
         },
         {
             "CLIE_IMAGEN",
             "CLIE_SEGMENTACION",
             "CLIE_TIPOEST",
             "PDV_JOQ_LDCTRL",
         },
         {},
         {},
         29,
         3,
         22},
    };
    return all;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative values other
// than EOF, which a plain char may hold.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The length test has to come first: without it the unsigned subtraction would wrap for a string
// shorter than the suffix, and compare would throw out_of_range.
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Whole names, case-sensitive: PDV does not match PDV_HEAD.
bool contains(const std::vector<std::string>& v, const std::string& x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Class ids: the synchronized classes in byte order of their names, then the device-only classes.
std::map<std::string, std::int32_t> expectedIds(const PackageLists& p) {
    std::vector<std::string> synced;
    for (const auto& e : p.entities)
        if (!contains(p.deviceOnly, e)) synced.push_back(e);
    // The pull query of a companion is sorted in with the entities, whereas its parameters class
    // gets an id only near the end.
    for (const auto& e : p.companions) synced.push_back(e + "_pull_pq");
    for (const char* c :
         {"ChangeLogImpl", "KeyGenerator", "LogRecordImpl", "OperationReplay", "PackageProperties", "SISSubscription"})
        synced.push_back(c);
    for (const auto& o : p.operationClasses) synced.push_back(o);
    // std::string compares bytes, so capitals come before the underscore and the underscore before
    // small letters. In JOQ00, CLIE_ACTIVOS gets 0, CLIE_IMAGEN 1, CLIE_IMAGEN_pull_pq 2, and
    // ChangeLogImpl comes after the CLIE names, at 7.
    std::sort(synced.begin(), synced.end());
    // From here on names are only appended. Sorting again would mix the device-side classes into
    // the synchronized ids.
    std::vector<std::string> order = synced;
    for (const auto& e : p.deviceOnly) order.push_back(e);
    order.push_back("OfflineAuthentication");
    for (const auto& e : p.companions) order.push_back(e + "SynchronizationParameters");
    order.push_back("ClientPersonalization");
    order.push_back("LocalKeyGenerator");
    std::map<std::string, std::int32_t> ids;
    // The position is the id. A name listed twice would take the later position and leave the map
    // one entry short, which the size check in the test then shows.
    for (std::size_t i = 0; i < order.size(); ++i) ids[order[i]] = static_cast<std::int32_t>(i);
    return ids;
}

// The registration order: the entities, the package classes, each companion's parameters and then its pull query, the
// operation classes, and last the personalization and the key generator.
std::vector<std::string> registrationOrder(const PackageLists& p) {
    // Starts from a copy, so the shared table stays as it is.
    std::vector<std::string> order = p.entities;
    order.insert(order.end(), kPackageClasses.begin(), kPackageClasses.end());
    // In JOQ00 the 13 entities take positions 0 to 12 and the package classes 13 to 18, so
    // CLIE_IMAGENSynchronizationParameters is at 19 and CLIE_IMAGEN_pull_pq at 20.
    for (const auto& e : p.companions) {
        order.push_back(e + "SynchronizationParameters");
        order.push_back(e + "_pull_pq");
    }
    order.insert(order.end(), p.operationClasses.begin(), p.operationClasses.end());
    order.push_back("ClientPersonalization");
    // LocalKeyGenerator is left out on purpose here: it has a class id but no registration.
    order.push_back("KeyGenerator");
    return order;
}

// Every registered class present has its message listener, and they follow the package's registration list.
TEST(DatabaseClassLists, MessageListenersFollowTheRegistrationOrder) {
    testsupport::TempDir tmp;
    for (const auto& p : packages()) {
        const mobile::PackageMetaData& package = p.metaData();
        // Names the package in each failure message, since the same checks run for all the tables.
        SCOPED_TRACE(package.identity().package);
        const auto order = registrationOrder(p);
        // Fatal, because a sequence of the wrong length makes the order check below meaningless;
        // it also ends the test for the packages that follow.
        ASSERT_EQ(order.size(), p.registered);
        auto db = mobile::Database::create(package, tmp.path());
        // Held by value, as auto drops a reference, so the names can still be read after the
        // client is forgotten on the next line.
        const auto listeners = mobile::sync::PackageClient::of(db)->messageListenerEntities();
        mobile::sync::PackageClient::forget(db.get());
        // Every registered class that is there, once.
        std::set<std::string> registered, heard(listeners.begin(), listeners.end());
        // Only classes that are registered and also have entity metadata must have a listener.
        for (const auto& c : package.classes())
            if (c.registered && c.entity()) registered.insert(c.name);
        // The set merges equal names, so a smaller set means that some class has two listeners.
        EXPECT_EQ(heard.size(), listeners.size());
        for (const auto& name : registered) EXPECT_TRUE(heard.count(name)) << name << " has no listener";
        // Compares order, not completeness. The search resumes just behind the last match: with A,
        // B, C, D registered, listeners B, D pass, while D, B fail because B is no longer found
        // after D.
        auto at = order.begin();
        for (const auto& name : listeners) {
            auto found = std::find(at, order.end(), name);
            // Has to be fatal: found + 1 on the end iterator would be invalid.
            ASSERT_NE(found, order.end()) << name << " is out of order or not in the list";
            at = found + 1;
        }
    }
}

// Works in three steps: the hand-written lists are checked against their own totals, then each
// class with metadata against the derived ids, then each table name against the naming rule.
TEST(DatabaseClassLists, ThePresentClassesFollowTheirPackagesLists) {
    for (const auto& p : packages()) {
        const mobile::PackageMetaData& package = p.metaData();
        const mobile::PackageIdentity& id = package.identity();
        SCOPED_TRACE(id.package);
        // The lists themselves add up to the registration count and the synchronized ids.
        EXPECT_EQ(p.entities.size() + kPackageClasses.size() + 2 * p.companions.size() + p.operationClasses.size() + 2,
                  p.registered);
        const auto ids = expectedIds(p);
        EXPECT_EQ(ids.size(), p.registered + 1);  // the local key generator has an id but is not registered
        // First id behind the device-only entities: 33 + 1 + 1 = 35 for CMKT, and 22 + 1 + 0 = 23
        // for JOQ00.
        EXPECT_EQ(ids.at("OfflineAuthentication"), static_cast<std::int32_t>(p.lastSynchronizedId + 1 + p.deviceOnly.size()));
        // The last id. Ids count from 0 and there is one more of them than registered names, so it
        // equals the registered count, 42 for CMKT.
        EXPECT_EQ(ids.at("LocalKeyGenerator"), static_cast<std::int32_t>(p.registered));

        std::size_t present = 0;
        for (const auto& c : package.classes()) {
            const mobile::EntityMetaData* e = c.entity();
            if (!e) continue;
            // Device-only entities count as business objects here; they are told apart again
            // below, where the lookup by id must not find them.
            const bool businessObject =
                e->category() == mobile::ClassCategory::ModelEntity || e->category() == mobile::ClassCategory::DeviceEntity;
            if (businessObject) {
                ++present;
                EXPECT_TRUE(contains(p.entities, c.name)) << c.name << " is not an entity of the package";
            }
            auto expected = ids.find(c.name);
            // A class the lists do not know, or one with a negative id, is left out of the
            // comparison rather than failed.
            if (expected != ids.end() && e->classId() >= 0) {
                EXPECT_EQ(e->classId(), expected->second) << c.name;
            }
            // Class id to class name: the business objects only.
            if (e->classId() >= 0) {
                // The result is optional. Package classes, pull queries and device-only entities
                // have ids too, but for them the lookup must come back empty.
                auto name = package.entityName(e->classId());
                if (businessObject && !contains(p.deviceOnly, c.name))
                    EXPECT_EQ(name, std::optional<std::string>(e->className())) << c.name;
                else
                    EXPECT_FALSE(name) << c.name;
            }
        }
        // Keeps the test from passing with no entity checked at all.
        EXPECT_GT(present, 0u);
        // Progress for the reader of the log; a number below the total is not a failure.
        std::cout << "[          ] " << id.package << ": " << present << " of " << p.entities.size() << " entities present\n";
        // This id is in use, by ACTION_QUOTA_DATA_LOCAL in CMKT and by OfflineAuthentication in
        // the other two packages, yet it must give no name. The negative id below checks the other
        // end of the range.
        EXPECT_FALSE(package.entityName(static_cast<std::int32_t>(p.lastSynchronizedId) + 1));
        EXPECT_FALSE(package.entityName(-1));

        // Table names by the package's rule.
        for (const auto& [table, name] : package.tableMap()) {
            std::string expected;
            if (name == "SISSubscription")
                expected = "sup_sis_subscription";
            else if (endsWith(name, "SynchronizationParameters"))
                expected = id.deviceTablePrefix + lower(name.substr(0, name.size() - 25)) + "sp";
            else if (contains(p.deviceOnly, name) || name == "OfflineAuthentication" || name == "ClientPersonalization" ||
                     name == "LocalKeyGenerator")
                expected = id.deviceTablePrefix + lower(name);
            else
                expected = id.tablePrefix + lower(name);
            // By the rule above, ACTION_LDCTRL becomes the table prefix plus action_ldctrl, and
            // LEADSynchronizationParameters loses its 25-character ending and becomes the device
            // prefix plus leadsp. SISSubscription has a fixed name without a prefix.
            EXPECT_EQ(table, expected) << name;
        }
    }
}

TEST(DatabaseClassLists, PublicationsFollowTheMemberRule) {
    // Order matters: the five follow a group's own entities in exactly this sequence.
    const std::vector<std::string> classes{"ChangeLogImpl", "LogRecordImpl", "OperationReplay", "SISSubscription",
                                           "PackageProperties"};
    const std::vector<std::string> platform{"unsubscribe", "system", "initialSync"};
    for (const auto& p : packages()) {
        const mobile::PackageMetaData& package = p.metaData();
        SCOPED_TRACE(package.identity().package);
        const auto& groups = package.groups();
        // Fatal, since the groups are reached by index below: first the named ones, then
        // unsubscribe, system and initialSync.
        ASSERT_EQ(groups.size(), p.namedGroups + 3);
        // Filled while the named groups are walked and compared with the unsubscribe group
        // afterwards, so that check depends on the loop having run first.
        std::vector<std::string> allPullQueries;
        for (std::size_t g = 0; g < p.namedGroups; ++g) {
            const auto& [name, members] = groups[g];
            SCOPED_TRACE(name);
            EXPECT_FALSE(contains(platform, name));
            // Own entities, the five package classes, the pull queries of the own entities that have them,
            // the server key generator last.
            auto first = std::find(members.begin(), members.end(), "ChangeLogImpl");
            // ChangeLogImpl marks where the group's own members end; without it there would be no
            // boundary to cut at.
            ASSERT_NE(first, members.end());
            std::vector<std::string> own(members.begin(), first);
            ASSERT_FALSE(own.empty());
            for (const auto& e : own) EXPECT_TRUE(contains(p.entities, e) || contains(p.operationClasses, e)) << e;
            // The expected membership is rebuilt from the group's own members, so this test does
            // not say which entity belongs to which group, only what has to accompany it.
            std::vector<std::string> expected = own;
            expected.insert(expected.end(), classes.begin(), classes.end());
            for (const auto& e : own)
                if (contains(p.companions, e)) {
                    expected.push_back(e + "_pull_pq");
                    allPullQueries.push_back(e + "_pull_pq");
                }
            expected.push_back("KeyGenerator");
            // Pull queries follow their package's order of companions, not the order of the entities.
            std::vector<std::string> actual = members;
            // Only the pull queries are sorted. With 3 own entities, 2 of them companions, the
            // group has 3 + 5 + 2 + 1 = 11 names: positions 8 and 9 are sorted, while 0 to 7 and
            // the key generator at 10 must match in place.
            std::sort(actual.begin() + static_cast<long>(own.size() + classes.size()), actual.end() - 1);
            std::sort(expected.begin() + static_cast<long>(own.size() + classes.size()), expected.end() - 1);
            EXPECT_EQ(actual, expected);
        }
        EXPECT_EQ(groups[p.namedGroups].first, "unsubscribe");
        std::vector<std::string> unsubscribe = groups[p.namedGroups].second;
        // Guards the end() - 5 arithmetic below.
        ASSERT_GE(unsubscribe.size(), 5u);
        std::vector<std::string> pq(unsubscribe.begin(), unsubscribe.end() - 5);
        std::sort(pq.begin(), pq.end());
        std::sort(allPullQueries.begin(), allPullQueries.end());
        // Both sides keep repeated names, so the unsubscribe group must hold each pull query
        // exactly as often as the named groups do.
        EXPECT_EQ(pq, allPullQueries);
        EXPECT_EQ(std::vector<std::string>(unsubscribe.end() - 5, unsubscribe.end()),
                  (std::vector<std::string>{"LogRecordImpl", "OperationReplay", "SISSubscription", "PackageProperties",
                                            "KeyGenerator"}));
        // The parentheses around the braced value keep its commas from being read as separators of
        // macro arguments.
        EXPECT_EQ(groups[p.namedGroups + 1],
                  (std::pair<std::string, std::vector<std::string>>{
                      "system", {"LogRecordImpl", "OperationReplay", "SISSubscription", "PackageProperties", "KeyGenerator"}}));
        EXPECT_EQ(groups[p.namedGroups + 2],
                  (std::pair<std::string, std::vector<std::string>>{"initialSync", {"PackageProperties", "KeyGenerator"}}));
    }
}

// GoogleTest creates a new fixture object for each test, so the tests do not share a directory.
class DatabaseClassTest : public ::testing::Test {
protected:
    testsupport::TempDir tmp;
};

// First reads the presets of all three packages untouched, then changes the profile of one MIRVO
// database and checks that the static accessors show the change.
TEST_F(DatabaseClassTest, ProfilesCarryThePresetAndTheIdentity) {
    struct Case {
        std::shared_ptr<mobile::Database> db;
        const char* name;
        int pageSize;
        const char* paramsVersion;
    };
    const std::vector<Case> cases{{SUP_MIRVOMIRVODB::newInstance(tmp.path()), "MIRVO1_0", 16384, "MIRVODA_mirvo.1_0"},
                                  {SUP_CMKTCMKTDB::newInstance(tmp.path()), "CMKT1_0", 16384, "MIRVODA_cmkt.1_0"},
                                  {SUP_JOQ00JOQ00DB::newInstance(tmp.path()), "JOQ001_0", 1024, "MIRVODA_joq00.1_0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto client = sync::PackageClient::of(c.db);
        EXPECT_EQ(client->connectionProfile().databaseName(), c.name);
        EXPECT_EQ(client->connectionProfile().pageSize(), c.pageSize);
        const auto settings = client->synchronizationProfile().settings();
        EXPECT_EQ(settings.at("domainName"), "MIRVODA");
        EXPECT_EQ(settings.at("mlPort"), "2480");
        EXPECT_EQ(settings.at("mlStreamType"), "http,https");
        EXPECT_EQ(settings.at("mlStreamParams"), "trusted_certificates=");
        EXPECT_EQ(settings.at("mlUrlSuffix"), "url_suffix=");
        // The key itself must be absent; an empty value would fail as well.
        EXPECT_FALSE(settings.count("upa"));
        sync::PackageClient::forget(c.db.get());
    }
    auto db = SUP_MIRVOMIRVODB::newInstance(tmp.path());
    // The static calls below name no database; the scope ties them to db.
    mobile::DatabaseScope scope(db);
    // Taken before the domain changes, to show that only the part in front of the underscore
    // follows it.
    EXPECT_EQ(SUP_MIRVOMIRVODB::syncParamsVersion(), "MIRVODA_mirvo.1_0");
    SUP_MIRVOMIRVODB::getSynchronizationProfile().setDomainName("OTRO");
    EXPECT_EQ(SUP_MIRVOMIRVODB::syncParamsVersion(), "OTRO_mirvo.1_0");  // the live profile's domain
    SUP_MIRVOMIRVODB::enableChangeLog();
    EXPECT_TRUE(SUP_MIRVOMIRVODB::getSynchronizationProfile().changeLogEnabled());
    SUP_MIRVOMIRVODB::getSynchronizationProfile().setNetworkStreamParams(
        "url_suffix=/ias_relay_server/client/rs_client.dll/RBMIRVODA");
    // A url_suffix passed in through the stream parameters appears under its own setting, with the
    // url_suffix= prefix kept in the value.
    EXPECT_EQ(SUP_MIRVOMIRVODB::getSynchronizationProfile().getString("mlUrlSuffix"),
              std::optional<std::string>("url_suffix=/ias_relay_server/client/rs_client.dll/RBMIRVODA"));
    // The password is no setting anyone can list.
    SUP_MIRVOMIRVODB::getSynchronizationProfile().setPassword({"secreto"});
    // Compares the values, not the keys, so the password is noticed under whatever name it might
    // be listed.
    for (const auto& [k, v] : SUP_MIRVOMIRVODB::getSynchronizationProfile().settings()) EXPECT_NE(v, "secreto") << k;
    sync::PackageClient::forget(db.get());
}

TEST_F(DatabaseClassTest, GroupsAndPendingOperationsByGroup) {
    StandIn standIn(tmp / "server", 5);
    Device a(standIn, tmp / "a", kRep01);
    a.enrol();
    mobile::DatabaseScope scope(a.mirvo);
    // Read before the first synchronization: the flag is false and there is no time, so the true
    // values further down come from the call in between.
    EXPECT_FALSE(SUP_MIRVOMIRVODB::isSynchronized("SyncGrpPdvData"));
    EXPECT_FALSE(SUP_MIRVOMIRVODB::getLastSynchronizationTime("SyncGrpPdvData"));
    // One call takes several groups, separated by commas; the group left out must stay
    // unsynchronized.
    SUP_MIRVOMIRVODB::synchronize("SyncGrpPdvData,SyncGrpCustData");
    EXPECT_TRUE(SUP_MIRVOMIRVODB::isSynchronized("SyncGrpPdvData"));
    EXPECT_TRUE(SUP_MIRVOMIRVODB::isSynchronized("SyncGrpCustData"));
    EXPECT_FALSE(SUP_MIRVOMIRVODB::isSynchronized("SyncGrpTaskData"));
    // Names the package has not are no groups.
    EXPECT_FALSE(SUP_MIRVOMIRVODB::getSynchronizationGroup("SyncGrpAction"));
    // Group names are case-sensitive.
    EXPECT_FALSE(SUP_MIRVOMIRVODB::getSynchronizationGroup("syncgrppdvdata"));
    ASSERT_TRUE(SUP_MIRVOMIRVODB::getSynchronizationGroup("SyncGrpPdvData"));

    auto heads = SUP_MIRVOPDV_HEAD::findAll();
    // The test needs two heads, since it indexes 0 and 1 below: the first shows the submission,
    // the second the cancellation.
    ASSERT_GE(heads.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        heads[static_cast<std::size_t>(i)]->setFRENTE_COD(std::string("RC"));
        // The operation leaves a pending change on the device; nothing enters the replay queue
        // until it is submitted, as the empty queue below shows.
        heads[static_cast<std::size_t>(i)]->PDV_HEAD_CHANGE_FRENTE();
    }
    // Changes of another group's entities are not submitted.
    SUP_MIRVOMIRVODB::submitPendingOperations("SyncGrpCustData,SyncGrpTaskData");
    EXPECT_TRUE(SUP_MIRVOMIRVODB::isReplayQueueEmpty());
    SUP_MIRVOMIRVODB::submitPendingOperations("SyncGrpPdvData");
    EXPECT_FALSE(SUP_MIRVOMIRVODB::isReplayQueueEmpty());
    // Finds the entity again by its key instead of asking the object in heads, which was loaded
    // before the submission.
    EXPECT_TRUE(SUP_MIRVOPDV_HEAD::findByPrimaryKey(heads[0]->PDV_KEY())->isSubmitted());
    SUP_MIRVOMIRVODB::cancelPendingOperations("SyncGrpCustData");
    // The second head still counts as pending after the submission, and cancelling another group
    // does not alter that.
    EXPECT_TRUE(SUP_MIRVOPDV_HEAD::findByPrimaryKey(heads[1]->PDV_KEY())->isPending());
    // No synchronization has run since the change was made, so it is this call that ends the
    // pending state.
    SUP_MIRVOMIRVODB::cancelPendingOperations("SyncGrpPdvData");
    EXPECT_FALSE(SUP_MIRVOPDV_HEAD::findByPrimaryKey(heads[1]->PDV_KEY())->isPending());
}

}  // namespace FILE_LOCAL
}  // namespace
