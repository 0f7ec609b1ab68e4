// The distributors through the synchronization client against a stand-in over TLS: the three groups bring
// the representative's distributors only; an e-mail change, the comment screen's rewrite of a three-line
// comment and a new contact person are replayed with their distributors, and a scripted refusal's message
// reaches the failure callback.
#include "SyncFixture.h"

#include "SUP_MIRVOLogRecordImpl.h"
#include "SUP_MIRVORESELLER.h"
#include "SUP_MIRVORESELLER_ADDRESS.h"
#include "SUP_MIRVORESELLER_COMMENTS.h"
#include "SUP_MIRVORESELLER_CONTACT_PERSON.h"
#include "SUP_MIRVORESELLER_LDCTRL.h"
#include "SUP_MIRVORESELLER_LOGISTIC_DATA.h"
#include "SUP_MIRVORESELLER_MANAGER_DATA.h"
#include "SUP_MIRVORESELLER_TYPE_CUST.h"
#include "backend/handlers/pdvroot/CommentLines.h"

#include <set>

using namespace synctest;

namespace {
namespace FILE_LOCAL {

std::string text(const nlohmann::json& row, const char* column) {
    return row.contains(column) && row.at(column).is_string() ? row.at(column).get<std::string>() : std::string();
}

// Distributor failures with the messages of the log records the object carries when its callback runs.
struct Failures : RecordingHandler {
    void onReplayFailure(const std::shared_ptr<mobile::LocalEntity>& e) override {
        RecordingHandler::onReplayFailure(e);
        std::vector<std::string> texts;
        if (auto root = std::dynamic_pointer_cast<SUP_MIRVORESELLER>(e))
            for (const auto& r : root->getLogRecords()) texts.push_back(r->message().value_or(""));
        std::lock_guard lock(mutex);
        messages[e->keyText()] = texts;
    }
    std::mutex mutex;
    std::map<std::string, std::vector<std::string>> messages;
};

const char* const kGroups = "SyncGrpResellerData,SyncGrpResellerLoadCtrl,SyncGrpCustData";

class ResellerEndToEndTest : public ::testing::Test {
protected:
    ResellerEndToEndTest() {
        device.handler = handler;
        device.mirvo->registerCallbackHandler(handler);
        device.enrol();
    }

    std::string backEndComment(const std::string& number, std::size_t& lines) const {
        std::string out;
        for (lines = 0;; ++lines) {
            auto line = standIn.backend->findRow("MIRVO", "RESELLER_COMMENTS",
                                                 {{"BP_NUMBER", number}, {"IND", backend::commentLineIndex(lines)}});
            if (!line) break;
            out += text(*line, "TEXT");
        }
        return out;
    }

