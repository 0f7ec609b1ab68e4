// The application's error reports land in the marketing package: a log record with the report's fields,
// queued for upload; a synchronization that cannot reach the server leaves it saved, and a package that
// cannot store it leaves the report in the log.
#include "SUP_CMKTCMKTDB.h"
#include "SUP_CMKTLogRecordImpl.h"
#include "app/sync/CMKTErrorReportStore.h"
#include "app/sync/ZCapturaErrores.h"

#include "app/AppTestSupport.h"
#include "mobile/core/VirtualClock.h"
#include "mobile/db/DatabaseScope.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace {

using apptest::LogCapture;

class CMKTErrorReports : public ::testing::Test {
protected:
    void SetUp() override {
        mobile::Clock::setCurrent(clock_);
        ZCapturaErrores::setReportStore(std::make_shared<CMKTErrorReportStore>());
        db = SUP_CMKTCMKTDB::newInstance(tmp.path());
        db->createDatabase();
        scope = std::make_unique<mobile::DatabaseScope>(db);
    }
    void TearDown() override {
        scope.reset();
        db.reset();
        ZCapturaErrores::setReportStore(nullptr);
        mobile::Clock::setCurrent(nullptr);
    }
    void giveKeyRange() {
        std::lock_guard lock(db->dblock());
        db->writer().exec(
            "INSERT INTO cmkt_1_0_keygenerator (first_id,last_id,next_id,remote_id,batch_id) VALUES "
            "(1000,999999,1000,'device',1)");
    }

    std::shared_ptr<mobile::VirtualClock> clock_ = std::make_shared<mobile::VirtualClock>(mobile::fromSecondsSinceEpoch(1.7e9));
    testsupport::TempDir tmp;
    std::shared_ptr<mobile::Database> db;
    std::unique_ptr<mobile::DatabaseScope> scope;
};

TEST_F(CMKTErrorReports, SavedAsALogRecordAndQueuedThoughTheServerIsUnreachable) {
    giveKeyRange();
    LogCapture log;
    EXPECT_NO_THROW(ZCapturaErrores::guardarStackTrace("Excepcion: fallo al guardar"));
    const auto records = SUP_CMKTCMKTDB::getLogRecords();
    ASSERT_EQ(records.size(), 1u);
    const auto& r = records[0];
    EXPECT_EQ(r->message(), "Excepcion: fallo al guardar");
    EXPECT_EQ(r->operation(), "Mirvoda_APP_IOS");
    EXPECT_EQ(r->component(), "Mirvoda");
    EXPECT_EQ(r->eisCode(), "0");
    EXPECT_EQ(r->code(), 500);
    EXPECT_EQ(r->level(), ZCapturaErrores::kErrorLevel);
    EXPECT_EQ(r->timestamp(), mobile::DateTime::fromSystemTime(mobile::fromSecondsSinceEpoch(1.7e9)));
    EXPECT_TRUE(r->isSubmitted()) << "queued for the next synchronization";
    EXPECT_TRUE(log.contains("Excepcion ")) << "the synchronization's failure is logged: " << log.text();
}

TEST_F(CMKTErrorReports, AReportThePackageCannotStoreStaysInTheLog) {
    // No key range yet (no first synchronization): the record cannot take an id.
    LogCapture log;
    EXPECT_NO_THROW(ZCapturaErrores::guardarStackTrace("Excepcion: sin rangos"));
    EXPECT_TRUE(SUP_CMKTCMKTDB::getLogRecords().empty());
    EXPECT_TRUE(log.contains("Excepcion: sin rangos")) << log.text();
}

}  // namespace
