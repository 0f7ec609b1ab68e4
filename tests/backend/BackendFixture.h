/*
 * Gives tests a running back end over HTTP or TLS, seeded with known users and rows, and a client
 * that talks to it over the wire. A test builds a Server, calls loadTestData, and only then
 * creates a FakeDevice, whose constructor registers, logs in and subscribes as one of the loaded
 * users. Each sync acknowledges the token of the one before and receives its rows through the
 * stream callbacks, which keep them by key. The key columns in testKeys have to match the layouts,
 * since the callbacks look them up there.
 */
#pragma once
// A stand-in server on 127.0.0.1 (ephemeral port, own data folder) with small test layouts, and fake devices
// that keep the downloaded rows the way a device database would.
#include "backend/Backend.h"
#include "backend/HttpService.h"
#include "mobile/sync/wire/SyncServiceClient.h"
#include "mobile/sync/wire/WireError.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace backendtest {

using nlohmann::json;
namespace wire = mobile::wire;

// The tables differ in how rows reach a device: by owner, through a parent, to everybody, or on
// request only. Parents stand before their children, and loadTestData registers them in this
// order.
inline std::vector<backend::TableLayout> testLayouts() {
    using backend::TableLayout;
    TableLayout head;
    head.package = "MIRVO";
    head.entity = "PDV_HEAD";
    head.table = "mirvo_1_0_pdv_head";
    head.group = "SyncGrpPdvData";
    head.columns = {{"PDV_KEY", "varchar(10)", false},
                    {"USERID", "varchar(20)", true},
                    {"NAME", "varchar(40)", true},
                    {"AMOUNT", "decimal(28,8)", true},
                    {"FRENTE", "varchar(2)", true}};
    head.keyColumns = {"PDV_KEY"};
    // USERID names the owner of a row. The seed rows hold it in upper case (REP01), the form in
    // which the back end reports a user added as rep01.
    head.userFilter = backend::UserFilter{"USERID", "SyncpUserid"};
    head.filters = {{"SyncpFrente", "FRENTE"}};
    head.changeable = true;
    using Kind = backend::DeclaredOperation::Kind;
    // The last two operations have names of their own but share Kind::Update with the plain
    // update, so the name alone does not tell the kind of change.
    head.operations = {{"create", Kind::Create},
                       {"update", Kind::Update},
                       {"delete", Kind::Delete},
                       {"PDV_HEAD_CHANGE_FRENTE", Kind::Update},
                       {"PDV_HEAD_CLOSE", Kind::Update}};

    TableLayout address;
    address.package = "MIRVO";
    address.entity = "PDV_ADDRESS";
    address.table = "mirvo_1_0_pdv_address";
    address.group = "SyncGrpPdvData";
    address.columns = {{"ADDR_ID", "decimal(20,0)", false}, {"PDV_KEY", "varchar(10)", true}, {"STREET", "varchar(60)", true}};
    address.keyColumns = {"ADDR_ID"};
    // An address has no user column; it belongs to whoever owns its head. Address 1 points at A1,
    // which is REP01's, and address 2 at B1, which is REP02's.
    address.parent = backend::ParentLink{"PDV_HEAD", {{"PDV_KEY", "PDV_KEY"}}};
    address.changeable = true;
    address.operations = {{"create", Kind::Create}, {"update", Kind::Update}, {"delete", Kind::Delete}};

    TableLayout fronts;
    fronts.package = "MIRVO";
    fronts.entity = "FRENTE_VENTAS_CUST";
    fronts.table = "mirvo_1_0_frente_ventas_cust";
    fronts.group = "SyncGrpCustData";
    fronts.columns = {{"CODE", "varchar(2)", false}, {"TEXT", "varchar(40)", true}};
    fronts.keyColumns = {"CODE"};

    TableLayout ext;
    ext.package = "MIRVO";
    ext.entity = "PDV_HEAD_EXT";
    ext.table = "mirvo_1_0_pdv_head_ext";
    ext.group = "SyncGrpPdvHdExtSearch";
    ext.columns = {{"PDV_KEY", "varchar(10)", false}, {"NAME", "varchar(40)", true}};
    ext.keyColumns = {"PDV_KEY"};
    ext.onRequestOnly = true;

    TableLayout search;
    search.package = "MIRVO";
    search.entity = "PDV_HEAD_LDCTRL";
    search.table = "mirvo_1_0_pdv_head_ldctrl";
    search.group = "SyncGrpPdvLoadCtrl";
    search.columns = {{"REQ_ID", "decimal(20,0)", false}, {"USERID", "varchar(20)", true}, {"PATTERN", "varchar(40)", true}};
    search.keyColumns = {"REQ_ID"};
    search.userFilter = backend::UserFilter{"USERID", "SyncpUserid"};
    search.changeable = true;
    search.operations = {{"create", Kind::Create}, {"SEARCH_PDV", Kind::Create}, {"LOAD_PDV", Kind::Create}};

    // These tables test the generic change itself: it may write every column (owner columns stay the back end's).
    std::vector<TableLayout> out{head, address, fronts, ext, search};
    // Iterates by reference, since the write lists must land in the layouts that are returned. A
    // layout without operations passes through unchanged.
    for (auto& l : out) {
        std::vector<std::string> every;
        for (const auto& c : l.columns) every.push_back(c.name);
        for (auto& o : l.operations) o.writes = every;
    }
    return out;
}

