#pragma once
// Answers of a costly text measure, kept by a key of everything the measure reads. Kept for the whole session, on
// the main thread only: a long session meets texts without end, so past a few thousand the answers are dropped and
// kept again as they come.
#include <QHash>

#include <utility>

namespace kit {

template <typename Key, typename Value>
class KeptAnswers {
public:
    const Value* find(const Key& key) const {
        const auto known = answers_.constFind(key);
        return known == answers_.constEnd() ? nullptr : &*known;
    }
    void keep(Key key, Value value) {
        if (answers_.size() >= kMaxAnswers) answers_.clear();
        answers_.insert(std::move(key), std::move(value));
    }

private:
    static constexpr qsizetype kMaxAnswers = 4096;
    QHash<Key, Value> answers_;
};

}  // namespace kit
