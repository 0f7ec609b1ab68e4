/*
 * Builds, refills and destroys a fixed number of values in raw memory, either allocated here or
 * lent by the caller. The constructor undoes its own work when a copy throws, because the
 * destructor does not run then. In both places ownMemory_ decides whether the memory itself is
 * released.
 */
#include "mobile/entity/AttributeValues.h"

#include <memory>
#include <new>
#include <stdexcept>

namespace mobile {

namespace {
constexpr std::align_val_t kValueAlign{alignof(Value)};
}

AttributeValues::AttributeValues(const std::vector<Value>& initial, ValuePlace place, const std::vector<int>* onlyThese)
    : data_(static_cast<Value*>(place.memory)),
      size_(static_cast<std::uint32_t>(initial.size())),
      ownMemory_(place.memory == nullptr && !initial.empty()) {
    if (ownMemory_) data_ = static_cast<Value*>(::operator new(size_ * sizeof(Value), kValueAlign));
    try {
        if (onlyThese) {
            // Null values cannot throw; only the copies below can, and they replace a null. A null initial value
            // (the usual one) is there already.
            std::uninitialized_default_construct_n(data_, size_);
            for (int i : *onlyThese)
                if (const Value& v = initial[static_cast<std::size_t>(i)]; !v.isNull()) data_[static_cast<std::size_t>(i)] = v;
        } else {
            std::uninitialized_copy(initial.begin(), initial.end(), data_);
        }
    } catch (...) {
        // The other branch needs no cleanup: uninitialized_copy destroys what it built before it
        // throws.
        if (onlyThese) std::destroy_n(data_, size_);
        if (ownMemory_) ::operator delete(data_, kValueAlign);
        throw;
    }
}

AttributeValues::~AttributeValues() {
    std::destroy_n(data_, size_);
    if (ownMemory_) ::operator delete(data_, kValueAlign);
}

void AttributeValues::assign(std::vector<Value>&& from) {
    // The count is fixed at construction, so a list of another length cannot be moved into place.
    if (from.size() != size_) throw std::logic_error("attribute values of another class");
    for (std::size_t i = 0; i < size_; ++i) data_[i] = std::move(from[i]);
}

}  // namespace mobile
