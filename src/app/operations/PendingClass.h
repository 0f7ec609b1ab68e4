#pragma once
// One generated business-object class seen without its type: its name and its pending objects. The tables
// of pending work (counts, submission order) are written with these.
#include "mobile/entity/ChangeableEntity.h"
#include "mobile/values/Lists.h"

#include <functional>
#include <string>

struct PendingClass {
    std::string name;  // "SUP_MIRVOPDV"
    std::function<mobile::ObjectList<mobile::ChangeableEntity>()> pendingObjects;

    template <class T>
    static PendingClass of() {
        return PendingClass{T::metaData().className(),
                            [] { return mobile::listCast<mobile::ChangeableEntity>(T::getPendingObjects()); }};
    }
};
