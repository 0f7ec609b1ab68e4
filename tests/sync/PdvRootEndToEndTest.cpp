// The point-of-sale root through the synchronization client against a stand-in over TLS: the on-demand
// download of a point of sale that is not on the device, and the detail panels' changes (other data, a
// comment longer than one line, contact persons) replayed with the root, one of them refused once.
#include "PdvLoadRequests.h"
#include "SyncFixture.h"
#include "support/ServerSearch.h"

#include "SUP_MIRVOLogRecordImpl.h"
#include "SUP_MIRVOORIGINS.h"
#include "SUP_MIRVOOTHER_DATA.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_ADDRESS.h"
#include "SUP_MIRVOPDV_COMMENT.h"
#include "SUP_MIRVOPDV_COMM_COND.h"
#include "SUP_MIRVOPDV_CONTACT_PERSON.h"
#include "SUP_MIRVOPDV_LDCTRL.h"
#include "SUP_MIRVOPDV_RESELLER.h"
#include "SUP_MIRVOPDV_VOLCAT_ACUM.h"
#include "SUP_MIRVOPDV_VOL_POT_COMP.h"
#include "SUP_MIRVOPDV_VOL_POT_OWN.h"
#include "SUP_MIRVOREQUESTOR.h"
#include "SUP_MIRVOSEGMENTATION.h"
#include "SUP_MIRVOSEGMENTATION_MULTILINE.h"
#include "SUP_MIRVOSTATUS.h"
#include "backend/handlers/pdvroot/CommentLines.h"
#include "backend/handlers/pdvroot/PdvRootDemoData.h"
#include "mobile/core/Clock.h"
#include "mobile/values/DateTime.h"

#include <map>
#include <set>

using namespace synctest;

namespace {
namespace FILE_LOCAL {

// The root's child tables and the column that holds the point of sale's key.
struct ChildTable {
    const char* entity;
    const char* pdvColumn;
};
const ChildTable kChildTables[] = {
    {"ORIGINS", "PDV_KEY"},
    {"OTHER_DATA", "PDV_KEY"},
    {"PDV_ADDRESS", "BP_NUMBER"},
    {"PDV_COMMENT", "BP_NUMBER"},
    {"PDV_COMM_COND", "PDV_KEY"},
    {"PDV_CONTACT_PERSON", "BP_NUMBER"},
    {"PDV_RESELLER", "PDV_KEY"},
    {"PDV_VOLCAT_ACUM", "PDV_KEY"},
    {"PDV_VOL_POT_COMP", "PDV_KEY"},
    {"PDV_VOL_POT_OWN", "PDV_KEY"},
    {"REQUESTOR", "PDV_KEY"},
    {"SEGMENTATION", "PDV_KEY"},
    {"SEGMENTATION_MULTILINE", "PDV_KEY"},
    {"STATUS", "PDV_KEY"},
};

std::string text(const nlohmann::json& row, const char* column) {
    return row.contains(column) && row.at(column).is_string() ? row.at(column).get<std::string>() : std::string();
}

// Rows of an entity that the back end holds for a point of sale.
std::vector<nlohmann::json> backEndRows(const backend::Backend& server, const ChildTable& t, const std::string& key) {
    std::vector<nlohmann::json> out;
    for (const auto& row : server.rows("MIRVO", t.entity))
        if (text(row, t.pdvColumn) == key) out.push_back(row);
    return out;
}

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

// Rows of a child table on the device that link to the root, in any state.
std::int64_t deviceRows(const Device& d, const ChildTable& t, std::int64_t root) {
    const auto& m = *d.mirvo->package().entity(t.entity);
    return d.count("SELECT COUNT(*) FROM " + quoted(m.table()) + " WHERE " + quoted(m.attribute("PDV1FK")->column()) + " = " +
                   std::to_string(root));
}

// Pending rows left in the root's table and its children's.
std::int64_t pendingRows(const Device& d) {
    std::int64_t n = d.count("SELECT COUNT(*) FROM \"mirvo_1_0_pdv\" WHERE pending = 1");
    for (const auto& t : kChildTables)
        n += d.count("SELECT COUNT(*) FROM " + quoted(d.mirvo->package().entity(t.entity)->table()) + " WHERE pending = 1");
    return n;
}

// The comment of a point of sale on the device, its lines joined in order.
std::string deviceComment(const std::string& key) {
    std::string out;
    for (const auto& line : SUP_MIRVOPDV_COMMENT::findByBP_NUMBER(key)) out += line->TEXT().value_or("");
    return out;
}

// Root failures with the messages of the log records the object carries when its callback runs.
struct RootFailures : RecordingHandler {
    void onReplayFailure(const std::shared_ptr<mobile::LocalEntity>& e) override {
        RecordingHandler::onReplayFailure(e);
        std::vector<std::string> texts;
        if (auto root = std::dynamic_pointer_cast<SUP_MIRVOPDV>(e))
            for (const auto& r : root->getLogRecords()) texts.push_back(r->message().value_or(""));
        std::lock_guard lock(mutex);
        messages[e->keyText()] = texts;
    }
    std::mutex mutex;
    std::map<std::string, std::vector<std::string>> messages;
};

class PdvRootEndToEndTest : public ::testing::Test {
protected:
    PdvRootEndToEndTest() {
        device.handler = handler;
        device.mirvo->registerCallbackHandler(handler);
        device.enrol();
        device.client()->synchronize();
    }

