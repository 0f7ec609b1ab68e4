#pragma once
// The package's logger: writes log records of the package's log-record class (pending creates that
// the next submission of log records uploads), prefilled with code 9999, the package's component
// name, a server id as message id and its decimal text as request id. Levels: 1 trace, 2 debug,
// 3 information, 4 warning, 5 error, 6 fatal; a message below the logger's level is dropped.
#include <memory>
#include <mutex>
#include <string>

namespace mobile {

class Database;
class LocalEntity;

class PackageLogger {
public:
    explicit PackageLogger(Database& db) : db_(db) {}

    // A new, unsaved, prefilled record.
    std::shared_ptr<LocalEntity> createRealLogRecord();

    void trace(const std::string& message) { write(1, message); }
    void debug(const std::string& message) { write(2, message); }
    void info(const std::string& message) { write(3, message); }
    void warn(const std::string& message) { write(4, message); }
    void error(const std::string& message) { write(5, message); }
    void fatal(const std::string& message) { write(6, message); }
    void write(int level, const std::string& message);

    void setLevel(int level);
    int level() const;

private:
    Database& db_;
    mutable std::mutex mutex_;
    int level_ = 0;  // accepts every level until set
};

}  // namespace mobile
