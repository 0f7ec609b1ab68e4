// The point-of-sale list through the synchronization client against a stand-in over TLS: what the groups
// bring each representative, front changes settled with their callbacks (direct, with approval, refused),
// the server search, and the load controls that add a point of sale to the user's data and drop it again.
#include "SyncFixture.h"
#include "support/ServerSearch.h"

#include "SUP_MIRVOFRENTE_VENTAS_CUST.h"
#include "SUP_MIRVOHORECA_CHANNEL_CUST.h"
#include "SUP_MIRVOLogRecordImpl.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_ADDRESS.h"
#include "SUP_MIRVOPDV_HEAD.h"
#include "SUP_MIRVOPDV_HEAD_EXT.h"
#include "SUP_MIRVOPDV_HEAD_LDCTRL.h"
#include "SUP_MIRVOPDV_LDCTRL.h"
#include "SUP_MIRVOPDV_PRLDCTRL.h"
#include "backend/handlers/pdvroot/PdvRootDemoData.h"

#include <set>

using namespace synctest;

namespace {
namespace FILE_LOCAL {

// Records, besides the callbacks, the log-record messages the failed object carries when its failure
// callback runs: the screens read them there to tell the representative why.
struct FailureMessages : RecordingHandler {
    void onReplayFailure(const std::shared_ptr<mobile::LocalEntity>& e) override {
        RecordingHandler::onReplayFailure(e);
        std::vector<std::string> texts;
        if (auto head = std::dynamic_pointer_cast<SUP_MIRVOPDV_HEAD>(e))
            for (const auto& r : head->getLogRecords()) texts.push_back(r->message().value_or(""));
        std::lock_guard lock(mutex);
        messages[e->keyText()] = texts;
    }
    std::mutex mutex;
    std::map<std::string, std::vector<std::string>> messages;
};

namespace {

std::set<std::string> headKeys(const std::shared_ptr<mobile::Database>& db) {
    mobile::DatabaseScope scope(db);
    std::set<std::string> keys;
    for (const auto& h : SUP_MIRVOPDV_HEAD::findAll()) keys.insert(h->PDV_KEY());
    return keys;
}

// The points of sale the back end gives a user: keys of the run that starts at `first`.
std::set<std::string> listOf(const backend::Backend& server, const std::string& first, int count) {
    std::set<std::string> keys;
    const long long start = std::stoll(first);
    for (const auto& row : server.rows("MIRVO", "PDV_HEAD")) {
        const std::string key = row.at("PDV_KEY");
        const long long k = std::stoll(key);
        if (k >= start && k < start + count) keys.insert(key);
    }
    return keys;
}

std::string text(const nlohmann::json& row, const char* column) {
    return row.contains(column) && row.at(column).is_string() ? row.at(column).get<std::string>() : std::string();
}

}  // namespace

class PdvListEndToEndTest : public ::testing::Test {
protected:
    static constexpr int kPoints = 8;

    PdvListEndToEndTest() {
        device.handler = failures;
        device.mirvo->registerCallbackHandler(failures);
        device.enrol();
        device.client()->synchronize();
    }

    nlohmann::json head(const std::string& key) const {
        return standIn.backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", key}}).value_or(nlohmann::json());
    }

