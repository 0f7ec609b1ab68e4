/*
 * Runs one package database: a single writer connection used under the write lock, and a read
 * connection for each thread, taken from a small idle pool or opened anew. Nested transaction
 * levels count up in txDepth_; each one starts a real transaction, sets a savepoint or joins the
 * level around it. One write may wait in deferred_, and the hook that openWriter installs runs it
 * before the writer's next statement. Inside a durable unit commits go unsynced, and syncRelaxed
 * makes them durable at the end. Closing waits until the counted reads have ended.
 */
#include "mobile/db/Database.h"

#include "mobile/meta/TextSearchSql.h"

#include "mobile/core/HeapRetention.h"
#include "mobile/core/Paths.h"
#include "mobile/core/PersistenceError.h"
#include "mobile/db/DatabaseKeys.h"
#include "mobile/db/KeptStatement.h"
#include "mobile/db/PersonalizationParameters.h"
#include "mobile/db/UnfinishedFills.h"
#include "mobile/entity/CallbackHandler.h"
#include "mobile/entity/PackageLogger.h"
#include "mobile/keygen/KeyGenerators.h"
#include "mobile/log/Logger.h"

#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace mobile {

// The object has to live in a shared_ptr: transactions, the readers' list of each thread and the
// factories below get it through shared_from_this or weak_from_this.
std::shared_ptr<Database> Database::create(const PackageMetaData& package, std::filesystem::path folder) {
    if (folder.empty()) folder = Paths::dataFolder();
    return std::shared_ptr<Database>(new Database(package, std::move(folder)));
}

Database::Database(const PackageMetaData& package, std::filesystem::path folder)
    : package_(package), folder_(std::move(folder)), logger_(std::make_unique<PackageLogger>(*this)) {
    // Objects are read into lists that are freed whole: their memory stays for the next list.
    HeapRetention::keepFreedMemory();
}

Database::~Database() = default;

std::filesystem::path Database::path() const { return folder_ / package_.databaseFileName(); }

// With an error code instead of an exception, a path that cannot be examined counts as a missing
// database.
bool Database::databaseExists() const {
    std::error_code ec;
    return std::filesystem::exists(path(), ec);
}

// Opened at first use, and again after closeConnection dropped it. It passes create as false, so a
// missing file raises kDatabaseMissing instead of leaving an empty database behind.
Connection& Database::writer() {
    if (!writeLock_.heldByCurrentThread())
        throw std::logic_error("the writer connection is used without the package's write lock");
    if (!writer_) {
        if (!databaseExists())
            throw PersistenceError(errc::kDatabaseMissing, "the package database does not exist", {path().string()});
        return openWriter(false);
    }
    return *writer_;
}

// With create, the schema check and the undoing of unfinished fills are left to the caller:
// createDatabase does both through migrate and after its commit. The hook is set once writer_
// holds the connection, because runDeferred reaches it through writer_.
Connection& Database::openWriter(bool create) {
    writer_ = std::make_unique<Connection>(path(), Connection::Mode::Writer, create, create ? package_.identity().pageSize : 0,
                                           openingKey());
    writer_->setBeforeStatement([this] { runDeferred(); });
    if (!create) {
        completeSchema(*writer_);
        UnfinishedFills::undo(*writer_);
    }
    return *writer_;
}

