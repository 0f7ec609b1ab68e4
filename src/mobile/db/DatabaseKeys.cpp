/*
 * Passes each read and write of the two key entries straight to the vault, keeping no copy of a
 * key.
 */
#include "mobile/db/DatabaseKeys.h"

#include <sodium.h>

#include <stdexcept>

namespace mobile {

DatabaseKeys::DatabaseKeys(std::shared_ptr<DataVault> vault, const std::string& databaseName)
    : vault_(std::move(vault)), currentName_("database-key." + databaseName), nextName_("database-key-next." + databaseName) {}

std::string DatabaseKeys::generate() {
    if (sodium_init() < 0) throw std::runtime_error("no random source for a database key");
    unsigned char raw[32];
    randombytes_buf(raw, sizeof raw);
    // sodium_bin2hex also writes a terminating null: 32 bytes take 64 digits plus one, 65, and
    // pop_back leaves 64.
    std::string hex(sizeof raw * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), raw, sizeof raw);
    sodium_memzero(raw, sizeof raw);
    hex.pop_back();
    return hex;
}

std::optional<std::string> DatabaseKeys::current() const { return vault_->getString(currentName_); }
std::optional<std::string> DatabaseKeys::next() const { return vault_->getString(nextName_); }
void DatabaseKeys::setCurrent(const std::string& key) { vault_->setString(currentName_, key); }
void DatabaseKeys::setNext(const std::string& key) { vault_->setString(nextName_, key); }

void DatabaseKeys::promoteNext() {
    // Written before the next entry is removed: a stop between the two leaves the key under both
    // names, never under neither.
    if (auto key = next()) setCurrent(*key);
    vault_->remove(nextName_);
}

void DatabaseKeys::forget() {
    vault_->remove(currentName_);
    vault_->remove(nextName_);
}

}  // namespace mobile
