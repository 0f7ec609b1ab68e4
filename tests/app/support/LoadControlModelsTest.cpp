// The marketing package's load-control requests the resynchronization queues: the resets are plain pending
// creates without an operation header, the loads carry their parameters, nothing else is accepted, and the
// models' metadata lists the operations in their order.
#include "SUP_CMKTACTION_LDCTRL.h"
#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTLEAD_LDCTRL.h"
#include "mobile/core/PersistenceError.h"
#include "support/PackageDbTest.h"

#include <gtest/gtest.h>

namespace {

using LoadControlModels = testsupport::PackageDbTest<SUP_CMKTCMKTDB>;

// Two separate requests are queued, one per table. In each, the user is set before the reset and
// the reset before submitPending(), so the rows read back below hold the user id and are already
// submitted.
TEST_F(LoadControlModels, ResetsArePendingCreatesWithoutHeaderAndSubmit) {
    auto action = SUP_CMKTACTION_LDCTRL::getInstance();
    action->setUSERID("USR1");
    action->RESET_ACTION_LDCTRL();
    action->submitPending();
    auto lead = SUP_CMKTLEAD_LDCTRL::getInstance();
    lead->setUSERID("USR1");
    lead->RESET_LEAD_LDCTRL();
    lead->submitPending();

    // The rows are read back through the static finder rather than from the objects above, so the
    // checks cover what was stored. The ASSERT on the size has to come first, because the lines
    // after it index element 0.
    auto actions = SUP_CMKTACTION_LDCTRL::getPendingObjects();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]->USERID(), "USR1");
    EXPECT_EQ(actions[0]->ACTION_ID(), "") << "no caller sets it";
    EXPECT_TRUE(actions[0]->isCreated());
    EXPECT_TRUE(actions[0]->isSubmitted());
    // The operation header is an optional, and a reset leaves it empty. With no header to name an
    // operation, getLastOperation() answers "create", not "RESET_ACTION_LDCTRL".
    EXPECT_FALSE(actions[0]->cvpOperation().value());
    EXPECT_EQ(actions[0]->getLastOperation(), "create");
    // The load's parameter is also optional. A reset must leave it without a value, which is
    // different from an empty string.
    EXPECT_FALSE(actions[0]->LOAD_ACTION_LDCTRL_BY_PDVIM_BP_NUMBER());

    auto leads = SUP_CMKTLEAD_LDCTRL::findByUSERID("USR1");
    ASSERT_EQ(leads.size(), 1u);
    EXPECT_TRUE(leads[0]->isSubmitted());
    EXPECT_FALSE(leads[0]->cvpOperation().value());
    EXPECT_EQ(leads[0]->getLastOperation(), "create");
    // The lead's key is the pair of lead id and user. The reset set no lead id, so the row is
    // found under an empty first part and "USR1".
    EXPECT_TRUE(SUP_CMKTLEAD_LDCTRL::findByPrimaryKey("", "USR1"));
}

TEST_F(LoadControlModels, LoadsCarryTheirParameters) {
    auto action = SUP_CMKTACTION_LDCTRL::getInstance();
    action->setUSERID("USR1");
    // Nothing is submitted in this test. The checks read the object itself, where the load has
    // left its own name as the last operation and its argument in the matching parameter
    // attribute.
    action->LOAD_ACTION_LDCTRL_BY_PDV("0000123456");
    EXPECT_EQ(action->getLastOperation(), "LOAD_ACTION_LDCTRL_BY_PDV");
    EXPECT_EQ(action->LOAD_ACTION_LDCTRL_BY_PDVIM_BP_NUMBER(), std::optional<std::string>("0000123456"));

    auto lead = SUP_CMKTLEAD_LDCTRL::getInstance();
    lead->setUSERID("USR1");
    lead->setLEAD_ID("");
    // The three arguments go to three attributes: the user, the depth as a 32-bit integer and the
    // partner number as text, which keeps its leading zeros. The user is passed here as well as
    // through setUSERID().
    lead->LOAD_LEAD_LDCTRL_BY_PDV("USR1", 365, "0000123456");
    EXPECT_EQ(lead->getLastOperation(), "LOAD_LEAD_LDCTRL_BY_PDV");
    EXPECT_EQ(lead->LOAD_LEAD_LDCTRL_BY_PDVIM_USERID(), std::optional<std::string>("USR1"));
    EXPECT_EQ(lead->LOAD_LEAD_LDCTRL_BY_PDVIM_HIST_DEPTH(), std::optional<std::int32_t>(365));
    EXPECT_EQ(lead->LOAD_LEAD_LDCTRL_BY_PDVIM_BP_NUMBER(), std::optional<std::string>("0000123456"));
    // A load is still a pending create. Only the header tells it apart from a reset.
    EXPECT_TRUE(lead->isCreated());
}