// Adds the text index tables that a database of the current schema version still lacks. A column
// that lacks even one of its tables gets its full list of statements again. The braces end the
// version's statement before anything else runs.
void Database::completeSchema(Connection& c) {
    {
        auto v = c.prepare("PRAGMA user_version");
        v.step();
        // An empty file is made whole by migrate; a newer one is refused there.
        if (v.int64(0) != package_.identity().schemaVersion) return;
    }
    std::vector<std::string> missing;
    for (const EntityMetaData* e : package_.entities())
        for (int i : e->textSearches()) {
            const std::string& column = e->attribute(i).column();
            bool whole = true;
            for (const auto& table : textsearch::tableNames(e->table(), column)) {
                auto found = c.prepare("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
                found.bind(1, Value(table));
                whole = whole && found.step();
            }
            if (whole) continue;
            for (auto& stmt : textsearch::dropEarlierFoldings(e->table(), column)) missing.push_back(std::move(stmt));
            for (auto& stmt : textsearch::schema(e->table(), column)) missing.push_back(std::move(stmt));
        }
    if (missing.empty()) return;
    MLOG_INFO("package database %@: %@ statements add its text indexes", package_.identity().databaseName,
              std::to_string(missing.size()));
    // One transaction for all columns: after a failure none of the tables stay, so the next
    // opening finds the same ones missing and tries again.
    c.exec("BEGIN IMMEDIATE");
    try {
        for (const auto& stmt : missing) c.exec(stmt);
        c.exec("COMMIT");
    } catch (...) {
        c.exec("ROLLBACK");
        throw;
    }
}

namespace {
namespace FILE_LOCAL {

// The databases the thread opened a read connection of, told when the thread ends.
class ThreadReaders {
public:
    ~ThreadReaders() { releaseAll(); }
    // The list is emptied before it is walked, so a database added meanwhile goes to a fresh list
    // and does not disturb the loop. Weak pointers let a database that is already gone be passed
    // over.
    void releaseAll() {
        for (const auto& read : std::exchange(databases_, {}))
            if (auto db = read.lock()) db->releaseReader();
    }
    void add(const std::weak_ptr<Database>& db) {
        // Two weak pointers share an owner when neither sorts before the other. This also holds
        // for expired ones and needs no lock() on each.
        const bool known = std::any_of(databases_.begin(), databases_.end(), [&](const std::weak_ptr<Database>& d) {
            return !d.owner_before(db) && !db.owner_before(d);
        });
        if (!known) databases_.push_back(db);
    }

private:
    std::vector<std::weak_ptr<Database>> databases_;
};

ThreadReaders& threadReaders() {
    thread_local ThreadReaders readers;
    return readers;
}

}  // namespace FILE_LOCAL
}  // namespace

// A thread that holds the write lock reads through the writer, so it sees its own uncommitted
// changes. Any other thread gets the connection stored under its id. If opening throws, an empty
// slot stays in the map; the next call finds it null and fills it.
Connection& Database::reader() {
    if (writeLock_.heldByCurrentThread()) return writer();

    std::lock_guard lock(readersMutex_);
    auto& slot = readers_[std::this_thread::get_id()];
    if (!slot) {
        if (!databaseExists())
            throw PersistenceError(errc::kDatabaseMissing, "the package database does not exist", {path().string()});
        if (!idleReaders_.empty()) {
            slot = std::move(idleReaders_.back());
            idleReaders_.pop_back();
        } else {
            slot = std::make_unique<Connection>(path(), Connection::Mode::Reader, false, 0, openingKey());
        }
        FILE_LOCAL::threadReaders().add(weak_from_this());
    }
    return *slot;
}

void Database::releaseReader() {
    // Declared outside the lock's block, so a connection that is not kept for reuse closes after
    // readersMutex_ is released and other threads do not wait for it.
    std::unique_ptr<Connection> closing;
    {
        std::lock_guard lock(readersMutex_);
        auto found = readers_.find(std::this_thread::get_id());
        // Nothing is left to release when closeConnection has cleared the map since this thread
        // opened its reader.
        if (found == readers_.end()) return;
        closing = std::move(found->second);
        readers_.erase(found);
        // One left inside a read of its own would hand the next thread an old snapshot: closed instead.
        if (closing && idleReaders_.size() < kIdleReaders && sqlite3_get_autocommit(closing->handle()))
            idleReaders_.push_back(std::move(closing));
    }
}

void Database::releaseThreadReaders() { FILE_LOCAL::threadReaders().releaseAll(); }

std::size_t Database::openReaders() const {
    std::lock_guard lock(readersMutex_);
    return readers_.size();
}

std::size_t Database::idleReaders() const {
    std::lock_guard lock(readersMutex_);
    return idleReaders_.size();
}

// A missing file is first built aside. If the vault is still awaited, the call ends there with the
// file not yet in place and no writer open. Otherwise the file is placed, and the second half
// opens it and migrates it, as it does for a file that existed before.
void Database::createDatabase() {
    std::lock_guard lock(writeLock_);
    std::filesystem::create_directories(folder_);
    if (!writer_ && !databaseExists()) {
        // Made whole aside and only then moved into place: a process killed meanwhile leaves no empty file that the
        // next start would take for a made database. A new file gets a new key: one left from deleted data is not
        // reused.
        std::unique_lock keyLock(keyMutex_);
        key_.reset();
        const bool awaited = !vault_ && vaultAwaited_;
        const bool encrypted = awaited || vault_;
        keyLock.unlock();
        createAside(encrypted);
        if (awaited) {
            MLOG_DEBUG("package database %@ made aside until its vault is open", package_.identity().databaseName);
            return;
        }
        // Takes the key out of asideKey_, so it serves one placing. The dereference relies on
        // createAside having set it.
        placeAside(*std::exchange(asideKey_, std::nullopt));
    }
    if (!writer_) openWriter(true);
    // The whole migration is one transaction: a step that throws leaves the schema and its version
    // number as they were.
    Transaction tx(shared_from_this());
    migrate(*writer_);
    tx.commit();
    UnfinishedFills::undo(*writer_);
    MLOG_DEBUG("package database %@ ready", package_.identity().databaseName);
}

// Each step lifts the version by one, and the step from version n is migrations()[n - 1]. From
// version 1 to a target of 3 it runs migrations()[0], then migrations()[1], and then stores 3.
void Database::migrate(Connection& c) {
    int target = package_.identity().schemaVersion;
    auto v = c.prepare("PRAGMA user_version");
    v.step();
    int version = static_cast<int>(v.int64(0));
    v = Statement();
    if (version > target)
        throw PersistenceError(errc::kSchemaVersion, "the database was written by a newer version",
                               {std::to_string(version), std::to_string(target)});
    for (; version < target; ++version) {
        if (version == 0) {
            for (const EntityMetaData* e : package_.entities())
                for (const auto& stmt : e->sql().createStatements) c.exec(stmt);
        } else {
            auto step = static_cast<std::size_t>(version - 1);
            if (step >= package_.migrations().size())
                throw PersistenceError(errc::kSchemaVersion, "no migration step for this schema version",
                                       {std::to_string(version)});
            package_.migrations()[step](c);
        }
    }
    // Stored before completeSchema, which does nothing unless the stored version equals the
    // package's. The number is part of the transaction and is rolled back with it.
    c.exec("PRAGMA user_version=" + std::to_string(target));
    completeSchema(c);
}

// closeConnection comes first and throws inside a transaction, before any file is touched. It
// takes writeLock_ a second time on this thread, so that lock must stay re-entrant. The key goes
// after the files: a stop in between leaves a key without data, not data without its key.
void Database::deleteDatabase() {
    std::lock_guard lock(writeLock_);
    closeConnection();
    std::error_code ec;
    // ".login": the synchronization client's offline-login verifier goes with the data it opens.
    for (const char* suffix : {"", "-wal", "-shm", "-journal", ".new", ".login", ".rekey", ".rekey-journal"}) {
        std::filesystem::path p = path();
        p += suffix;
        std::filesystem::remove(p, ec);
    }
    asideKey_.reset();
    removeAside();
    // The key goes with the data it opened.
    std::lock_guard keyLock(keyMutex_);
    key_.reset();
    if (auto k = keys()) k->forget();
}

void Database::openConnection() {
    std::lock_guard lock(writeLock_);
    writer();
}

void Database::closeConnection() {
    std::lock_guard lock(writeLock_);
    if (txDepth_ > 0) throw std::logic_error("closing a package database inside a transaction");
    // Must come before the writer is reset, because relaxed_ points at that same connection.
    syncRelaxed();  // the commits of a unit still open reach the disk before their connection goes
    writer_.reset();
    keys_.reset();
    // Reads that start meanwhile wait here and then open connections of their own.
    std::unique_lock reads(readsMutex_);
    // The wait gives up readsMutex_ while it sleeps, so running reads can count themselves out.
    // Once it returns, the mutex is held until the maps are cleared, and a new read stops in its
    // constructor. The caller must hold no ReadInFlight of its own, or the count would not reach
    // zero.
    readsEnded_.wait(reads, [this] { return readsInFlight_ == 0; });
    std::lock_guard readers(readersMutex_);
    readers_.clear();
    idleReaders_.clear();
}

Database::ReadInFlight::ReadInFlight(Database& db) : db_(db) {
    std::lock_guard lock(db_.readsMutex_);
    ++db_.readsInFlight_;
}

Database::ReadInFlight::~ReadInFlight() {
    std::lock_guard lock(db_.readsMutex_);
    if (--db_.readsInFlight_ == 0) db_.readsEnded_.notify_all();
}

int Database::schemaVersion() {
    // Declared before the statement, so the statement is destroyed first and the connection cannot
    // be closed under it. The other reads below keep the same order.
    const ReadInFlight reading(*this);
    auto s = reading.connection().prepare("PRAGMA user_version");
    s.step();
    return static_cast<int>(s.int64(0));
}

Transaction Database::beginTransaction() { return Transaction(shared_from_this()); }

namespace {
namespace FILE_LOCAL {

// Transaction control runs often (a savepoint per nested level of every change): prepared once per
// connection instead of parsed again by sqlite3_exec.
void runPrepared(Connection& c, const std::string& sql) {
    auto s = c.prepare(sql);
    s.run();
}

}  // namespace FILE_LOCAL
}  // namespace

// Opens the next level. With joinInner at level 2, level 1 is BEGIN IMMEDIATE, level 2 is
// SAVEPOINT mobile_sp_2, and level 3 joins level 2 without any SQL. Level 1 cannot join, as there
// is nothing around it. The bookkeeping changes after the SQL has run, so a BEGIN that fails
// leaves the depth as it was.
int Database::beginLevel(bool joinInner, bool joinSelf) {
    Connection& c = writer();
    const int depth = txDepth_ + 1;
    const bool join = (joinFrom_ > 0 && txDepth_ >= joinFrom_) || (joinSelf && depth > 1);
    if (!join)
        FILE_LOCAL::runPrepared(c, depth == 1 ? std::string("BEGIN IMMEDIATE") : "SAVEPOINT mobile_sp_" + std::to_string(depth));
    // Both vectors are indexed by depth itself, from 1; element 0 goes unused. They grow and are
    // not shrunk when levels end.
    if (joined_.size() <= static_cast<std::size_t>(depth)) {
        joined_.resize(static_cast<std::size_t>(depth) + 1);
        changesAtBegin_.resize(static_cast<std::size_t>(depth) + 1);
    }
    joined_[static_cast<std::size_t>(depth)] = join;
    // A real level's own statement has already run any waiting write, so its rows are in this
    // count. A joined level runs no statement: a write may still wait, and runDeferred adds its
    // rows to this mark later.
    changesAtBegin_[static_cast<std::size_t>(depth)] = c.totalChanges();
    if (joinInner && joinFrom_ == 0) joinFrom_ = depth;
    txDepth_ = depth;
    return depth;
}

// Ends the innermost level; any other depth is refused. A commit request can still end in a
// rollback and an exception, when a joined level inside had failed after writing.
void Database::endLevel(int depth, bool commit) {
    if (depth != txDepth_) throw std::logic_error("transactions of a package database ended out of order");
    Connection& c = writer();
    // Named only where a savepoint is released or undone: most levels of a change join their caller's.
    auto sp = [depth] { return "mobile_sp_" + std::to_string(depth); };
    // Lowered before any SQL: syncRelaxed puts its work off while the depth is above zero, so at
    // the outermost level it must already read zero.
    --txDepth_;
    if (joinFrom_ == depth) joinFrom_ = 0;
    // A joined level has no savepoint to go back to. If it began at 10 changes and is undone at
    // 12, it marks joinedRolledBack_, and the nearest real level around it then rolls back
    // everything of its own.
    if (joined_[static_cast<std::size_t>(depth)]) {
        // A waiting write of this level goes on with the level it joined, or goes with this one undone.
        if (deferred_ && deferred_->depth >= depth) {
            if (commit)
                deferred_->depth = depth - 1;
            else
                deferred_.reset();
        }
        // Undone with the level it joined, which sees the failure first; a level that wrote nothing leaves nothing
        // to undo (a statement that fails leaves no trace of itself).
        if (!commit && c.totalChanges() != changesAtBegin_[static_cast<std::size_t>(depth)]) joinedRolledBack_ = true;
        return;
    }
    // Reading the mark also clears it: the savepoint or transaction ending here takes the failed
    // work with it, and the levels further out may still commit.
    const bool partial = std::exchange(joinedRolledBack_, false);
    if (commit && !partial) {
        try {
            if (deferred_) {
                // Run here and not by the hook of the COMMIT: runDeferred would set
                // joinedRolledBack_ on a failure, and the mark would outlast this level, which the
                // catch below already undoes.
                DeferredWrite w = std::move(*deferred_);
                deferred_.reset();
                runWrite(std::move(w));
            }
            FILE_LOCAL::runPrepared(c, depth == 1 ? std::string("COMMIT") : "RELEASE " + sp());
        } catch (...) {
            // A failed commit leaves the transaction open: undo it so the writer is usable again.
            try {
                c.exec(depth == 1 ? "ROLLBACK" : "ROLLBACK TO " + sp() + "; RELEASE " + sp());
            } catch (...) {
            }
            if (keys_) keys_->invalidate();
            if (depth == 1) workRecorded_ = false;
            if (depth == 1 && durableDepth_ == 0) {
                try {
                    syncRelaxed();
                } catch (const std::exception& e) {
                    MLOG_ERROR("the commits of a durable unit could not be synced: %@", e.what());
                }
            }
            throw;
        }
        // Does something when a durable unit ended inside this transaction and left its sync to
        // it. It comes before the listeners, so they hear of work that is already on disk.
        if (depth == 1 && durableDepth_ == 0) syncRelaxed();
        if (depth == 1 && std::exchange(workRecorded_, false)) tellWorkListeners();
        return;
    }
    // Ids reserved inside the undone work were given back to the table: forget the cached blocks.
    if (keys_) keys_->invalidate();
    deferred_.reset();  // began inside this level: every statement before the level's own ran the one before it
    // ROLLBACK TO undoes the work but leaves the savepoint on SQLite's stack, so a RELEASE must
    // follow. That makes two statements in one text, which exec can run and a prepared statement
    // cannot.
    c.exec(depth == 1 ? "ROLLBACK" : "ROLLBACK TO " + sp() + "; RELEASE " + sp());
    // Undoing a savepoint leaves the mark set, so listeners may be called although the noted work
    // was undone. They should take the call as a hint to look.
    if (depth == 1) workRecorded_ = false;
    if (depth == 1 && durableDepth_ == 0) syncRelaxed();
    // Work that failed inside is never committed in part, even when a caller swallowed the failure.
    if (commit) throw PersistenceError(errc::kSql, "part of the transaction failed: all of it was undone", {});
}

void Database::deferWrite(DeferredWrite w) {
    if (txDepth_ == 0) {
        runWrite(std::move(w));
        return;
    }
    // One write waits at most. The earlier one runs first, which keeps the writes in the order
    // they were made.
    runDeferred();
    w.depth = txDepth_;
    deferred_ = std::move(w);
}

// Hands the waiting write back when owner and key both match, so the caller can change it before
// it runs. From then on it is the caller's: unless it is returned or run, it is lost.
std::optional<DeferredWrite> Database::takeDeferredWrite(const void* owner, const Value& key) {
    if (!deferred_ || deferred_->owner != owner || !(deferred_->key == key)) return std::nullopt;
    std::optional<DeferredWrite> out = std::move(deferred_);
    deferred_.reset();
    return out;
}

// Unlike deferWrite, this keeps the depth the write came with, so it still belongs to the level
// that first deferred it.
void Database::returnDeferredWrite(DeferredWrite w) {
    runDeferred();
    deferred_ = std::move(w);
}

void Database::runWrite(DeferredWrite&& w) { w.statement->run(); }

// Before a statement of whatever level comes next: the write belongs to its own level, so the levels begun
// after it do not count it as theirs (undone, they did not write it); a write that fails dooms its level.
void Database::runDeferred() {
    if (!deferred_) return;
    // Taken out before it runs, so a hook fired in the meantime finds nothing waiting and does not
    // run it twice.
    DeferredWrite w = std::move(*deferred_);
    deferred_.reset();
    Connection& c = *writer_;
    const std::int64_t before = c.totalChanges();
    try {
        runWrite(std::move(w));
    } catch (...) {
        joinedRolledBack_ = true;
        throw;
    }
    const std::int64_t written = c.totalChanges() - before;
    // A write deferred at level 1 that adds 1 row while levels 2 and 3 are open raises the marks
    // of both by 1. Undoing level 3 then still sees that level 3 itself wrote nothing.
    for (int d = w.depth + 1; d <= txDepth_; ++d) changesAtBegin_[static_cast<std::size_t>(d)] += written;
}

void Database::beginDurable() {
    // The outermost unit, begun outside a transaction, relaxes the sync, since SQLite does not
    // change the level inside one. Every call that returns raises the count, even when it relaxes
    // nothing, and needs its endDurable; a call that throws has taken its count back and needs
    // none.
    if (durableDepth_++ > 0 || txDepth_ > 0) return;
    try {
        Connection& c = writer();
        if (!c.writeAheadLog()) return;
        versionAtRelax_ = c.dataVersion();
        c.relaxSync();
        relaxed_ = &c;
    } catch (...) {
        --durableDepth_;
        throw;
    }
}

// Commits what the open transaction holds so far and begins another under the same levels. A
// COMMIT would also remove every savepoint, and their later RELEASE would find no such name, so
// all inner levels must be joined ones.
void Database::commitPiece() {
    if (txDepth_ == 0) throw std::logic_error("a piece committed outside a transaction");
    for (int d = 2; d <= txDepth_; ++d)
        if (!joined_[static_cast<std::size_t>(d)]) throw std::logic_error("a piece committed inside a savepoint");
    if (joinedRolledBack_) throw PersistenceError(errc::kSql, "part of the transaction failed: all of it was undone", {});
    runDeferred();
    Connection& c = writer();
    try {
        FILE_LOCAL::runPrepared(c, "COMMIT");
    } catch (...) {
        // The levels stay open over a transaction of nothing, and cannot commit: their work is gone.
        try {
            c.exec("ROLLBACK");
        } catch (...) {
        }
        if (keys_) keys_->invalidate();
        // Makes the enclosing level's commit roll back and throw. The BEGIN after it gives that
        // level a transaction to end.
        joinedRolledBack_ = true;
        FILE_LOCAL::runPrepared(c, "BEGIN IMMEDIATE");
        throw;
    }
    // The marks in changesAtBegin_ stay as they were, so a joined level that fails after a piece
    // still counts as having written, and what followed the piece is undone.
    FILE_LOCAL::runPrepared(c, "BEGIN IMMEDIATE");
}

void Database::endDurable() {
    if (--durableDepth_ > 0) return;
    syncRelaxed();
}

void Database::syncRelaxed() {
    Connection* c = std::exchange(relaxed_, nullptr);
    if (!c) return;
    // Ended inside a transaction begun after it: the level cannot change there, the transaction's end syncs.
    if (txDepth_ > 0) {
        relaxed_ = c;
        return;
    }
    // Synced before the level is restored; a writer that cannot return to synced commits is closed, and the next
    // use opens one that syncs.
    struct Restore {
        // A destructor, so the sync level is restored even when syncLog throws. The error is
        // caught and logged here, because an exception leaving a destructor would end the process.
        Database& d;
        Connection& c;
        ~Restore() {
            try {
                c.restoreSync();
            } catch (const std::exception& e) {
                MLOG_ERROR("the writer could not return to synced commits: %@", e.what());
                d.writer_.reset();
                d.keys_.reset();
            }
        }
    } restore{*this, *c};
    // An unchanged version means that nothing was committed since beginDurable, and the sync is
    // spared. A commit by another connection changes it too and costs one extra sync.
    if (c->dataVersion() != versionAtRelax_) c->syncLog();
}

KeyGenerators& Database::keyGenerators() {
    // Made on demand, and dropped together with the writer. keys_ has no lock of its own; the id
    // methods below hold writeLock_ while they use it.
    if (!keys_) keys_ = std::make_unique<KeyGenerators>(package_);
    return *keys_;
}

std::int64_t Database::generateServerId() {
    std::lock_guard lock(writeLock_);
    return keyGenerators().server().next(writer());
}

std::int64_t Database::generateLocalId() {
    std::lock_guard lock(writeLock_);
    return keyGenerators().local().next(writer());
}

void Database::ensureServerKeyRanges() {
    std::lock_guard lock(writeLock_);
    Transaction tx(shared_from_this());
    keyGenerators().server().ensurePlaceholders(writer());
    tx.commit();
}

std::string Database::generateGuid() {
    static const bool ready = sodium_init() >= 0;
    (void)ready;
    unsigned char bytes[16];
    randombytes_buf(bytes, sizeof bytes);
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Each byte gives two digits, high half first: 0xAF becomes "AF". The 16 bytes make 32
    // uppercase characters without dashes.
    for (unsigned char b : bytes) {
        out.push_back(hex[b >> 4]);
        out.push_back(hex[b & 15]);
    }
    return out;
}

std::string Database::getSyncUsername() const {
    std::lock_guard lock(stateMutex_);
    return syncUsername_;
}

void Database::setSyncUsername(std::string user) {
    std::lock_guard lock(stateMutex_);
    syncUsername_ = std::move(user);
}

std::shared_ptr<PersonalizationParameters> Database::getPersonalizationParameters() {
    {
        std::lock_guard lock(stateMutex_);
        if (personalization_) return personalization_;
    }
    const ClassEntry* entry = package_.find("PersonalizationParameters");
    if (!entry || !entry->create) return nullptr;
    // One maker at a time: the object's load makes it current, and a second one must not replace it.
    std::lock_guard make(personalizationMakeMutex_);
    {
        std::lock_guard lock(stateMutex_);
        if (personalization_) return personalization_;
    }
    // Runs without stateMutex_, because loading the object may call the setters here, which take
    // that mutex. If the load has already made an object current, that one is kept and returned.
    auto made = std::dynamic_pointer_cast<PersonalizationParameters>(entry->create(shared_from_this()));
    if (!made) return nullptr;
    std::lock_guard lock(stateMutex_);
    if (!personalization_) personalization_ = made;
    return personalization_;
}

void Database::setPersonalizationParameters(std::shared_ptr<PersonalizationParameters> current) {
    std::lock_guard lock(stateMutex_);
    personalization_ = std::move(current);
}

std::optional<Database::PersonalizationKey> Database::personalizationKey(const std::string& name) {
    // Called for its effect: making the object is what gets the keys published. It takes
    // stateMutex_ itself, so it comes before the lock below.
    getPersonalizationParameters();
    std::lock_guard lock(stateMutex_);
    auto it = personalizationKeys_.find(name);
    if (it == personalizationKeys_.end()) return std::nullopt;
    return it->second;
}

void Database::publishPersonalization(std::map<std::string, PersonalizationKey, std::less<>> keys) {
    std::lock_guard lock(stateMutex_);
    personalizationKeys_ = std::move(keys);
}

std::shared_ptr<LocalEntity> Database::synchronizationParameters(const std::string& className,
                                                                 const std::function<bool(const LocalEntity&)>& stillValid,
                                                                 const std::function<std::shared_ptr<LocalEntity>()>& make) {
    std::lock_guard lock(syncParametersMutex_);
    // Held weakly: the object lives as long as some caller keeps it, and is made anew afterwards
    // or when stillValid refuses it. Both callbacks run under the lock, so two threads that ask
    // together get one object.
    auto& held = syncParameters_[className];
    if (auto current = held.lock(); current && stillValid(*current)) return current;
    auto made = make();
    held = made;
    return made;
}

void Database::dropSynchronizationParameters(const std::string& className) {
    std::lock_guard lock(syncParametersMutex_);
    syncParameters_.erase(className);
}

void Database::setProfileSetting(const std::string& name, std::optional<std::string> value) {
    std::lock_guard lock(stateMutex_);
    // An empty value is stored as an entry, yet profileSetting answers nullopt for it just as for
    // a name that was not set.
    profileSettings_[name] = std::move(value);
}

std::optional<std::string> Database::profileSetting(const std::string& name) const {
    std::lock_guard lock(stateMutex_);
    auto it = profileSettings_.find(name);
    return it == profileSettings_.end() ? std::nullopt : it->second;
}

PackageLogger& Database::getLogger() { return *logger_; }

void Database::registerCallbackHandler(std::shared_ptr<CallbackHandler> handler) {
    std::lock_guard lock(stateMutex_);
    handler_ = std::move(handler);
}

std::shared_ptr<CallbackHandler> Database::callbackHandler() const {
    std::lock_guard lock(stateMutex_);
    return handler_;
}

void Database::registerCallbackHandler(const std::string& className, std::shared_ptr<CallbackHandler> handler) {
    std::lock_guard lock(stateMutex_);
    classHandlers_[className] = std::move(handler);
}

std::shared_ptr<CallbackHandler> Database::callbackHandler(const std::string& className) const {
    std::lock_guard lock(stateMutex_);
    auto it = classHandlers_.find(className);
    return it == classHandlers_.end() ? nullptr : it->second;
}

bool Database::hasPendingOperations() {
    const ReadInFlight reading(*this);
    for (const EntityMetaData* e : package_.entities()) {
        if (!e->hasPendingState() || !e->countsAsPending()) continue;
        auto s = reading.connection().prepare(e->sql().anyPending);
        if (s.step()) return true;
    }
    return false;
}

// The tables are counted one after another, without a transaction around them, so a commit by
// another thread in between can show in the later counts and not in the earlier ones.
std::int64_t Database::countPendingOperations() {
    std::int64_t n = 0;
    const ReadInFlight reading(*this);
    for (const EntityMetaData* e : package_.entities()) {
        if (!e->hasPendingState() || !e->countsAsPending()) continue;
        auto s = reading.connection().prepare(e->sql().countPending);
        if (s.step()) n += s.int64(0);
    }
    return n;
}

bool Database::checkPending(std::string_view entityName) {
    const EntityMetaData* e = package_.entity(entityName);
    // An unknown name answers false, the same as an entity with nothing pending.
    if (!e || !e->hasPendingState() || !e->countsAsPending()) return false;
    const ReadInFlight reading(*this);
    auto s = reading.connection().prepare(e->sql().anyPending);
    return s.step();
}

// Differs from hasPendingOperations in two ways: a filled replay queue is enough by itself, and
// the tables are asked with anyToSend in place of anyPending.
bool Database::hasWorkToSend() {
    if (!isReplayQueueEmpty()) return true;
    const ReadInFlight reading(*this);
    for (const EntityMetaData* e : package_.entities()) {
        if (!e->hasPendingState() || !e->countsAsPending()) continue;
        auto s = reading.connection().prepare(e->sql().anyToSend);
        if (s.step()) return true;
    }
    return false;
}

std::uint64_t Database::addWorkListener(WorkListener listener) {
    std::lock_guard lock(workListenersMutex_);
    const std::uint64_t id = ++nextWorkListener_;
    workListeners_.emplace_back(id, std::make_shared<WorkListener>(std::move(listener)));
    return id;
}

void Database::removeWorkListener(std::uint64_t id) {
    std::lock_guard lock(workListenersMutex_);
    std::erase_if(workListeners_, [id](const auto& entry) { return entry.first == id; });
}

// Inside a transaction the news waits for the outermost commit, so many notes lead to one call of
// the listeners, and a full rollback leads to none.
void Database::noteWorkRecorded() {
    if (txDepth_ == 0)
        tellWorkListeners();
    else
        workRecorded_ = true;
}

void Database::tellWorkListeners() {
    std::vector<std::shared_ptr<WorkListener>> listeners;
    {
        std::lock_guard lock(workListenersMutex_);
        // The shared pointers keep each listener alive during its call, even if it removes itself.
        // One removed by another thread at this moment may still be called once.
        for (const auto& entry : workListeners_) listeners.push_back(entry.second);
    }
    // Outside the list's lock: a listener may add or remove one.
    for (const auto& listener : listeners) {
        try {
            (*listener)();
        } catch (const std::exception& e) {
            MLOG_ERROR("a listener of the recorded work failed: %@", e.what());
        } catch (...) {
            // The work is committed already: whatever a listener raises must not reach the one who saved it.
            MLOG_ERROR("a listener of the recorded work failed: unknown error");
        }
    }
}

bool Database::isReplayQueueEmpty() {
    for (const EntityMetaData* e : package_.entities()) {
        if (e->name() != "OperationReplay") continue;
        const ReadInFlight reading(*this);
        auto s = reading.connection().prepare("SELECT 1 FROM \"" + e->table() + "\" LIMIT 1");
        return !s.step();
    }
    // A package without such an entity has no queue, which counts as empty.
    return true;
}

}  // namespace mobile
