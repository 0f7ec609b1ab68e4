#pragma once
// Whether the row a screen is open on is still on the device, read after read. A read says how much of it it found
// (0: nothing; more as more of it is there, as a point of sale's head and then its root): when a read finds less of
// the row than an earlier read of the same row found, what the screen stood on left the device, whatever that
// earlier read had found of it, and the screen says so once and offers nothing that acts on it.
#include <concepts>
#include <optional>
#include <variant>

// `Key` names the row when the screen may be re-targeted to another; a screen open on one row for its life has none.
template <class Key = std::monostate>
class RowOnDevice {
public:
    static constexpr int kNothing = 0;
    static constexpr int kFound = 1;

    // The read of `key` found `held` of it. True for the read that finds it gone, once: the next reads start again.
    bool left(const Key& key, int held) {
        if (found_ && found_->key == key && held < found_->held) {
            found_.reset();
            return true;
        }
        if (held > kNothing) found_ = Found{key, held};
        return false;
    }
    bool left(const Key& key, bool present) { return left(key, present ? kFound : kNothing); }
    bool left(bool present) requires std::same_as<Key, std::monostate> { return left(Key{}, present); }

private:
    struct Found {
        Key key;
        int held = kNothing;
    };
    std::optional<Found> found_;
};
