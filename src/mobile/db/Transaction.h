#pragma once
// A transaction of a package database. It holds the package's write lock from begin to end; begun
// while the thread is already inside one it becomes a savepoint of it. End it with commit() or
// rollback(); a transaction that is destroyed without either rolls back. Begin and end it on the
// same thread. With Inner::Join the transactions begun inside it open no savepoints of their own: for work
// that rethrows what fails, so that this level rolls back; a joined level that rolls back makes this level's
// commit fail instead of committing part of the work. With Nested::Joined a level begun inside another transaction
// opens no savepoint itself either (a savepoint copies every page it touches): for work that meets what refuses it
// before its first write. Undone with nothing written, it leaves the enclosing level as it was; undone after a
// write, it makes the enclosing level's commit fail.
#include <memory>

namespace mobile {

class Database;

class Transaction {
public:
    enum class Inner { Savepoints, Join };
    enum class Nested { Savepoint, Joined };

    explicit Transaction(std::shared_ptr<Database> db, Inner inner = Inner::Savepoints, Nested nested = Nested::Savepoint);
    // A level of work whose caller holds the database for the level's whole life (an object's change): no count of
    // the database is taken and given back at every change.
    Transaction(Database& db, Inner inner, Nested nested);
    Transaction(Transaction&& o) noexcept;
    Transaction& operator=(Transaction&&) = delete;
    Transaction(const Transaction&) = delete;
    ~Transaction();

    void commit();
    void rollback();
    bool active() const { return db_ != nullptr; }
    bool nested() const { return depth_ > 1; }

private:
    void begin(bool joinInner, bool joinSelf);
    void end(bool commit);

    Database* db_ = nullptr;
    std::shared_ptr<Database> owner_;  // empty for a level whose caller holds the database
    int depth_ = 0;
};

}  // namespace mobile
