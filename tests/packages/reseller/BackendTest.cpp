// The back end's side of the distributors, in process, over the layouts of the package's own metadata:
// the demo data, the three groups per user, and the replay of the distributor's records with their
// children (both forms of a line's removal, contacts, a new distributor) and the refusals of foreign rows.
#include "support/DeviceSync.h"
#include "support/TempDir.h"
#include "support/TestBackend.h"

#include "SUP_MIRVOPackage.h"
#include "backend/Backend.h"
#include "backend/DownloadStream.h"
#include "backend/PackageLayouts.h"
#include "backend/handlers/distributors/DistributorDemoData.h"
#include "backend/handlers/distributors/DistributorHandlers.h"
#include "backend/handlers/distributors/DistributorLayouts.h"
#include "backend/handlers/pdvroot/CommentLines.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

namespace {
namespace FILE_LOCAL {

using nlohmann::json;
namespace wire = mobile::wire;

// Reads a column without throwing. An absent column, a null, a number or a row that was not found
// (a null json) all give the empty text, so a comparison with a real value fails cleanly instead
// of stopping the test with an exception.
std::string text(const json& row, const char* column) {
    return row.contains(column) && row.at(column).is_string() ? row.at(column).get<std::string>() : std::string();
}

// Gives each test a back end of its own in a temporary directory, loaded with the same demo data,
// so what one test replays cannot reach another.
class ResellerBackendTest : public ::testing::Test {
protected:
    // Sets the server up from the ground: layouts, then groups and handlers, then the two users,
    // and the demo data last, when the tables it fills and the users it assigns distributors to
    // are there.
    ResellerBackendTest() {
        server = std::make_unique<backend::Backend>(testsupport::testBackendConfig(tmp.path() / "server"));
        const auto& package = SUP_MIRVOPackage::metaData();
        for (const auto& l : backend::layoutsFromPackage(package).layouts) server->registerLayout(l);
        for (const auto& l : backend::distributorKeyedLayouts(package)) server->registerLayout(l);
        // Read back from the server after both registrations, so download builds its keys from the
        // layouts the server really holds.
        for (const auto& l : server->layouts()) keyColumns[l.entity] = l.keyColumns;
        // Platform groups are passed over here; the package's other groups are declared under
        // MIRVO, the package name that the requests below use.
        for (const auto& [group, members] : package.groups())
            if (!backend::Backend::isPlatformGroup(group)) server->declareGroup("MIRVO", group);
        backend::registerDistributorHandlers(*server);
        server->addUser("rep01", "pw-01", "code-01");
        server->addUser("rep02", "pw-02", "code-02");
        backend::DistributorDemoOptions options;
        // Thirty distributors and ten for each of two users. The first six are in both lists, so
        // the users together cover at most 10 + 10 - 6 = 14, which leaves at least 16 that belong
        // to nobody.
        options.distributors = 30;
        options.perUser = 10;
        demo = backend::loadDistributorDemoData(*server, options);
    }

    // One synchronization of `groups`; the rows each entity came down with, keyed by their back-end key.
    std::map<std::string, std::map<std::string, json>> download(const backend::Caller& caller, std::vector<std::string> groups) {
        // Sends no replay records, so this is a pure download. The stream yields one JSON frame
        // per line; frames of other types are skipped, and from row frames only the upserts are
        // taken.
        wire::SyncRequest r;
        r.package = "MIRVO";
        r.groups = std::move(groups);
        auto stream = server->synchronize(caller, r);
        std::map<std::string, std::map<std::string, json>> out;
        std::string line;
        while (stream->next(line)) {
            json frame = json::parse(line);
            if (frame.at("type") != "rows") continue;
            auto chunk = wire::RowChunk::fromJson(frame);
            for (const auto& row : chunk.upserts) {
                std::string key;
                // Key columns are joined with a bar: the values D0002 and 00 give "D0002|00". An
                // entity without a registered layout makes at() throw.
                for (const auto& c : keyColumns.at(chunk.entity)) key += (key.empty() ? "" : "|") + text(row, c.c_str());
                // A row delivered twice lands on the same key, so the sizes the tests compare are
                // counts of distinct rows.
                out[chunk.entity][key] = row;
            }
        }
        return out;
    }

