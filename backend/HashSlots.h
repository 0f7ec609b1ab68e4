#pragma once
// The few places where password hashes run (each takes its memory limit), and the bounded line in front of them.
// Checks wait in five lanes, each served only while the lanes ahead of it are empty: a proven device's, then
// those whose secret bears the mark of the user's secret proven right before, then those from a network the user
// proved a secret from, then those of sources with nothing against them, then those of sources that failed lately. Only so many
// may wait in each lane; past that a check is turned away before it takes a place, so that a burst of sign-ins never holds more
// threads than the lanes' lengths, and a flood of wrong guesses never holds up a right password or a registration from elsewhere.
#include <array>
#include <condition_variable>
#include <mutex>

namespace backend {

class HashSlots {
public:
    enum class Lane { Proven, Likely, Known, Clean, Suspect };
    static constexpr int kLanes = 5;

    // places: hashes at once; waiting: checks that may wait in each lane but the suspects';
    // suspectWaiting: in the suspects' lane.
    HashSlots(int places, int waiting, int suspectWaiting);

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

    // Waits for a place in the lane; false when its lane is full (it takes none). `bounded` false: waits
    // whatever the line (the back end's own hashes, not a client's).
    bool enter(Lane lane, bool bounded = true);
    void leave();
    // Checks waiting in every lane now.
    int waiting();

private:
    bool aheadWaiting(int lane) const;

    std::mutex mutex_;
    std::condition_variable freed_;
    const int places_;
    const std::array<int, kLanes> maxWaiting_;
    int running_ = 0;
    std::array<int, kLanes> waiting_{};
};

}  // namespace backend
