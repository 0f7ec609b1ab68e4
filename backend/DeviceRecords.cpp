/*
 * Keeps the store's record of which rows and table versions a device holds. A download's changes
 * wait in `staged` under its token, and move into `device_rows` and `device_tables` once the
 * device acknowledges a sealed download. Some tables know the device by its text id and others by
 * its number, so callers must pass a matching pair. The functions open no transaction themselves,
 * so a caller that needs their several statements to take effect together must provide one.
 */
#include "backend/DeviceRecords.h"

#include <nlohmann/json.hpp>

namespace backend::device_records {

using nlohmann::json;

void recordDownload(Database& db, const std::string& deviceId, std::int64_t deviceNumber, const std::string& package,
                    const std::string& token, std::int64_t createdAt, const std::vector<std::int64_t>& resetTables) {
    // A reset's rows go straight into the device's rows as they are sent (see DownloadMarks).
    forgetTables(db, deviceId, deviceNumber, resetTables);
    auto stmt = db.prepare("INSERT INTO downloads (token, device_id, package, created_at) VALUES (?, ?, ?, ?)");
    stmt.bind(1, token).bind(2, deviceId).bind(3, package).bind(4, createdAt).run();
}

// A download counts as sealed once `read_at` is set; a token of another device or package gives
// false too.
bool sealed(Database& db, const std::string& deviceId, const std::string& package, const std::string& token) {
    auto find = db.prepare("SELECT 1 FROM downloads WHERE token = ? AND device_id = ? AND package = ? AND read_at IS NOT NULL");
    find.bind(1, token).bind(2, deviceId).bind(3, package);
    return find.step();
}

void applyAcknowledged(Database& db, const std::string& deviceId, std::int64_t deviceNumber, const std::string& package,
                       const std::string& token) {
    // `staged` is read below by token alone, so this match on device and package is what keeps one
    // device from applying another's download.
    auto find = db.prepare("SELECT reset_tids, read_at, tables FROM downloads WHERE token = ? AND device_id = ? AND package = ?");
    find.bind(1, token).bind(2, deviceId).bind(3, package);
    // Applied already, never handed out to this device, or not sealed: no version until every mark was in.
    if (!find.step() || find.isNull(1)) return;
    // Parsing without exceptions: a text that is not JSON gives a value that is no array, and its
    // step below is passed over.
    const json resetTids = json::parse(find.text(0), nullptr, false);
    const std::int64_t readAt = find.integer(1);
    const json tables = json::parse(find.text(2), nullptr, false);
    find.reset();
    // Must come before the inserts below, or it would delete the table versions and rows they have
    // just written.
    if (resetTids.is_array()) {
        std::vector<std::int64_t> tids;
        for (const auto& tid : resetTids)
            if (tid.is_number_integer()) tids.push_back(tid.get<std::int64_t>());
        forgetTables(db, deviceId, deviceNumber, tids);
    }
    if (tables.is_array()) {
        auto held = db.prepare(
            "INSERT INTO device_tables (device_id, tid, ver, rule) VALUES (?, ?, ?, ?) "
            "ON CONFLICT(device_id, tid) DO UPDATE SET ver = excluded.ver, rule = excluded.rule");
        // Every table listed moves to the download's `read_at`, even one without staged rows: with
        // `read_at` 40, tables 3 and 7 both end at version 40.
        for (const auto& t : tables) {
            held.reset();
            held.bind(1, deviceId)
                .bind(2, t.at("tid").get<std::int64_t>())
                .bind(3, readAt)
                .bind(4, t.at("rule").get<std::string>())
                .run();
        }
    }
    // A row the device holds at version 5 and gets again at 9 ends at 9; one it lacks is added.
    // The WHERE in the SELECT also lets SQLite read ON CONFLICT as the upsert clause and not as a
    // join's ON.
    auto upserts = db.prepare(
        "INSERT INTO device_rows (device, tid, rowkey, ver) SELECT ?, tid, rowkey, ver FROM staged "
        "WHERE token = ? AND deleted = 0 ON CONFLICT(device, tid, rowkey) DO UPDATE SET ver = excluded.ver");
    upserts.bind(1, deviceNumber).bind(2, token).run();
    // Compares table and key as a pair, since the same key in another table is another row. The
    // staged rows and the download itself are left in place here.
    auto deletes = db.prepare(
        "DELETE FROM device_rows WHERE device = ? AND (tid, rowkey) IN "
        "(SELECT tid, rowkey FROM staged WHERE token = ? AND deleted = 1)");
    deletes.bind(1, deviceNumber).bind(2, token).run();
}

void discardDownloads(Database& db, const std::string& deviceId, const std::string& package) {
    // Staged rows go first: they are found through the tokens in `downloads`, and would be left
    // behind if those were deleted before them.
    auto rows = db.prepare("DELETE FROM staged WHERE token IN (SELECT token FROM downloads WHERE device_id = ? AND package = ?)");
    rows.bind(1, deviceId).bind(2, package).run();
    auto downloads = db.prepare("DELETE FROM downloads WHERE device_id = ? AND package = ?");
    downloads.bind(1, deviceId).bind(2, package).run();
}

// Drops both the rows and the table's version, so that no version is left claiming rows the device
// is no longer recorded as holding.
void forgetTables(Database& db, const std::string& deviceId, std::int64_t deviceNumber, const std::vector<std::int64_t>& tids) {
    if (tids.empty()) return;
    auto rows = db.prepare("DELETE FROM device_rows WHERE device = ? AND tid = ?");
    auto tables = db.prepare("DELETE FROM device_tables WHERE device_id = ? AND tid = ?");
    for (const auto tid : tids) {
        rows.reset();
        rows.bind(1, deviceNumber).bind(2, tid).run();
        tables.reset();
        tables.bind(1, deviceId).bind(2, tid).run();
    }
}

void forgetDevice(Database& db, const std::string& deviceId, std::int64_t deviceNumber) {
    // The order matters here as well: `staged` is cleared while `downloads` still lists the
    // device's tokens. `?1` is the text id, while `device_rows` below goes by the number.
    for (Sql sql : std::initializer_list<Sql>{
             "DELETE FROM staged WHERE token IN (SELECT token FROM downloads WHERE device_id = ?1)",
             "DELETE FROM downloads WHERE device_id = ?1", "DELETE FROM device_tables WHERE device_id = ?1"})
        db.prepare(sql).bind(1, deviceId).run();
    db.prepare("DELETE FROM device_rows WHERE device = ?").bind(1, deviceNumber).run();
}

// Goes by age alone, for all devices and whether sealed or not. The limit itself is kept: with
// `time` 100, a download created at 99 goes and one created at 100 stays.
void dropDownloadsBefore(Database& db, std::int64_t time) {
    db.prepare("DELETE FROM staged WHERE token IN (SELECT token FROM downloads WHERE created_at < ?)").bind(1, time).run();
    db.prepare("DELETE FROM downloads WHERE created_at < ?").bind(1, time).run();
}

}  // namespace backend::device_records