    // One record of a distributor, with its changed children, replayed for `caller`.
    wire::ReplayRecord replay(const backend::Caller& caller, const std::string& operation, json entity) {
        // Sends a synchronization with exactly one record and returns the outcome the header
        // reports for it. A refusal comes back in the record's exception field, so callers have to
        // look there.
        wire::SyncRequest r;
        r.package = "MIRVO";
        r.groups = {"SyncGrpResellerData"};
        wire::ReplayRecord record;
        // The counter goes up before use, so two replays in one test are never the same request,
        // even with identical contents. The entity key takes the same number.
        record.requestId = ++requestId;
        record.component = "MIRVO.RESELLER_rs";
        record.entityKey = std::to_string(requestId);
        record.operation = operation;
        record.parameters = {{"entity", std::move(entity)}};
        r.replay = {record};
        auto stream = server->synchronize(caller, r);
        const auto header = testsupport::readSync(*stream);
        // Not a fatal assertion, because those can't be used in a function that returns a value.
        // The next line therefore guards the access itself and returns an empty record when there
        // is no outcome.
        EXPECT_EQ(header.replay.size(), 1u);
        return header.replay.empty() ? wire::ReplayRecord{} : header.replay[0];
    }

    // Reads the back end's own row, not what a device received. An unknown number gives a null
    // json, which text turns into empty values.
    json distributor(const std::string& number) {
        return server->findRow("MIRVO", "RESELLER", {{"RESLLER_NUM", number}}).value_or(json());
    }

    // Puts a distributor's comment together from its lines and reports their number through the
    // second parameter. It counts up from the first index and stops at the first one without a
    // row, so a line beyond a gap is neither read nor counted.
    std::string comment(const std::string& number, std::size_t& lines) {
        std::string out;
        for (lines = 0;; ++lines) {
            auto line =
                server->findRow("MIRVO", "RESELLER_COMMENTS", {{"BP_NUMBER", number}, {"IND", backend::commentLineIndex(lines)}});
            // Leaves before the increment, so lines equals the number of rows found: with 00 and
            // 01 present and 02 absent it ends at 2.
            if (!line) break;
            out += text(*line, "TEXT");
        }
        return out;
    }

