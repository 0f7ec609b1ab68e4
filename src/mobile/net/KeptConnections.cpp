/*
 * Holds idle HTTP clients in one process-wide pool behind a single mutex. Constructors and
 * destructors count the live scopes; give moves a client in while that count is above zero and
 * take moves one out, so a client has one owner at a time. Clients due to be closed go to locals
 * declared before the lock, so that closing them does not run under the mutex.
 */
#include "mobile/net/KeptConnections.h"

#include "mobile/net/HttpLib.h"

#include <chrono>
#include <mutex>
#include <vector>

namespace mobile::net {

namespace {
namespace FILE_LOCAL {

constexpr std::size_t kMax = 16;

struct Entry {
    std::string key;
    std::unique_ptr<httplib::Client> client;
    std::chrono::steady_clock::time_point since;
};

struct Pool {
    std::mutex mutex;
    int scopes = 0;
    std::vector<Entry> entries;
};

Pool& pool() {
    static Pool* p = new Pool;  // never destroyed: clients may end during static destruction
    return *p;
}

}  // namespace FILE_LOCAL
}  // namespace

KeptConnections::KeptConnections() {
    auto& p = FILE_LOCAL::pool();
    std::lock_guard lock(p.mutex);
    ++p.scopes;
}

KeptConnections::~KeptConnections() {
    auto& p = FILE_LOCAL::pool();
    std::vector<FILE_LOCAL::Entry> closing;
    std::lock_guard lock(p.mutex);
    // With two scopes alive, the first to end brings the count from 2 to 1 and leaves the pool as
    // it is.
    if (--p.scopes == 0) closing.swap(p.entries);
    // `closing` is declared before the lock: the connections close after it is released.
}

std::unique_ptr<httplib::Client> KeptConnections::take(const std::string& key) {
    auto& p = FILE_LOCAL::pool();
    std::unique_ptr<httplib::Client> found;
    std::vector<FILE_LOCAL::Entry> expired;
    std::lock_guard lock(p.mutex);
    const auto now = std::chrono::steady_clock::now();
    // The walk goes on after a match, so that expired entries of other keys are cleared too; a
    // second live match stays for the next caller.
    for (auto it = p.entries.begin(); it != p.entries.end();) {
        if (now - it->since > kIdle) {
            expired.push_back(std::move(*it));
            it = p.entries.erase(it);
        } else if (!found && it->key == key) {
            found = std::move(it->client);
            it = p.entries.erase(it);
        } else {
            ++it;
        }
    }
    return found;
}

void KeptConnections::give(std::string key, std::unique_ptr<httplib::Client> client,
                           std::chrono::steady_clock::time_point since) {
    auto& p = FILE_LOCAL::pool();
    std::vector<FILE_LOCAL::Entry> dropped;
    std::lock_guard lock(p.mutex);
    if (p.scopes == 0) {
        dropped.push_back({std::move(key), std::move(client), {}});
        return;
    }
    p.entries.push_back({std::move(key), std::move(client), since});
    // Entries are appended, so the front is the one given earliest: a 17th entry pushes it out.
    while (p.entries.size() > FILE_LOCAL::kMax) {
        dropped.push_back(std::move(p.entries.front()));
        p.entries.erase(p.entries.begin());
    }
}

}  // namespace mobile::net