    nlohmann::json stored(const char* entity, const nlohmann::json& key) const {
        return standIn.backend->findRow("MIRVO", entity, key).value_or(nlohmann::json());
    }

    testsupport::TempDir tmp;
    StandIn standIn{tmp / "server", 8};
    Device device{standIn, tmp / "a", kRep01};
    std::shared_ptr<RootFailures> handler = std::make_shared<RootFailures>();
};

// A comment of several lines: accented letters count as one character each.
std::string longComment(const std::string& tag) {
    std::string comment = tag + ": ";
    while (comment.size() < 320) comment += "Cierra en agosto; el dueño pide el pedido grande en junio. ";
    return comment;
}

// The back end's comment of a point of sale, its lines joined in order of IND.
std::string backEndComment(const backend::Backend& server, const std::string& key, std::size_t& lines) {
    std::string out;
    for (lines = 0;; ++lines) {
        auto line = server.findRow("MIRVO", "PDV_COMMENT", {{"BP_NUMBER", key}, {"IND", backend::commentLineIndex(lines)}});
        if (!line) break;
        out += text(*line, "TEXT");
    }
    return out;
}

struct Download {
    std::int64_t control = 0, root = 0;
};

// The groups the download synchronizes, in its order; two names stand twice.
const char* const kDownloadGroups =
    "SyncGrpPdvLoadCtrl,SyncGrpPdvData,SyncGrpPdvDistrDW,SyncGrpActvtActive,SyncGrpClosedActvtLoadCtrl,"
    "SyncGrpActiveActvtLoadCtrl,SyncGrpActvtClosed,SyncGrpActvtActive,SyncGrpPdvData,SyncGrpTaskData,SyncGrpNotifData,"
    "SyncGrpAlertActive,SyncGrpTaskLoadCtrl,SyncGrpNotifLoadCtrl,SyncGrpResellerData,SyncGrpActiveAlertsLoadCtrl,SyncGrpPdvJOQDW";

// What the download of a point of sale records, in its order: the load control, submitted; then a new
// root with one load request per child kind, the root's own load, and the root submitted with them.
Download queueDownload(const std::string& key) {
    Download out;
    auto control = SUP_MIRVOPDV_LDCTRL::getInstance();
    control->setUSERID("REP01");
    control->setPDV_NUMBER(key);
    control->LOAD_PDV_LDCTRL();
    control->submitPending();
    out.control = control->surrogateKey();

    auto root = SUP_MIRVOPDV::getInstance();
    root->setUSERID(std::string("REP01"));
    root->setPDV_KEY(key);
    // A start day is NOT NULL and has no empty value: the request carries the day it is made.
    mirvo::PdvLoadRequests::add(root, key, mobile::DateTime::fromSystemTime(mobile::Clock::current().now()).date());
    root->LOAD_PDV_GEN_DATA();
    root->updateCore();
    root->submitPending();
    out.root = root->surrogateKey();
    return out;
}

// The download of a point of sale found by the search. When the back end has it, the groups bring it
// down: the pending root gives way to the downloaded one under the same key, with the back end's
// children and no request row left behind. When it does not, both requests fail with the back end's
// message; the root waits as a failed pending creation until the download withdraws it.
TEST_F(PdvRootEndToEndTest, AnOnDemandDownloadReplacesThePendingRootWithTheDownloadedOne) {
    const std::string known = standIn.demo.firstUnassignedKey;
    const auto head = *standIn.backend->findRow("MIRVO", "PDV_HEAD", {{"PDV_KEY", known}});
    backend::loadPdvRootDemoData(
        *standIn.backend, {{known, "", text(head, "NAME"), text(head, "STREET"), text(head, "CITY"), text(head, "POSTAL_CODE")}});
    struct Case {
        const char* what;
        std::string key;
        bool found;
    };
    const Case cases[] = {{"a point of sale of the back end", known, true},
                          {"a point of sale the back end lacks", "0009999999", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto rootRow = stored("PDV", {{"PDV_KEY", c.key}});
        ASSERT_EQ(rootRow.is_object(), c.found);
        Download queued;
        std::size_t rootsBefore = 0;
        {
            mobile::DatabaseScope scope(device.mirvo);
            ASSERT_FALSE(SUP_MIRVOPDV::findByPrimaryKey(c.key));
            rootsBefore = SUP_MIRVOPDV::findAll().size();
            if (c.found) testsupport::queueServerSearch(text(head, "NAME"), text(head, "CITY"));
            queued = queueDownload(c.key);
        }
        device.handler->clear();
        // The search's own group takes its outcome too.
        device.client()->synchronize(std::string(kDownloadGroups) + ",SyncGrpPdvHdExtSearch");
        const char* outcome = c.found ? "replaySuccess:" : "replayFailure:";
        EXPECT_TRUE(handler->saw(outcome + std::string("PDV_LDCTRL:") + std::to_string(queued.control)));
        EXPECT_TRUE(handler->saw(outcome + std::string("PDV:") + std::to_string(queued.root)));
        EXPECT_TRUE(device.mirvo->isReplayQueueEmpty());

        mobile::DatabaseScope scope(device.mirvo);
        auto root = SUP_MIRVOPDV::findByPrimaryKey(c.key);
        ASSERT_TRUE(root);
        EXPECT_EQ(root->surrogateKey(), queued.root);  // the screen that asked holds this object
        if (!c.found) {
            const std::string message = "El PdV " + c.key + " no existe en el sistema.";
            EXPECT_TRUE(root->isCreated());
            EXPECT_NE(root->replayFailure(), 0);
            auto logs = root->getLogRecords();
            ASSERT_EQ(logs.size(), 1u);
            EXPECT_EQ(logs[0]->message(), std::optional<std::string>(message));
            {
                std::lock_guard lock(handler->mutex);
                EXPECT_EQ(handler->messages[std::to_string(queued.root)], std::vector<std::string>{message});
            }
            // Withdrawn, the root takes its request rows with it.
            root->cancelPending();
            EXPECT_FALSE(SUP_MIRVOPDV::findByPrimaryKey(c.key));
            for (const auto& t : kChildTables) EXPECT_EQ(deviceRows(device, t, queued.root), 0) << t.entity;
            EXPECT_EQ(pendingRows(device), 0);
            continue;
        }
        EXPECT_FALSE(root->isPending());
        EXPECT_EQ(root->GC_FNAME(), std::optional<std::string>(text(rootRow, "GC_FNAME")));
        EXPECT_EQ(root->GA_LNAME(), std::optional<std::string>(text(rootRow, "GA_LNAME")));
        EXPECT_EQ(SUP_MIRVOPDV::findAll().size(), rootsBefore + 1);
        // Each child table holds exactly the back end's rows of the point of sale.
        for (const auto& t : kChildTables) {
            EXPECT_EQ(deviceRows(device, t, queued.root),
                      static_cast<std::int64_t>(backEndRows(*standIn.backend, t, c.key).size()))
                << t.entity;
        }
        EXPECT_GT(root->PDVADDRESSs().size(), 0u);
        EXPECT_EQ(root->OTHERDATA().size(), 1u);
        EXPECT_EQ(root->STATUSs().size(), 1u);
        EXPECT_EQ(pendingRows(device), 0);
        std::size_t lines = 0;
        const std::string comment = backEndComment(*standIn.backend, c.key, lines);
        EXPECT_GT(lines, 0u);
        EXPECT_EQ(deviceComment(c.key), comment);
    }
}

// The panels' changes of two points of sale, each carried by its root: other data, the comment (a first
// comment where there was none, and a new text over an existing comment of several lines) and contact
// persons created, changed and removed. One root is refused once by the back end: its changes stay on the
// device, failed, with the message; submitted again they go through.
TEST_F(PdvRootEndToEndTest, ThePanelsChangesAreReplayedWithTheRootAndARefusalKeepsThem) {
    std::vector<std::string> keys;
    {
        mobile::DatabaseScope scope(device.mirvo);
        for (const auto& r : SUP_MIRVOPDV::findAll()) keys.push_back(r->PDV_KEY());
    }
    ASSERT_GE(keys.size(), 2u);
    const std::string refusal = "Error del sistema central: PdV bloqueado";
    struct Case {
        const char* what;
        std::string key;
        bool hasComment;  // the point of sale has a comment before the change
        bool refused;
    };
    const Case cases[] = {{"replayed", keys[0], true, false}, {"refused once", keys[1], false, true}};

    // The back end's side before the device's changes: two contacts on each point of sale; a comment of
    // more lines than the new one will need, or none on the point of sale that gets its first.
    for (const auto& c : cases) {
        standIn.backend->upsertRows(
            "MIRVO", "PDV_CONTACT_PERSON",
            {{{"CP_NUMBER", "0000000101"}, {"BP_NUMBER", c.key}, {"NAME_FIRST", "Marta"}, {"TEL_NUMBER", "911111111"}},
             {{"CP_NUMBER", "0000000102"}, {"BP_NUMBER", c.key}, {"NAME_FIRST", "Luis"}}});
        std::size_t lines = 0;
        backEndComment(*standIn.backend, c.key, lines);
        for (std::size_t n = 0; n < lines; ++n)
            standIn.backend->deleteRows("MIRVO", "PDV_COMMENT", {{{"BP_NUMBER", c.key}, {"IND", backend::commentLineIndex(n)}}});
        if (c.hasComment)
            for (std::size_t n = 0; n < 5; ++n)
                standIn.backend->upsertRows(
                    "MIRVO", "PDV_COMMENT",
                    {{{"BP_NUMBER", c.key}, {"IND", backend::commentLineIndex(n)}, {"TEXT", "Antiguo " + std::to_string(n)}}});
        if (c.refused) standIn.backend->scriptFailure({"update", c.key, "PDV", refusal, 500, 1});
    }
    device.client()->synchronize("SyncGrpPdvData");

    std::map<std::string, std::int64_t> roots;
    std::map<std::string, std::string> comments, newContacts;
    {
        mobile::DatabaseScope scope(device.mirvo);
        for (const auto& c : cases) {
            auto root = SUP_MIRVOPDV::findByPrimaryKey(c.key);
            ASSERT_TRUE(root);
            roots[c.key] = root->surrogateKey();
            ASSERT_EQ(SUP_MIRVOPDV_COMMENT::findByBP_NUMBER(c.key).empty(), !c.hasComment) << c.what;

            auto other = root->OTHERDATA().at(0);
            other->setREST_DAY(std::string("Martes"));
            other->setAPERTURE_DATE_FIN(mobile::Date(1970, 1, 1));  // "no date" as older screens wrote it
            other->setPDV1(root);
            other->UPDATE_PDV_OTHER_DATA();

            // The whole text goes on line "00": a new line for a first comment, the stored one otherwise
            // (an update needs a stored row).
            comments[c.key] = longComment(c.what);
            auto line = c.hasComment ? SUP_MIRVOPDV_COMMENT::findByBP_NUMBER(c.key).at(0) : SUP_MIRVOPDV_COMMENT::getInstance();
            line->setPDV1(root);
            line->setIND("00");
            line->setTEXT(comments[c.key]);
            if (c.hasComment)
                line->UPDATE_PDV_COMMENT(comments[c.key]);
            else
                line->UPSERT_PDV_COMMENT(comments[c.key]);

            auto added = SUP_MIRVOPDV_CONTACT_PERSON::getInstance();
            added->setPDV1(root);
            added->setCP_NUMBER(SUP_MIRVOPDV_CONTACT_PERSON::newCP_NUMBER(c.key));
            added->setNAME_FIRST(std::string("Andrés"));
            added->setEMAIL(std::string("andres@ejemplo.es"));
            added->CREATE_PDV_CONTACT_PERSON();
            newContacts[c.key] = added->CP_NUMBER();
            auto changed = SUP_MIRVOPDV_CONTACT_PERSON::findByPrimaryKey("0000000101", c.key);
            ASSERT_TRUE(changed);
            changed->setTEL_NUMBER(std::string("922222222"));
            changed->UPDATE_PDV_CONTACT_PERSON();
            auto removed = SUP_MIRVOPDV_CONTACT_PERSON::findByPrimaryKey("0000000102", c.key);
            ASSERT_TRUE(removed);
            removed->DELETE_PDV_CONTACT_PERSON();

            root = SUP_MIRVOPDV::find(roots[c.key]);
            if (!root->isPending() && root->replayPending() == 0) root->UPDATE_PDV_GEN_DATA();
            root->submitPending();
        }
    }
    device.handler->clear();
    device.client()->synchronize("SyncGrpPdvData");

    // What both outcomes look like once settled. `applied`: the back end and the device hold the changes.
    auto check = [&](const Case& c, bool applied) {
        SCOPED_TRACE(std::string(c.what) + (applied ? ", applied" : ", not applied"));
        const auto other = stored("OTHER_DATA", {{"PDV_KEY", c.key}});
        std::size_t lines = 0;
        const std::string comment = backEndComment(*standIn.backend, c.key, lines);
        const auto contact = [&](const std::string& number) {
            return stored("PDV_CONTACT_PERSON", {{"CP_NUMBER", number}, {"BP_NUMBER", c.key}});
        };
        if (applied) {
            EXPECT_EQ(text(other, "REST_DAY"), "Martes");
            EXPECT_TRUE(other.at("APERTURE_DATE_FIN").is_null());
            // The whole comment in lines of at most 132 characters.
            EXPECT_EQ(comment, comments[c.key]);
            EXPECT_EQ(lines, backend::commentLines(comments[c.key]).size());
            EXPECT_GE(lines, 3u);
            EXPECT_EQ(text(contact(newContacts[c.key]), "NAME_FIRST"), "Andrés");
            EXPECT_EQ(text(contact("0000000101"), "TEL_NUMBER"), "922222222");
            EXPECT_TRUE(contact("0000000102").is_null());
        } else {
            EXPECT_NE(text(other, "REST_DAY"), "Martes");
            EXPECT_EQ(lines, c.hasComment ? 5u : 0u);
            EXPECT_TRUE(contact(newContacts[c.key]).is_null());
            EXPECT_EQ(text(contact("0000000101"), "TEL_NUMBER"), "911111111");
            EXPECT_FALSE(contact("0000000102").is_null());
        }

        mobile::DatabaseScope scope(device.mirvo);
        auto root = SUP_MIRVOPDV::findByPrimaryKey(c.key);
        ASSERT_TRUE(root);
        EXPECT_EQ(root->surrogateKey(), roots[c.key]);
        // The device shows the changes either way: as delivered when applied, as pending changes otherwise.
        auto other2 = SUP_MIRVOOTHER_DATA::findByPrimaryKey(c.key);
        EXPECT_EQ(other2->REST_DAY(), std::optional<std::string>("Martes"));
        EXPECT_EQ(other2->APERTURE_DATE_FIN(), std::nullopt);
        std::map<std::string, char16_t> contacts;  // number: pending change ('N' none)
        for (const auto& p : SUP_MIRVOPDV_CONTACT_PERSON::findByBP_NUMBER(c.key))
            contacts[p->CP_NUMBER()] = p->isPending() ? p->pendingChange() : u'N';
        EXPECT_EQ(contacts[newContacts[c.key]], applied ? u'N' : u'C');
        EXPECT_EQ(contacts["0000000101"], applied ? u'N' : u'U');
        EXPECT_EQ(SUP_MIRVOPDV_CONTACT_PERSON::findByPrimaryKey("0000000101", c.key)->TEL_NUMBER(),
                  std::optional<std::string>("922222222"));
        // A removal waits as a pending delete until the back end takes it.
        if (applied)
            EXPECT_FALSE(contacts.count("0000000102"));
        else
            EXPECT_EQ(contacts["0000000102"], u'D');
        if (applied) {
            EXPECT_FALSE(root->isPending());
            EXPECT_EQ(deviceComment(c.key), comments[c.key]);
            auto deviceLines = SUP_MIRVOPDV_COMMENT::findByBP_NUMBER(c.key);
            ASSERT_EQ(deviceLines.size(), lines);
            for (std::size_t n = 0; n < deviceLines.size(); ++n) {
                EXPECT_EQ(deviceLines[n]->IND(), backend::commentLineIndex(n));
                EXPECT_FALSE(deviceLines[n]->isPending());
                // Full lines of 132 characters (not bytes), the last one shorter.
                std::size_t characters = 0;
                for (unsigned char ch : deviceLines[n]->TEXT().value_or("")) characters += (ch & 0xC0) != 0x80;
                if (n + 1 < deviceLines.size())
                    EXPECT_EQ(characters, 132u) << n;
                else
                    EXPECT_LE(characters, 132u);
            }
            const ChildTable contactTable{"PDV_CONTACT_PERSON", "BP_NUMBER"};
            EXPECT_EQ(deviceRows(device, contactTable, roots[c.key]),
                      static_cast<std::int64_t>(backEndRows(*standIn.backend, contactTable, c.key).size()));
        } else {
            EXPECT_TRUE(root->isPending());
            EXPECT_NE(root->replayFailure(), 0);
            auto logs = root->getLogRecords();
            ASSERT_EQ(logs.size(), 1u);
            EXPECT_EQ(logs[0]->message(), std::optional<std::string>(refusal));
            std::lock_guard lock(handler->mutex);
            EXPECT_EQ(handler->messages[std::to_string(roots[c.key])], std::vector<std::string>{refusal});
        }
    };

    for (const auto& c : cases) {
        EXPECT_TRUE(handler->saw((c.refused ? "replayFailure:PDV:" : "replaySuccess:PDV:") + std::to_string(roots[c.key])));
        check(c, !c.refused);
    }
    EXPECT_TRUE(device.mirvo->isReplayQueueEmpty());

    // The refused changes, submitted again with their root, go through.
    {
        mobile::DatabaseScope scope(device.mirvo);
        SUP_MIRVOPDV::find(roots[keys[1]])->submitPending();
    }
    device.handler->clear();
    device.client()->synchronize("SyncGrpPdvData");
    EXPECT_TRUE(handler->saw("replaySuccess:PDV:" + std::to_string(roots[keys[1]])));
    for (const auto& c : cases) check(c, true);
    EXPECT_EQ(pendingRows(device), 0);
}

// The back end's rows of an entity that name the point of sale in ID_PDV.
std::size_t figures(const backend::Backend& server, const char* entity, const std::string& key) {
    std::size_t n = 0;
    for (const auto& row : server.rows("MIRVO", entity)) n += text(row, "ID_PDV") == key ? 1 : 0;
    return n;
}

// Any point of sale of the user's territory has its sales, its profit and loss and its installed base once the
// user loads it, not only those the demo seeded; one the demo gave figures keeps exactly those.
TEST_F(PdvRootEndToEndTest, ALoadedPointOfSaleOfTheTerritoryHasItsFigures) {
    const std::string& first = standIn.demo.firstKeyOfUser.at(0);
    const auto keyAt = [&](int i) {
        std::string key = std::to_string(std::stoll(first) + i);
        return std::string(first.size() - key.size(), '0') + key;
    };
    const char* const entities[] = {"PDV_VTAS_SKU_DW", "PDV_VTAS_MARCA_DW", "PDV_CR_JOQ", "PDV_IB_DW", "OTHER_DATA_JOQ"};
    const struct {
        const char* what;
        std::string key;
        bool seeded;
    } cases[] = {{"a point the demo gave no figures", keyAt(6), false}, {"a point the demo gave its figures", keyAt(0), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, std::size_t> before;
        for (const char* e : entities) before[e] = figures(*standIn.backend, e, c.key);
        if (!c.seeded) {
            for (const char* e : entities) EXPECT_EQ(before[e], 0u) << e;
        }
        {
            mobile::DatabaseScope scope(device.mirvo);
            queueDownload(c.key);
        }
        device.client()->synchronize(kDownloadGroups);
        EXPECT_TRUE(device.mirvo->isReplayQueueEmpty());
        for (const char* e : entities) {
            const std::size_t after = figures(*standIn.backend, e, c.key);
            // Installed equipment is not every point's: its other data always is.
            if (std::string(e) != "PDV_IB_DW") {
                EXPECT_GT(after, 0u) << e;
            }
            if (c.seeded && before[e] > 0) {
                EXPECT_EQ(after, before[e]) << e;
            }
        }
    }
}

}  // namespace FILE_LOCAL
}  // namespace
