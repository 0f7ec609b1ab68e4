#pragma once
// Weak references to delegates and data sources that need not be QObjects. Every delegate interface of the
// kit derives from WeakAnchor; the kit holds it through Weak<T>, which reads null once the object is gone,
// so a destroyed delegate is never called.
#include <memory>

namespace kit {

class WeakAnchor {
public:
    WeakAnchor() : token_(std::make_shared<char>(0)) {}
    // A copy is a different object: it gets its own token.
    WeakAnchor(const WeakAnchor&) : token_(std::make_shared<char>(0)) {}
    WeakAnchor& operator=(const WeakAnchor&) { return *this; }
    virtual ~WeakAnchor() = default;

    std::weak_ptr<void> weakToken() const { return token_; }

private:
    std::shared_ptr<char> token_;
};

template <class T>
class Weak {
public:
    Weak() = default;
    Weak(T* object) : object_(object) {  // NOLINT(google-explicit-constructor): assigned like a pointer
        if (object) token_ = static_cast<const WeakAnchor*>(object)->weakToken();
    }

    T* get() const { return object_ && !token_.expired() ? object_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    T* object_ = nullptr;
    std::weak_ptr<void> token_;
};

}  // namespace kit
