// The back end's side of the point-of-sale root, in process, over the layouts of the package's own
// metadata. The uploads are the records a device database writes when its objects are changed and
// submitted, so the device's JSON and the back end's handlers are tested together: the download of
// the group per user, the on-demand load of a point of sale, the panels' changes (other data, a long
// comment, contacts, a distributor's preference), a scripted refusal and the refusals of foreign rows.
#include "PdvLoadRequests.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOORIGINS.h"
#include "SUP_MIRVOOTHER_DATA.h"
#include "SUP_MIRVOOperationReplay.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_ADDRESS.h"
#include "SUP_MIRVOPDV_COMMENT.h"
#include "SUP_MIRVOPDV_CONTACT_PERSON.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "SUP_MIRVOPDV_LDCTRL.h"
#include "SUP_MIRVOPDV_RESELLER.h"
#include "SUP_MIRVOREQUESTOR.h"
#include "SUP_MIRVOSTATUS.h"
#include "backend/Backend.h"
#include "backend/DownloadStream.h"
#include "backend/PackageLayouts.h"
#include "backend/handlers/pdvlist/PdvListHandlers.h"
#include "backend/handlers/pdvlist/PdvListLayouts.h"
#include "backend/handlers/pdvroot/CommentLines.h"
#include "backend/handlers/pdvroot/PdvRootDemoData.h"
#include "backend/handlers/pdvroot/PdvRootHandlers.h"
#include "backend/handlers/pdvroot/PdvRootLayouts.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/entity/DeliveredRows.h"
#include "support/DeviceSync.h"
#include "support/PackageDb.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <functional>
#include <map>
#include <set>

namespace {
namespace FILE_LOCAL {

using nlohmann::json;
namespace wire = mobile::wire;

const std::string kOwn = "0001000001";      // REP01's
const std::string kOther = "0001000002";    // REP02's
const std::string kNobody = "0001000003";   // in nobody's data until loaded
const std::string kUnknown = "0009999999";  // not in the back end

// A device's rows by entity and back-end key, as the downloads leave them.
struct Device {
    backend::Caller caller;
    std::optional<std::string> ack;
    std::map<std::string, std::map<std::string, json>> tables;

    std::set<std::string> keys(const std::string& entity) const {
        std::set<std::string> out;
        if (auto it = tables.find(entity); it != tables.end())
            for (const auto& [k, v] : it->second) out.insert(k);
        return out;
    }
};

class PdvRootBackendTest : public ::testing::Test {
protected:
    PdvRootBackendTest() {
        backend::BackendConfig config = testsupport::testBackendConfig(tmp.path() / "server");
        server = std::make_unique<backend::Backend>(config);
        const auto& package = SUP_MIRVOPackage::metaData();
        for (const auto& l : backend::layoutsFromPackage(package).layouts) server->registerLayout(l);
        for (const auto& l : backend::pdvRootKeyedLayouts(package)) server->registerLayout(l);
        for (const auto& l : backend::pdvListKeyedLayouts(package)) server->registerLayout(l);
        for (const auto& l : server->layouts()) keyColumns[l.entity] = l.keyColumns;
        backend::registerPdvRootHandlers(*server);
        backend::registerPdvListHandlers(*server, backend::preparePdvRoot);  // the load control
        server->addUser("rep01", "pw-01", "code-01");
        server->addUser("rep02", "pw-02", "code-02");
        loadRows();

        db = SUP_MIRVOMIRVODB::newInstance(tmp.path() / "device");
        db->createDatabase();
        scope = std::make_unique<mobile::DatabaseScope>(db);
        std::lock_guard lock(db->dblock());
        db->writer()
            .prepare(
                "INSERT INTO mirvo_1_0_keygenerator (first_id,last_id,next_id,remote_id,batch_id) VALUES "
                "(1000,999999,1000,'device',1)")
            .run();
    }