TEST_F(LoadControlModels, UpdatesAndDeletesAreRefusedAndChangeNothing) {
    auto action = SUP_CMKTACTION_LDCTRL::getInstance();
    action->setUSERID("USR1");
    action->RESET_ACTION_LDCTRL();
    auto lead = SUP_CMKTLEAD_LDCTRL::getInstance();
    lead->setUSERID("USR1");
    lead->RESET_LEAD_LDCTRL();
    // Both objects already have a pending create when the refused calls are made, so a call that
    // altered the state before throwing would show up in the checks on pendingChange() below.
    EXPECT_THROW(action->update(), mobile::UnsupportedOperationError);
    EXPECT_THROW(action->delete_(), mobile::UnsupportedOperationError);
    EXPECT_THROW(lead->update(), mobile::UnsupportedOperationError);
    EXPECT_THROW(lead->delete_(), mobile::UnsupportedOperationError);
    ASSERT_EQ(SUP_CMKTACTION_LDCTRL::getPendingObjects().size(), 1u);
    // 'C' marks a pending create. It would no longer be there if the refused update or delete had
    // replaced the pending change.
    EXPECT_EQ(SUP_CMKTACTION_LDCTRL::getPendingObjects()[0]->pendingChange(), u'C');
    EXPECT_EQ(SUP_CMKTLEAD_LDCTRL::getPendingObjects()[0]->pendingChange(), u'C');
}

// This is a plain TEST without the database fixture: the metadata is read from the classes alone,
// with no package database opened.
TEST(LoadControlModelsMetadata, ClassesTablesGroupsAndOperationsInOrder) {
    const auto& action = SUP_CMKTACTION_LDCTRL::metaData();
    EXPECT_EQ(action.classId(), 4);
    EXPECT_EQ(action.table(), "cmkt_1_0_action_ldctrl");
    EXPECT_EQ(action.group(), "SyncGrpActionLdCtrl");
    EXPECT_TRUE(action.indexes().empty());
    std::vector<std::string> actionOps;
    for (const auto& op : action.operations()) actionOps.push_back(op.name);
    // The whole vector is compared, so a missing, extra or moved operation fails. Code that picks
    // an operation by its position depends on this order.
    EXPECT_EQ(actionOps, (std::vector<std::string>{"RESET_ACTION_LDCTRL", "LOAD_ACTION_LDCTRL_BY_PDV", "refresh", "_pk",
                                                   "submitPending", "cancelPending", "submitPendingOperations",
                                                   "cancelPendingOperations", "save", "findWithQuery", "getSize"}));
    // Positions 0 and 1 are the reset and the load from the list above. Both must be flagged as
    // creates.
    EXPECT_TRUE(action.operations()[0].create && action.operations()[1].create);

    const auto& lead = SUP_CMKTLEAD_LDCTRL::metaData();
    EXPECT_EQ(lead.classId(), 25);
    EXPECT_EQ(lead.table(), "cmkt_1_0_lead_ldctrl");
    EXPECT_EQ(lead.group(), "SyncGrpLeadLoadCtrl");
    ASSERT_EQ(lead.indexes().size(), 1u);
    EXPECT_EQ(lead.indexes()[0].name, "findByPrimaryKeyIndex");
    std::vector<std::string> leadOps;
    for (const auto& op : lead.operations()) leadOps.push_back(op.name);
    EXPECT_EQ(leadOps, (std::vector<std::string>{"findAll", "findByLEAD_ID", "findByUSERID", "findByPrimaryKey",
                                                 "LOAD_LEAD_LDCTRL_BY_PDV", "RESET_LEAD_LDCTRL", "refresh", "_pk",
                                                 "submitPending", "cancelPending", "submitPendingOperations",
                                                 "cancelPendingOperations", "save", "findWithQuery", "getSize"}));
    // Counting from zero, position 4 is LOAD_LEAD_LDCTRL_BY_PDV, after the four finders. In this
    // class the load comes before the reset, the reverse of the action's order.
    const auto& load = lead.operations()[4];
    ASSERT_EQ(load.parameters.size(), 3u);
    EXPECT_EQ(load.parameters[0].name, "IM_USERID");
    EXPECT_EQ(load.parameters[1].dataType, "int");
    EXPECT_EQ(load.parameters[2].name, "IM_BP_NUMBER");
}

}  // namespace
