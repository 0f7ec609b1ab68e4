#pragma once
// Memory for the objects of one result list: blocks of a few dozen kilobytes that hold the objects
// with their values side by side, instead of two heap allocations or more per object. Each object
// keeps reference counts of its own and dies with its last reference, as any object does; a block is
// freed once the list is built and the last object placed in it (and every weak reference to one) is
// gone, so an object that outlives its list stays valid.
#include "mobile/entity/AttributeValues.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <type_traits>

namespace mobile {

class Database;

class ObjectArena {
public:
    ObjectArena() = default;
    ~ObjectArena();
    ObjectArena(const ObjectArena&) = delete;
    ObjectArena& operator=(const ObjectArena&) = delete;

    // A new T bound to `db`, with its values in its own allocation, made to be read from a row at once
    // (ValuePlace::forRow). Classes without the constructor that takes a place for the values are made as
    // usual.
    // Each slot is aligned for the values and for the block's address it begins with, no further: an object
    // that asks for more is made as usual.
    static constexpr std::size_t kSlotAlign = alignof(Value) > alignof(void*) ? alignof(Value) : alignof(void*);

    template <class T>
    std::shared_ptr<T> makeForRow(const std::shared_ptr<Database>& db) {
        if constexpr (std::is_constructible_v<T, std::shared_ptr<Database>, ValuePlace> && alignof(T) <= kSlotAlign) {
            ValuePlace place;
            place.forRow = true;
            valueBytes_ = T::metaData().attributes().size() * sizeof(Value);
            place_ = &place;
            // `place` is filled when the memory is taken, before T is constructed from it.
            return std::allocate_shared<T>(Allocator<T>(this), db, place);
        } else {
            return std::make_shared<T>(db);
        }
    }

    template <class U>
    struct Allocator {
        using value_type = U;
        explicit Allocator(ObjectArena* a) : arena(a) {}
        template <class V>
        Allocator(const Allocator<V>& o) : arena(o.arena) {}  // NOLINT: rebinding
        U* allocate(std::size_t n) { return static_cast<U*>(arena->take(n * sizeof(U), alignof(U))); }
        // Only this runs after the list is built (the arena may be gone by then).
        void deallocate(U* p, std::size_t) noexcept { release(p); }
        template <class V>
        bool operator==(const Allocator<V>& o) const {
            return arena == o.arena;
        }
        ObjectArena* arena;
    };

private:
    struct Block;
    void* take(std::size_t bytes, std::size_t align);
    static void release(void* p) noexcept;
    // Gives back `holds` of the block's holds, freeing it with the last.
    static void drop(Block* b, std::size_t holds) noexcept;

    Block* current_ = nullptr;  // the builder's hold
    std::size_t nextSize_ = 0;
    std::size_t valueBytes_ = 0;
    ValuePlace* place_ = nullptr;
};

}  // namespace mobile
