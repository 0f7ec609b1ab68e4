#pragma once
// The calling thread's connection to a package database, held for reading: while it lives, closing the database's
// connections (a new key, a deleted file) waits for it instead of closing the connection under a statement this
// thread is stepping through. Statements prepared on it end before it does.
#include "mobile/db/Database.h"

#include <memory>
#include <string_view>

namespace mobile {

class ConnectionWrapper {
public:
    explicit ConnectionWrapper(std::shared_ptr<Database> db) : db_(std::move(db)), reading_(*db_) {}
    ConnectionWrapper(const ConnectionWrapper&) = delete;
    ConnectionWrapper& operator=(const ConnectionWrapper&) = delete;

    // Held ones only: a statement prepared on a temporary would go on after the hold had ended.
    Connection& connection() & { return reading_.connection(); }
    Connection& connection() && = delete;
    Statement prepare(std::string_view sql) & { return connection().prepare(sql); }
    Statement prepare(std::string_view sql) && = delete;

private:
    std::shared_ptr<Database> db_;  // the hold outlives a database replaced meanwhile
    Database::ReadInFlight reading_;
};

}  // namespace mobile
