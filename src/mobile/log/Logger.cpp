/*
 * Masks the registered secrets in each log line and sends it to the console, the file and the
 * sinks. Both write, which filters by level, and console, which does not, end in deliver. It holds
 * the one mutex from masking to the last sink, so lines of different threads do not mix.
 */
#include "mobile/log/Logger.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace mobile {

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Fatal:
            return "FATAL";
        case LogLevel::Error:
            return "ERROR";
        case LogLevel::Warn:
            return "WARN";
        case LogLevel::Info:
            return "INFO";
        case LogLevel::Debug:
            return "DEBUG";
    }
    return "?";
}

Logger& Logger::shared() {
    static Logger logger;
    return logger;
}

void Logger::setLogFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
    std::lock_guard lock(mutex_);
    out_.close();
    file_ = file;
    maxBytes_ = maxBytes;
    if (file_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    // Creates the file with its owner-only mode before the stream opens it, because the stream
    // cannot set one.
    ownerOnly(file_);
    out_.open(file_, std::ios::app);
}

void Logger::registerSecret(const std::string& text) {
    // An empty text matches at every position, and the loop in redact would never end.
    if (text.empty()) return;
    std::lock_guard lock(mutex_);
    for (const auto& s : secrets_)
        if (s == text) return;
    secrets_.push_back(text);
}

void Logger::forgetSecrets() {
    std::lock_guard lock(mutex_);
    secrets_.clear();
}

std::string Logger::redact(std::string line) const {
    for (const auto& secret : secrets_) {
        // The search goes on behind the eight mask characters; a secret of asterisks would
        // otherwise be found again in its own mask without end.
        for (auto pos = line.find(secret); pos != std::string::npos; pos = line.find(secret, pos + 8))
            line.replace(pos, secret.size(), "********");
    }
    return line;
}

std::string escapeControls(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    // As unsigned char, bytes from 0x80 up, such as those of UTF-8 letters, do not compare as
    // below 0x20 and pass unchanged.
    for (unsigned char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if ((c < 0x20 && c != '\t') || c == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

void Logger::ownerOnly(const std::filesystem::path& file) {
    // Log lines name users and records of the user's data: readable by the owner only.
    if (int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600); fd >= 0) {
        ::fchmod(fd, 0600);
        ::close(fd);
    }
}

void Logger::write(LogLevel level, const char* file, int line, const std::string& message) {
    if (!enabled(level)) return;
    auto name = std::filesystem::path(file ? file : "").filename().string();
    deliver(level, format("[%@] [%s:%d] %@", logLevelName(level), name, line, message));
}

void Logger::console(const std::string& message) { deliver(LogLevel::Info, message); }

int Logger::addSink(Sink sink) {
    std::lock_guard lock(mutex_);
    sinks_.emplace(nextSink_, std::move(sink));
    return nextSink_++;
}

void Logger::removeSink(int id) {
    std::lock_guard lock(mutex_);
    sinks_.erase(id);
}

// Sinks are called with the mutex held, and it is not recursive: a sink must not log, nor add or
// remove sinks.
void Logger::deliver(LogLevel level, std::string line) {
    std::lock_guard lock(mutex_);
    line = redact(std::move(line));
    if (console_.load()) std::cerr << line << '\n';
    if (out_.is_open()) {
        out_ << line << '\n';
        out_.flush();
        std::error_code ec;
        // On an error file_size returns the largest value, which passes the comparison, so ec has
        // the last word. A limit of 0 turns the bound off.
        if (maxBytes_ > 0 && std::filesystem::file_size(file_, ec) > maxBytes_ && !ec) {
            out_.close();
            auto old = file_;
            old += ".1";
            std::filesystem::rename(file_, old, ec);
            ownerOnly(file_);
            out_.open(file_, std::ios::trunc);
        }
    }
    for (auto& [id, sink] : sinks_) sink(level, line);
}

}  // namespace mobile