    testsupport::TempDir tmp;
    StandIn standIn{tmp / "server", 8};
    Device device{standIn, tmp / "a", kRep01};
    std::shared_ptr<Failures> handler = std::make_shared<Failures>();
};

TEST_F(ResellerEndToEndTest, TheThreeGroupsBringTheUsersDistributorsOnly) {
    device.client()->synchronize(kGroups);
    ASSERT_EQ(standIn.demo.distributorsOfUser.size(), 2u);
    const auto& own = standIn.demo.distributorsOfUser[0];
    const std::set<std::string> expected(own.begin(), own.end());
    mobile::DatabaseScope scope(device.mirvo);
    std::set<std::string> numbers;
    for (const auto& r : SUP_MIRVORESELLER::findAll()) numbers.insert(r->RESLLER_NUM());
    EXPECT_EQ(numbers, expected);
    for (const auto& theirs : standIn.demo.distributorsOfUser[1])
        if (!expected.count(theirs)) {
            EXPECT_FALSE(SUP_MIRVORESELLER::findByPrimaryKey(theirs)) << theirs;
        }
    // The children come with their distributors and hang from them.
    std::size_t addresses = 0, backEndAddresses = 0;
    for (const auto& r : SUP_MIRVORESELLER::findAll()) {
        addresses += r->RESELLERADDRESSs().size();
        EXPECT_FALSE(r->RESELLERCOMMENTSs().empty()) << r->RESLLER_NUM();
        EXPECT_FALSE(r->RESELLERMANAGERDATAs().empty()) << r->RESLLER_NUM();
    }
    for (const auto& a : standIn.backend->rows("MIRVO", "RESELLER_ADDRESS"))
        backEndAddresses += expected.count(text(a, "BP_NUMBER"));
    EXPECT_EQ(addresses, backEndAddresses);
    EXPECT_EQ(SUP_MIRVORESELLER_ADDRESS::findAll().size(), backEndAddresses);
    // A distributor the point-of-sale demo names is there with its name.
    auto first = SUP_MIRVORESELLER::findByPrimaryKey("D0001");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->NAME(), std::optional<std::string>("Distribuciones Hermanos Ruiz"));
    // The load control holds the user's own rows; the type list is everyone's.
    EXPECT_EQ(SUP_MIRVORESELLER_LDCTRL::findByUSERID("REP01").size(), own.size());
    EXPECT_EQ(SUP_MIRVORESELLER_LDCTRL::findAll().size(), own.size());
    EXPECT_EQ(SUP_MIRVORESELLER_TYPE_CUST::findAll().size(), 6u);
}

TEST_F(ResellerEndToEndTest, ChangesReplayWithTheirDistributorsAndARefusalReachesTheCallback) {
    const auto& own = standIn.demo.distributorsOfUser[0];
    ASSERT_GE(own.size(), 4u);
    const std::string emailed = own[0], commented = own[1], contacted = own[2], refused = own[3];
    const std::string refusal = "Error del sistema central: distribuidor bloqueado";
    // A three-line comment on the back end before the device reads it.
    std::size_t lines = 0;
    backEndComment(commented, lines);
    for (std::size_t n = 0; n < lines; ++n)
        standIn.backend->deleteRows("MIRVO", "RESELLER_COMMENTS",
                                    {{{"BP_NUMBER", commented}, {"IND", backend::commentLineIndex(n)}}});
    for (std::size_t n = 0; n < 3; ++n)
        standIn.backend->upsertRows(
            "MIRVO", "RESELLER_COMMENTS",
            {{{"BP_NUMBER", commented}, {"IND", backend::commentLineIndex(n)}, {"TEXT", "Antiguo " + std::to_string(n)}}});
    standIn.backend->scriptFailure({"RESELLER_UPDATE_EMAIL", refused, "RESELLER", refusal, 500, 1});
    device.client()->synchronize("SyncGrpResellerData");

    std::string rewritten = "Reparto los jueves; ";
    while (rewritten.size() < 200) rewritten += "el almacén abre a las siete y cierra a mediodía. ";
    std::map<std::string, std::int64_t> keys;
    {
        mobile::DatabaseScope scope(device.mirvo);
        for (const auto& n : {emailed, refused}) {
            auto r = SUP_MIRVORESELLER::findByPrimaryKey(n);
            ASSERT_TRUE(r);
            keys[n] = r->surrogateKey();
            r->setEMAIL(std::string("nuevo@ejemplo.es"));
            r->RESELLER_UPDATE_EMAIL();
            r->submitPending();
        }

        // The comment screen: the lines after the first go, the first takes the whole text.
        auto lineList = SUP_MIRVORESELLER_COMMENTS::findBy_BP_NUMBER(commented);
        ASSERT_EQ(lineList.size(), 3u);
        for (std::size_t i = 1; i < lineList.size(); ++i) lineList[i]->DELETE_RESELLER_COMMENT_FROM_CDB();
        auto r2 = SUP_MIRVORESELLER::findByPrimaryKey(commented);
        keys[commented] = r2->surrogateKey();
        lineList[0]->setRESELLER1(r2);
        lineList[0]->setBP_NUMBER(commented);
        lineList[0]->setIND("00");
        lineList[0]->UPDATE_RESELLER_COMMENT(rewritten);
        r2->UPDATE_RESELLER();
        r2->submitPending();

        // The contact panel: a new person, then the distributor carries it.
        auto r3 = SUP_MIRVORESELLER::findByPrimaryKey(contacted);
        keys[contacted] = r3->surrogateKey();
        auto person = SUP_MIRVORESELLER_CONTACT_PERSON::getInstance();
        person->setCP_NUMBER("1712101500");
        person->setNAME_FIRST(std::string("Inés"));
        person->setNAME_LAST(std::string("Navarro"));
        person->setEMAIL(std::string("ines@ejemplo.es"));
        person->setBP_NUMBER(contacted);
        person->setRESELLER1(r3);
        person->RESELLER_CREATE_CPERSON();
        r3->UPDATE_RESELLER();
        r3->submitPending();
    }
    device.handler->clear();
    device.client()->synchronize("SyncGrpResellerData");

    for (const auto& n : {emailed, commented, contacted})
        EXPECT_TRUE(handler->saw("replaySuccess:RESELLER:" + std::to_string(keys[n]))) << n;
    EXPECT_TRUE(handler->saw("replayFailure:RESELLER:" + std::to_string(keys[refused])));
    {
        std::lock_guard lock(handler->mutex);
        EXPECT_EQ(handler->messages[std::to_string(keys[refused])], std::vector<std::string>{refusal});
    }

    // The back end holds the changes.
    auto row = [&](const std::string& n) {
        return standIn.backend->findRow("MIRVO", "RESELLER", {{"RESLLER_NUM", n}}).value_or(nlohmann::json());
    };
    EXPECT_EQ(text(row(emailed), "EMAIL"), "nuevo@ejemplo.es");
    EXPECT_NE(text(row(refused), "EMAIL"), "nuevo@ejemplo.es");
    EXPECT_EQ(backEndComment(commented, lines), rewritten);
    EXPECT_EQ(lines, backend::commentLines(rewritten).size());
    EXPECT_EQ(lines, 2u);
    auto person =
        standIn.backend->findRow("MIRVO", "RESELLER_CONTACT_PERSON", {{"BP_NUMBER", contacted}, {"CP_NUMBER", "1712101500"}});
    ASSERT_TRUE(person);
    EXPECT_EQ(text(*person, "NAME_FIRST"), "Inés");

    // And the device holds what the back end holds; only the refused change is left pending.
    mobile::DatabaseScope scope(device.mirvo);
    EXPECT_EQ(SUP_MIRVORESELLER::findByPrimaryKey(emailed)->EMAIL(), std::optional<std::string>("nuevo@ejemplo.es"));
    EXPECT_FALSE(SUP_MIRVORESELLER::findByPrimaryKey(emailed)->pending());
    std::string deviceComment;
    auto deviceLines = SUP_MIRVORESELLER_COMMENTS::findBy_BP_NUMBER(commented);
    for (const auto& l : deviceLines) deviceComment += l->TEXT().value_or("");
    EXPECT_EQ(deviceLines.size(), 2u);
    EXPECT_EQ(deviceComment, rewritten);
    bool found = false;
    for (const auto& p : SUP_MIRVORESELLER_CONTACT_PERSON::findByBP_NUMBER(contacted)) {
        EXPECT_FALSE(p->pending());
        found = found || p->CP_NUMBER() == "1712101500";
    }
    EXPECT_TRUE(found);
    auto failed = SUP_MIRVORESELLER::findByPrimaryKey(refused);
    EXPECT_TRUE(failed->pending());
    EXPECT_NE(failed->replayFailure(), 0);
    EXPECT_EQ(device.count("SELECT COUNT(*) FROM mirvo_1_0_reseller WHERE pending = 1"), 1);
    EXPECT_EQ(device.count("SELECT COUNT(*) FROM mirvo_1_0_reseller_comments WHERE pending = 1"), 0);
    EXPECT_EQ(device.count("SELECT COUNT(*) FROM mirvo_1_0_reseller_contact_person WHERE pending = 1"), 0);
}

}  // namespace FILE_LOCAL
}  // namespace
