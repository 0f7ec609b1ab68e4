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
// lists from metadata; generated code hands them out typed). Null elements stay null.
template <class To, class From>
ObjectList<To> listCast(const ObjectList<From>& in) {
    ObjectList<To> out;
    out.reserve(in.size());
    for (const auto& p : in) out.push_back(std::static_pointer_cast<To>(p));
    return out;
}
// As above, taking the pointers over instead of counting new references.
template <class To, class From>
ObjectList<To> listCast(ObjectList<From>&& in) {
    ObjectList<To> out;
    out.reserve(in.size());
    for (auto& p : in) out.push_back(std::static_pointer_cast<To>(std::move(p)));
    return out;
}

}  // namespace mobile