// Entity -> key column, for the fake device's tables.
inline const std::map<std::string, std::string>& testKeys() {
    // Built once and handed out by reference. A table added to testLayouts needs its entry here
    // too, or the device's lookup throws std::out_of_range when its first rows arrive.
    static const std::map<std::string, std::string> keys{{"PDV_HEAD", "PDV_KEY"},
                                                         {"PDV_ADDRESS", "ADDR_ID"},
                                                         {"FRENTE_VENTAS_CUST", "CODE"},
                                                         {"PDV_HEAD_EXT", "PDV_KEY"},
                                                         {"PDV_HEAD_LDCTRL", "REQ_ID"}};
    return keys;
}

class Server {
public:
    // An empty dir means a temporary folder of this object's own; a given dir lets a test choose
    // where the data lives. The tls argument replaces whatever options.tls held.
    explicit Server(bool tls = true, const std::filesystem::path& dir = {}, backend::ServiceOptions options = {},
                    const std::function<void(backend::BackendConfig&)>& tune = {}) {
        backend::BackendConfig config = testsupport::testBackendConfig(dir.empty() ? tmp_.path() / "server" : dir);
        config.rowsPerChunk = 3;  // several chunks even for small tables
        // Runs after the defaults and before the back end is built, so a test can override any
        // setting, the chunk size included.
        if (tune) tune(config);
        backend = std::make_unique<backend::Backend>(config);
        options.tls = tls;
        service = std::make_unique<backend::HttpService>(*backend, options);
        // Started here, so endpoint() and trust() can be used as soon as the constructor returns.
        service->start();
    }

    // Layouts go first because the rows name their table by package and entity. REP01 ends up with
    // heads A1 and A2, REP02 with B1.
    void loadTestData() {
        for (const auto& l : testLayouts()) backend->registerLayout(l);
        backend->addUser("rep01", "pw-01", "code-01");
        backend->addUser("rep02", "pw-02", "code-02");
        backend->setSetting("custom4", "5.2");
        // Amounts are strings, so no digits are lost to binary floating point: 0.00000001 is the
        // smallest step that decimal(28,8) can hold.
        backend->upsertRows(
            "MIRVO", "PDV_HEAD",
            {{{"PDV_KEY", "A1"}, {"USERID", "REP01"}, {"NAME", "Bar Uno"}, {"AMOUNT", "1234.50"}, {"FRENTE", "FA"}},
             {{"PDV_KEY", "A2"}, {"USERID", "REP01"}, {"NAME", "Café Dos"}, {"AMOUNT", "0.00000001"}, {"FRENTE", "RC"}},
             {{"PDV_KEY", "B1"}, {"USERID", "REP02"}, {"NAME", "Pub Tres"}, {"AMOUNT", "7"}, {"FRENTE", "FA"}}});
        backend->upsertRows("MIRVO", "PDV_ADDRESS",
                            {{{"ADDR_ID", 1}, {"PDV_KEY", "A1"}, {"STREET", "Calle Mayor 1"}},
                             {{"ADDR_ID", 2}, {"PDV_KEY", "B1"}, {"STREET", "Gran Vía 2"}}});
        backend->upsertRows("MIRVO", "FRENTE_VENTAS_CUST",
                            {{{"CODE", "FA"}, {"TEXT", "Frente A"}}, {{"CODE", "RC"}, {"TEXT", "Frente RC"}}});
        backend->upsertRows("MIRVO", "PDV_HEAD_EXT",
                            {{{"PDV_KEY", "X1"}, {"NAME", "Xerez"}},
                             {{"PDV_KEY", "X2"}, {"NAME", "Xativa"}},
                             {{"PDV_KEY", "Y1"}, {"NAME", "Yecla"}}});
    }

