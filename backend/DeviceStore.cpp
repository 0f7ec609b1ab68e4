/*
 * Opens one SQLite file of device state, makes or checks its schema, and sets up what works on it.
 * Writes go through a group writer on a single connection, which the checkpointer watches; the
 * mark writer hands its work to that same group writer, and reads use leases from a separate pool.
 * Each part is built from those made before it, so the order in the constructor matters, and the
 * destructor takes the writing side down in reverse.
 */
#include "backend/DeviceStore.h"

#include <stdexcept>
#include <string>

namespace backend {

namespace {

constexpr int kDeviceStoreVersion = 1;

// A download's row: its marks are live while it is here, and sealed (read_at) once every one of them is in.
// `reset_tids`: tables its acknowledgement clears first (only downloads of earlier stores name any).
const char* const kDeviceSchema = R"SQL(
CREATE TABLE downloads (token TEXT PRIMARY KEY, device_id TEXT NOT NULL, package TEXT NOT NULL,
                        created_at INTEGER NOT NULL, read_at INTEGER, tables TEXT NOT NULL DEFAULT '[]',
                        reset_tids TEXT NOT NULL DEFAULT '[]');
CREATE INDEX downloads_by_device ON downloads (device_id, package);
CREATE TABLE staged (token TEXT NOT NULL, tid INTEGER NOT NULL, rowkey TEXT NOT NULL, ver INTEGER NOT NULL,
                     deleted INTEGER NOT NULL, PRIMARY KEY (token, tid, rowkey)) WITHOUT ROWID;
CREATE TABLE device_rows (device INTEGER NOT NULL, tid INTEGER NOT NULL, rowkey TEXT NOT NULL, ver INTEGER NOT NULL,
                          PRIMARY KEY (device, tid, rowkey)) WITHOUT ROWID;
CREATE TABLE device_tables (device_id TEXT NOT NULL, tid INTEGER NOT NULL, ver INTEGER NOT NULL, rule TEXT NOT NULL,
                            PRIMARY KEY (device_id, tid)) WITHOUT ROWID;
)SQL";

// SQLite gives a new file user_version 0, so 0 makes the tables, 1 returns at once and 2, say,
// throws before anything is written.
void migrateDeviceStore(Database& db) {
    auto v = db.prepare("PRAGMA user_version");
    v.step();
    const auto version = v.integer(0);
    // Ends the read, so that no open statement is left on the connection while the schema is made.
    v.reset();
    if (version == kDeviceStoreVersion) return;
    if (version != 0) throw std::runtime_error("a device store has an unknown schema version " + std::to_string(version));
    Transaction tx(db);
    db.exec(kDeviceSchema);
    // Set in the transaction that makes the tables: a crash before the commit leaves version 0 and
    // no tables, and the next open starts anew.
    db.exec("PRAGMA user_version = " + std::to_string(kDeviceStoreVersion));
    tx.commit();
}

}  // namespace

DeviceStore::DeviceStore(std::filesystem::path file, std::size_t marksPerHold, std::size_t unitsPerCommit)
    : file_(std::move(file)) {
    // What the devices were sent: owner only, as the data store.
    makeOwnerOnly(file_);
    db_ = std::make_unique<Database>(file_);
    migrateDeviceStore(*db_);
    // Opened after the migration, so that the readers find the tables in place.
    readers_ = ReaderPool::create(file_, 8);
    checkpointer_ = std::make_unique<Checkpointer>(file_);
    checkpointer_->watch(*db_);
    writer_ = std::make_unique<GroupWriter>(*db_, guard_, nullptr, unitsPerCommit, marksPerHold, "device writer");
    markWriter_ = std::make_unique<MarkWriter>(*writer_, marksPerHold);
}

// The mark writer stops first because it hands its units to the group writer, and the connection
// closes after both because the group writer works on it.
DeviceStore::~DeviceStore() {
    markWriter_.reset();
    writer_.reset();
    db_.reset();
}

void DeviceStore::write(const std::function<void(Database&)>& work) {
    // The work is captured by reference, which relies on run returning only after the unit is
    // done.
    writer_->run([&](Database& db) {
        work(db);
        return true;
    });
}

ReaderPool::Lease DeviceStore::openReader() const { return readers_->acquire(); }

}  // namespace backend
