#pragma once
// The shape of a package's database class (SUP_MIRVOMIRVODB, ...): class operations that forward
// to the package's current database instance. The instance is a process-wide default, replaceable
// and resettable by tests, and a DatabaseScope binds another one for a thread (a second client).
//
//   class SUP_MIRVOMIRVODB : public mobile::PackageDatabaseClass<SUP_MIRVOMIRVODB> {
//   public:
//       using LogRecord = SUP_MIRVOLogRecordImpl;
//       static const mobile::PackageMetaData& metaData();
//   };
#include "mobile/core/Format.h"
#include "mobile/core/PersistenceError.h"
#include "mobile/db/ConnectionWrapper.h"
#include "mobile/db/Database.h"
#include "mobile/db/DatabaseScope.h"
#include "mobile/db/DurableUnit.h"
#include "mobile/db/PersonalizationParameters.h"
#include "mobile/entity/Finder.h"
#include "mobile/entity/PackageLogger.h"
#include "mobile/entity/Submission.h"
#include "mobile/query/QueryRunner.h"

namespace mobile {

template <class Derived>
class PackageDatabaseClass {
public:
    // The database of the calling thread: its DatabaseScope's, else the process-wide default.
    static std::shared_ptr<Database> instance() { return DatabaseDirectory::current(Derived::metaData()); }
    // A database of this package in `folder` (the data folder when empty), for tests and second clients.
    static std::shared_ptr<Database> newInstance(const std::filesystem::path& folder = {}) {
        return Database::create(Derived::metaData(), folder);
    }
    // The runtime's side of the package database: the instance carries what a separate database
    // delegate would (connections, ids, pending operations, callbacks).
    static std::shared_ptr<Database> delegate() { return instance(); }
    static void setInstance(std::shared_ptr<Database> db) { DatabaseDirectory::setDefault(Derived::metaData(), std::move(db)); }
    static void resetInstance() { DatabaseDirectory::resetDefault(Derived::metaData()); }

    // Identity and versions.
    static std::string packageVersionedPrefix() { return Derived::metaData().identity().versionedPrefix; }
    static std::string getPackageName() { return packageVersionedPrefix(); }
    static std::string defaultDomainName() { return Derived::metaData().identity().domain; }
    static std::string getDomainName() { return defaultDomainName(); }
    static std::string syncParamsVersion() { return format(Derived::metaData().identity().syncParamsVersion, getDomainName()); }
    static int getProtocolVersion() { return Derived::metaData().identity().protocolVersion; }
    static int getSchemaVersion() { return instance()->schemaVersion(); }
    static std::optional<std::string> getEntityName(std::int32_t classId) { return Derived::metaData().entityName(classId); }
    static std::map<std::string, std::string> getTableMBOMap() { return Derived::metaData().tableMap(); }

    // Life cycle.
    static void createDatabase() { instance()->createDatabase(); }
    static void deleteDatabase() { instance()->deleteDatabase(); }
    static bool databaseExists() { return instance()->databaseExists(); }
    static std::string getDbPath() { return instance()->path().string(); }
    static void openConnection() { instance()->openConnection(); }
    static void closeConnection() { instance()->closeConnection(); }
    static void clearConnection() { instance()->closeConnection(); }
    static WriteLock& dblock() { return instance()->dblock(); }
    // The calling thread's connection to the package database (the writer while it holds dblock()), held for
    // reading while the wrapper lives.
    static ConnectionWrapper getConnectionWrapper() { return ConnectionWrapper(instance()); }
    static void cleanAllData() { instance()->cleanAllData(false); }
    static void cleanAllData(bool keepClientData) { instance()->cleanAllData(keepClientData); }
    static void createIndex(const IndexDefinition& index, std::string_view entity) { instance()->createIndex(index, entity); }
    static void dropIndex(const std::string& name, std::string_view entity) { instance()->dropIndex(name, entity); }
    static std::vector<std::string> getIndexes(std::string_view entity) { return instance()->getIndexes(entity); }
    static Transaction beginTransaction() { return instance()->beginTransaction(); }
    // Encryption (Database::useVault): the vault that keeps the key, a new random key, or the caller's key.
    static void useEncryptionVault(std::shared_ptr<DataVault> vault) { instance()->useVault(std::move(vault)); }
    static void awaitEncryptionVault() { instance()->awaitVault(); }
    static std::filesystem::path setAsideUnreadable() { return instance()->setAsideUnreadable(); }
    static void generateEncryptionKey() { instance()->generateEncryptionKey(); }
    static void changeEncryptionKey(const Secret& key) { instance()->changeEncryptionKey(key); }
    // A change and its submission (or several of each) made durable with one sync (DurableUnit).
    static DurableUnit beginDurableUnit() { return DurableUnit(instance()); }

