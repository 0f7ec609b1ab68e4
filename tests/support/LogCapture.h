#pragma once
// Every line the logger writes while a capture lives (console lines included), from any thread.
#include "mobile/log/Logger.h"

#include <mutex>
#include <string>

namespace testsupport {

class LogCapture {
public:
    LogCapture() {
        id_ = mobile::Logger::shared().addSink([this](mobile::LogLevel, const std::string& line) {
            std::lock_guard lock(mutex_);
            text_ += line + "\n";
        });
    }
    ~LogCapture() { mobile::Logger::shared().removeSink(id_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::string text() const {
        std::lock_guard lock(mutex_);
        return text_;
    }
    bool contains(const std::string& part) const { return text().find(part) != std::string::npos; }

private:
    int id_ = 0;
    mutable std::mutex mutex_;
    std::string text_;
};

}  // namespace testsupport
