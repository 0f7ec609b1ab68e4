/*
 * Puts a forwarding layer over SQLite's default one: each open file is a small header followed by
 * the real layer's own file, and calls on it go through to that file. Write, truncate, sync and
 * close also update one process-wide state, which SyncWatch resets when made and reads for its
 * answers. Because that state is shared, making a second SyncWatch while one lives wipes the first
 * one's findings.
 */
#pragma once
// A file layer under SQLite that watches the write-ahead logs: how often they are synced, and whether one holds
// bytes written since its last sync (what a power cut, unlike a killed process, would lose). While a SyncWatch
// lives it is the default layer: open the databases to watch after making it, and close them before it goes.
#include <sqlite3.h>

#include <atomic>
#include <mutex>
#include <set>

namespace testsupport {

namespace syncwatch_detail {

// SQLite allocates this block and passes it around as a sqlite3_file*, so `base` has to stay the
// first member for the casts in `of` and `real` to hold.
struct File {
    sqlite3_file base;
    bool log;
    bool dirty;
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};
static_assert(sizeof(File) % 8 == 0, "the real file follows, aligned");

// `mutex` guards `dirtyLogs` and `lostLogs`; `logSyncs` is atomic because it is counted and read
// outside the lock. SQLite keeps pointers to `vfs` and `methods`, so they live in a static.
struct State {
    std::mutex mutex;
    std::set<File*> dirtyLogs;
    int lostLogs = 0;  // logs closed with unsynced bytes
    std::atomic<int> logSyncs{0};
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    sqlite3_io_methods methods{};
};

inline State& state() {
    static State s;
    return s;
}

inline File* of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

// Runs before the write or truncate is forwarded, so one that fails or stops halfway still counts
// as unsynced.
inline void markDirty(File* f) {
    if (!f->log) return;
    std::lock_guard lock(state().mutex);
    f->dirty = true;
    state().dirtyLogs.insert(f);
}

inline int watchedOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File* f = of(file);
    f->log = (flags & SQLITE_OPEN_WAL) != 0;
    f->dirty = false;
    // SQLite does not close a file whose pMethods is null, so a failed open never reaches the
    // forwarding methods.
    f->base.pMethods = nullptr;
    const int rc = state().real->xOpen(state().real, name, f->real(), flags, outFlags);
    if (rc == SQLITE_OK && f->real()->pMethods) f->base.pMethods = &state().methods;
    return rc;
}

inline void install() {
    State& s = state();
    // Looking up the default again while a watch lives would find this layer itself, and each open
    // would then call itself without end.
    if (s.real) return;
    s.real = sqlite3_vfs_find(nullptr);
    // The copy keeps the real layer's other functions, such as delete and access; only opening is
    // replaced.
    s.vfs = *s.real;
    s.vfs.pNext = nullptr;
    s.vfs.zName = "syncwatch";
    // Room for both parts: with a 16-byte header and a real file of 120 bytes, SQLite allocates
    // 136.
    s.vfs.szOsFile = static_cast<int>(sizeof(File)) + s.real->szOsFile;
    s.vfs.xOpen = watchedOpen;
    auto& m = s.methods;
    // Version 3 lets SQLite call the shared-memory and fetch methods, which forward without a
    // check, so the real layer must offer them too.
    m.iVersion = 3;
    m.xClose = [](sqlite3_file* f) {
        {
            // The entry goes before the real close, since SQLite may reuse the block's address for
            // another file.
            std::lock_guard lock(state().mutex);
            if (state().dirtyLogs.erase(of(f))) ++state().lostLogs;
        }
        return of(f)->real()->pMethods->xClose(of(f)->real());
    };
    m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
        return of(f)->real()->pMethods->xRead(of(f)->real(), p, n, at);
    };
    m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
        markDirty(of(f));
        return of(f)->real()->pMethods->xWrite(of(f)->real(), p, n, at);
    };
    m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        markDirty(of(f));
        return of(f)->real()->pMethods->xTruncate(of(f)->real(), size);
    };
    m.xSync = [](sqlite3_file* f, int flags) {
        // The real sync comes first: if it fails, the log stays dirty and nothing is counted.
        const int rc = of(f)->real()->pMethods->xSync(of(f)->real(), flags);
        if (rc == SQLITE_OK && of(f)->log) {
            ++state().logSyncs;
            std::lock_guard lock(state().mutex);
            of(f)->dirty = false;
            state().dirtyLogs.erase(of(f));
        }
        return rc;
    };
    m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return of(f)->real()->pMethods->xFileSize(of(f)->real(), size); };
    m.xLock = [](sqlite3_file* f, int level) { return of(f)->real()->pMethods->xLock(of(f)->real(), level); };
    m.xUnlock = [](sqlite3_file* f, int level) { return of(f)->real()->pMethods->xUnlock(of(f)->real(), level); };
    m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return of(f)->real()->pMethods->xCheckReservedLock(of(f)->real(), out);
    };
    m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return of(f)->real()->pMethods->xFileControl(of(f)->real(), op, arg);
    };
    m.xSectorSize = [](sqlite3_file* f) { return of(f)->real()->pMethods->xSectorSize(of(f)->real()); };
    m.xDeviceCharacteristics = [](sqlite3_file* f) { return of(f)->real()->pMethods->xDeviceCharacteristics(of(f)->real()); };
    m.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** p) {
        return of(f)->real()->pMethods->xShmMap(of(f)->real(), region, size, extend, p);
    };
    m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return of(f)->real()->pMethods->xShmLock(of(f)->real(), offset, n, flags);
    };
    m.xShmBarrier = [](sqlite3_file* f) { of(f)->real()->pMethods->xShmBarrier(of(f)->real()); };
    m.xShmUnmap = [](sqlite3_file* f, int deleteFlag) { return of(f)->real()->pMethods->xShmUnmap(of(f)->real(), deleteFlag); };
    m.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** p) {
        return of(f)->real()->pMethods->xFetch(of(f)->real(), at, n, p);
    };
    m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
        return of(f)->real()->pMethods->xUnfetch(of(f)->real(), at, p);
    };
    // Registered without becoming the default; the SyncWatch constructor does that by registering
    // it again with 1.
    sqlite3_vfs_register(&s.vfs, 0);
}

}  // namespace syncwatch_detail

class SyncWatch {
public:
    SyncWatch() {
        syncwatch_detail::install();
        auto& s = syncwatch_detail::state();
        {
            std::lock_guard lock(s.mutex);
            s.dirtyLogs.clear();
            s.lostLogs = 0;
        }
        s.logSyncs = 0;
        sqlite3_vfs_register(&s.vfs, 1);
    }
    // Only later opens return to the real layer; a file already open keeps forwarding through this
    // one.
    ~SyncWatch() { sqlite3_vfs_register(syncwatch_detail::state().real, 1); }
    SyncWatch(const SyncWatch&) = delete;
    SyncWatch& operator=(const SyncWatch&) = delete;

    int logSyncs() const { return syncwatch_detail::state().logSyncs; }
    // Some log holds bytes a power cut could lose (written and not synced, or closed so).
    bool unsyncedLog() const {
        // A write followed by a sync gives false. A write followed by a close gives true, and
        // stays so whatever is synced later, until the next SyncWatch resets `lostLogs`.
        auto& s = syncwatch_detail::state();
        std::lock_guard lock(s.mutex);
        return !s.dirtyLogs.empty() || s.lostLogs > 0;
    }
};

}  // namespace testsupport
