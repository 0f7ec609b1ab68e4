#pragma once
// The attribute values of one object, a fixed number of them: in memory of their own, or in memory the
// object's allocation brought along (the objects of a result list share blocks instead of a heap
// allocation each). Either way the values live and die with the object.
#include "mobile/values/Value.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mobile {

// Where an object's values go: memory for `count` values that the caller keeps alive as long as the
// object, or nowhere (the object allocates its own). `forRow`: the object is read from a row as soon as it
// is made, so the attributes the row carries start null for the reader to fill; copying their initial
// values first would only be undone.
struct ValuePlace {
    void* memory = nullptr;
    bool forRow = false;
};

class AttributeValues {
public:
    // The values copied from `initial`, in `place` when it has memory. With `onlyThese`, only those
    // attributes take their initial value and the others start null.
    AttributeValues(const std::vector<Value>& initial, ValuePlace place, const std::vector<int>* onlyThese = nullptr);
    ~AttributeValues();
    AttributeValues(const AttributeValues&) = delete;
    AttributeValues& operator=(const AttributeValues&) = delete;

    std::size_t size() const { return size_; }
    Value& operator[](std::size_t i) { return data_[i]; }
    const Value& operator[](std::size_t i) const { return data_[i]; }
    Value* begin() { return data_; }
    Value* end() { return data_ + size_; }
    const Value* begin() const { return data_; }
    const Value* end() const { return data_ + size_; }
    const Value* data() const { return data_; }

    Value* data() { return data_; }

    std::vector<Value> toVector() const { return std::vector<Value>(begin(), end()); }
    // Takes the values of a copy made by toVector().
    void assign(std::vector<Value>&& from);

private:
    Value* data_;
    std::uint32_t size_;
    bool ownMemory_;
};

}  // namespace mobile
