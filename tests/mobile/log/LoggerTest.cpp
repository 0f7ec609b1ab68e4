/*
 * Checks line format, level filtering, masking of secrets and the size bound of the log file. The
 * logger is one shared object, so the fixture collects its lines through a sink and puts its
 * settings back after each test.
 */
#include "mobile/log/Logger.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {
namespace FILE_LOCAL {

class LoggerTest : public ::testing::Test {
protected:
    void SetUp() override {
        mobile::Logger::shared().setConsoleEnabled(false);
        // The sink holds this fixture's address, so TearDown has to remove it before the fixture
        // is destroyed.
        sink_ = mobile::Logger::shared().addSink([this](mobile::LogLevel, const std::string& l) { lines_.push_back(l); });
    }
    void TearDown() override {
        mobile::Logger::shared().removeSink(sink_);
        mobile::Logger::shared().forgetSecrets();
        mobile::Logger::shared().setLogFile({});
        mobile::Logger::shared().setLevel(mobile::LogLevel::Info);
        mobile::Logger::shared().setConsoleEnabled(true);
    }
    std::vector<std::string> lines_;
    int sink_ = 0;
};

TEST_F(LoggerTest, WritesLevelFileAndLineAndFiltersByLevel) {
    mobile::Logger::shared().setLevel(mobile::LogLevel::Info);
    MLOG_INFO("Servidor              %@", "srv.example");
    MLOG_DEBUG("no debe salir");
    ASSERT_EQ(lines_.size(), 1u);
    // The prefix stops before the line number, so moving the test within its file does not break
    // it.
    EXPECT_TRUE(lines_[0].starts_with("[INFO] [LoggerTest.cpp:")) << lines_[0];
    EXPECT_TRUE(lines_[0].ends_with("] Servidor              srv.example")) << lines_[0];
}

TEST_F(LoggerTest, SecretsNeverReachTheLog) {
    testsupport::TempDir dir;
    mobile::Logger::shared().setLogFile(dir / "log.txt");
    mobile::Logger::shared().registerSecret("s3cr3t-pass");
    // Two routes to masking: the first value was registered beforehand, the second is only wrapped
    // in Secret at the call.
    MLOG_ERROR("login con %@ y %@", "s3cr3t-pass", mobile::Secret{"otra-clave"});
    MLOG_CONSOLE("password=s3cr3t-pass;");
    std::ifstream in(dir / "log.txt");
    std::stringstream file;
    file << in.rdbuf();
    for (const auto& text : {file.str(), lines_.at(0), lines_.at(1)}) {
        EXPECT_EQ(text.find("s3cr3t-pass"), std::string::npos) << text;
        EXPECT_EQ(text.find("otra-clave"), std::string::npos) << text;
    }
    // Without this, an empty file would pass the checks above, which only look for absent text.
    EXPECT_NE(file.str().find("********"), std::string::npos);
}

TEST_F(LoggerTest, LogFileStaysWithinItsBound) {
    testsupport::TempDir dir;
    mobile::Logger::shared().setLogFile(dir / "log.txt", 4096);
    // Each message has at least 42 bytes, so 500 make over 21,000, about five times the bound, and
    // the file must roll over.
    for (int i = 0; i < 500; ++i) MLOG_INFO("línea %d de relleno para llenar el fichero", i);
    // The extra 200 bytes leave room for a line that crosses the bound.
    EXPECT_LE(std::filesystem::file_size(dir / "log.txt"), 4096u + 200u);
    EXPECT_TRUE(std::filesystem::exists(dir / "log.txt.1"));
    EXPECT_LE(std::filesystem::file_size(dir / "log.txt.1"), 4096u + 200u);
}

}  // namespace FILE_LOCAL
}  // namespace