    testsupport::TempDir tmp;
    StandIn standIn{tmp / "server", kPoints};
    Device device{standIn, tmp / "a", kRep01};
    std::shared_ptr<FailureMessages> failures = std::make_shared<FailureMessages>();
};

TEST_F(PdvListEndToEndTest, TheGroupsBringEachRepresentativeItsOwnRowsAndTheValueLists) {
    Device other(standIn, tmp / "b", kRep02);
    other.enrol();
    other.client()->synchronize();

    const auto own = listOf(*standIn.backend, standIn.demo.firstKeyOfUser[0], kPoints);
    ASSERT_EQ(own.size(), static_cast<std::size_t>(kPoints));
    EXPECT_EQ(headKeys(device.mirvo), own);
    EXPECT_EQ(headKeys(other.mirvo), listOf(*standIn.backend, standIn.demo.firstKeyOfUser[1], kPoints));
    EXPECT_FALSE(headKeys(device.mirvo).count(standIn.demo.firstUnassignedKey));

    mobile::DatabaseScope scope(device.mirvo);
    // The rows arrive as the back end holds them, texts of their codes included.
    for (const auto& h : SUP_MIRVOPDV_HEAD::findAll()) {
        const auto row = head(h->PDV_KEY());
        EXPECT_EQ(h->NAME(), std::optional<std::string>(text(row, "NAME"))) << h->PDV_KEY();
        EXPECT_EQ(h->FRENTE_TXT(), text(row, "FRENTE_TXT")) << h->PDV_KEY();
        EXPECT_EQ(h->HORECA_TXT(), text(row, "HORECA_TXT")) << h->PDV_KEY();
        EXPECT_EQ(h->POSTAL_CODE(), std::optional<std::string>(text(row, "POSTAL_CODE"))) << h->PDV_KEY();
    }
    EXPECT_EQ(SUP_MIRVOFRENTE_VENTAS_CUST::findAll().size(), 5u);
    EXPECT_EQ(SUP_MIRVOHORECA_CHANNEL_CUST::findAll().size(), 11u);
    // The pre-load list is the user's only; search results and load controls start empty.
    const auto preload = SUP_MIRVOPDV_PRLDCTRL::findAll();
    EXPECT_EQ(preload.size(), 3u);
    for (const auto& p : preload) EXPECT_EQ(p->USERID(), "REP01");
    EXPECT_TRUE(SUP_MIRVOPDV_HEAD_EXT::findAll().empty());
    EXPECT_TRUE(SUP_MIRVOPDV_LDCTRL::findAll().empty());
    EXPECT_TRUE(SUP_MIRVOPDV_HEAD_LDCTRL::findAll().empty());
}

// Three front changes in one synchronization, each settled on its own: the direct change takes the new
// front and its text, the one with approval leaves the front and comes back waiting ("X"), and the one
// the back end refuses stays on the device with the back end's message, readable in the failure callback.
TEST_F(PdvListEndToEndTest, FrontChangesAreSettledEachWithItsOutcome) {
    const std::string refusal = "Error del sistema central: el PdV está bloqueado";
    struct Case {
        const char* what;
        bool approval;
        const char* front;  // the front asked for
        bool refused;
        const char* frontAfter;  // on the device and in the back end; nullptr: as before
        const char* textAfter;
        const char* flagAfter;
    };
    const Case cases[] = {
        {"direct", false, "RC", false, "RC", "Reparto Compartido", ""},
        {"with approval", true, "RP", false, nullptr, nullptr, "X"},
        {"refused", false, "FC", true, nullptr, nullptr, ""},
    };
    std::vector<std::string> keys;
    std::vector<std::int64_t> surrogates;
    std::vector<nlohmann::json> before;
    {
        mobile::DatabaseScope scope(device.mirvo);
        auto heads = SUP_MIRVOPDV_HEAD::findAllOrderedByName();
        std::size_t next = 0;
        for (const auto& c : cases) {
            // A point of sale whose front differs from the one asked for.
            while (next < heads.size() && heads[next]->FRENTE_COD() == std::optional<std::string>(c.front)) ++next;
            ASSERT_LT(next, heads.size()) << c.what;
            auto h = heads[next++];
            keys.push_back(h->PDV_KEY());
            surrogates.push_back(h->surrogateKey());
            before.push_back(head(h->PDV_KEY()));
            if (c.approval) {
                h->PDV_HEAD_CHANGE_FRENTE_WF(c.front, std::string("Cambio de dueño"));
            } else {
                h->setFRENTE_COD(std::string(c.front));
                h->PDV_HEAD_CHANGE_FRENTE();
            }
            h->submitPending();
            if (c.refused) standIn.backend->scriptFailure({"update", h->PDV_KEY(), "PDV_HEAD", refusal, 500, 1});
        }
    }
    device.handler->clear();
    device.client()->synchronize("SyncGrpPdvData");

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        const std::string sk = std::to_string(surrogates[i]);
        EXPECT_TRUE(failures->saw((c.refused ? "replayFailure:PDV_HEAD:" : "replaySuccess:PDV_HEAD:") + sk));
        EXPECT_FALSE(failures->saw((c.refused ? "replaySuccess:PDV_HEAD:" : "replayFailure:PDV_HEAD:") + sk));

        const auto stored = head(keys[i]);
        const std::string front = c.frontAfter ? c.frontAfter : text(before[i], "FRENTE_COD");
        const std::string frontText = c.textAfter ? c.textAfter : text(before[i], "FRENTE_TXT");
        EXPECT_EQ(text(stored, "FRENTE_COD"), front);
        EXPECT_EQ(text(stored, "FLAG_WF"), c.flagAfter);

        mobile::DatabaseScope scope(device.mirvo);
        auto h = SUP_MIRVOPDV_HEAD::findByPrimaryKey(keys[i]);
        ASSERT_TRUE(h);
        EXPECT_EQ(h->surrogateKey(), surrogates[i]);  // the screens' objects stay valid
        if (c.refused) {
            // The change stays, marked failed, with the message the callback could already read.
            EXPECT_TRUE(h->isPending());
            EXPECT_NE(h->replayFailure(), 0);
            EXPECT_EQ(h->FRENTE_COD(), std::optional<std::string>(c.front));
            auto logs = h->getLogRecords();
            ASSERT_EQ(logs.size(), 1u);
            EXPECT_EQ(logs[0]->message(), std::optional<std::string>(refusal));
            std::lock_guard lock(failures->mutex);
            EXPECT_EQ(failures->messages[sk], std::vector<std::string>{refusal});
            continue;
        }
        EXPECT_FALSE(h->isPending());
        EXPECT_EQ(h->FRENTE_COD(), std::optional<std::string>(front));
        EXPECT_EQ(h->FRENTE_TXT(), frontText);
        EXPECT_EQ(h->FLAG_WF(), c.flagAfter);
    }
    EXPECT_TRUE(device.mirvo->isReplayQueueEmpty());

