/*
 * Checks that the synchronization listener logs the name of each state, and that error reports are
 * saved, submitted and synchronized in that order. The listener is judged by captured log text,
 * the reports by a store that records the calls made to it. Log level, clock and report store are
 * shared by the whole process, so they are put back after use.
 */
#include "app/sync/ZCapturaErrores.h"
#include "app/sync/ZSyncListener.h"

#include "app/AppTestSupport.h"
#include "mobile/core/VirtualClock.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using apptest::LogCapture;

TEST(SyncListener, WritesEachStateNameAtDebugLevel) {
    struct Case {
        int state;
        const char* name;
    };
    const auto previous = mobile::Logger::shared().level();
    mobile::Logger::shared().setLevel(mobile::LogLevel::Debug);
    ZSyncListener listener;
    // Called through the base type, so the test fails if the method no longer overrides the one
    // the client calls.
    mobile::sync::SyncStatusListener& asClientSeesIt = listener;
    for (const Case& c : {Case{0, "SYNC_STATE_NONE"}, Case{7, "SYNC_STATE_RECEIVING_UPLOAD_ACK"}, Case{13, "SYNC_STATE_DONE"},
                          Case{14, "DEFAULT"}, Case{-1, "DEFAULT"}}) {
        // A new capture for each state, so a line from an earlier state cannot satisfy the check.
        LogCapture log;
        mobile::sync::SyncStatusInfo info;
        info.state = c.state;
        asClientSeesIt.onGetSyncStatusChange(info);
        EXPECT_TRUE(log.contains(std::string("[DEBUG]"))) << c.state << ": " << log.text();
        // The bracket before and the line break after pin the whole name, so a longer text that
        // merely contains it does not pass.
        EXPECT_TRUE(log.contains(std::string("] ") + c.name + "\n")) << c.state << ": " << log.text();
    }
    mobile::Logger::shared().setLevel(previous);
}

class RecordingStore : public ErrorReportStore {
public:
    void saveLogRecord(const ErrorReport& report) override {
        calls << "save";
        saved = report;
    }
    void submitLogRecords() override { calls << "submit"; }
    void synchronize(const QString& group) override {
        // Recorded before the throw, so a failed synchronization still appears in the list of
        // calls.
        calls << "sync " + group;
        if (failSync) throw std::runtime_error("servidor inalcanzable");
    }
    QStringList calls;
    ErrorReport saved;
    bool failSync = false;
};

class ErrorCaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        mobile::Clock::setCurrent(clock_);
        ZCapturaErrores::setReportStore(store_);
    }
    void TearDown() override {
        ZCapturaErrores::setReportStore(nullptr);
        mobile::Clock::setCurrent(nullptr);
    }
    std::shared_ptr<mobile::VirtualClock> clock_ = std::make_shared<mobile::VirtualClock>(mobile::fromSecondsSinceEpoch(1.7e9));
    std::shared_ptr<RecordingStore> store_ = std::make_shared<RecordingStore>();
};

TEST_F(ErrorCaptureTest, StoresTheReportThenSubmitsAndSynchronizesTheSystemGroup) {
    ZCapturaErrores::guardarStackTrace("Fallo al cerrar la actividad");
    EXPECT_EQ(store_->calls, (QStringList{"save", "submit", "sync system"}));
    EXPECT_EQ(store_->saved.message, QString("Fallo al cerrar la actividad"));
    EXPECT_EQ(store_->saved.operation, QString("Mirvoda_APP_IOS"));
    EXPECT_EQ(store_->saved.component, QString("Mirvoda"));
    EXPECT_EQ(store_->saved.eisCode, QString("0"));
    EXPECT_EQ(store_->saved.code, 500);
    // The report takes its time from the fixture's virtual clock, which makes an exact comparison
    // possible.
    EXPECT_DOUBLE_EQ(store_->saved.timestamp, 1.7e9);
}

// A message that begins this way is dropped before the store is touched, so not even a save takes
// place.
TEST_F(ErrorCaptureTest, AMissingObjectIsNotReported) {
    ZCapturaErrores::guardarStackTrace("Object Does Not Exist: PDV 42");
    EXPECT_TRUE(store_->calls.isEmpty());
}

TEST_F(ErrorCaptureTest, AFailedSynchronizationIsLoggedNotRaisedAndTheRecordStaysSaved) {
    store_->failSync = true;
    LogCapture log;
    EXPECT_NO_THROW(ZCapturaErrores::guardarStackTrace("Fallo"));
    // The save comes before the step that throws, so the report is already stored when
    // synchronizing fails.
    EXPECT_EQ(store_->calls, (QStringList{"save", "submit", "sync system"}));
    EXPECT_TRUE(log.contains("Excepcion servidor inalcanzable"));
}

TEST(ErrorCapture, BacktraceGivesAtMostFiveFrames) {
    const QStringList frames = ZCapturaErrores::backtrace();
    EXPECT_LE(frames.size(), 5);
    EXPECT_FALSE(frames.isEmpty());  // a test runs deeper than four frames
}

}  // namespace
