#pragma once
// The last secret of each kind that each user proved right, kept as a mark of a few bits under a key of this
// process, so that a check whose secret bears the mark waits ahead of the first guesses of new places: while a
// user is guessed at from many places, the user's own first try from a new one cannot be told from those guesses
// by where it comes from, only by what it holds. The mark is a hint, never a proof: a guess bears it by chance
// once in 65,536 and is counted and hashed as any other, and no guess can be made to bear it without the key, which
// never leaves memory. Only users who proved a secret have an entry.
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace backend {

class ProvenSecrets {
public:
    enum class Kind { Password, ActivationCode };
    using Mark = std::uint16_t;

    ProvenSecrets();

    // What a check of the user's secret tries, as 16 bytes under the key: the same secret tried again gives the same
    // bytes, and no one without the key can make them. Never leaves memory.
    std::string tryOf(Kind kind, const std::string& user, const std::string& secret, const std::string& storedHash) const;
    // The mark of a try: a few of its bits (a changed secret, checked against another stored hash, marks differently).
    static Mark markOf(const std::string& tryText);
    // Whether the user's last secret of this kind proven right had this mark.
    bool bears(Kind kind, const std::string& user, Mark mark) const;
    void proved(Kind kind, const std::string& user, Mark mark);

private:
    std::array<unsigned char, 32> key_{};
    mutable std::mutex mutex_;
    std::map<std::pair<Kind, std::string>, Mark> marks_;
};

}  // namespace backend