    void loadRows() {
        auto up = [&](const char* entity, std::vector<json> rows) { server->upsertRows("MIRVO", entity, rows); };
        // The head row is what the load control looks for.
        up("PDV_HEAD", {{{"PDV_KEY", kNobody},
                         {"NAME", "Casa Pedro"},
                         {"STREET", "Calle Mayor, 3"},
                         {"FLAG_WF", ""},
                         {"HORECA_TXT", "Bar"},
                         {"FRENTE_TXT", "Reparto Compartido"}}});
        up("PDV", {{{"PDV_KEY", kOwn}, {"USERID", "REP01"}, {"GC_FNAME", "Lucía"}},
                   {{"PDV_KEY", kOther}, {"USERID", "REP02"}},
                   {{"PDV_KEY", kNobody}, {"USERID", nullptr}, {"GC_FNAME", "Pedro"}, {"GC_LNAME", "Sanz"}}});
        up("OTHER_DATA", {{{"PDV_KEY", kOwn}, {"REST_DAY", "Lunes"}, {"APERTURE_DATE_INI", "2026-11-01"}},
                          {{"PDV_KEY", kOther}},
                          {{"PDV_KEY", kNobody}, {"URL_WEB", "www.casa-pedro.es"}}});
        up("PDV_CONTACT_PERSON", {{{"CP_NUMBER", "0000000001"}, {"BP_NUMBER", kOwn}, {"NAME_FIRST", "Marta"}},
                                  {{"CP_NUMBER", "0000000009"}, {"BP_NUMBER", kNobody}, {"NAME_FIRST", "Pedro"}}});
        up("PDV_COMMENT", {{{"BP_NUMBER", kOwn}, {"IND", "00"}, {"TEXT", "Antiguo"}},
                           {{"BP_NUMBER", kOwn}, {"IND", "01"}, {"TEXT", "comentario"}},
                           {{"BP_NUMBER", kNobody}, {"IND", "00"}, {"TEXT", "Local nuevo"}}});
        up("PDV_RESELLER",
           {{{"PDV_KEY", kOwn}, {"RESELLER_COD", "D0001"}, {"RESELLER_NAME", "Bebidas del Sur"}, {"DISTRIB_PREFER", "X"}}});
        up("PDV_ADDRESS",
           {{{"BP_NUMBER", kOwn}, {"ADDRNUMBER", "0000000011"}, {"STANDARDADDRESS", "X"}, {"LATITUDE", "40.41680000"}},
            {{"BP_NUMBER", kNobody}, {"ADDRNUMBER", "0000000031"}, {"STANDARDADDRESS", "X"}, {"CITY", "Getafe"}}});
        up("STATUS", {{{"PDV_KEY", kNobody}, {"CREATION_DATE", "2010-05-01"}, {"ACTIVATIONSTS", "Activo"}}});
        up("ORIGINS",
           {{{"PDV_KEY", kNobody}, {"CLID", "ZDOR"}, {"BP_ID", "123456"}, {"DESC", "Dorvik>Último movimiento:01/12/2026"}}});
        up("REQUESTOR", {{{"PDV_KEY", kNobody}, {"REQUESTOR_TAXNUM", "12345678Z"}}});
    }

    Device connect(const std::string& user, const std::string& password, const std::string& code) {
        Device d;
        d.caller = testsupport::connectDevice(*server, user, password, code, "MIRVO");
        return d;
    }

    // One synchronization of the point-of-sale group, applied to the device's table copies.
    wire::SyncHeader sync(Device& d, std::vector<wire::ReplayRecord> replay = {}) {
        wire::SyncRequest r;
        r.package = "MIRVO";
        r.groups = {"SyncGrpPdvData"};
        r.ack = d.ack;
        for (const auto& record : replay) lastRequest = std::max(lastRequest, record.requestId);
        r.replay = std::move(replay);
        auto stream = server->synchronize(d.caller, r);
        return testsupport::readSync(*stream, d.ack, [&](const wire::RowChunk& chunk) {
            for (const auto& row : chunk.upserts) d.tables[chunk.entity][keyOf(chunk.entity, row)] = row;
            for (const auto& k : chunk.deletes) d.tables[chunk.entity].erase(keyOf(chunk.entity, k));
        });
    }

    std::string keyOf(const std::string& entity, const json& row) const {
        std::string out;
        for (const auto& c : keyColumns.at(entity))
            out += (out.empty() ? "" : "|") + (row.at(c).is_string() ? row.at(c).get<std::string>() : row.at(c).dump());
        return out;
    }

    // The highest request id sent: the back end refuses one at or below the device's last replayed one.
    std::int64_t lastRequest = 0;

    // The replay records the device database holds, as they go up; the queue is emptied.
    std::vector<wire::ReplayRecord> deviceUploads() { return testsupport::takeUploads<SUP_MIRVOOperationReplay>(*db); }

    // A row the device holds as delivered.
    template <class T, class Fill>
    std::shared_ptr<T> deliver(std::int64_t key, Fill fill) {
        return testsupport::deliverRow<T>(db, key, fill);
    }

    // The device's copy of the point of sale kOwn as its last download left it.
    std::shared_ptr<SUP_MIRVOPDV> deliverOwnPointOfSale() {
        auto root = deliver<SUP_MIRVOPDV>(500, [](SUP_MIRVOPDV& p) {
            p.setPDV_KEY(kOwn);
            p.setUSERID(std::string("REP01"));
        });
        deliver<SUP_MIRVOOTHER_DATA>(501, [](SUP_MIRVOOTHER_DATA& o) {
            o.setPDV_KEY(kOwn);
            o.setPDV1FK(std::int64_t{500});
            o.setREST_DAY(std::string("Lunes"));
            o.setAPERTURE_DATE_INI(mobile::Date(2026, 11, 1));
        });
        deliver<SUP_MIRVOPDV_CONTACT_PERSON>(502, [](SUP_MIRVOPDV_CONTACT_PERSON& c) {
            c.setCP_NUMBER("0000000001");
            c.setBP_NUMBER(kOwn);
            c.setPDV1FK(std::int64_t{500});
        });
        deliver<SUP_MIRVOPDV_COMMENT>(503, [](SUP_MIRVOPDV_COMMENT& c) {
            c.setBP_NUMBER(kOwn);
            c.setIND("00");
            c.setTEXT(std::string("Antiguo"));
            c.setPDV1FK(std::int64_t{500});
        });
        deliver<SUP_MIRVOPDV_RESELLER>(504, [](SUP_MIRVOPDV_RESELLER& r) {
            r.setPDV_KEY(kOwn);
            r.setRESELLER_COD("D0001");
            r.setDISTRIB_PREFER("X");
            r.setPDV1FK(std::int64_t{500});
        });
        return root;
    }

