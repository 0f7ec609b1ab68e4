#pragma once
// The leveled logger: levels 1 fatal to 5 debug, lines "[LEVEL] [file:line] message", written to the
// console and to a size-bounded file in the data folder. Registered secret texts are masked in every line.
#include "mobile/core/Format.h"
#include "mobile/log/Secret.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace mobile {

enum class LogLevel { Fatal = 1, Error = 2, Warn = 3, Info = 4, Debug = 5 };

const char* logLevelName(LogLevel level);
// Line breaks and other control characters as visible escapes ("\n", "\x1b"): a text from outside (a user
// name with a line break) put into a log line cannot forge another line.
std::string escapeControls(const std::string& text);

class Logger {
public:
    using Sink = std::function<void(LogLevel, const std::string& line)>;

    static Logger& shared();

    void setLevel(LogLevel level) { level_.store(static_cast<int>(level)); }
    LogLevel level() const { return static_cast<LogLevel>(level_.load()); }
    bool enabled(LogLevel level) const { return static_cast<int>(level) <= level_.load(); }

    // Lines go to this file too; past maxBytes it is renamed with ".1" and started afresh.
    void setLogFile(const std::filesystem::path& file, std::uintmax_t maxBytes = 2 * 1024 * 1024);
    void setConsoleEnabled(bool on) { console_.store(on); }

    // Every later line that contains the text shows a mask in its place.
    void registerSecret(const std::string& text);
    void forgetSecrets();

    void write(LogLevel level, const char* file, int line, const std::string& message);
    // A plain console line without level or source position.
    void console(const std::string& message);

    int addSink(Sink sink);
    void removeSink(int id);

private:
    Logger() = default;
    void deliver(LogLevel level, std::string line);
    std::string redact(std::string line) const;
    static void ownerOnly(const std::filesystem::path& file);

    std::atomic<int> level_{static_cast<int>(LogLevel::Info)};
    std::atomic<bool> console_{true};
    mutable std::mutex mutex_;
    std::filesystem::path file_;
    std::uintmax_t maxBytes_ = 0;
    std::ofstream out_;
    std::vector<std::string> secrets_;
    std::map<int, Sink> sinks_;
    int nextSink_ = 1;
};

}  // namespace mobile

#define MLOG(level, ...)                                                                                \
    do {                                                                                                \
        if (::mobile::Logger::shared().enabled(level))                                                  \
            ::mobile::Logger::shared().write(level, __FILE__, __LINE__, ::mobile::format(__VA_ARGS__)); \
    } while (0)
#define MLOG_FATAL(...) MLOG(::mobile::LogLevel::Fatal, __VA_ARGS__)
#define MLOG_ERROR(...) MLOG(::mobile::LogLevel::Error, __VA_ARGS__)
#define MLOG_WARN(...) MLOG(::mobile::LogLevel::Warn, __VA_ARGS__)
#define MLOG_INFO(...) MLOG(::mobile::LogLevel::Info, __VA_ARGS__)
#define MLOG_DEBUG(...) MLOG(::mobile::LogLevel::Debug, __VA_ARGS__)
#define MLOG_CONSOLE(...) ::mobile::Logger::shared().console(::mobile::format(__VA_ARGS__))