    // Users, personalization, callbacks, logger.
    static std::string getSyncUsername() { return instance()->getSyncUsername(); }
    static std::shared_ptr<PersonalizationParameters> getPersonalizationParameters() {
        return instance()->getPersonalizationParameters();
    }
    static void registerCallbackHandler(std::shared_ptr<CallbackHandler> handler) {
        instance()->registerCallbackHandler(std::move(handler));
    }
    static std::shared_ptr<CallbackHandler> callbackHandler() { return instance()->callbackHandler(); }
    static PackageLogger& getLogger() { return instance()->getLogger(); }

    // Pending operations. hasPendingOperations and checkAllReplayPending answer truthfully for the user's
    // work; load controls never count (EntityMetaData::countsAsPending).
    static void submitPendingOperations() { Submission::submitPackage(instance()); }
    static void cancelPendingOperations() { Submission::cancelPackage(instance()); }
    static bool isReplayQueueEmpty() { return instance()->isReplayQueueEmpty(); }
    static bool hasPendingOperations() { return instance()->hasPendingOperations(); }
    static bool hasWorkToSend() { return instance()->hasWorkToSend(); }
    static std::int64_t countPendingOperations() { return instance()->countPendingOperations(); }
    static bool checkAllReplayPending() { return instance()->hasPendingOperations(); }
    static bool checkPending(std::string_view entityName) { return instance()->checkPending(entityName); }

    // Log records of the package.
    static void submitLogRecords() { Derived::LogRecord::submitPendingOperations(); }
    template <class D = Derived>
    static ObjectList<typename D::LogRecord> getLogRecords() {
        const EntityMetaData& m = D::LogRecord::metaData();
        return Finder::list<typename D::LogRecord>(instance(), "select " + m.sql().selectText + " where " + m.sql().visibility,
                                                   {}, "getLogRecords", 0, Finder::kAll);
    }
    static void writeLogFromHeader() {}

    [[noreturn]] static void getOnlineLoginStatus() { throw UnsupportedOperationError("getOnlineLoginStatus"); }

    // Query objects run on the package (QueryRunner.h): the rows of the select items, or none when
    // the query cannot run (the reason is logged); callers treat none as a failure.
    static std::optional<ResultSet> executeQuery(const Query& query) { return QueryRunner::executeQuery(instance(), query); }
    template <class D = Derived>
    static ObjectList<typename D::LogRecord> getLogRecords(const Query& query) {
        return QueryRunner::findWithQuery<typename D::LogRecord>(instance(), query);
    }

    // The change log: the records a query selects (objects of the package's "ChangeLogImpl" class),
    // emptying it under the write lock (inside the caller's transaction when there is one), and the
    // profile setting "changeLogEnabled" that a synchronization passes on.
    static EntityList getChangeLogs(const Query& query) {
        auto db = instance();
        const EntityMetaData* meta = db->package().entity("ChangeLogImpl");
        if (!meta) throw UnsupportedOperationError("getChangeLogs");
        return QueryRunner::findEntities(db, *meta, query, Finder::factoryFor(db, "ChangeLogImpl"));
    }
    static void deleteChangeLogs() {
        auto db = instance();
        const EntityMetaData* meta = db->package().entity("ChangeLogImpl");
        if (!meta) throw UnsupportedOperationError("deleteChangeLogs");
        Transaction tx(db);
        db->writer().exec("truncate table " + meta->table());
        tx.commit();
    }
    static void enableChangeLog() { instance()->setProfileSetting("changeLogEnabled", "true"); }
    static void disableChangeLog() { instance()->setProfileSetting("changeLogEnabled", "false"); }
};

}  // namespace mobile
