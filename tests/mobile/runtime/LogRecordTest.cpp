// Log records: the logger's prefilled records, the records of one object newest first, and their
// submission.
#include "runtime/RuntimeFixture.h"

#include "SUP_TSTLogRecordImpl.h"
#include "mobile/entity/PackageLogger.h"

// Writes log records by two routes, as rows delivered by the back end and through the package
// logger, and reads them back through an order or the package database class. An order finds its
// records by component and entity key together, and sorts them by request number. The logger's
// records begin as pending creates, and submitLogRecords turns them into submitted ones with a
// replay row.
class LogRecordTest : public RuntimeTest {
protected:
    void record(std::int64_t id, const std::string& component, const std::string& key, const std::string& requestId) {
        // Written by the back end, they arrive as delivered rows.
        auto r = SUP_TSTLogRecordImpl::getInstance();
        r->setMessageId(id);
        r->setComponent(component);
        r->setEntityKey(key);
        r->setRequestId(requestId);
        r->setOperation(std::string("SET_STATUS"));
        mobile::DeliveredRows rows(db, SUP_TSTLogRecordImpl::metaData());
        rows.upsert(*r);
        rows.commit();
    }
};

TEST_F(LogRecordTest, RecordsOfAnObjectNewestFirstByRequestNumber) {
    record(1, "ORDER", "500", "9");
    // Request ids are text but sort as numbers: compared as text, "9" would come before "10". The
    // message ids run in yet another order, so sorting by them would fail here too.
    record(2, "ORDER", "500", "10");
    record(3, "ORDER", "500", "1");
    record(4, "ORDER", "501", "11");  // another object
    record(5, "HEAD", "500", "12");   // another entity with the same key text
    auto o = deliverOrder(500, "K1");
    std::vector<std::string> ids;
    for (auto& r : o->getLogRecords()) ids.push_back(*r.get()->requestId());
    EXPECT_EQ(ids, (std::vector<std::string>{"10", "9", "1"}));
    EXPECT_TRUE(deliverOrder(502, "K2")->getLogRecords().empty());
}

TEST_F(LogRecordTest, TheLoggerWritesPrefilledPendingRecords) {
    auto& logger = SUP_TSTTSTDB::getLogger();
    logger.warn("low stock");
    // Set only after the warning is stored, so the single record found below shows that the info
    // call wrote nothing.
    logger.setLevel(5);
    logger.info("dropped below the level");
    auto all = SUP_TSTTSTDB::getLogRecords();
    ASSERT_EQ(all.size(), 1u);
    const auto& r = all[0];
    EXPECT_EQ(r->code(), 9999);
    EXPECT_EQ(r->level(), 4);
    EXPECT_EQ(r->message(), "low stock");
    EXPECT_EQ(r->component(), "TSTDB");
    // A record made on the device has its own message id, as text, for its request id.
    EXPECT_EQ(r->requestId(), std::to_string(r->messageId()));
    EXPECT_TRUE(r->timestamp().has_value());
    EXPECT_TRUE(r->isCreated());
    EXPECT_EQ(r->getLastOperation(), "create");
    EXPECT_TRUE(SUP_TSTTSTDB::hasPendingOperations());
    SUP_TSTTSTDB::submitLogRecords();
    EXPECT_TRUE(SUP_TSTLogRecordImpl::find(r->messageId())->isSubmitted());
    EXPECT_EQ(count("SELECT COUNT(*) FROM tst_1_0_operationreplay WHERE c = 'TST.LogRecordImpl_rs'"), 1);

    auto fresh = SUP_TSTLogRecordImpl::createRealLogRecord();  // unsaved
    EXPECT_TRUE(fresh->isNew());
    EXPECT_EQ(fresh->code(), 9999);
    EXPECT_FALSE(fresh->message());
}