    // The panels' changes of kOwn, submitted with its root: other data, a long comment, a new contact
    // and a removed one, the distributor's preference.
    std::string editOwnPointOfSale() {
        auto root = deliverOwnPointOfSale();
        auto other = SUP_MIRVOOTHER_DATA::findByPrimaryKey(kOwn);
        other->setREST_DAY(std::string("Martes"));
        other->setAPERTURE_DATE_INI(std::nullopt);
        other->setPDV1(root);
        other->UPDATE_PDV_OTHER_DATA();

        std::string comment;
        while (comment.size() < 300) comment += "Cierra en agosto; pedido grande en junio. ";
        auto line = SUP_MIRVOPDV_COMMENT::findByBP_NUMBER(kOwn)[0];
        line->setTEXT(comment);
        line->setPDV1(root);
        line->UPDATE_PDV_COMMENT(comment);

        auto contact = SUP_MIRVOPDV_CONTACT_PERSON::getInstance();
        contact->setCP_NUMBER("1712150405");
        contact->setNAME_FIRST(std::string("Andrés"));
        contact->setPDV1(root);
        contact->CREATE_PDV_CONTACT_PERSON();
        SUP_MIRVOPDV_CONTACT_PERSON::findByPrimaryKey("0000000001", kOwn)->DELETE_PDV_CONTACT_PERSON();

        auto reseller = SUP_MIRVOPDV_RESELLER::getPDVRESELLERs_for_PDV(500)[0];
        reseller->setDISTRIB_PREFER("");
        reseller->UPDATE_RESELLER_PREF();

        root->UPDATE_PDV_GEN_DATA();
        root->submitPending();
        return comment;
    }

    json stored(const char* entity, const json& key) const { return server->findRow("MIRVO", entity, key).value_or(json()); }

