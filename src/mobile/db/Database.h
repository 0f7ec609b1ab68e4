#pragma once
// One package database of one client: its file in a data folder, the schema its package metadata
// describes, one writer connection behind the package's recursive write lock, and one read
// connection per thread. Readers never take the write lock; a thread that holds it reads through
// the writer so that it sees its own uncommitted changes.
//
// The process-wide database classes (SUP_MIRVOMIRVODB, ...) are facades over instances of this
// class: tests create their own instances (two clients in one process) and bind them per thread
// with DatabaseScope.
#include "mobile/db/Connection.h"
#include "mobile/db/DeferredWrite.h"
#include "mobile/db/Transaction.h"
#include "mobile/db/WriteLock.h"
#include "mobile/log/Secret.h"
#include "mobile/meta/PackageMetaData.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mobile {

class CallbackHandler;
class DataVault;
class DatabaseKeys;
class KeyGenerators;
class LocalEntity;
class PersonalizationParameters;
class PackageLogger;

// An index added at run time: its name (letters, digits, underscores) and the attributes it covers, in order.
struct IndexDefinition {
    std::string name;
    std::vector<std::string> attributes;
};

class Database : public std::enable_shared_from_this<Database> {
public:
    // A database of the package in `folder` (the data folder when empty). Nothing is opened yet.
    static std::shared_ptr<Database> create(const PackageMetaData& package, std::filesystem::path folder = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const PackageMetaData& package() const { return package_; }
    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path path() const;  // <folder>/<database name>.udb

    // Life cycle. None of these may run while another thread uses the database.
    bool databaseExists() const;
    // Creates the file and its schema (made whole aside and then put in place), or opens an existing file and brings
    // its schema up to the package's version (PRAGMA user_version, one migration step per version).
    void createDatabase();
    // Closes every connection and removes the file with its WAL companions.
    void deleteDatabase();
    void openConnection();   // opens the writer; the file must exist
    void closeConnection();  // closes every connection; the next use reopens them
    int schemaVersion();
    // Empties every table but the key generators' (ids handed out stay handed out); with keepClientData the
    // device's own tables (device-only prefix) keep their rows too. Refused (errc::kChangesWaiting) while a
    // change waits to be sent; requests for data (load controls) do not hold it back.
    void cleanAllData(bool keepClientData = false);
    // Indexes added at run time over stored attributes of a class with a table. getIndexes lists every
    // index made by a statement, the schema's own ones included; dropIndex drops only added ones.
    void createIndex(const IndexDefinition& index, std::string_view entity);
    void dropIndex(const std::string& name, std::string_view entity);
    std::vector<std::string> getIndexes(std::string_view entity);

    // Encryption. With a vault the file is encrypted under a key that only the vault holds: a new file is created
    // so, and a plain file is encrypted, every row kept, when the vault is given. Without one the file is plain. A
    // wrong or missing key raises errc::kDatabaseKey (useVault raises it for an encrypted file none of whose keys the
    // vault holds); no empty database ever takes the file's place. The file must
    // exist for the two rekeys, which keep the new key in the vault and need one; like the life cycle, none of
    // these may run while another thread uses the database.
    void useVault(std::shared_ptr<DataVault> vault);
    // A vault is on its way (its key is being derived): until useVault gives it, no vault is used, and a new file is
    // made aside, encrypted from its first byte under a key held in memory; useVault puts it in place once the vault
    // keeps that key. A file made aside that no vault came for opens nothing and goes.
    void awaitVault();
    std::filesystem::path asidePath() const;  // <path>.new
    // Moves the file that no key of the vault opens out of the way with its log (<path>.unreadable-N, SetAsideCopies):
    // never opened again, kept for whoever can still read it. The database is then missing, its keys gone. Returns the
    // new path.
    std::filesystem::path setAsideUnreadable();
    bool encrypted() const;
    void generateEncryptionKey();
    void changeEncryptionKey(const Secret& key);

    // Writing. Every write runs under dblock(); a Transaction takes it for its whole life.
    WriteLock& dblock() { return writeLock_; }
    Transaction beginTransaction();
    Connection& writer();                                // the calling thread must hold dblock()
    bool inTransaction() const { return txDepth_ > 0; }  // on the thread that holds dblock()
    // A write that may wait (DeferredWrite). Outside a transaction it runs at once; inside one it runs before the
    // writer's next statement or the commit of its level, whichever comes first, and goes with a level undone.
    // One waits at a time: a second one runs the first.
    void deferWrite(DeferredWrite w);
    // The waiting write of `owner` for `key`, taken back unwritten; none when it ran already. Handed back with
    // returnDeferredWrite when the work that took it fails before writing it.
    std::optional<DeferredWrite> takeDeferredWrite(const void* owner, const Value& key);
    void returnDeferredWrite(DeferredWrite w);
    void runWrite(DeferredWrite&& w);
    // Several commits made durable together (DurableUnit): the thread holds dblock() from begin to end. Begun
    // outside a transaction, the commits inside are not synced one by one and the end syncs the log once when
    // anything was committed; begun inside one, the enclosing commit syncs. Nested units end with the outermost.
    void beginDurable();
    void endDurable();
    // Commits what the open transaction wrote and goes on in a new one at once, its levels as they were: for work
    // too large for the writer's cache in one transaction, that can undo what it committed (inside a durable unit
    // the commit is not synced). Only with no savepoint open inside the transaction.
    void commitPiece();

    // Reading: this thread's read connection, or the writer when this thread holds dblock(). A read outside the
    // write lock goes through a ReadInFlight's connection, so that it is held. A thread that ends lets go of the read
    // connections it opened, of every database still there: work threads come and go, and each connection left
    // behind would keep its file open and its page cache for the life of the database. A few are kept idle, warm,
    // for the next thread that reads, so that a thread that starts anew does not open and fill one again.
    Connection& reader();
    // Lets the calling thread's read connection go, if it has one (none of its statements may be used after): kept
    // idle for another thread while fewer than kIdleReaders are, closed otherwise. Its next read takes another.
    void releaseReader();
    // Lets go of every read connection the calling thread opened, as its end would: a thread kept for other work
    // calls it after each task, so that no task reads in a snapshot an earlier one left open.
    static void releaseThreadReaders();
    static constexpr std::size_t kIdleReaders = 2;
    // The read connections threads hold now, and those kept idle.
    std::size_t openReaders() const;
    std::size_t idleReaders() const;
    // Held while statements of a reader run: closing the connections (a new key, a deleted file) waits for the
    // reads of other threads to end instead of closing a connection under them.
    class ReadInFlight {
    public:
        explicit ReadInFlight(Database& db);
        ~ReadInFlight();
        ReadInFlight(const ReadInFlight&) = delete;
        ReadInFlight& operator=(const ReadInFlight&) = delete;

        // The reader, held while this lives; not from a temporary, whose hold ends before its statements.
        Connection& connection() const& { return db_.reader(); }
        Connection& connection() const&& = delete;

    private:
        Database& db_;
    };

    // Ids. Server ids come from the ranges the back end assigns (SynchronizeRequiredError when none is
    // left); local ids are unique within this database, also across restarts.
    std::int64_t generateServerId();
    std::int64_t generateLocalId();
    static std::string generateGuid();  // 32 upper-case hexadecimal digits
    // Before the first synchronization: the two empty server ranges the back end fills.
    void ensureServerKeyRanges();

    // The synchronization user and the personalization keys of the package.
    std::string getSyncUsername() const;
    void setSyncUsername(std::string user);
    // The current personalization parameters: made on first use from the class the package metadata
    // names "PersonalizationParameters" and loaded; null for a package without that class. A newly
    // loaded object of the class becomes the current one (PersonalizationParameters::load).
    std::shared_ptr<PersonalizationParameters> getPersonalizationParameters();
    void setPersonalizationParameters(std::shared_ptr<PersonalizationParameters> current);
    // A personalization key as the current object holds it, readable from any thread (the object
    // itself is not locked): its value, its user-defined flag and the key's own default. None when
    // the package declares no such key.
    struct PersonalizationKey {
        std::optional<std::string> value;
        bool userDefined = false;
        std::optional<std::string> keyDefault;
    };
    std::optional<PersonalizationKey> personalizationKey(const std::string& name);
    void publishPersonalization(std::map<std::string, PersonalizationKey, std::less<>> keys);

    // The synchronization parameters a class hands out: one object per class for the current
    // synchronization user, the same while someone uses it and `stillValid` accepts it, else the one
    // `make` gives (made under the holder's lock, so two threads get the same object). Held weakly:
    // each object owns its database, so a strong hold here would keep both alive for ever; an object
    // nobody uses any more is made again from its stored row.
    std::shared_ptr<LocalEntity> synchronizationParameters(const std::string& className,
                                                           const std::function<bool(const LocalEntity&)>& stillValid,
                                                           const std::function<std::shared_ptr<LocalEntity>()>& make);
    void dropSynchronizationParameters(const std::string& className);

    // Settings of the package's synchronization profile that the runtime's own rows carry
    // ("address", "appname" and "applicationId" of the server-initiated subscription rows). The
    // synchronization client keeps them in step with its profile; absent until it sets them.
    void setProfileSetting(const std::string& name, std::optional<std::string> value);
    std::optional<std::string> profileSetting(const std::string& name) const;
    // The package's logger (log records of the package's log-record class).
    PackageLogger& getLogger();

    // Replay outcomes go to the handler of the object's class and to the package's handler.
    void registerCallbackHandler(std::shared_ptr<CallbackHandler> handler);
    std::shared_ptr<CallbackHandler> callbackHandler() const;
    void registerCallbackHandler(const std::string& className, std::shared_ptr<CallbackHandler> handler);
    std::shared_ptr<CallbackHandler> callbackHandler(const std::string& className) const;

    // Package-wide pending state. These answer truthfully for the user's work: any pending version of a
    // changeable class counts, save the requests to the back end (load controls), which never do.
    bool hasPendingOperations();
    // How many pending versions the package holds, by the same rule: each is a change not yet sent.
    std::int64_t countPendingOperations();
    bool checkPending(std::string_view entityName);
    bool isReplayQueueEmpty();
    // Whether a synchronization would carry something of the user's: a submitted change still queued, or a pending
    // version of a class that counts, but for a change the back end refused and nobody touched since (sent again
    // unchanged it would only be refused again).
    bool hasWorkToSend();

    // Whoever sends the user's work on hears of each change recorded for it (a pending version written, a change
    // submitted) once the change is committed; an undone change tells nobody. Called on the committing thread
    // with the write lock still held: a listener only takes note and returns. Returns the listener's id.
    using WorkListener = std::function<void()>;
    std::uint64_t addWorkListener(WorkListener listener);
    void removeWorkListener(std::uint64_t id);
    // The runtime's own writers of the user's work call this on the thread that holds dblock().
    void noteWorkRecorded();

private:
    friend class Transaction;
    Database(const PackageMetaData& package, std::filesystem::path folder);
    int beginLevel(bool joinInner, bool joinSelf = false);
    void endLevel(int depth, bool commit);
    void migrate(Connection& c);
    // The key this database's connections give SQLite (empty: the file is plain), found once per file.
    std::string openingKey();
    std::optional<DatabaseKeys> keys() const;
    void rekey(const std::string& key);
    void createAside(bool encrypted);
    void placeAside(const std::string& key);
    void removeAside();
    // Adds what a database of the current schema version made by an earlier build lacks: the text indexes.
    // Run whenever the writer opens an existing database, and by migrate.
    void completeSchema(Connection& c);
    Connection& openWriter(bool create);
    void runDeferred();
    void syncRelaxed();
    KeyGenerators& keyGenerators();

    const PackageMetaData& package_;
    std::filesystem::path folder_;
    WriteLock writeLock_;
    std::unique_ptr<Connection> writer_;  // guarded by writeLock_
    int txDepth_ = 0;                     // guarded by writeLock_
    // Levels deeper than joinFrom_ (0: none) open no savepoint: they share the fate of the level that asked
    // for it (its work rethrows what fails). guarded by writeLock_
    int joinFrom_ = 0;
    std::vector<bool> joined_;                  // per depth: the level has no savepoint of its own
    std::vector<std::int64_t> changesAtBegin_;  // per depth: the writer's total changes when the level began
    bool joinedRolledBack_ = false;             // a joined level was undone: its enclosing level must not commit
    std::optional<DeferredWrite> deferred_;     // guarded by writeLock_
    int durableDepth_ = 0;                      // guarded by writeLock_
    Connection* relaxed_ = nullptr;             // the writer whose commits wait for the unit's sync; guarded by writeLock_
    std::uint32_t versionAtRelax_ = 0;          // guarded by writeLock_
    std::unique_ptr<KeyGenerators> keys_;       // guarded by writeLock_

    bool vaultAwaited_ = false;            // guarded by writeLock_
    std::optional<std::string> asideKey_;  // the key of the file made aside; guarded by writeLock_

    mutable std::mutex keyMutex_;
    std::shared_ptr<DataVault> vault_;  // guarded by keyMutex_
    std::optional<std::string> key_;    // guarded by keyMutex_

    mutable std::mutex readersMutex_;
    std::unordered_map<std::thread::id, std::unique_ptr<Connection>> readers_;
    std::vector<std::unique_ptr<Connection>> idleReaders_;  // guarded by readersMutex_
    std::mutex readsMutex_;
    std::condition_variable readsEnded_;
    int readsInFlight_ = 0;  // guarded by readsMutex_

    mutable std::mutex stateMutex_;
    std::string syncUsername_;
    std::shared_ptr<PersonalizationParameters> personalization_;
    std::map<std::string, PersonalizationKey, std::less<>> personalizationKeys_;
    std::map<std::string, std::optional<std::string>, std::less<>> profileSettings_;
    std::mutex personalizationMakeMutex_;  // taken before stateMutex_, never the other way
    std::mutex syncParametersMutex_;
    std::map<std::string, std::weak_ptr<LocalEntity>, std::less<>> syncParameters_;
    std::unique_ptr<PackageLogger> logger_;
    std::shared_ptr<CallbackHandler> handler_;
    std::map<std::string, std::shared_ptr<CallbackHandler>, std::less<>> classHandlers_;

    void tellWorkListeners();
    bool workRecorded_ = false;  // in the open transaction; guarded by writeLock_
    std::mutex workListenersMutex_;
    std::uint64_t nextWorkListener_ = 0;                                                  // guarded by workListenersMutex_
    std::vector<std::pair<std::uint64_t, std::shared_ptr<WorkListener>>> workListeners_;  // guarded by workListenersMutex_
};

}  // namespace mobile
