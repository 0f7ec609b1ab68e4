// The synchronization client's logins by name and password, and the emptying of its package.
#include "mobile/sync/PackageClient.h"

#include "mobile/db/Database.h"
#include "mobile/db/Transaction.h"
#include "mobile/log/Logger.h"
#include "mobile/sync/SyncStateStore.h"

#include <sodium.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace mobile::sync {

namespace {
namespace FILE_LOCAL {

std::filesystem::path verifierPath(const Database& db) {
    std::filesystem::path p = db.path();
    p += ".login";
    return p;
}

// The user in upper case (the back end's own form) and the password, one text to hash.
std::string loginText(const std::string& user, const Secret& password) {
    std::string upper = user;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper + '\n' + password.value;
}

}  // namespace FILE_LOCAL
}  // namespace

void PackageClient::loginToSync(const std::string& user, const Secret& password) {
    SynchronizationProfile& p = synchronizationProfile();
    p.setUserName(user);
    p.setPassword(password);
    onlineLogin();
}

void PackageClient::rememberLogin(const LoginCredentials& c) const {
    auto db = database();
    if (!db || c.userName.empty() || c.password.value.empty() || sodium_init() < 0) return;
    const std::string text = FILE_LOCAL::loginText(c.userName, c.password);
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, text.data(), text.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        MLOG_WARN("the login of %@ could not be kept for offline use", c.userName);
        return;
    }
    // Replaced whole: a crash while writing leaves the previous verifier.
    const std::filesystem::path target = FILE_LOCAL::verifierPath(*db);
    std::filesystem::path temporary = target;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << hash;
        if (!out.flush()) {
            MLOG_WARN("the login of %@ could not be kept for offline use", c.userName);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, target, ec);
    if (ec) MLOG_WARN("the login of %@ could not be kept for offline use: %@", c.userName, ec.message());
}

bool PackageClient::offlineLogin(const std::string& user, const Secret& password) const {
    auto db = database();
    if (!db || user.empty() || sodium_init() < 0) return false;
    std::ifstream in(FILE_LOCAL::verifierPath(*db), std::ios::binary);
    const std::string hash((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
    const std::string text = FILE_LOCAL::loginText(user, password);
    return crypto_pwhash_str_verify(hash.c_str(), text.data(), text.size()) == 0;
}

void PackageClient::cleanAllData(bool keepClientData) {
    auto db = database();
    std::lock_guard syncLock(syncMutex_);  // not in the middle of a download
    Transaction tx(db);
    db->cleanAllData(keepClientData);
    SyncStateStore state(*db);
    for (const auto& [name, value] : state.withPrefix(SyncStateStore::lastSyncKey(""))) state.erase(name);
    tx.commit();
}

}  // namespace mobile::sync
