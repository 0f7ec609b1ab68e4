#pragma once
// Where a package database's key lives: two entries of the data vault under the database's name. The current key
// opens the file; the next key is written before a rekey puts a file under it in place and becomes the current
// one after, so a rekey cut short leaves a file that one of the two opens.
#include "mobile/vault/DataVault.h"

#include <memory>
#include <optional>
#include <string>

namespace mobile {

class DatabaseKeys {
public:
    DatabaseKeys(std::shared_ptr<DataVault> vault, const std::string& databaseName);

    // A random key as long as the cipher's (32 bytes, written as 64 hexadecimal digits).
    static std::string generate();

    std::optional<std::string> current() const;
    std::optional<std::string> next() const;
    void setCurrent(const std::string& key);
    void setNext(const std::string& key);
    // The next key has proved to open the file: it is the current one from now on.
    void promoteNext();
    // Both entries go (the data they opened is gone).
    void forget();

private:
    std::shared_ptr<DataVault> vault_;
    std::string currentName_;
    std::string nextName_;
};

}  // namespace mobile
