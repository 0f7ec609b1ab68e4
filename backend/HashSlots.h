#pragma once
// The few places where password hashes run (each takes its memory limit). Checks from sources that failed lately
// go after every other waiting check, and only a few of them may wait at once: a flood of wrong guesses never
// holds up a right password or a registration from elsewhere, and the guesses past the few are turned away
// before they take a place.
#include <condition_variable>
#include <mutex>

namespace backend {

class HashSlots {
public:
    HashSlots(int places, int suspectWaiting) : places_(places < 1 ? 1 : places), maxSuspectWaiting_(suspectWaiting) {}

    // Holds a place while it lives.
    class Place {
    public:
        explicit Place(HashSlots& owner) : owner_(&owner) {}
        Place(Place&& other) noexcept : owner_(other.owner_) { other.owner_ = nullptr; }
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;
        Place& operator=(Place&&) = delete;
        ~Place() {
            if (owner_) owner_->leave();
        }

    private:
        HashSlots* owner_;
    };

    // Waits for a place; false for a suspect check when enough suspects wait already (it takes none).
    bool enter(bool suspect);
    void leave();

private:
    std::mutex mutex_;
    std::condition_variable freed_;
    const int places_;
    const int maxSuspectWaiting_;
    int running_ = 0;
    int waiting_ = 0;         // checks that are not suspect
    int suspectWaiting_ = 0;  // suspect ones
};

}  // namespace backend
