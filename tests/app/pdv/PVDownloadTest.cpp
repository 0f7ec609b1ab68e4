// The download's requests on the device: what it queues in both packages, and the withdrawal of a root the back
// end did not answer, which takes the root's child requests and the point of sale's leads along.
#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_CMKTLEAD_LDCTRL.h"
#include "SUP_MIRVOMIRVODB.h"
#include "SUP_MIRVOPDV.h"
#include "SUP_MIRVOPDV_COMM_COND.h"
#include "SUP_MIRVOPDV_LDCTRL.h"
#include "SUP_MIRVOSTATUS.h"
#include "app/pdv/PVDownload.h"
#include "support/PackageDb.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

// Opens both packages in one folder, because the calls under test write to each of them. The
// folder is declared before the databases and is therefore destroyed after them.
class PVDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        mirvo = testsupport::OpenDb::fresh<SUP_MIRVOMIRVODB>(tmp.path());
        cmkt = testsupport::OpenDb::fresh<SUP_CMKTCMKTDB>(tmp.path());
    }
    // Takes the table's name without its prefix: pending("status") counts in mirvo_1_0_status. It
    // looks only in the MIRVO database.
    std::int64_t pending(const std::string& table) {
        return testsupport::countOf(*mirvo.db, "SELECT COUNT(*) FROM mirvo_1_0_" + table + " WHERE pending = 1");
    }
    testsupport::TempDir tmp;
    testsupport::OpenDb mirvo, cmkt;
};

TEST_F(PVDownloadTest, QueuesEveryRequestAndAWithdrawalTakesTheRootsChildrenAlong) {
    const std::string key = "0001009999";
    PVDownload::queueMainRequests(key, "REP01");
    PVDownload::queueMarketingRequests(key, "REP01");
    auto root = SUP_MIRVOPDV::findByPrimaryKey(key);
    ASSERT_TRUE(root);
    // The root was made on the device by the request and not delivered, which is what allows its
    // withdrawal below.
    EXPECT_TRUE(root->isCreated());
    EXPECT_EQ(SUP_MIRVOPDV_LDCTRL::getPendingObjects().size(), 1u);
    EXPECT_EQ(pending("status"), 1);
    // An ASSERT and not an EXPECT, because the next line reads element 0 and must not run on an
    // empty list.
    ASSERT_EQ(SUP_MIRVOPDV_COMM_COND::getPendingObjects().size(), 1u);
    EXPECT_FALSE(SUP_MIRVOPDV_COMM_COND::getPendingObjects()[0]->DATE_INI().toString().empty()) << "a start day";
    EXPECT_EQ(SUP_CMKTLEAD_LDCTRL::getPendingObjects().size(), 1u);

    EXPECT_TRUE(PVDownload::withdrawIfPending(key));
    EXPECT_FALSE(SUP_MIRVOPDV::findByPrimaryKey(key)) << "the root is withdrawn";
    for (const char* child : {"pdv_address", "origins", "pdv_comment", "pdv_contact_person", "other_data", "requestor",
                              "segmentation", "status", "pdv_reseller", "pdv_comm_cond"}) {
        EXPECT_EQ(pending(child), 0) << child << " stays behind";
    }
    EXPECT_EQ(SUP_MIRVOPDV_LDCTRL::getPendingObjects().size(), 1u) << "the load control stays queued";
    // The first call already removed the root, so a repeated withdrawal finds none and returns
    // false.
    EXPECT_FALSE(PVDownload::withdrawIfPending(key)) << "nothing left to withdraw";
}

TEST_F(PVDownloadTest, ARootOnTheDeviceIsNeverWithdrawn) {
    // Stored as delivered, so the row is not pending. That alone makes the withdrawal refuse it,
    // and the root is still found afterwards.
    testsupport::deliverRow<SUP_MIRVOPDV>(mirvo.db, 77, [](SUP_MIRVOPDV& r) {
        r.setUSERID(std::string("REP01"));
        r.setPDV_KEY("0001000001");
    });
    EXPECT_FALSE(PVDownload::withdrawIfPending("0001000001"));
    EXPECT_TRUE(PVDownload::rootOnDevice("0001000001"));
    // A key that was never stored shows that the check looks at the key and not merely at whether
    // the table has rows.
    EXPECT_FALSE(PVDownload::rootOnDevice("0001000002"));
}

}  // namespace