    testsupport::TempDir tmp;
    std::unique_ptr<backend::Backend> server;
    std::map<std::string, std::vector<std::string>> keyColumns;
    std::shared_ptr<mobile::Database> db;
    std::unique_ptr<mobile::DatabaseScope> scope;
};

TEST_F(PdvRootBackendTest, TheGroupBringsEachRepresentativeItsPointsOfSaleWithTheirChildren) {
    // The three keyed layouts join the ones the metadata gives.
    for (const char* entity : {"PDV", "PDV_ADDRESS", "PDV_COMMENT", "PDV_RESELLER", "PDV_CONTACT_PERSON", "OTHER_DATA", "ORIGINS",
                               "REQUESTOR", "STATUS"})
        EXPECT_TRUE(keyColumns.count(entity)) << entity;
    EXPECT_EQ(keyColumns["PDV_COMMENT"], (std::vector<std::string>{"BP_NUMBER", "IND"}));

    Device a = connect("rep01", "pw-01", "code-01");
    sync(a);
    EXPECT_EQ(a.keys("PDV"), std::set<std::string>{kOwn});
    EXPECT_EQ(a.keys("PDV_COMMENT"), (std::set<std::string>{kOwn + "|00", kOwn + "|01"}));
    EXPECT_EQ(a.keys("PDV_ADDRESS"), std::set<std::string>{kOwn + "|0000000011"});
    EXPECT_EQ(a.keys("PDV_RESELLER"), std::set<std::string>{kOwn + "|D0001"});
    EXPECT_EQ(a.keys("OTHER_DATA"), std::set<std::string>{kOwn});
    EXPECT_TRUE(a.keys("STATUS").empty());
    EXPECT_EQ(a.tables["PDV_ADDRESS"].begin()->second.at("LATITUDE"), "40.41680000");

    Device b = connect("rep02", "pw-02", "code-02");
    sync(b);
    EXPECT_EQ(b.keys("PDV"), std::set<std::string>{kOther});
    EXPECT_TRUE(b.keys("PDV_COMMENT").empty());
}

// The on-demand download: the device's root with its fourteen request rows goes up as one record.
// The load control recorded before it (the list's back-end operation) puts the point of sale into the
// user's data; the root's load then answers the request, and the group brings the point of sale down
// with its children.
TEST_F(PdvRootBackendTest, LoadingAPointOfSaleBringsItDownWithItsChildren) {
    Device a = connect("rep01", "pw-01", "code-01");
    sync(a);

    auto request = [&](const std::string& key) {
        auto root = SUP_MIRVOPDV::getInstance();
        root->setUSERID(std::string("REP01"));
        root->setPDV_KEY(key);
        root->LOAD_PDV_GEN_DATA();
        mirvo::PdvLoadRequests::add(root, key, mobile::Date(2026, 12, 17));
        root->updateCore();
        root->submitPending();
        return deviceUploads();
    };

    // Not in the user's data yet: the back end keeps another user's row to itself.
    auto refused = sync(a, request(kNobody));
    ASSERT_EQ(refused.replay.size(), 1u);
    ASSERT_TRUE(refused.replay[0].exception);
    EXPECT_EQ(refused.replay[0].exception->code, 403);
    SUP_MIRVOPDV::findByPrimaryKey(kNobody)->cancelPending();

    // A point of sale the back end does not have.
    auto unknown = sync(a, request(kUnknown));
    ASSERT_TRUE(unknown.replay.at(0).exception);
    EXPECT_EQ(unknown.replay[0].exception->code, 404);
    EXPECT_EQ(unknown.replay[0].exception->message, "El PdV " + kUnknown + " no existe en el sistema.");

    // The user's server search returns the point of sale: from then on it may be loaded.
    auto search = SUP_MIRVOPDV_HEAD_EXT::getInstance();
    search->setPDV_KEY("");
    search->setUSERID("REP01");
    search->PDV_HEAD_EXT_SEARCH_V2(std::nullopt, std::string("Casa Pedro"), std::nullopt, std::nullopt, std::nullopt,
                                   std::nullopt, std::nullopt);
    search->submitPending();
    auto searched = sync(a, deviceUploads());
    ASSERT_EQ(searched.replay.size(), 1u);
    ASSERT_FALSE(searched.replay[0].exception) << searched.replay[0].exception->message;
    search->cancelPending();

    // The load control first, then the root's request, in one synchronization.
    auto control = SUP_MIRVOPDV_LDCTRL::getInstance();
    control->setUSERID("REP01");
    control->setPDV_NUMBER(kNobody);
    control->LOAD_PDV_LDCTRL();
    control->submitPending();
    auto loaded = sync(a, request(kNobody));
    ASSERT_EQ(loaded.replay.size(), 2u);
    EXPECT_EQ(loaded.replay[0].component, "MIRVO.PDV_LDCTRL_rs");
    ASSERT_FALSE(loaded.replay[0].exception) << loaded.replay[0].exception->message;
    ASSERT_FALSE(loaded.replay[1].exception) << loaded.replay[1].exception->message;
    const json& entity = loaded.replay[1].parameters.at("entity");
    EXPECT_EQ(entity.at("GC_LNAME"), "Sanz");        // the root as the back end holds it
    EXPECT_EQ(entity.at("PDVADDRESSs").size(), 1u);  // the request rows, answered as done
    EXPECT_TRUE(entity.at("PDVADDRESSs")[0].contains("surrogateKey"));
    EXPECT_NE(loaded.replay[1].replayLog.find("14 peticiones de carga"), std::string::npos) << loaded.replay[1].replayLog;
    EXPECT_TRUE(stored("PDV", {{"PDV_KEY", kNobody}}).at("USERID").is_null());  // the back end's row is not the device's

    // The download carries the point of sale and its children; the requests themselves stay on the device.
    EXPECT_EQ(a.keys("PDV"), (std::set<std::string>{kOwn, kNobody}));
    EXPECT_TRUE(a.keys("PDV_ADDRESS").count(kNobody + "|0000000031"));
    EXPECT_TRUE(a.keys("PDV_CONTACT_PERSON").count("0000000009|" + kNobody));
    EXPECT_TRUE(a.keys("PDV_COMMENT").count(kNobody + "|00"));
    EXPECT_TRUE(a.keys("STATUS").count(kNobody));
    EXPECT_TRUE(a.keys("ORIGINS").count(kNobody + "|ZDOR|123456"));
    EXPECT_TRUE(a.keys("REQUESTOR").count(kNobody));
    EXPECT_FALSE(a.keys("PDV_ADDRESS").count(kNobody + "|"));
}

// A point of sale the back end knows only by its head gets its general data when it is first loaded, made from its
// key: the user's own one becomes the user's, one found by the search stays nobody's.
TEST_F(PdvRootBackendTest, APointOfSaleKnownOnlyByItsHeadGetsGeneralDataMadeFromItsKey) {
    const std::string own = "0001000004", found = "0001000005";
    server->upsertRows("MIRVO", "PDV_HEAD",
                       {{{"PDV_KEY", own},
                         {"NAME", "Bar Nuevo"},
                         {"STREET", "Calle Sierpes, 1"},
                         {"CITY", "Sevilla"},
                         {"FLAG_WF", ""},
                         {"HORECA_TXT", "Bar"},
                         {"FRENTE_TXT", "Reparto Compartido"}},
                        {{"PDV_KEY", found},
                         {"NAME", "Bar Lejano"},
                         {"STREET", "Calle Feria, 9"},
                         {"CITY", "Sevilla"},
                         {"FLAG_WF", ""},
                         {"HORECA_TXT", "Bar"},
                         {"FRENTE_TXT", "Reparto Compartido"}}});
    server->addMembership("REP01", "MIRVO", "PDV_HEAD", {{"PDV_KEY", own}}, "assigned");
    Device a = connect("rep01", "pw-01", "code-01");
    sync(a);
    auto search = SUP_MIRVOPDV_HEAD_EXT::getInstance();
    search->setPDV_KEY("");
    search->setUSERID("REP01");
    search->PDV_HEAD_EXT_SEARCH_V2(std::nullopt, std::string("Bar Lejano"), std::nullopt, std::nullopt, std::nullopt,
                                   std::nullopt, std::nullopt);
    search->submitPending();
    ASSERT_FALSE(sync(a, deviceUploads()).replay.at(0).exception);
    search->cancelPending();

    for (const auto& [key, owner] : std::vector<std::pair<std::string, json>>{{own, "REP01"}, {found, nullptr}}) {
        SCOPED_TRACE(key);
        auto control = SUP_MIRVOPDV_LDCTRL::getInstance();
        control->setUSERID("REP01");
        control->setPDV_NUMBER(key);
        control->LOAD_PDV_LDCTRL();
        control->submitPending();
        auto root = SUP_MIRVOPDV::getInstance();
        root->setUSERID(std::string("REP01"));
        root->setPDV_KEY(key);
        root->LOAD_PDV_GEN_DATA();
        mirvo::PdvLoadRequests::add(root, key, mobile::Date(2026, 12, 17));
        root->updateCore();
        root->submitPending();
        auto loaded = sync(a, deviceUploads());
        ASSERT_EQ(loaded.replay.size(), 2u);
        for (const auto& r : loaded.replay) ASSERT_FALSE(r.exception) << r.exception->message;
        EXPECT_EQ(stored("PDV", {{"PDV_KEY", key}}).at("USERID"), owner);
        EXPECT_TRUE(a.keys("PDV").count(key));
        // The same key always gives the same rows.
        const auto made = backend::pdvRootRowsOnDemand({key, owner.is_null() ? "" : "REP01", "", "", "Sevilla", ""});
        ASSERT_EQ(made[1].first, "PDV_ADDRESS");
        const std::string address = key + "|" + made[1].second.at(0).at("ADDRNUMBER").get<std::string>();
        EXPECT_TRUE(a.keys("PDV_ADDRESS").count(address)) << address;
    }
}

TEST_F(PdvRootBackendTest, ThePanelsChangesAreReplayedWithTheRoot) {
    Device a = connect("rep01", "pw-01", "code-01");
    sync(a);
    const std::string comment = editOwnPointOfSale();
    auto header = sync(a, deviceUploads());
    ASSERT_EQ(header.replay.size(), 1u);
    ASSERT_FALSE(header.replay[0].exception) << header.replay[0].exception->message;
    EXPECT_EQ(header.replay[0].operation, "update");

    // Other data, with the closing date cleared.
    json other = stored("OTHER_DATA", {{"PDV_KEY", kOwn}});
    EXPECT_EQ(other.at("REST_DAY"), "Martes");
    EXPECT_TRUE(other.at("APERTURE_DATE_INI").is_null());
    // The whole comment, in lines of 132 characters; the device's row kept only the first.
    const auto lines = backend::commentLines(comment);
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t n = 0; n < 4; ++n) {
        json line = stored("PDV_COMMENT", {{"BP_NUMBER", kOwn}, {"IND", backend::commentLineIndex(n)}});
        if (n < lines.size())
            EXPECT_EQ(line.value("TEXT", ""), lines[n]);
        else
            EXPECT_TRUE(line.is_null());
    }
    EXPECT_EQ(*SUP_MIRVOPDV_COMMENT::find(503)->TEXT(), lines[0]);
    // Contacts: the new one in, the removed one out.
    EXPECT_EQ(stored("PDV_CONTACT_PERSON", {{"CP_NUMBER", "1712150405"}, {"BP_NUMBER", kOwn}}).at("NAME_FIRST"), "Andrés");
    EXPECT_TRUE(stored("PDV_CONTACT_PERSON", {{"CP_NUMBER", "0000000001"}, {"BP_NUMBER", kOwn}}).is_null());
    EXPECT_EQ(stored("PDV_RESELLER", {{"PDV_KEY", kOwn}, {"RESELLER_COD", "D0001"}}).at("DISTRIB_PREFER"), "");