    mobile::net::Endpoint endpoint() const { return mobile::net::Endpoint::parse(service->url()); }
    mobile::net::TlsConfig trust() const { return mobile::net::TlsConfig{service->caFile()}; }

    // Declared before the service that is built on it, so the service is destroyed first.
    std::unique_ptr<backend::Backend> backend;
    std::unique_ptr<backend::HttpService> service;

private:
    testsupport::TempDir tmp_;
};

// Applies downloads the way the device's database does: rows by key, deletes remove them.
class FakeDevice : public wire::SyncStreamHandler {
public:
    // The order matters: registration yields the device id that the login needs, and the
    // subscription follows the login. If a call throws, no device is constructed, so a test of a
    // refused login has to expect the exception here.
    FakeDevice(const Server& server, const std::string& user, const std::string& password, const std::string& code,
               const std::string& package = "MIRVO")
        : client(server.endpoint(), server.trust()), package_(package) {
        wire::RegisterRequest reg;
        reg.user = user;
        reg.activationCode.value = code;
        deviceId = client.registerDevice(reg).deviceId;
        wire::LoginRequest login;
        login.deviceId = deviceId;
        login.user = user;
        login.password.value = password;
        client.login(login);
        remoteId = client.subscribe(package).remoteId;
    }

    // One synchronization; the last applied download is acknowledged with it.
    wire::SyncHeader sync(std::vector<std::string> groups, std::vector<wire::ReplayRecord> replay = {},
                          const std::function<void(wire::SyncRequest&)>& tweak = nullptr) {
        wire::SyncRequest r;
        r.package = package_;
        r.groups = std::move(groups);
        // The first synchronization has no token yet and therefore sends no acknowledgement.
        if (!lastToken.empty()) r.ack = lastToken;
        r.replay = std::move(replay);
        // Runs last, so a test can change anything set above, including the acknowledgement.
        if (tweak) tweak(r);
        client.synchronize(r, *this);
        // Reached only when the whole stream went through. If synchronize throws, the older token
        // stays and is the one acknowledged next time, even if some rows were already applied.
        lastToken = header.token;
        return header;
    }

    // The last lists describe one synchronization and start empty with each header, while tables
    // keeps growing across them.
    void onHeader(const wire::SyncHeader& h) override {
        header = h;
        lastUpserts.clear();
        lastDeletes.clear();
    }
    void onRows(const wire::RowChunk& c) override {
        const std::string& key = testKeys().at(c.entity);
        for (const auto& row : c.upserts) {
            // Keys are stored as JSON text, so the string A1 is kept with its quotes and the
            // number 1 without. An upsert replaces the whole row.
            tables[c.entity][row.at(key).dump()] = row;
            lastUpserts.push_back(c.entity + ":" + row.at(key).dump());
        }
        // Deletes come after the upserts, so a key in both lists of one chunk ends up removed.
        // Erasing a key the device never had does nothing, yet it is still listed in lastDeletes.
        for (const auto& k : c.deletes) {
            tables[c.entity].erase(k.at(key).dump());
            lastDeletes.push_back(c.entity + ":" + k.at(key).dump());
        }
    }
    void onEnd(const wire::SyncEnd&) override {}

    // Keys come back as JSON text in text order, so the number 10 sorts before 2. An entity that
    // never arrived gives an empty list.
    std::vector<std::string> keys(const std::string& entity) const {
        std::vector<std::string> out;
        if (auto it = tables.find(entity); it != tables.end())
            for (const auto& [k, v] : it->second) out.push_back(k);
        return out;
    }

    wire::SyncServiceClient client;
    std::string deviceId;
    std::string remoteId;
    std::string lastToken;
    wire::SyncHeader header;
    std::map<std::string, std::map<std::string, json>> tables;
    std::vector<std::string> lastUpserts;
    std::vector<std::string> lastDeletes;

private:
    std::string package_;
};

inline wire::ReplayRecord record(std::int64_t requestId, const std::string& entity, const std::string& operation,
                                 const json& data, const std::string& package = "MIRVO") {
    wire::ReplayRecord r;
    r.requestId = requestId;
    r.component = package + "." + entity + "_rs";
    // Derived from the request id, so different requests get different entity keys: request 7 gets
    // 70.
    r.entityKey = std::to_string(requestId * 10);
    r.operation = operation;
    r.parameters = {{"entity", data}};
    return r;
}

// The server's error code of a call, or 0 when it succeeded.
template <typename Fn>
int serverCode(Fn&& fn) {
    // Only a ServerError becomes a code; any other exception passes through to the test.
    try {
        fn();
    } catch (const wire::ServerError& e) {
        return e.code();
    }
    return 0;
}

}  // namespace backendtest
