#include "backend/DataSchema.h"

#include <stdexcept>
#include <string>

namespace backend {

namespace {

constexpr int kSchemaVersion = 11;

const char* const kSchema = R"SQL(
CREATE TABLE users (user_id TEXT PRIMARY KEY, password_hash TEXT NOT NULL, activation_hash TEXT NOT NULL);
CREATE TABLE devices (device_id TEXT PRIMARY KEY, user_id TEXT NOT NULL, app_id TEXT NOT NULL,
                      name TEXT NOT NULL, created_at TEXT NOT NULL);
CREATE TABLE sessions (token_hash TEXT PRIMARY KEY, device_id TEXT NOT NULL, user_id TEXT NOT NULL,
                       expires_at INTEGER NOT NULL);
CREATE TABLE subscriptions (device_id TEXT NOT NULL, package TEXT NOT NULL, remote_id TEXT NOT NULL,
                            PRIMARY KEY (device_id, package));
CREATE TABLE settings (name TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE counters (name TEXT PRIMARY KEY, value INTEGER NOT NULL);
CREATE TABLE layouts (tid INTEGER PRIMARY KEY, package TEXT NOT NULL, entity TEXT NOT NULL, definition TEXT NOT NULL,
                      UNIQUE (package, entity));
CREATE TABLE replay_done (device_id TEXT NOT NULL, package TEXT NOT NULL, request_id INTEGER NOT NULL,
                          result TEXT NOT NULL, done_at INTEGER NOT NULL,
                          PRIMARY KEY (device_id, package, request_id));
CREATE TABLE membership (user_id TEXT NOT NULL, tid INTEGER NOT NULL, rowkey TEXT NOT NULL, tag TEXT NOT NULL,
                         PRIMARY KEY (user_id, tid, rowkey));
CREATE INDEX membership_by_row ON membership (tid, rowkey);
CREATE TABLE device_rows (device_id TEXT NOT NULL, tid INTEGER NOT NULL, rowkey TEXT NOT NULL, ver INTEGER NOT NULL,
                          PRIMARY KEY (device_id, tid, rowkey)) WITHOUT ROWID;
CREATE TABLE sync_tokens (token TEXT PRIMARY KEY, device_id TEXT NOT NULL, package TEXT NOT NULL,
                          reset_tids TEXT NOT NULL, created_at INTEGER NOT NULL);
CREATE INDEX sync_tokens_by_device ON sync_tokens (device_id, package);
CREATE TABLE staged (token TEXT NOT NULL, tid INTEGER NOT NULL, rowkey TEXT NOT NULL, ver INTEGER NOT NULL,
                     deleted INTEGER NOT NULL, PRIMARY KEY (token, tid, rowkey)) WITHOUT ROWID;
CREATE TABLE pull_queries (device_id TEXT NOT NULL, package TEXT NOT NULL, entity TEXT NOT NULL,
                           params TEXT NOT NULL, PRIMARY KEY (device_id, package, entity));
CREATE TABLE sis (device_id TEXT NOT NULL, package TEXT NOT NULL, grp TEXT NOT NULL, enable INTEGER NOT NULL,
                  interval INTEGER NOT NULL, app_name TEXT NOT NULL, address TEXT NOT NULL,
                  PRIMARY KEY (device_id, package, grp));
CREATE TABLE device_logs (id INTEGER PRIMARY KEY, device_id TEXT NOT NULL, package TEXT NOT NULL, record TEXT NOT NULL);
CREATE TABLE signals (package TEXT NOT NULL, grp TEXT NOT NULL, user_id TEXT NOT NULL, ver INTEGER NOT NULL,
                      PRIMARY KEY (package, grp, user_id));
INSERT INTO counters (name, value) VALUES ('rowver', 0), ('keyid', 0), ('messageid', 0);
INSERT INTO settings (name, value) VALUES ('custom2', '10800');
)SQL";

// Version 2: rows a search offered a user for loading, and the loads accepted.
const char* const kSchemaStep2 = R"SQL(
CREATE TABLE load_offers (user_id TEXT NOT NULL, tid INTEGER NOT NULL, rowkey TEXT NOT NULL,
                          PRIMARY KEY (user_id, tid, rowkey)) WITHOUT ROWID;
CREATE TABLE load_log (id INTEGER PRIMARY KEY, user_id TEXT NOT NULL, device_id TEXT NOT NULL, tid INTEGER NOT NULL,
                       rowkey TEXT NOT NULL, at TEXT NOT NULL);
)SQL";

// Devices whose first download was acknowledged; the others are pruned once they are old enough. Devices of
// an earlier store that have rows or replays are taken as synchronized.
const char* const kSchemaStep3 = R"SQL(
CREATE TABLE first_syncs (device_id TEXT PRIMARY KEY, at INTEGER NOT NULL) WITHOUT ROWID;
INSERT OR IGNORE INTO first_syncs (device_id, at) SELECT DISTINCT device_id, 0 FROM device_rows;
INSERT OR IGNORE INTO first_syncs (device_id, at) SELECT DISTINCT device_id, 0 FROM replay_done;
)SQL";

