#pragma once
#include <functional>

namespace foundation {

// Keeps one observer registration alive: destroying or resetting the token ends it.
class ObserverToken {
public:
    ObserverToken() = default;
    ObserverToken(std::function<void()> end, bool hasOwner) : end_(std::move(end)), hasOwner_(hasOwner) {}
    ~ObserverToken() { reset(); }
    ObserverToken(ObserverToken&& other) noexcept;
    ObserverToken& operator=(ObserverToken&& other) noexcept;
    ObserverToken(const ObserverToken&) = delete;
    ObserverToken& operator=(const ObserverToken&) = delete;

    // Ends the registration now; when it returns no callback of it runs on another thread any more.
    void reset();
    bool isActive() const { return static_cast<bool>(end_); }
    // Hands the registration over to its owner: it then ends only when the owner is destroyed. A registration
    // without an owner cannot be handed over (it would never end); answers whether it was.
    bool keepUntilOwnerDestroyed();

private:
    std::function<void()> end_;
    bool hasOwner_ = false;
};

}  // namespace foundation