    // The same download brings the changes back.
    EXPECT_EQ(a.keys("PDV_COMMENT"), (std::set<std::string>{kOwn + "|00", kOwn + "|01", kOwn + "|02"}));
    EXPECT_EQ(a.keys("PDV_CONTACT_PERSON"), std::set<std::string>{"1712150405|" + kOwn});
    EXPECT_EQ(a.tables["OTHER_DATA"][kOwn].at("REST_DAY"), "Martes");
}

TEST_F(PdvRootBackendTest, AScriptedRefusalLeavesTheBackEndAsItWas) {
    Device a = connect("rep01", "pw-01", "code-01");
    sync(a);
    server->scriptFailure({"update", kOwn, "PDV", "Error del sistema central: PdV bloqueado", 500, 1});
    editOwnPointOfSale();
    auto header = sync(a, deviceUploads());
    ASSERT_EQ(header.replay.size(), 1u);
    ASSERT_TRUE(header.replay[0].exception);
    EXPECT_EQ(header.replay[0].exception->code, 500);
    EXPECT_EQ(header.replay[0].exception->message, "Error del sistema central: PdV bloqueado");
    ASSERT_EQ(header.replay[0].logRecords.size(), 1u);
    EXPECT_EQ(header.replay[0].logRecords[0].message, "Error del sistema central: PdV bloqueado");
    EXPECT_EQ(stored("OTHER_DATA", {{"PDV_KEY", kOwn}}).at("REST_DAY"), "Lunes");
    EXPECT_EQ(stored("PDV_COMMENT", {{"BP_NUMBER", kOwn}, {"IND", "00"}}).at("TEXT"), "Antiguo");
    EXPECT_FALSE(stored("PDV_CONTACT_PERSON", {{"CP_NUMBER", "0000000001"}, {"BP_NUMBER", kOwn}}).is_null());
}

// Records the device would never write but a faulty or foreign one could: each refused whole.
TEST_F(PdvRootBackendTest, ForeignRowsAndUnknownChangesAreRefusedWhole) {
    Device a = connect("rep01", "pw-01", "code-01");
    sync(a);
    auto record = [](std::int64_t id, const std::string& key, const std::string& op, json lists) {
        wire::ReplayRecord r;
        r.requestId = id;
        r.component = "MIRVO.PDV_rs";
        r.entityKey = std::to_string(id);
        r.operation = op;
        json entity{{"PDV_KEY", key}, {"USERID", "REP01"}, {"surrogateKey", id}};
        for (auto& [list, rows] : lists.items()) entity[list] = rows;
        r.parameters = {{"entity", entity}};
        return r;
    };
    const json otherData{{"PDV_KEY", kOwn}, {"REST_DAY", "Viernes"}, {"_op", "U"}, {"cvpOperation", nullptr}};
    const struct {
        const char* what;
        wire::ReplayRecord record;
        int code;
    } cases[] = {
        {"another user's point of sale", record(1, kOther, "update", {{"OTHERDATA", {otherData}}}), 403},
        {"a child of another point of sale",
         record(2, kOwn, "update",
                {{"OTHERDATA", {otherData}}, {"PDVCOMMENTs", {{{"BP_NUMBER", kOther}, {"IND", "00"}, {"_op", "D"}}}}}),
         403},
        {"a change no one replays",
         record(3, kOwn, "update", {{"OTHERDATA", {otherData}}, {"STATUSs", {{{"PDV_KEY", kOwn}, {"_op", "U"}}}}}), 400},
        {"a comment without its text",
         record(4, kOwn, "update",
                {{"OTHERDATA", {otherData}},
                 {"PDVCOMMENTs",
                  {{{"BP_NUMBER", kOwn},
                    {"IND", "00"},
                    {"_op", "U"},
                    {"cvpOperation", R"({"cvp_name":"UPDATE_PDV_COMMENT","cvp_params":{}})"}}}}}),
         400},
        {"a contact created twice",
         record(5, kOwn, "",
                {{"OTHERDATA", {otherData}},
                 {"CONTACTPERSONs",
                  {{{"CP_NUMBER", "0000000001"},
                    {"BP_NUMBER", kOwn},
                    {"_op", "C"},
                    {"cvpOperation", R"({"cvp_name":"CREATE_PDV_CONTACT_PERSON","cvp_params":{}})"}}}}}),
         409},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto header = sync(a, {c.record});
        ASSERT_EQ(header.replay.size(), 1u);
        ASSERT_TRUE(header.replay[0].exception);
        EXPECT_EQ(header.replay[0].exception->code, c.code) << header.replay[0].exception->message;
        // The other-data change that came first in the record was undone with the rest.
        EXPECT_EQ(stored("OTHER_DATA", {{"PDV_KEY", kOwn}}).at("REST_DAY"), "Lunes");
    }
    EXPECT_FALSE(stored("PDV_COMMENT", {{"BP_NUMBER", kOther}, {"IND", "00"}}).is_object());
}

// The take-over of another representative's point of sale: a load request for a key nobody offered the user
// is refused; once a search returned it and it was loaded, the user reads it but never moves it to
// themselves, rewrites its comment, deletes its contacts or deletes it. The user's own row is not handed
// to another user either. Each attempt is refused with a message, and the store stays as it was.
TEST_F(PdvRootBackendTest, AnotherRepresentativesPointOfSaleCannotBeTakenOver) {
    server->upsertRows("MIRVO", "PDV_HEAD",
                       {{{"PDV_KEY", kOther},
                         {"NAME", "Bar Ajeno"},
                         {"STREET", "Calle Real, 9"},
                         {"FLAG_WF", ""},
                         {"HORECA_TXT", "Bar"},
                         {"FRENTE_TXT", "Reparto"}}});
    server->addMembership("REP02", "MIRVO", "PDV_HEAD", {{"PDV_KEY", kOther}}, "assigned");
    server->upsertRows("MIRVO", "PDV_COMMENT", {{{"BP_NUMBER", kOther}, {"IND", "00"}, {"TEXT", "Cliente de REP02"}}});
    server->upsertRows("MIRVO", "PDV_CONTACT_PERSON",
                       {{{"CP_NUMBER", "0000000002"}, {"BP_NUMBER", kOther}, {"NAME_FIRST", "Rosa"}}});
    auto snapshot = [&] {
        json out = json::object();
        for (const char* entity : {"PDV", "PDV_HEAD", "PDV_COMMENT", "PDV_CONTACT_PERSON", "OTHER_DATA"})
            out[entity] = server->rows("MIRVO", entity);
        return out;
    };
    Device a = connect("rep01", "pw-01", "code-01");
    sync(a);
    std::int64_t id = 100;
    auto raw = [&](const std::string& entity, const std::string& op, json entity_) {
        wire::ReplayRecord r;
        r.requestId = id = std::max(id, lastRequest) + 1;
        r.component = "MIRVO." + entity + "_rs";
        r.entityKey = std::to_string(id);
        r.operation = op;
        r.parameters = {{"entity", std::move(entity_)}};
        return r;
    };
    auto root = [&](const std::string& key, const std::string& user, json lists = json::object()) {
        json e{{"PDV_KEY", key}, {"USERID", user}, {"surrogateKey", id + 1}};
        for (auto& [list, rows] : lists.items()) e[list] = rows;
        return e;
    };
    auto loadControl = [&](const std::string& key) {
        return raw("PDV_LDCTRL", "create", {{"surrogateKey", id + 1}, {"PDV_NUMBER", key}, {"USERID", "REP01"}});
    };
    const json commentOver{
        {"PDVCOMMENTs",
         {{{"BP_NUMBER", kOther},
           {"IND", "00"},
           {"_op", "U"},
           {"cvpOperation", R"({"cvp_name":"UPDATE_PDV_COMMENT","cvp_params":{"IM_TEXT":"Ahora es de REP01"}})"}}}}};
    const json contactGone{{"CONTACTPERSONs", {{{"CP_NUMBER", "0000000002"}, {"BP_NUMBER", kOther}, {"_op", "D"}}}}};
    struct Attempt {
        const char* what;
        std::function<wire::ReplayRecord()> record;
    };
    auto refuseAll = [&](const std::vector<Attempt>& attempts) {
        for (const auto& attempt : attempts) {
            SCOPED_TRACE(attempt.what);
            const json before = snapshot();
            auto header = sync(a, {attempt.record()});
            ASSERT_EQ(header.replay.size(), 1u);
            ASSERT_TRUE(header.replay[0].exception);
            EXPECT_EQ(header.replay[0].exception->code, 403) << header.replay[0].exception->message;
            ASSERT_EQ(header.replay[0].logRecords.size(), 1u);
            EXPECT_EQ(header.replay[0].logRecords[0].message, header.replay[0].exception->message);
            EXPECT_EQ(snapshot(), before);
        }
    };

    refuseAll({
        {"a load of a key no search returned", [&] { return loadControl(kOther); }},
        {"the root's load of that key", [&] { return raw("PDV", "create", root(kOther, "REP01")); }},
        {"a change of the point of sale before any load", [&] { return raw("PDV", "UPDATE_PDV", root(kOther, "REP01")); }},
    });
    EXPECT_EQ(a.keys("PDV").count(kOther), 0u);

    // The server search returns it: the load is accepted and the point of sale comes down to read.
    auto search = SUP_MIRVOPDV_HEAD_EXT::getInstance();
    search->setPDV_KEY("");
    search->setUSERID("REP01");
    search->PDV_HEAD_EXT_SEARCH_V2(std::nullopt, std::string("Bar Ajeno"), std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                   std::nullopt);
    search->submitPending();
    ASSERT_FALSE(sync(a, deviceUploads()).replay.at(0).exception);
    search->cancelPending();
    auto loaded = sync(a, {loadControl(kOther)});
    ASSERT_FALSE(loaded.replay.at(0).exception) << loaded.replay[0].exception->message;
    EXPECT_EQ(a.keys("PDV").count(kOther), 1u);
    EXPECT_TRUE(a.keys("PDV_CONTACT_PERSON").count("0000000002|" + kOther));

    refuseAll({
        {"moving it to the caller", [&] { return raw("PDV", "UPDATE_PDV", root(kOther, "REP01")); }},
        {"an update that keeps the owner", [&] { return raw("PDV", "UPDATE_PDV", root(kOther, "REP02")); }},
        {"overwriting its comment", [&] { return raw("PDV", "update", root(kOther, "REP01", commentOver)); }},
        {"deleting its contact", [&] { return raw("PDV", "update", root(kOther, "REP01", contactGone)); }},
        {"deleting a contact alone",
         [&] {
             return raw("PDV_CONTACT_PERSON", "DELETE_PDV_CONTACT_PERSON", {{"CP_NUMBER", "0000000002"}, {"BP_NUMBER", kOther}});
         }},
        {"deleting the point of sale", [&] { return raw("PDV", "DELETE_PDV", root(kOther, "REP01")); }},
        {"handing the own point of sale to another", [&] { return raw("PDV", "UPDATE_PDV", root(kOwn, "REP02")); }},
        {"changing the own point of sale's manager",
         [&] {
             json e = root(kOwn, "REP01");
             e["GC_USERID"] = "REP02";
             return raw("PDV", "UPDATE_PDV", e);
         }},
    });
    EXPECT_EQ(stored("PDV", {{"PDV_KEY", kOther}}).at("USERID"), "REP02");
    EXPECT_EQ(stored("PDV_COMMENT", {{"BP_NUMBER", kOther}, {"IND", "00"}}).at("TEXT"), "Cliente de REP02");
}

TEST_F(PdvRootBackendTest, DemoDataGivesEveryPointOfSaleItsGeneralData) {
    std::vector<backend::PdvRootDemoPoint> points;
    for (int i = 0; i < 60; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "00020%05d", i);
        points.push_back({key, i % 3 == 0 ? "" : (i % 3 == 1 ? "REP01" : "REP02"), "Bar " + std::to_string(i), "Calle Mayor",
                          i % 2 ? "Sevilla" : "Pueblo sin mapa", "41001"});
    }
    auto summary = backend::loadPdvRootDemoData(*server, points, 7);
    EXPECT_EQ(summary.pointsOfSale, 60);

