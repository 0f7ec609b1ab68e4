#include "foundation/ObserverToken.h"

#include <utility>

namespace foundation {

ObserverToken::ObserverToken(ObserverToken&& other) noexcept
    : end_(std::exchange(other.end_, nullptr)), hasOwner_(other.hasOwner_) {}

ObserverToken& ObserverToken::operator=(ObserverToken&& other) noexcept {
    if (this != &other) {
        reset();
        end_ = std::exchange(other.end_, nullptr);
        hasOwner_ = other.hasOwner_;
    }
    return *this;
}

void ObserverToken::reset() {
    if (auto end = std::exchange(end_, nullptr)) end();
}

bool ObserverToken::keepUntilOwnerDestroyed() {
    if (!end_ || !hasOwner_) return false;
    end_ = nullptr;
    return true;
}

}  // namespace foundation
