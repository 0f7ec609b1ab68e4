#pragma once
// What a back end is started with, who a request comes from, and the replays it refuses on purpose: shared by
// the back end's parts.
#include "backend/PlacesPerMachine.h"
#include "backend/SecretHasher.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace backend {

struct BackendConfig {
    std::filesystem::path dataDir;
    // Packages a device may subscribe to even before any of their layouts is registered.
    std::vector<std::string> packages{"MIRVO", "CMKT", "JOQ00"};
    std::chrono::seconds sessionLifetime{12 * 3600};
    // Sessions one device holds at once; a login past it ends the one opened longest ago. A device shares one
    // session among its packages, so more than one is live only while a new login overlaps requests of the last.
    int maxSessionsPerDevice = 4;
    std::int64_t keyBatchSize = 100000;
    int maxKeyRequests = 64;  // key ranges one synchronization may ask for
    // Cost of the password hashes; the defaults suit interactive logins.
    unsigned long long hashOpsLimit = 0;  // 0: interactive
    std::size_t hashMemLimit = 0;         // 0: interactive
    int maxConcurrentHashes = 2;          // each hash takes its memory limit
    // Checks that may wait for a hash at once, from proven devices and from sources with nothing against them
    // each; more are turned away busy (503), so that a burst of sign-ins holds no more threads than that.
    int maxHashesWaiting = 64;
    // Checks from sources that failed lately that may wait for a hash at once; more are turned away (429).
    int maxSuspectHashesWaiting = 8;
    // What passwords and activation codes are hashed with; null: the helpers' memory-hard hash.
    std::shared_ptr<SecretHasher> hasher;
    // The key of the device credentials (a device that proved its password shows one at later logins instead).
    // Empty: the key in credentialKeyFile (by default <data dir>/credential.key), made there, owner only, on the
    // first start. Never logged; the back end keeps no copy of it here once started.
    std::string credentialKey;
    std::filesystem::path credentialKeyFile;
    std::chrono::seconds deviceCredentialLifetime{30 * 86400};
    std::size_t rowsPerChunk = 500;
    // A download hands the rows it handed out to the mark writer in steps of this many, each written in the order
    // of the tables' keys: the larger the step, the more of it appends to the device's rows (a step costs about
    // 50 bytes a row until it is in, and a download keeps up to three).
    std::size_t marksPerStep = 100000;
    // Marks written in one unit of the writer at most, and in one of its transactions once more than one unit shares
    // it: the writer is not held long for the requests waiting for it.
    std::size_t marksPerHold = 20000;
    // Units of writing (a synchronization's header, an acknowledgement, a hold of marks) that share one commit at
    // most, when that many wait for the writer: the first of them is answered only once the last is in. As many as
    // the device requests let in at once, so a full line of them costs one commit, not two.
    std::size_t unitsPerCommit = static_cast<std::size_t>(requestPlacesForThisMachine());
    // Device stores a new data store is made with (each device's downloads, marks and held rows live in one of them,
    // each with its own writer); a store made before keeps its number.
    std::size_t deviceStores = 8;
    // A table nothing in the device's data changed in since the download the device last acknowledged of it (same
    // rule, no change signalled to its user) is answered as empty without reading it; off, every table is read.
    bool answerUnchangedAtOnce = true;
    // A changed table in which no row came into or left the device's data but by a new version of its own sends the
    // rows newer than the device's last download of it, read alone; off, every row of its data is compared with
    // what the device holds.
    bool readOnlyChanges = true;
    int maxWaitSeconds = 55;  // cap of a long poll
    // A device registered this long ago that never acknowledged a download is pruned, with what was staged
    // for it (each registration keeps its own copy of its user's rows).
    std::chrono::hours unsyncedDeviceLifetime{7 * 24};
    // Devices one user may have; registering one more prunes the one seen longest ago, with what it keeps.
    int maxDevicesPerUser = 16;
    // What one device may keep here: its uploaded log records, and the outcomes of its replays per package
    // (kept to answer a request sent again). Past either bound the oldest go, but an outcome the device has not
    // acknowledged stays; while those pass a bound, new uploads wait (handed back not completed) and the newest
    // always stays.
    std::size_t maxKeptRecordsPerDevice = 10000;
    std::size_t maxKeptBytesPerDevice = 8u << 20;
};

// The authenticated caller of a request.
struct Caller {
    std::string deviceId;
    std::string user;  // upper-cased
};

// A replay that the back end refuses on purpose: operation and key are patterns with * and ?.
struct ScriptedFailure {
    std::string operation = "*";
    std::string key = "*";  // matched against the record's entity key and the row's key values
    std::string entity = "*";
    std::string message;
    int code = 500;
    int times = -1;  // how many replays to refuse; -1 for all
};

}  // namespace backend