// Version 4: devices that proved their user's password (guesses from elsewhere never lock them out), and the
// packages whose first download a device acknowledged (its first synchronization is complete when every
// package it subscribed to has one). Devices of an earlier store count as having done both.
const char* const kSchemaStep4 = R"SQL(
ALTER TABLE devices ADD COLUMN proven INTEGER NOT NULL DEFAULT 0;
UPDATE devices SET proven = 1 WHERE device_id IN (SELECT device_id FROM sessions) OR device_id IN (SELECT device_id FROM first_syncs);
CREATE TABLE acked_packages (device_id TEXT NOT NULL, package TEXT NOT NULL, PRIMARY KEY (device_id, package)) WITHOUT ROWID;
INSERT OR IGNORE INTO acked_packages (device_id, package)
    SELECT device_id, package FROM subscriptions WHERE device_id IN (SELECT device_id FROM first_syncs);
CREATE INDEX device_logs_by_device ON device_logs (device_id, id);
)SQL";

// Version 5: what a download read (its version and each table's rule, once every mark of it is in), and per
// device and table the download of it the device last acknowledged: a table nothing changed in since is
// answered without reading it.
const char* const kSchemaStep5 = R"SQL(
ALTER TABLE sync_tokens ADD COLUMN read_at INTEGER;
ALTER TABLE sync_tokens ADD COLUMN tables TEXT NOT NULL DEFAULT '[]';
CREATE TABLE device_tables (device_id TEXT NOT NULL, tid INTEGER NOT NULL, ver INTEGER NOT NULL, rule TEXT NOT NULL,
                            PRIMARY KEY (device_id, tid)) WITHOUT ROWID;
)SQL";

// Version 6: users, devices and sessions live in the account store, which took them over from here.
const char* const kSchemaStep6 = R"SQL(
DROP TABLE sessions;
DROP TABLE devices;
DROP TABLE users;
)SQL";

// Version 7: a device's rows name the device by a number of its own instead of repeating its id on each of them
// (the narrower rows make a large download's writes and its next reading of them cheaper). Numbers are never
// given twice.
const char* const kSchemaStep7 = R"SQL(
CREATE TABLE device_numbers (num INTEGER PRIMARY KEY AUTOINCREMENT, device_id TEXT NOT NULL UNIQUE);
INSERT INTO device_numbers (device_id) SELECT DISTINCT device_id FROM device_rows ORDER BY device_id;
CREATE TABLE device_rows_numbered (device INTEGER NOT NULL, tid INTEGER NOT NULL, rowkey TEXT NOT NULL, ver INTEGER NOT NULL,
                                   PRIMARY KEY (device, tid, rowkey)) WITHOUT ROWID;
INSERT INTO device_rows_numbered (device, tid, rowkey, ver)
    SELECT n.num, r.tid, r.rowkey, r.ver FROM device_rows r JOIN device_numbers n ON n.device_id = r.device_id;
DROP TABLE device_rows;
ALTER TABLE device_rows_numbered RENAME TO device_rows;
)SQL";

// Version 8: each replay outcome names the download that last carried it to its device, and whether the device
// acknowledged one that did; only acknowledged outcomes give way to newer ones. Outcomes of an earlier store
// count as acknowledged, as they were treated.
const char* const kSchemaStep8 = R"SQL(
ALTER TABLE replay_done ADD COLUMN sent INTEGER NOT NULL DEFAULT 0;
ALTER TABLE replay_done ADD COLUMN acked INTEGER NOT NULL DEFAULT 1;
CREATE INDEX replay_done_unacked ON replay_done (device_id, package, acked, sent);
ALTER TABLE sync_tokens ADD COLUMN delivery INTEGER NOT NULL DEFAULT 0;
INSERT OR IGNORE INTO counters (name, value) VALUES ('delivery', 0);
)SQL";

