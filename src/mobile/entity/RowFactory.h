#pragma once
// How the untyped finder cores make the objects of a generated class: plain functions per class, so
// that the cores are compiled once and each class adds only these small functions.
#include "mobile/entity/ObjectArena.h"
#include "mobile/values/Lists.h"

#include <memory>

namespace mobile {

class Database;
class LocalEntity;
class Statement;

// A new object of the class bound to `db`.
using RowFactory = std::shared_ptr<LocalEntity> (*)(const std::shared_ptr<Database>& db);

template <class T>
std::shared_ptr<LocalEntity> makeRow(const std::shared_ptr<Database>& db) {
    return std::make_shared<T>(db);
}

// Makes the object of one row of a result list in the list's arena, loads it from the row and appends
// it to `list`, an ObjectList of the class: the typed list is filled directly, with no second pass.
using RowAppender = void (*)(void* list, ObjectArena& arena, const std::shared_ptr<Database>& db, const Statement& row);

template <class T>
void appendRow(void* list, ObjectArena& arena, const std::shared_ptr<Database>& db, const Statement& row) {
    auto obj = arena.make<T>(db);
    obj->loadRow(row);
    static_cast<ObjectList<T>*>(list)->push_back(std::move(obj));
}

}  // namespace mobile
