// The composite root: its fourteen lists reach the right children, and submitting the root carries
// the children's changes, as the on-demand download and the detail panels use them.
#include "PdvFixture.h"
#include "PdvLoadRequests.h"

#include "SUP_MIRVOPDV_COMM_COND.h"
#include "SUP_MIRVOPDV_VOLCAT_ACUM.h"
#include "SUP_MIRVOPDV_VOL_POT_COMP.h"
#include "SUP_MIRVOPDV_VOL_POT_OWN.h"
#include "SUP_MIRVOSEGMENTATION.h"
#include "SUP_MIRVOSEGMENTATION_MULTILINE.h"

using CascadeTest = PdvTest;

namespace {
namespace FILE_LOCAL {

const char* const kLists[] = {
    "ORIGINSs",       "OTHERDATA",      "PDVADDRESSs",   "PDVCOMMENTs", "PDVCOMMCONDs",  "CONTACTPERSONs",         "PDVRESELLERs",
    "PDVVOLCATACUMs", "PDVVOLPOTCOMPs", "PDVVOLPOTOWNs", "REQUESTORs",  "SEGMENTATIONs", "SEGMENTATIONMULTILINEs", "STATUSs"};

// The download of a point of sale that is not on the device, with the root recorded first, so that
// the request rows link to a stored root.
TEST_F(CascadeTest, OnDemandDownloadCarriesEveryRequestRowWithTheRoot) {
    auto root = SUP_MIRVOPDV::getInstance();
    root->setUSERID(std::string("REP01"));
    root->setPDV_KEY("0001000123");
    root->LOAD_PDV_GEN_DATA();
    mirvo::PdvLoadRequests::add(root, "0001000123", mobile::Date(2026, 12, 17));
    root->updateCore();
    root->submitPending();

    auto records = replays();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].component, "MIRVO.PDV_rs");
    EXPECT_EQ(records[0].entityKey, std::to_string(root->surrogateKey()));
    EXPECT_EQ(records[0].operation, "create");
    const auto& entity = records[0].parameters["entity"];
    EXPECT_EQ(entity["PDV_KEY"], "0001000123");
    EXPECT_EQ(entity["USERID"], "REP01");
    for (const char* list : kLists) {
        SCOPED_TRACE(list);
        ASSERT_TRUE(entity.contains(list));
        ASSERT_EQ(entity[list].size(), 1u);
        EXPECT_EQ(entity[list][0]["PDV1FK"], root->surrogateKey());
        EXPECT_EQ(entity[list][0]["_op"], "C");
    }
    // The unset NOT NULL texts went up (and stay stored) as the empty text.
    EXPECT_EQ(entity["PDVCOMMENTs"][0]["IND"], "");
    EXPECT_EQ(entity["PDVRESELLERs"][0]["DISTRIB_PREFER"], "");
    EXPECT_EQ(entity["SEGMENTATIONs"][0]["ZGC_TIPOESTAB"], "");
    EXPECT_EQ(count("SELECT COUNT(*) FROM mirvo_1_0_pdv_comment WHERE b = '' AND pending = 1"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mirvo_1_0_pdv_reseller WHERE d = '' AND pending = 1"), 1);
    // The multi-line segmentation's load request is the one named request of the download.
    EXPECT_EQ(entity["SEGMENTATIONMULTILINEs"][0]["cvpOperation"], R"({"cvp_name":"LOAD_PDV_SEGM_MULTILINE","cvp_params":{}})");
    EXPECT_TRUE(entity["OTHERDATA"][0]["cvpOperation"].is_null());
    EXPECT_TRUE(SUP_MIRVOPDV::findByPrimaryKey("0001000123")->isSubmitted());
    EXPECT_TRUE(SUP_MIRVOOTHER_DATA::getPendingObjects()[0]->isSubmitted());
}

// The download in the order the screens record it: request rows linked and stored before the root
// is stored. The root's key is handed out when the first row links to it, so every row holds it and
// goes up with the root.
TEST_F(CascadeTest, RequestRowsLinkedBeforeTheRootIsStoredTravelWithIt) {
    auto root = SUP_MIRVOPDV::getInstance();
    root->setUSERID(std::string("REP01"));
    root->setPDV_KEY("0001000123");
    mirvo::PdvLoadRequests::add(root, "0001000123", mobile::Date(2026, 12, 17));
    root->LOAD_PDV_GEN_DATA();
    root->updateCore();
    root->submitPending();
    auto records = replays();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].operation, "create");
    EXPECT_EQ(records[0].entityKey, std::to_string(root->surrogateKey()));
    for (const char* list : kLists) {
        SCOPED_TRACE(list);
        ASSERT_EQ(records[0].parameters["entity"][list].size(), 1u);
        EXPECT_EQ(records[0].parameters["entity"][list][0]["PDV1FK"], root->surrogateKey());
    }
    // The stored rows hold the key too: the root's lists find them after a fresh read.
    auto stored = SUP_MIRVOPDV::findByPrimaryKey("0001000123");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->surrogateKey(), root->surrogateKey());
    EXPECT_EQ(stored->REQUESTORs().size(), 1u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM mirvo_1_0_pdv_address WHERE pending = 1 AND \"" +
                    SUP_MIRVOPDV_ADDRESS::metaData().attribute("PDV1FK")->column() + "\" = 0"),
              0);
}

