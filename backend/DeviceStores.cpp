/*
 * Opens a fixed number of device stores in one directory and sends each device to one of them by a
 * hash of its id. The same hash is given to SQLite as a function when state is taken over from an
 * earlier data store, so that the copy puts a device's rows where later lookups go. The copy runs
 * store by store, each in its own transaction.
 */
#include "backend/DeviceStores.h"

#include <stdexcept>
#include <string>

namespace backend {

DeviceStores::DeviceStores(const std::filesystem::path& dir, std::size_t count, std::size_t marksPerHold,
                           std::size_t unitsPerCommit) {
    // indexOf divides by the number of stores, so there has to be at least one.
    if (count == 0) throw std::invalid_argument("no device store");
    for (std::size_t i = 0; i < count; ++i)
        stores_.push_back(std::make_unique<DeviceStore>(fileOf(dir, i), marksPerHold, unitsPerCommit));
}

// The index depends on the count as well as the id: "a" hashes to a value ending in hex 8c, which
// gives store 4 of 8 but store 0 of 4. Opening the same directory with another count would look
// for devices in the wrong files.
std::size_t DeviceStores::indexOf(std::string_view deviceId, std::size_t count) {
    // FNV-1a: the same index for the same id in every build and every run.
    std::uint64_t h = 14695981039346656037ull;
    // Read as unsigned, since a sign-extended byte above 127 would change the upper bits of the
    // hash on platforms where char is signed.
    for (unsigned char c : deviceId) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return static_cast<std::size_t>(h % count);
}

std::filesystem::path DeviceStores::fileOf(const std::filesystem::path& dir, std::size_t index) {
    return dir / ("devices-" + std::to_string(index) + ".sqlite");
}

namespace {

// device_store(id): the index of the store that holds the device, for the copy's queries.
void indexFunction(sqlite3_context* context, int, sqlite3_value** args) {
    const auto* count = static_cast<const std::size_t*>(sqlite3_user_data(context));
    // The text is asked for before its length, so that the length counts the UTF-8 bytes returned
    // here. An SQL NULL gives a null pointer and is hashed as an empty id.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
    const std::string_view id(text ? text : "", static_cast<std::size_t>(sqlite3_value_bytes(args[0])));
    sqlite3_result_int64(context, static_cast<sqlite3_int64>(DeviceStores::indexOf(id, *count)));
}

}  // namespace

void DeviceStores::takeOver(const std::filesystem::path& earlier) {
    const std::size_t count = stores_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A connection of its own: ATTACH cannot run inside the writer's transactions. The writer is idle now.
        Database db(stores_[i]->file());
        // SQLite keeps only the pointer to `count`; it stays valid because `count` is declared
        // outside the loop and outlives this connection.
        if (sqlite3_create_function(db.handle(), "device_store", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                    const_cast<std::size_t*>(&count), &indexFunction, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot name the device stores in a query");
        db.prepare("ATTACH DATABASE ? AS earlier").bind(1, earlier.string()).run();
        {
            // All four tables of a store are committed together, so a failure leaves none of this
            // round's rows in it. Stores done in earlier rounds keep theirs.
            Transaction tx(db);
            auto run = [&](Sql sql) { db.prepare(sql).bind(1, static_cast<std::int64_t>(i)).run(); };
            run("INSERT OR REPLACE INTO downloads (token, device_id, package, created_at, read_at, tables, reset_tids) "
                "SELECT token, device_id, package, created_at, read_at, tables, reset_tids FROM earlier.sync_tokens "
                "WHERE device_store(device_id) = ?1");
            // A mark names only its token, so the device is found through the token's row; marks
            // whose token has no row are not copied.
            run("INSERT OR REPLACE INTO staged (token, tid, rowkey, ver, deleted) SELECT s.token, s.tid, s.rowkey, s.ver, "
                "s.deleted FROM earlier.staged s JOIN earlier.sync_tokens t ON t.token = s.token "
                "WHERE device_store(t.device_id) = ?1");
            // These rows name the device by number, while the store is chosen by id, hence the
            // join. The number itself is copied unchanged.
            run("INSERT OR REPLACE INTO device_rows (device, tid, rowkey, ver) SELECT r.device, r.tid, r.rowkey, r.ver "
                "FROM earlier.device_rows r JOIN earlier.device_numbers n ON n.num = r.device "
                "WHERE device_store(n.device_id) = ?1");
            run("INSERT OR REPLACE INTO device_tables (device_id, tid, ver, rule) SELECT device_id, tid, ver, rule "
                "FROM earlier.device_tables WHERE device_store(device_id) = ?1");
            tx.commit();
        }
        // SQLite refuses to detach inside a transaction, so this comes after the block that ends
        // it.
        db.exec("DETACH DATABASE earlier");
    }
}

}  // namespace backend
