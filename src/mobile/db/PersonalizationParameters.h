#pragma once
// The package's personalization keys: PK_USERID (the representative's user id that filters every
// download) with its user-defined flag. Kept in memory here; the client personalization table that
// stores it comes with the synchronization parameters.
#include <mutex>
#include <optional>
#include <string>

namespace mobile {

class PersonalizationParameters {
public:
    std::string PK_USERID() const {
        std::lock_guard lock(mutex_);
        return userId_;
    }
    void setPK_USERID(std::string v) {
        std::lock_guard lock(mutex_);
        userId_ = std::move(v);
        userDefined_ = true;
    }
    bool PK_USERIDUserDefined() const {
        std::lock_guard lock(mutex_);
        return userDefined_;
    }

private:
    mutable std::mutex mutex_;
    std::string userId_;
    bool userDefined_ = false;
};

}  // namespace mobile