// A delivered point of sale edited on its panels: other data, a comment, a contact person; the root
// records its update and its submission carries the three changes with their operations.
TEST_F(CascadeTest, SubmittingTheRootCarriesThePanelsChanges) {
    auto root = deliverRoot(500, "0001000123");
    deliverChild<SUP_MIRVOOTHER_DATA>(501, *root, [](SUP_MIRVOOTHER_DATA& o) {
        o.setPDV_KEY("0001000123");
        o.setURL_WEB(std::string("www.bar-lucia.es"));
    });
    auto otherRoot = deliverRoot(600, "0001000999");  // its children must stay out of the record
    deliverChild<SUP_MIRVOOTHER_DATA>(601, *otherRoot, [](SUP_MIRVOOTHER_DATA& o) { o.setPDV_KEY("0001000999"); });

    auto other = SUP_MIRVOOTHER_DATA::findByPrimaryKey("0001000123");
    other->setREST_DAY(std::string("Lunes"));
    other->setPDV1(root);
    other->UPDATE_PDV_OTHER_DATA();
    SUP_MIRVOOTHER_DATA::findByPrimaryKey("0001000999")->UPDATE_PDV_OTHER_DATA();

    auto comment = SUP_MIRVOPDV_COMMENT::getInstance();
    comment->setIND("00");
    comment->setTEXT(std::string("Cierra en agosto"));
    comment->setPDV1(root);
    comment->UPSERT_PDV_COMMENT("Cierra en agosto");

    auto contact = SUP_MIRVOPDV_CONTACT_PERSON::getInstance();
    contact->setCP_NUMBER(SUP_MIRVOPDV_CONTACT_PERSON::newCP_NUMBER("0001000123"));
    contact->setNAME_FIRST(std::string("Andrés"));
    contact->setPDV1(root);
    contact->CREATE_PDV_CONTACT_PERSON();

    ASSERT_FALSE(root->pending());
    ASSERT_EQ(root->replayPending(), 0);
    root->UPDATE_PDV_GEN_DATA();
    root->submitPending();

    auto records = replays();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].operation, "update");
    EXPECT_EQ(records[0].entityKey, "500");
    const auto& entity = records[0].parameters["entity"];
    ASSERT_EQ(entity["OTHERDATA"].size(), 1u);
    EXPECT_EQ(entity["OTHERDATA"][0]["REST_DAY"], "Lunes");
    EXPECT_EQ(entity["OTHERDATA"][0]["_op"], "U");
    EXPECT_EQ(entity["PDVCOMMENTs"][0]["BP_NUMBER"], "0001000123");  // copied from the root
    EXPECT_EQ(entity["PDVCOMMENTs"][0]["cvpOperation"],
              R"({"cvp_name":"UPSERT_PDV_COMMENT","cvp_params":{"IM_TEXT":"Cierra en agosto"}})");
    EXPECT_EQ(entity["CONTACTPERSONs"][0]["cvpOperation"], R"({"cvp_name":"CREATE_PDV_CONTACT_PERSON","cvp_params":{}})");
    EXPECT_EQ(entity["CONTACTPERSONs"][0]["NAME_FIRST"], "Andrés");
    EXPECT_FALSE(entity.contains("STATUSs"));  // lists without changes are left out
    EXPECT_TRUE(SUP_MIRVOPDV_COMMENT::findByBP_NUMBER("0001000123")[0]->isSubmitted());
    EXPECT_FALSE(SUP_MIRVOOTHER_DATA::findByPrimaryKey("0001000999")->isSubmitted());
}

