#pragma once
// Callbacks tied to the life of a QObject: once the owner is destroyed they do nothing, as a connection with a
// context object ends with it. The owner is checked where the callback runs, so run it on the thread that may
// destroy the owner (the main thread for screens), and make it while the owner surely lives. Work on another thread
// builds its answer's guard from a QPointer taken on the owner's thread before the work left it.
#include <QObject>
#include <QPointer>

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace foundation {

// Runs `f` with the arguments it is called with while `owner` lives; a member function of the owner runs on it.
// Answers nothing (a guard that did not run has no answer to give).
template <typename Owner, typename F>
class OwnerGuarded {
public:
    OwnerGuarded(QPointer<Owner> owner, F f) : owner_(std::move(owner)), f_(std::move(f)) {}

    // Constrained, so that Qt's connect can count the arguments a guarded slot takes.
    template <typename... Args>
    requires(std::is_member_function_pointer_v<F> ? std::invocable<F&, Owner*, Args...> : std::invocable<F&, Args...>) void
    operator()(Args&&... args) {
        call(f_, std::forward<Args>(args)...);
    }
    template <typename... Args>
    requires(std::is_member_function_pointer_v<F> ? std::invocable<const F&, Owner*, Args...>
                                                  : std::invocable<const F&, Args...>) void
    operator()(Args&&... args) const {
        call(f_, std::forward<Args>(args)...);
    }

private:
    template <typename G, typename... Args>
    void call(G& f, Args&&... args) const {
        if (!owner_) return;
        if constexpr (std::is_member_function_pointer_v<F>)
            std::invoke(f, owner_.data(), std::forward<Args>(args)...);
        else
            std::invoke(f, std::forward<Args>(args)...);
    }
    QPointer<Owner> owner_;
    F f_;
};

template <typename Owner, typename F>
requires std::derived_from<Owner, QObject>
auto guard(Owner* owner, F f) { return OwnerGuarded<Owner, F>(QPointer<Owner>(owner), std::move(f)); }

// From a QPointer already taken on the owner's thread (work on a worker that answers on the main thread).
template <typename Owner, typename F>
requires std::derived_from<Owner, QObject>
auto guard(const QPointer<Owner>& owner, F f) { return OwnerGuarded<Owner, F>(owner, std::move(f)); }

}  // namespace foundation
