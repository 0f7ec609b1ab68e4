#pragma once
// How the untyped finder cores make the objects of a generated class: plain functions per class, so
// that the cores are compiled once and each class adds only these small functions.
#include "mobile/entity/ObjectArena.h"
#include "mobile/values/Lists.h"

#include <memory>
#include <type_traits>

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

// The object of one row of the class bound to `db`, read from the row: the values the row carries are
// read into empty slots (ValuePlace::forRow), the others take their initial values.
using RowReader = std::shared_ptr<LocalEntity> (*)(const std::shared_ptr<Database>& db, const Statement& row);

template <class T>
std::shared_ptr<LocalEntity> readRow(const std::shared_ptr<Database>& db, const Statement& row) {
    std::shared_ptr<T> obj;
    if constexpr (std::is_constructible_v<T, std::shared_ptr<Database>, ValuePlace>)
        obj = std::make_shared<T>(db, ValuePlace{nullptr, true});
    else
        obj = std::make_shared<T>(db);
    obj->loadRow(row);
    return obj;
}

// Makes the object of one row of a result list in the list's arena, loads it from the row and appends
// it to `list`, an ObjectList of the class: the typed list is filled directly, with no second pass.
using RowAppender = void (*)(void* list, ObjectArena& arena, const std::shared_ptr<Database>& db, const Statement& row);

template <class T>
void appendRow(void* list, ObjectArena& arena, const std::shared_ptr<Database>& db, const Statement& row) {
    auto obj = arena.makeForRow<T>(db);
    obj->T::loadRow(row);  // made as a T just now: no dispatch needed for each row
    static_cast<ObjectList<T>*>(list)->push_back(std::move(obj));
}

}  // namespace mobile