    // Declared before the server so that it is destroyed after it; the directory must outlast the
    // back end that keeps its files there.
    testsupport::TempDir tmp;
    std::unique_ptr<backend::Backend> server;
    std::map<std::string, std::vector<std::string>> keyColumns;
    backend::DistributorDemoSummary demo;
    std::int64_t requestId = 0;
};

// Checks the properties the other tests and the screens build on: shared and unassigned
// distributors, comments of several lines, contacts, both kinds of logistic rows.
TEST_F(ResellerBackendTest, DemoDataHasEveryKindOfRow) {
    EXPECT_EQ(demo.distributors, 30);
    ASSERT_EQ(demo.numbersOfUser.size(), 2u);
    const char* const known[] = {"Distribuciones Hermanos Ruiz", "Bebidas del Sur",          "Comercial Levante",
                                 "Suministros Hosteleros Norte", "Distribuidora Castellana", "Bebidas Atlántico"};
    for (int i = 0; i < 6; ++i) {
        // Distributor numbers count from 1, the array from 0. The six known names must belong to
        // the first six numbers, and these must also open each user's list in the same order.
        const std::string number = backend::distributorNumber(i + 1);
        EXPECT_EQ(text(distributor(number), "NAME"), known[i]);
        for (const auto& user : demo.numbersOfUser) EXPECT_EQ(user[static_cast<std::size_t>(i)], number);  // everyone's
    }
    for (const auto& user : demo.numbersOfUser) EXPECT_EQ(user.size(), 10u);
    EXPECT_FALSE(demo.firstOfNobody.empty());

    std::set<std::string> numbers, names, standard, withComments, withLongComments, types;
    for (const auto& r : server->rows("MIRVO", "RESELLER")) {
        numbers.insert(text(r, "RESLLER_NUM"));
        names.insert(text(r, "NAME"));
        EXPECT_FALSE(text(r, "TAXNUM").empty());
        EXPECT_FALSE(text(r, "POSTAL_CODE").empty());
        types.insert(text(r, "TYPE"));
    }
    // The sets drop duplicates, so a size of 30 shows that there are 30 different numbers, and
    // likewise for the names.
    EXPECT_EQ(numbers.size(), 30u);
    EXPECT_EQ(names.size(), 30u);  // names tell distributors apart
    std::set<std::string> typeTexts;
    for (const auto& t : server->rows("MIRVO", "RESELLER_TYPE_CUST")) typeTexts.insert(text(t, "TYPE_DESC"));
    for (const auto& t : types) EXPECT_TRUE(typeTexts.count(t)) << t;  // TYPE holds a type's description
    for (const auto& a : server->rows("MIRVO", "RESELLER_ADDRESS"))
        if (text(a, "STANDARDADDRESS") == "X") {
            // insert reports false when the number is already in the set, which means a second
            // standard address for that distributor. Together with the comparison after the loop
            // this gives exactly one each.
            EXPECT_TRUE(standard.insert(text(a, "BP_NUMBER")).second);
        }
    EXPECT_EQ(standard, numbers);  // one standard address each
    for (const auto& c : server->rows("MIRVO", "RESELLER_COMMENTS")) {
        withComments.insert(text(c, "BP_NUMBER"));
        // Any index other than 00 is a continuation line, so such a distributor has a comment
        // longer than one line.
        if (text(c, "IND") != "00") withLongComments.insert(text(c, "BP_NUMBER"));
    }
    EXPECT_EQ(withComments, numbers);
    EXPECT_FALSE(withLongComments.empty());
    std::map<std::string, int> contacts;
    for (const auto& c : server->rows("MIRVO", "RESELLER_CONTACT_PERSON")) ++contacts[text(c, "BP_NUMBER")];
    // The map has an entry only for distributors with a contact, so equal sizes mean that none is
    // without one. The upper limit of four is checked per distributor.
    EXPECT_EQ(contacts.size(), numbers.size());
    for (const auto& [n, k] : contacts) EXPECT_TRUE(k >= 1 && k <= 4) << n;
    bool zi1 = false;
    for (const auto& m : server->rows("MIRVO", "RESELLER_MANAGER_DATA")) zi1 = zi1 || text(m, "IS_FROM_ZI1") == "X";
    EXPECT_TRUE(zi1);
    std::set<std::string> kinds;
    for (const auto& l : server->rows("MIRVO", "RESELLER_LOGISTIC_DATA")) {
        kinds.insert(text(l, "TYPE"));
        EXPECT_TRUE(numbers.count(text(l, "RESLLER_REL")));
        // The logistic row carries the name of the distributor it refers to, not that of its
        // owner, so the name is looked up through RESLLER_REL.
        EXPECT_EQ(text(l, "NAME"), text(distributor(text(l, "RESLLER_REL")), "NAME"));
    }
    EXPECT_EQ(kinds, (std::set<std::string>{"ZDISSC", "ZDISSD"}));
    // One load-control row for each user and assigned distributor: 2 times 10.
    EXPECT_EQ(server->rows("MIRVO", "RESELLER_LDCTRL").size(), 20u);
}

// Downloads as each user in turn and compares with the server's tables filtered by that user's
// distributors.
TEST_F(ResellerBackendTest, EachUserDownloadsOnlyTheirDistributors) {
    const std::pair<const char*, const char*> users[] = {{"rep01", "pw-01"}, {"rep02", "pw-02"}};
    for (std::size_t u = 0; u < 2; ++u) {
        SCOPED_TRACE(users[u].first);
        auto caller =
            testsupport::connectDevice(*server, users[u].first, users[u].second, "code-0" + std::to_string(u + 1), "MIRVO");
        // Not const on purpose: indexing an entity that did not come down creates an empty map, so
        // the size check reports 0 rather than an exception.
        auto rows = download(caller, {"SyncGrpResellerData", "SyncGrpResellerLoadCtrl", "SyncGrpCustData"});
        const std::set<std::string> own(demo.numbersOfUser[u].begin(), demo.numbersOfUser[u].end());
        std::set<std::string> got;
        for (const auto& [k, row] : rows["RESELLER"]) got.insert(k);
        EXPECT_EQ(got, own);
        // The child tables name the distributor's number differently: BP_NUMBER, RESLLER_NUM or
        // RESELLER_NUM. Each entity is therefore paired with its own column.
        for (const auto& [entity, column] :
             std::vector<std::pair<const char*, const char*>>{{"RESELLER_ADDRESS", "BP_NUMBER"},
                                                              {"RESELLER_STORE_ADDRESS", "RESLLER_NUM"},
                                                              {"RESELLER_CONTACT_PERSON", "BP_NUMBER"},
                                                              {"RESELLER_COMMENTS", "BP_NUMBER"},
                                                              {"RESELLER_MANAGER_DATA", "RESELLER_NUM"},
                                                              {"RESELLER_LOGISTIC_DATA", "RESLLER_NUM"},
                                                              {"RESELLER_PRESALES_DATA", "RESLLER_NUM"}}) {
            std::size_t expected = 0;
            // count on a set is 0 or 1, so the sum is the number of the server's rows that belong
            // to this user.
            for (const auto& r : server->rows("MIRVO", entity)) expected += own.count(text(r, column));
            // The size finds rows that were left out, the loop below finds rows of other
            // distributors. Either check alone would miss the case where one row is exchanged for
            // another.
            EXPECT_EQ(rows[entity].size(), expected) << entity;
            for (const auto& [k, row] : rows[entity]) EXPECT_TRUE(own.count(text(row, column))) << entity << " " << k;
        }
        EXPECT_EQ(rows["RESELLER_LDCTRL"].size(), own.size());
        for (const auto& [k, row] : rows["RESELLER_LDCTRL"]) EXPECT_EQ(text(row, "USERID"), caller.user);
        // The distributor types are common to all, so each user gets the full six.
        EXPECT_EQ(rows["RESELLER_TYPE_CUST"].size(), 6u);
    }
}

// Runs a series of records against one distributor, D0002, in a fixed order. Later cases build on
// what earlier ones left, so they can't be reordered or run singly.
TEST_F(ResellerBackendTest, RecordsReplayTheDistributorAndItsChildren) {
    auto rep01 = testsupport::connectDevice(*server, "rep01", "pw-01", "code-01", "MIRVO");
    const std::string number = "D0002";
    const std::string theirs = demo.numbersOfUser[1].back();  // REP02's only
    // The refusal expected for this distributor only means something if it is really outside
    // rep01's list, so that is made certain first.
    ASSERT_EQ(std::count(demo.numbersOfUser[0].begin(), demo.numbersOfUser[0].end(), theirs), 0);
    // The distributor gets a three-line comment and a known contact first.
    server->deleteRows("MIRVO", "RESELLER_COMMENTS", [&] {
        // The keys are gathered before the deletion starts. The demo comment may have any number
        // of lines, and removing them all leaves exactly the three inserted below.
        std::vector<json> keys;
        for (const auto& c : server->rows("MIRVO", "RESELLER_COMMENTS"))
            if (text(c, "BP_NUMBER") == number) keys.push_back({{"BP_NUMBER", number}, {"IND", text(c, "IND")}});
        return keys;
    }());
    server->upsertRows("MIRVO", "RESELLER_COMMENTS",
                       {{{"BP_NUMBER", number}, {"IND", "00"}, {"TEXT", "uno"}},
                        {{"BP_NUMBER", number}, {"IND", "01"}, {"TEXT", "dos"}},
                        {{"BP_NUMBER", number}, {"IND", "02"}, {"TEXT", "tres"}}});
    server->upsertRows("MIRVO", "RESELLER_CONTACT_PERSON",
                       {{{"BP_NUMBER", number}, {"CP_NUMBER", "0000000077"}, {"NAME_FIRST", "Rocío"}}});
    // A snapshot from before the first replay. The entities are built from it, and the checks use
    // its name and city as the values that must survive.
    const json root = distributor(number);
    // 150 characters plus 6 make 156, long enough that the back end has to cut the text; the check
    // expects two lines.
    const std::string rewritten = std::string(150, 'x') + " y fin";
    // Copies the root row and adds the children under their relationship names, so each case
    // starts from the same parent and changes only its children.
    auto with = [&](json children) {
        json e = root;
        for (auto& [k, v] : children.items()) e[k] = v;
        return e;
    };
    // The operation header travels as a string that itself contains JSON, hence the dump. A
    // removal gives a cvp_name with an empty cvp_params object.
    auto header = [](const char* name, json params = json::object()) {
        return json{{"cvp_name", name}, {"cvp_params", std::move(params)}}.dump();
    };

    // The entities are evaluated while the table is built, before any record is replayed; only the
    // check functions run later and see the changed server. A case's entity therefore can't
    // reflect an earlier case.
    struct Case {
        const char* what;
        std::string operation;
        json entity;
        int refusal;  // 0: done
        std::function<void()> check;
    };
    const std::vector<Case> cases = {
        {"the e-mail change writes the e-mail alone", "RESELLER_UPDATE_EMAIL",
         [&] {
             json e = root;
             e["EMAIL"] = "nuevo@ejemplo.es";
             // Changed as well, to show that this operation takes nothing but the e-mail from the
             // entity.
             e["NAME"] = "Otro nombre";
             return e;
         }(),
         0,
         [&] {
             EXPECT_EQ(text(distributor(number), "EMAIL"), "nuevo@ejemplo.es");
             EXPECT_EQ(text(distributor(number), "NAME"), text(root, "NAME"));
         }},
        {"a comment rewritten: the removed lines first, then the whole text cut into lines", "update",
         with({{"RESELLERCOMMENTSs",
                {{{"BP_NUMBER", number},
                  {"IND", "00"},
                  {"TEXT", "xxx"},
                  {"_op", "U"},
                  {"cvpOperation", header("UPDATE_RESELLER_COMMENT", {{"IM_TEXT", rewritten}})}},
                 {{"BP_NUMBER", number},
                  {"IND", "01"},
                  {"_op", "D"},
                  {"cvpOperation", header("DELETE_RESELLER_COMMENT_FROM_CDB")}},
                 {{"BP_NUMBER", number},
                  {"IND", "02"},
                  {"_op", "D"},
                  {"cvpOperation", header("DELETE_RESELLER_COMMENT_FROM_CDB")}}}}}),
         0,
         [&] {
             // The text comes from the header's IM_TEXT, not from the line's own "xxx". Two lines
             // are left although 01 was sent for removal: the rewrite needs that index again, and
             // removing it afterwards would cut off the end of the text.
             std::size_t lines = 0;
             EXPECT_EQ(comment(number, lines), rewritten);
             EXPECT_EQ(lines, 2u);
         }},
        {"a new line removed travels as its create", "",
         with({{"RESELLERCOMMENTSs", {{{"BP_NUMBER", number}, {"IND", "01"}, {"_op", "C"}}}}}), 0,
         [&] {
             std::size_t lines = 0;
             comment(number, lines);
             EXPECT_EQ(lines, 1u);
         }},
        {"contacts created, changed and removed", "update",
         with({{"RESELLERCONTACTPERSONs",
                {{{"BP_NUMBER", number}, {"CP_NUMBER", "1712101010"}, {"NAME_FIRST", "Inés"}, {"_op", "C"}},
                 {{"BP_NUMBER", number},
                  {"CP_NUMBER", "0000000077"},
                  {"NAME_FIRST", "Rocío"},
                  {"TEL_NUMBER", "955000000"},
                  {"_op", "U"}}}}}),
         0,
         [&] {
             EXPECT_TRUE(
                 server->findRow("MIRVO", "RESELLER_CONTACT_PERSON", {{"BP_NUMBER", number}, {"CP_NUMBER", "1712101010"}}));
             // The contact was stored at the start without a telephone, so this value can only
             // have come from the replayed change.
             EXPECT_EQ(
                 text(*server->findRow("MIRVO", "RESELLER_CONTACT_PERSON", {{"BP_NUMBER", number}, {"CP_NUMBER", "0000000077"}}),
                      "TEL_NUMBER"),
                 "955000000");
         }},
        {"a contact removed", "",
         with({{"RESELLERCONTACTPERSONs", {{{"BP_NUMBER", number}, {"CP_NUMBER", "0000000077"}, {"_op", "D"}}}}}), 0,
         [&] {
             EXPECT_FALSE(
                 server->findRow("MIRVO", "RESELLER_CONTACT_PERSON", {{"BP_NUMBER", number}, {"CP_NUMBER", "0000000077"}}));
         }},
        {"a contact created twice", "",
         with({{"RESELLERCONTACTPERSONs", {{{"BP_NUMBER", number}, {"CP_NUMBER", "1712101010"}, {"_op", "C"}}}}}), 409, [] {}},
        {"a child of another distributor", "",
         with({{"RESELLERCONTACTPERSONs", {{{"BP_NUMBER", "D0003"}, {"CP_NUMBER", "1712101011"}, {"_op", "C"}}}}}), 403,
         [&] {
             // The record's root is D0002, which the user may change, but its child names D0003.
             // Refusing the record must also mean that the contact was not written.
             EXPECT_FALSE(
                 server->findRow("MIRVO", "RESELLER_CONTACT_PERSON", {{"BP_NUMBER", "D0003"}, {"CP_NUMBER", "1712101011"}}));
         }},
        {"a read-only child changed", "",
         with({{"RESELLERADDRESSs", {{{"BP_NUMBER", number}, {"ADDRNUMBER", "1"}, {"_op", "U"}}}}}), 400, [] {}},
        {"a distributor outside the user's data", "update", distributor(theirs), 403, [] {}},
        {"a distributor the back end lacks", "RESELLER_UPDATE_EMAIL", json{{"RESLLER_NUM", "D9999"}, {"EMAIL", "x@y.es"}}, 404,
         [] {}},
        // Distributors are the back end's and in the data of every user they serve.
        {"the device makes no distributor", "create",
         json{{"RESLLER_NUM", "D9998"},
              {"NAME", "Distribuciones Nuevas"},
              {"RESELLERCONTACTPERSONs", {{{"BP_NUMBER", "D9998"}, {"CP_NUMBER", "1712101012"}, {"_op", "C"}}}}},
         403,
         [&] {
             // Neither the distributor nor the contact sent with it may exist after the refusal.
             EXPECT_FALSE(server->findRow("MIRVO", "RESELLER", {{"RESLLER_NUM", "D9998"}}));
             EXPECT_FALSE(
                 server->findRow("MIRVO", "RESELLER_CONTACT_PERSON", {{"BP_NUMBER", "D9998"}, {"CP_NUMBER", "1712101012"}}));
         }},
        {"the plain update renames nothing: only the e-mail and the children", "update",
         [&] {
             // Read while the table is being built, so this is still the original row, with three
             // fields replaced below.
             json e = distributor(number);
             e["NAME"] = "Otro nombre";
             e["CITY"] = "Otra ciudad";
             e["EMAIL"] = "plano@ejemplo.es";
             return e;
         }(),
         0,
         [&] {
             // Name and city keep their original values, while the e-mail replaces the one that
             // the first case wrote.
             EXPECT_EQ(text(distributor(number), "NAME"), text(root, "NAME"));
             EXPECT_EQ(text(distributor(number), "CITY"), text(root, "CITY"));
             EXPECT_EQ(text(distributor(number), "EMAIL"), "plano@ejemplo.es");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto outcome = replay(rep01, c.operation, c.entity);
        // Holds for refusals too: a refused record is finished, and its exception tells why.
        EXPECT_TRUE(outcome.completed);
        if (c.refusal) {
            // Fatal, because the code is read through the exception on the next line.
            ASSERT_TRUE(outcome.exception);
            EXPECT_EQ(outcome.exception->code, c.refusal) << outcome.exception->message;
        } else {
            EXPECT_FALSE(outcome.exception) << (outcome.exception ? outcome.exception->message : "");
        }
        // Runs for refused cases as well, where it looks for traces that the record should not
        // have left.
        c.check();
    }
    // A refused record leaves nothing behind: the contact of the refused child-of-another case is not there,
    // and the distributor outside the user's data keeps its e-mail.
    EXPECT_NE(text(distributor(theirs), "EMAIL"), "nuevo@ejemplo.es");
}

// Sets up one failure on the server and sends the same change twice: the first is refused with the
// scripted message, the second goes through.
TEST_F(ResellerBackendTest, AScriptedFailureRefusesWithItsMessage) {
    auto rep01 = testsupport::connectDevice(*server, "rep01", "pw-01", "code-01", "MIRVO");
    backend::ScriptedFailure f;
    f.entity = "RESELLER";
    f.operation = "RESELLER_UPDATE_EMAIL";
    f.message = "Correo bloqueado por el sistema.";
    f.code = 500;
    // One use only, so the second replay meets the normal handler again.
    f.times = 1;
    server->scriptFailure(f);
    json e = distributor("D0001");
    e["EMAIL"] = "bloqueado@ejemplo.es";
    auto refused = replay(rep01, "RESELLER_UPDATE_EMAIL", e);
    ASSERT_TRUE(refused.exception);
    EXPECT_EQ(refused.exception->message, "Correo bloqueado por el sistema.");
    // The refusal must come with no write at all, so the stored e-mail still differs from the one
    // sent.
    EXPECT_NE(text(distributor("D0001"), "EMAIL"), "bloqueado@ejemplo.es");
    // The same entity, but replay gives it a new request id, so it counts as a new record and not
    // as a repeat of the refused one.
    EXPECT_FALSE(replay(rep01, "RESELLER_UPDATE_EMAIL", e).exception);  // once only
    EXPECT_EQ(text(distributor("D0001"), "EMAIL"), "bloqueado@ejemplo.es");
}

}  // namespace FILE_LOCAL
}  // namespace
