#pragma once
// Reaching what a data folder keeps of each device from a test: the device's own store with the data store beside
// it (so a query may join the two), and a closed folder turned back into the layout that kept all of it in the
// data store.
#include "backend/DeviceStores.h"
#include "backend/Sqlite.h"

#include <filesystem>
#include <memory>
#include <string>

namespace backendtest {

// The store of the device, with the data store attached: unqualified names find the device's tables first
// (downloads, staged, device_rows, device_tables), then the data store's (device_numbers, sync_tokens, ...).
inline std::unique_ptr<backend::Database> deviceStoreOf(const std::filesystem::path& dir, const backend::DeviceStores& stores,
                                                        const std::string& deviceId) {
    auto db =
        std::make_unique<backend::Database>(stores.all()[backend::DeviceStores::indexOf(deviceId, stores.all().size())]->file());
    db->prepare("ATTACH DATABASE ? AS data").bind(1, (dir / "backend.sqlite").string()).run();
    return db;
}

// Turns a closed folder back into the layout before the device stores: the devices' downloads, marks and held
// rows in the data store's own tables, and no device store; `keepDeviceStores`: as a start cut off after the
// device stores took the state over left it, in both.
inline void putDeviceStateBackInTheDataStore(const std::filesystem::path& dir, bool keepDeviceStores = false) {
    backend::Database store(dir / "backend.sqlite");
    store.exec(R"SQL(
CREATE TABLE device_rows (device INTEGER NOT NULL, tid INTEGER NOT NULL, rowkey TEXT NOT NULL, ver INTEGER NOT NULL,
                          PRIMARY KEY (device, tid, rowkey)) WITHOUT ROWID;
CREATE TABLE staged (token TEXT NOT NULL, tid INTEGER NOT NULL, rowkey TEXT NOT NULL, ver INTEGER NOT NULL,
                     deleted INTEGER NOT NULL, PRIMARY KEY (token, tid, rowkey)) WITHOUT ROWID;
CREATE TABLE device_tables (device_id TEXT NOT NULL, tid INTEGER NOT NULL, ver INTEGER NOT NULL, rule TEXT NOT NULL,
                            PRIMARY KEY (device_id, tid)) WITHOUT ROWID;
DELETE FROM counters WHERE name = 'device_stores';
PRAGMA user_version = 9;
)SQL");
    for (std::size_t i = 0;; ++i) {
        const auto file = backend::DeviceStores::fileOf(dir, i);
        if (!std::filesystem::exists(file)) break;
        store.prepare("ATTACH DATABASE ? AS device").bind(1, file.string()).run();
        store.exec(R"SQL(
INSERT INTO main.device_rows SELECT * FROM device.device_rows;
INSERT INTO main.staged SELECT * FROM device.staged;
INSERT INTO main.device_tables SELECT * FROM device.device_tables;
UPDATE main.sync_tokens SET read_at = d.read_at, tables = d.tables FROM device.downloads d WHERE d.token = sync_tokens.token;
)SQL");
        store.exec("DETACH DATABASE device");
        if (!keepDeviceStores)
            for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(file.string() + end);
    }
}

}  // namespace backendtest
