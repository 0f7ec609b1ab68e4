#pragma once
// The folder of a screen benchmark's data set: a folder of its own, made the data folder, where the set's package
// databases are made afresh.
#include "common/RawComparison.h"
#include "mobile/core/Paths.h"
#include "support/PackageDb.h"

#include <string>

namespace benchsupport {

class DataFolder : public TempFolder {
public:
    explicit DataFolder(const std::string& name) : TempFolder(name) { mobile::Paths::setDataFolder(path()); }

    template <class DbClass>
    testsupport::OpenDb fresh() const {
        return testsupport::OpenDb::fresh<DbClass>(path());
    }
};

}  // namespace benchsupport
