#pragma once
// What a field may hold: at most so many characters (Unicode code points, as a back end counts a text), and for
// a number at most so many digits before and after its separator. An edit that would pass the limit keeps the
// first part of what is typed or pasted that fits, cut between whole characters.
#include "kit/controls/TextRange.h"

#include <QString>

namespace kit {

struct TextLimit {
    static constexpr int kNone = -1;
    int characters = kNone;
    int integerDigits = kNone;
    int fractionDigits = kNone;
    // What the limit comes from, for messages ("ENTITY.ATTRIBUTE"); empty for a field that writes nowhere.
    QString source;

    // A field that writes nowhere (a search or filter text): it holds what is typed.
    static TextLimit criterion() { return {kNone, kNone, kNone, QStringLiteral("criterion")}; }

    bool limits() const { return characters >= 0 || integerDigits >= 0 || fractionDigits >= 0; }
    bool fits(const QString& text) const;
    // The longest start of `replacement` that keeps `current` within the limit once it replaces `range`.
    QString fitted(const QString& current, TextRange range, const QString& replacement) const;

    // Code points of a text (a surrogate pair is one).
    static int characterCount(const QString& text);
    // The first `count` code points of a text.
    static QString firstCharacters(const QString& text, int count);
};

}  // namespace kit
