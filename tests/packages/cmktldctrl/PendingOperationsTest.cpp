// Load controls are requests to the back end, not the user's work: queued ones never make a package report
// pending operations, while a pending change of a business object does.
#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTLEAD.h"
#include "SUP_CMKTLEAD_LDCTRL.h"
#include "SUP_JOQ00JOQ00DB.h"
#include "SUP_MIRVOMIRVODB.h"
#include "support/PackageDbTest.h"

#include <gtest/gtest.h>

namespace {
namespace FILE_LOCAL {

using LoadControlPending = testsupport::PackageDbTest<SUP_CMKTCMKTDB>;

TEST_F(LoadControlPending, QueuedLoadsAndResetsAreNotPendingWork) {
    auto load = SUP_CMKTLEAD_LDCTRL::getInstance();
    load->setUSERID("USR1");
    load->setLEAD_ID("");
    load->LOAD_LEAD_LDCTRL_BY_PDV("USR1", 365, "0000012345");
    auto reset = SUP_CMKTLEAD_LDCTRL::getInstance();
    reset->setUSERID("USR1");
    reset->RESET_LEAD_LDCTRL();
    ASSERT_EQ(SUP_CMKTLEAD_LDCTRL::getPendingObjects().size(), 2u);
    EXPECT_FALSE(SUP_CMKTCMKTDB::hasPendingOperations());
    EXPECT_FALSE(SUP_CMKTCMKTDB::checkAllReplayPending());
    EXPECT_FALSE(SUP_CMKTCMKTDB::checkPending("LEAD_LDCTRL"));
    EXPECT_EQ(db->countPendingOperations(), 0) << "the count a destructive step warns with follows the same rule";
    load->submitPending();
    EXPECT_FALSE(SUP_CMKTCMKTDB::hasPendingOperations()) << "submitted, waiting for its replay";

    // The user's work counts beside them.
    auto lead = SUP_CMKTLEAD::getInstance();
    lead->setLEAD_ID("L1");
    lead->LOAD_LEAD_BY_PDV(365, "0000012345");
    EXPECT_TRUE(SUP_CMKTCMKTDB::hasPendingOperations());
    EXPECT_TRUE(SUP_CMKTCMKTDB::checkPending("LEAD"));
    EXPECT_EQ(db->countPendingOperations(), 1);
}

// Every package's load controls are declared as requests; every other changeable class counts.
TEST(LoadControlDeclarations, EveryLoadControlOfEveryPackageIsARequest) {
    for (const mobile::PackageMetaData* p :
         {&SUP_MIRVOMIRVODB::metaData(), &SUP_CMKTCMKTDB::metaData(), &SUP_JOQ00JOQ00DB::metaData()})
        for (const mobile::EntityMetaData* e : p->entities()) {
            if (!e->hasPendingState()) continue;
            const std::string& n = e->name();
            const bool loadControl = n.size() > 7 && n.compare(n.size() - 7, 7, "_LDCTRL") == 0;
            EXPECT_EQ(e->countsAsPending(), !loadControl) << p->identity().package << " " << n;
        }
}

}  // namespace FILE_LOCAL
}  // namespace
