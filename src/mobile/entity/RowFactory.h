#pragma once
// How the untyped finder cores make the object of a generated class for one row: a plain function per
// class, so that the cores are compiled once and each class adds only this small function.
#include "mobile/entity/ObjectArena.h"

#include <memory>

namespace mobile {

class Database;
class LocalEntity;

// Makes the object in the list's arena when there is one, on its own otherwise.
using RowFactory = std::shared_ptr<LocalEntity> (*)(ObjectArena* arena, const std::shared_ptr<Database>& db);

template <class T>
std::shared_ptr<LocalEntity> makeRow(ObjectArena* arena, const std::shared_ptr<Database>& db) {
    if (arena) return arena->make<T>(db);
    return std::make_shared<T>(db);
}

}  // namespace mobile