// Version 9: the messages queued for a device, in the order of the row versions (the cursor of its polls).
const char* const kSchemaStep9 = R"SQL(
CREATE TABLE IF NOT EXISTS device_messages (ver INTEGER PRIMARY KEY, device_id TEXT NOT NULL, package TEXT NOT NULL,
                              entity TEXT NOT NULL, body TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS device_messages_by_device ON device_messages (device_id, package, ver);
)SQL";

// Version 10: the devices' downloads, marks and held rows live in the device stores, which took them over.
const char* const kSchemaStep10 = R"SQL(
DROP TABLE IF EXISTS staged;
DROP TABLE IF EXISTS device_rows;
DROP TABLE IF EXISTS device_tables;
)SQL";

// Version 11: per table and user, the last version at which rows may have come into or left the user's data with no
// new version of their own (a membership, a row deleted or given to another, a parent moved): a download of changes
// reads only the rows newer than the device's last download where nothing moved since. A device whose last download
// was read before this store recorded them ('shifts_from') has its tables read whole once more.
const char* const kSchemaStep11 = R"SQL(
CREATE TABLE IF NOT EXISTS shifts (tid INTEGER NOT NULL, user_id TEXT NOT NULL, ver INTEGER NOT NULL,
                                   PRIMARY KEY (tid, user_id)) WITHOUT ROWID;
INSERT OR REPLACE INTO counters (name, value) SELECT 'shifts_from', value FROM counters WHERE name = 'rowver';
)SQL";

}  // namespace

void DataSchema::migrate(Database& db, const std::function<void(Database* earlier)>& openAccounts,
                         const std::function<void(Database* earlier)>& openDeviceStores) {
    const auto version = userVersion(db);
    if (version < 0 || version > kSchemaVersion)
        throw std::runtime_error("the store has an unknown schema version " + std::to_string(version));
    if (version < 5) {
        Transaction tx(db);
        if (version < 1) db.exec(kSchema);
        if (version < 2) db.exec(kSchemaStep2);
        if (version < 3) db.exec(kSchemaStep3);
        if (version < 4) db.exec(kSchemaStep4);
        db.exec(kSchemaStep5);
        db.exec("PRAGMA user_version = 5");
        tx.commit();
    }
    // The accounts are in their own store before they leave this one: a crash between the two steps leaves
    // them in both, and the next start only drops them here.
    openAccounts(version < 6 ? &db : nullptr);
    if (version < 6) {
        Transaction tx(db);
        db.exec(kSchemaStep6);
        db.exec("PRAGMA user_version = 6");
        tx.commit();
    }
    if (version < 7) {
        Transaction tx(db);
        db.exec(kSchemaStep7);
        db.exec("PRAGMA user_version = 7");
        tx.commit();
    }
    if (version < 8) {
        Transaction tx(db);
        // A store put back to an earlier version by hand may have the columns already.
        auto has = db.prepare("SELECT 1 FROM pragma_table_info('replay_done') WHERE name = 'sent'");
        if (!has.step()) db.exec(kSchemaStep8);
        db.exec("PRAGMA user_version = 8");
        tx.commit();
    }
    if (version < 9) {
        Transaction tx(db);
        db.exec(kSchemaStep9);
        db.exec("PRAGMA user_version = 9");
        tx.commit();
    }
    // The device stores have the devices' state before it leaves this store: a crash between the two steps leaves it
    // in both, and the next start copies it again.
    openDeviceStores(version < 10 ? &db : nullptr);
    if (version < 10) {
        Transaction tx(db);
        db.exec(kSchemaStep10);
        db.exec("PRAGMA user_version = 10");
        tx.commit();
    }
    if (version < 11) {
        Transaction tx(db);
        db.exec(kSchemaStep11);
        db.exec("PRAGMA user_version = 11");
        tx.commit();
    }
}

std::int64_t DataSchema::userVersion(Database& db) {
    auto v = db.prepare("PRAGMA user_version");
    v.step();
    return v.integer(0);
}

}  // namespace backend
