#pragma once
// Typed lists of the runtime. Lists keep absent elements: a list of nullable texts may hold
// std::nullopt, a list of objects may hold null pointers, and both keep their order.
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace mobile {

template <class T>
using NullableList = std::vector<std::optional<T>>;
using StringList = NullableList<std::string>;

template <class T>
using ObjectList = std::vector<std::shared_ptr<T>>;

// Views a list of base objects as a list of the derived class that made them (the runtime builds
// lists from metadata; generated code hands them out typed). Null elements stay null. Filled by index,
// not appended: this is instantiated once per generated class, and the smaller the better.
template <class To, class From>
ObjectList<To> listCast(const ObjectList<From>& in) {
    ObjectList<To> out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = std::static_pointer_cast<To>(in[i]);
    return out;
}
// As above, taking the pointers over instead of counting new references.
template <class To, class From>
ObjectList<To> listCast(ObjectList<From>&& in) {
    ObjectList<To> out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = std::static_pointer_cast<To>(std::move(in[i]));
    return out;
}

}  // namespace mobile
