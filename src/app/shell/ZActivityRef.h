#pragma once
// An open or closed activity as the shell hands it to the activity screens: the object, its identifier, and
// what the shell decides on (open or closed, and the status of an open one).
#include "mobile/entity/LocalEntity.h"

#include <QString>

#include <memory>
#include <optional>

struct ZActivityRef {
    std::shared_ptr<mobile::LocalEntity> object;
    QString id;
    bool open = false;
    std::optional<QString> status;
};
