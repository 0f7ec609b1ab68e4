#pragma once
// What a distributor's header shows (the distributor, its managers, store addresses, main address and e-mail),
// read together off the main thread; the detail sizes the header from it and hands it to each header it makes.
#include "SUP_MIRVORESELLER.h"
#include "SUP_MIRVORESELLER_MANAGER_DATA.h"
#include "SUP_MIRVORESELLER_STORE_ADDRESS.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

struct DistributorHeaderModel {
    QString distKey;
    std::shared_ptr<SUP_MIRVORESELLER> dist;  // none when no distributor has the key
    std::vector<std::shared_ptr<SUP_MIRVORESELLER_MANAGER_DATA>> managers;
    std::vector<std::shared_ptr<SUP_MIRVORESELLER_STORE_ADDRESS>> stores;
    QString mainAddress;
    std::optional<QString> email;  // the stored address, or the last one saved

    static DistributorHeaderModel read(const QString& distKey);
};