    // The refused change, submitted again, goes through (the refusal was for once).
    {
        mobile::DatabaseScope scope(device.mirvo);
        SUP_MIRVOPDV_HEAD::findByPrimaryKey(keys[2])->submitPending();
    }
    failures->clear();
    device.client()->synchronize("SyncGrpPdvData");
    EXPECT_TRUE(failures->saw("replaySuccess:PDV_HEAD:" + std::to_string(surrogates[2])));
    EXPECT_EQ(text(head(keys[2]), "FRENTE_COD"), "FC");
    mobile::DatabaseScope scope(device.mirvo);
    auto h = SUP_MIRVOPDV_HEAD::findByPrimaryKey(keys[2]);
    EXPECT_FALSE(h->isPending());
    EXPECT_EQ(h->FRENTE_TXT(),
              text(standIn.backend->findRow("MIRVO", "FRENTE_VENTAS_CUST", {{"FRENTE_COD", "FC"}}).value(), "FRENTE_DESC"));
}

// The search's request rows (a reset, then the search with its criteria) fill the user's results, which
// come down to the device; a later search replaces them, and another representative sees none.
TEST_F(PdvListEndToEndTest, AServerSearchBringsTheUsersResultsAndANewSearchReplacesThem) {
    auto search = [&](const std::optional<std::string>& city, const std::optional<std::string>& name) {
        mobile::DatabaseScope scope(device.mirvo);
        auto request = [] {
            auto r = SUP_MIRVOPDV_HEAD_EXT::getInstance();
            r->setUSERID("REP01");
            r->setPDV_KEY("");
            return r;
        };
        auto reset = request();
        reset->PDV_HEAD_EXT_SEARCH_RESET();
        reset->submitPending();
        auto query = request();
        query->PDV_HEAD_EXT_SEARCH_V2(std::nullopt, name, city, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
        query->submitPending();
        device.handler->clear();
        device.client()->synchronize("SyncGrpPdvHdExtSearch");
        EXPECT_EQ(device.handler->count("replaySuccess:PDV_HEAD_EXT:"), 2u);
        EXPECT_EQ(device.handler->count("replayFailure:"), 0u);
    };
    auto results = [&] {
        mobile::DatabaseScope scope(device.mirvo);
        std::map<std::string, std::shared_ptr<SUP_MIRVOPDV_HEAD_EXT>> out;
        for (const auto& r : SUP_MIRVOPDV_HEAD_EXT::findAll()) out[r->PDV_KEY()] = r;
        return out;
    };

    const auto target = head(standIn.demo.firstUnassignedKey);
    const std::string city = text(target, "CITY");
    std::string upper;
    for (char ch : city) upper.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
    search(upper, std::nullopt);

    const auto own = headKeys(device.mirvo);
    auto first = results();
    ASSERT_TRUE(first.count(standIn.demo.firstUnassignedKey));
    for (const auto& [key, r] : first) {
        EXPECT_NE(key, "");  // the request rows are gone once answered
        EXPECT_FALSE(r->isPending()) << key;
        EXPECT_EQ(r->USERID(), "REP01");
        EXPECT_EQ(r->CITY(), std::optional<std::string>(city));
        EXPECT_FALSE(own.count(key)) << "a point of sale of the own list came as a result";
    }
    const auto& found = first.at(standIn.demo.firstUnassignedKey);
    EXPECT_EQ(found->NAME(), std::optional<std::string>(text(target, "NAME")));
    EXPECT_EQ(found->FRENTE_TXT(), std::optional<std::string>(text(target, "FRENTE_TXT")));
    EXPECT_TRUE(device.mirvo->isReplayQueueEmpty());

    Device other(standIn, tmp / "b", kRep02);
    other.enrol();
    other.client()->synchronize("SyncGrpPdvHdExtSearch");
    {
        mobile::DatabaseScope scope(other.mirvo);
        EXPECT_TRUE(SUP_MIRVOPDV_HEAD_EXT::findAll().empty());
    }

    // A search by a name in another town replaces the first results.
    nlohmann::json elsewhere;
    for (const auto& row : standIn.backend->rows("MIRVO", "PDV_HEAD"))
        if (!own.count(text(row, "PDV_KEY")) && text(row, "CITY") != city) {
            elsewhere = row;
            break;
        }
    ASSERT_TRUE(elsewhere.is_object());
    search(text(elsewhere, "CITY"), text(elsewhere, "NAME"));
    auto second = results();
    ASSERT_TRUE(second.count(text(elsewhere, "PDV_KEY")));
    for (const auto& [key, r] : second) {
        EXPECT_EQ(r->CITY(), std::optional<std::string>(text(elsewhere, "CITY"))) << key;
        EXPECT_FALSE(first.count(key)) << key;
    }

    // A front change asked for from a result reaches the point of sale and comes back on the result.
    const std::string resultKey = text(elsewhere, "PDV_KEY");
    std::int64_t surrogate = 0;
    {
        mobile::DatabaseScope scope(device.mirvo);
        auto r = second.at(resultKey);
        surrogate = r->surrogateKey();
        r->PDV_HEAD_EXT_CHANGE_FRENTE_WF(text(elsewhere, "FRENTE_COD") == "RC" ? "FA" : "RC", std::nullopt);
        r->submitPending();
    }
    device.handler->clear();
    device.client()->synchronize("SyncGrpPdvHdExtSearch");
    EXPECT_TRUE(device.handler->saw("replaySuccess:PDV_HEAD_EXT:" + std::to_string(surrogate)));
    EXPECT_EQ(text(head(resultKey), "FLAG_WF"), "X");
    EXPECT_EQ(text(head(resultKey), "FRENTE_COD"), text(elsewhere, "FRENTE_COD"));
    mobile::DatabaseScope scope(device.mirvo);
    auto changed = SUP_MIRVOPDV_HEAD_EXT::find(surrogate);
    ASSERT_TRUE(changed);
    EXPECT_FALSE(changed->isPending());
    EXPECT_EQ(changed->FLAG_WF(), std::optional<std::string>("X"));
    EXPECT_EQ(SUP_MIRVOPDV_HEAD_EXT::findByPDV_KEY(resultKey).size(), 1u);
}

namespace {

// One load-control class: how it records a load and a drop.
template <class T>
struct LoadControl;
template <>
struct LoadControl<SUP_MIRVOPDV_LDCTRL> {
    static void load(SUP_MIRVOPDV_LDCTRL& r) { r.LOAD_PDV_LDCTRL(); }
    static void drop(SUP_MIRVOPDV_LDCTRL& r) { r.PDV_LDCRTL_DEL_CDB(); }
};
template <>
struct LoadControl<SUP_MIRVOPDV_HEAD_LDCTRL> {
    static void load(SUP_MIRVOPDV_HEAD_LDCTRL& r) { r.LOAD_PDV_HEAD_LDCTRL(); }
    static void drop(SUP_MIRVOPDV_HEAD_LDCTRL& r) { r.PDV_HEAD_LDCTRL_DEL_CDB(); }
};

}  // namespace

template <class T>
class PdvLoadControlEndToEndTest : public PdvListEndToEndTest {};
using LoadControlClasses = ::testing::Types<SUP_MIRVOPDV_LDCTRL, SUP_MIRVOPDV_HEAD_LDCTRL>;
TYPED_TEST_SUITE(PdvLoadControlEndToEndTest, LoadControlClasses);

// A point of sale in nobody's list, with its general data in the back end: the load brings its head row
// and its root with the root's children; the drop takes them all off the device again.
TYPED_TEST(PdvLoadControlEndToEndTest, ALoadBringsThePointOfSaleAndADropTakesItAway) {
    const std::string key = this->standIn.demo.firstUnassignedKey;
    const auto row = this->head(key);
    backend::loadPdvRootDemoData(
        *this->standIn.backend, {{key, "", text(row, "NAME"), text(row, "STREET"), text(row, "CITY"), text(row, "POSTAL_CODE")}});
    const std::size_t addresses = [&] {
        std::size_t n = 0;
        for (const auto& a : this->standIn.backend->rows("MIRVO", "PDV_ADDRESS")) n += text(a, "BP_NUMBER") == key;
        return n;
    }();
    ASSERT_GT(addresses, 0u);
    Device& device = this->device;
    const std::string groups = "SyncGrpPdvLoadCtrl,SyncGrpPdvData";

    std::int64_t control = 0;
    {
        mobile::DatabaseScope scope(device.mirvo);
        EXPECT_FALSE(SUP_MIRVOPDV_HEAD::findByPrimaryKey(key));
        testsupport::queueServerSearch(text(row, "NAME"), text(row, "CITY"));
        auto r = TypeParam::getInstance();
        r->setUSERID("REP01");
        r->setPDV_NUMBER(key);
        LoadControl<TypeParam>::load(*r);
        r->submitPending();
        control = r->surrogateKey();
    }
    device.handler->clear();
    // The search's own group takes its outcome too.
    device.client()->synchronize(groups + ",SyncGrpPdvHdExtSearch");
    EXPECT_TRUE(device.handler->saw("replaySuccess:" + TypeParam::metaData().name() + ":" + std::to_string(control)));
    {
        mobile::DatabaseScope scope(device.mirvo);
        auto h = SUP_MIRVOPDV_HEAD::findByPrimaryKey(key);
        ASSERT_TRUE(h);
        EXPECT_EQ(h->NAME(), std::optional<std::string>(text(row, "NAME")));
        EXPECT_EQ(SUP_MIRVOPDV_HEAD::findAll().size(), static_cast<std::size_t>(PdvListEndToEndTest::kPoints) + 1);
        auto root = SUP_MIRVOPDV::findByPrimaryKey(key);
        ASSERT_TRUE(root);
        EXPECT_EQ(root->PDVADDRESSs().size(), addresses);
        auto r = TypeParam::find(control);
        ASSERT_TRUE(r);  // the load control came back under the device's key
        EXPECT_FALSE(r->isPending());
        EXPECT_EQ(TypeParam::findAll().size(), 1u);
    }

    {
        mobile::DatabaseScope scope(device.mirvo);
        auto r = TypeParam::find(control);
        LoadControl<TypeParam>::drop(*r);
        r->submitPending();
    }
    device.handler->clear();
    // The search's own group takes its outcome too.
    device.client()->synchronize(groups + ",SyncGrpPdvHdExtSearch");
    EXPECT_TRUE(device.handler->saw("replaySuccess:" + TypeParam::metaData().name() + ":" + std::to_string(control)));
    mobile::DatabaseScope scope(device.mirvo);
    EXPECT_FALSE(SUP_MIRVOPDV_HEAD::findByPrimaryKey(key));
    EXPECT_FALSE(SUP_MIRVOPDV::findByPrimaryKey(key));
    EXPECT_TRUE(SUP_MIRVOPDV_ADDRESS::findByBP_NUMBER(key).empty());
    EXPECT_TRUE(TypeParam::findAll().empty());
    EXPECT_EQ(SUP_MIRVOPDV_HEAD::findAll().size(), static_cast<std::size_t>(PdvListEndToEndTest::kPoints));
    EXPECT_TRUE(device.mirvo->isReplayQueueEmpty());
}

}  // namespace FILE_LOCAL
}  // namespace
