#pragma once
// A signed-in user's device for a benchmark: a temporary folder made the data folder, the user's defaults kept
// in it (user "ldap_user") and made the standard ones, and the package databases created in it and bound to the
// calling thread. All dropped at the end.
#include "foundation/UserDefaults.h"
#include "mobile/core/Paths.h"
#include "mobile/db/Database.h"
#include "mobile/db/DatabaseScope.h"

#include <QTemporaryDir>

#include <filesystem>
#include <memory>
#include <vector>

namespace benchsupport {

class UserRig {
public:
    UserRig() : folder_(dir_.path().toStdString()) {
        mobile::Paths::setDataFolder(folder_);
        defaults_ = foundation::UserDefaults::inFolder(dir_.path());
        foundation::UserDefaults::setStandard(defaults_);
        defaults_->setObject(QStringLiteral("rep01"), QStringLiteral("ldap_user"));
    }
    ~UserRig() { foundation::UserDefaults::setStandard(nullptr); }
    UserRig(const UserRig&) = delete;
    UserRig& operator=(const UserRig&) = delete;

    // The package's database, created empty and bound while the rig lives.
    template <class DbClass>
    std::shared_ptr<mobile::Database> open() {
        auto db = DbClass::newInstance(folder_);
        db->createDatabase();
        scopes_.push_back(std::make_unique<mobile::DatabaseScope>(db));
        return db;
    }

private:
    QTemporaryDir dir_;
    std::filesystem::path folder_;
    std::vector<std::unique_ptr<mobile::DatabaseScope>> scopes_;
    std::shared_ptr<foundation::UserDefaults> defaults_;
};

}  // namespace benchsupport