// Each of the fourteen lists loads its own child class by the root's surrogate key.
TEST_F(CascadeTest, EachListLoadsItsOwnChildrenOfItsRoot) {
    auto a = deliverRoot(500, "0001000123");
    auto b = deliverRoot(600, "0001000999");
    std::int64_t next = 1000;
    // One delivered child of every kind for each root; the key attribute holds the root's key.
    auto children = [&](const SUP_MIRVOPDV& root) {
        const std::string k = root.PDV_KEY();
        deliverChild<SUP_MIRVOORIGINS>(next++, root, [&](SUP_MIRVOORIGINS& c) {
            c.setPDV_KEY(k);
            c.setCLID("ZDOR");
            c.setBP_ID(k);
        });
        deliverChild<SUP_MIRVOOTHER_DATA>(next++, root, [&](SUP_MIRVOOTHER_DATA& c) { c.setPDV_KEY(k); });
        deliverChild<SUP_MIRVOPDV_ADDRESS>(next++, root, [&](SUP_MIRVOPDV_ADDRESS& c) {
            c.setBP_NUMBER(k);
            c.setADDRNUMBER("1");
        });
        deliverChild<SUP_MIRVOPDV_COMMENT>(next++, root, [&](SUP_MIRVOPDV_COMMENT& c) {
            c.setBP_NUMBER(k);
            c.setIND("00");
        });
        deliverChild<SUP_MIRVOPDV_COMM_COND>(next++, root, [&](SUP_MIRVOPDV_COMM_COND& c) {
            c.setPDV_KEY(k);
            c.setDATE_INI(mobile::Date(2026, 1, 1));
        });
        deliverChild<SUP_MIRVOPDV_CONTACT_PERSON>(next++, root, [&](SUP_MIRVOPDV_CONTACT_PERSON& c) {
            c.setBP_NUMBER(k);
            c.setCP_NUMBER("1");
        });
        deliverChild<SUP_MIRVOPDV_RESELLER>(next++, root, [&](SUP_MIRVOPDV_RESELLER& c) {
            c.setPDV_KEY(k);
            c.setRESELLER_COD("D1");
        });
        deliverChild<SUP_MIRVOPDV_VOLCAT_ACUM>(next++, root, [&](SUP_MIRVOPDV_VOLCAT_ACUM& c) { c.setPDV_KEY(k); });
        deliverChild<SUP_MIRVOPDV_VOL_POT_COMP>(next++, root, [&](SUP_MIRVOPDV_VOL_POT_COMP& c) { c.setPDV_KEY(k); });
        deliverChild<SUP_MIRVOPDV_VOL_POT_OWN>(next++, root, [&](SUP_MIRVOPDV_VOL_POT_OWN& c) { c.setPDV_KEY(k); });
        deliverChild<SUP_MIRVOREQUESTOR>(next++, root, [&](SUP_MIRVOREQUESTOR& c) { c.setPDV_KEY(k); });
        deliverChild<SUP_MIRVOSEGMENTATION>(next++, root, [&](SUP_MIRVOSEGMENTATION& c) { c.setPDV_KEY(k); });
        deliverChild<SUP_MIRVOSEGMENTATION_MULTILINE>(next++, root, [&](SUP_MIRVOSEGMENTATION_MULTILINE& c) { c.setPDV_KEY(k); });
        deliverChild<SUP_MIRVOSTATUS>(next++, root, [&](SUP_MIRVOSTATUS& c) { c.setPDV_KEY(k); });
    };
    children(*a);
    children(*b);
    const auto& m = SUP_MIRVOPDV::metaData();
    for (const char* list : kLists) {
        SCOPED_TRACE(list);
        const auto* attribute = m.attribute(list);
        ASSERT_TRUE(attribute);
        auto loaded = a->getAttributeObject(attribute->id(), true);
        auto* entities = std::get_if<mobile::EntityList>(&loaded);
        ASSERT_TRUE(entities);
        ASSERT_EQ(entities->size(), 1u);
        const auto& child = *entities->front();
        EXPECT_EQ(child.metaData().name(), m.relationship(list)->target);
        const auto* fk = child.metaData().attribute("PDV1FK");
        EXPECT_EQ(child.valueAt(fk->index()).asLong(), 500);
    }
    // The typed lists of the detail panels: the point of sale's own rows, each pointing back.
    ASSERT_EQ(a->PDVRESELLERs().size(), 1u);
    EXPECT_EQ(a->PDVRESELLERs()[0]->PDV1(), a);
    EXPECT_FALSE(a->isDirty());  // loading lists marks nothing
    EXPECT_EQ(b->OTHERDATA()[0]->PDV_KEY(), "0001000999");
}

}  // namespace FILE_LOCAL
}  // namespace