    std::map<std::string, int> standard, otherData;
    std::map<std::string, std::vector<std::string>> commentLines;
    auto demo = [](const json& row, const char* column) { return row.at(column).get<std::string>().rfind("00020", 0) == 0; };
    for (const auto& a : server->rows("MIRVO", "PDV_ADDRESS")) {
        if (!demo(a, "BP_NUMBER")) continue;
        if (a.value("STANDARDADDRESS", json()) == "X") ++standard[a.at("BP_NUMBER")];
        const double lat = std::stod(a.at("LATITUDE").get<std::string>()), lon = std::stod(a.at("LONGITUDE").get<std::string>());
        EXPECT_TRUE(lat > 27 && lat < 44.5 && lon > -18.5 && lon < 4.5) << a.dump();
    }
    for (const auto& o : server->rows("MIRVO", "OTHER_DATA")) {
        if (!demo(o, "PDV_KEY")) continue;
        ++otherData[o.at("PDV_KEY")];
        EXPECT_EQ(o.at("APERTURE_TIME") == "X", o.at("APERTURE_DATE_INI").is_string()) << o.dump();
    }
    for (const auto& c : server->rows("MIRVO", "PDV_COMMENT")) {
        commentLines[c.at("BP_NUMBER")].push_back(c.at("IND"));
        std::size_t characters = 0;
        for (unsigned char ch : c.at("TEXT").get<std::string>()) characters += (ch & 0xC0) != 0x80;
        EXPECT_LE(characters, backend::kCommentLineLength);
    }
    int multiLine = 0;
    for (const auto& p : points) {
        EXPECT_EQ(standard[p.key], 1) << p.key;
        EXPECT_EQ(otherData[p.key], 1) << p.key;
        auto& inds = commentLines[p.key];
        std::sort(inds.begin(), inds.end());
        for (std::size_t n = 0; n < inds.size(); ++n) EXPECT_EQ(inds[n], backend::commentLineIndex(n));
        multiLine += inds.size() > 1;
        EXPECT_TRUE(server->findRow("MIRVO", "PDV", {{"PDV_KEY", p.key}}));
        EXPECT_TRUE(server->findRow("MIRVO", "STATUS", {{"PDV_KEY", p.key}}));
    }
    EXPECT_GT(multiLine, 0);
    EXPECT_GT(server->rows("MIRVO", "PDV_CONTACT_PERSON").size(), 30u);
    EXPECT_GE(server->rows("MIRVO", "PDV_RESELLER").size(), 60u);

    // The representatives see their own points of sale with their children, and nobody's are hidden.
    Device a = connect("rep01", "pw-01", "code-01");
    sync(a);
    EXPECT_EQ(a.keys("PDV").size(), 1u + 20u);  // kOwn and a third of the demo points
    EXPECT_EQ(a.keys("OTHER_DATA").size(), 1u + 20u);

    // The same points and seed give the same rows.
    const auto before = server->rows("MIRVO", "PDV_ADDRESS");
    backend::loadPdvRootDemoData(*server, points, 7);
    EXPECT_EQ(server->rows("MIRVO", "PDV_ADDRESS"), before);
}

}  // namespace FILE_LOCAL
}  // namespace
