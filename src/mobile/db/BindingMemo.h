#pragma once
// Binds one statement's parameters run after run, and leaves alone a parameter that already holds the value: a
// null, the same integer, the same constant text. The rows of a batch share most of their system columns, and a
// bind costs SQLite as much as a row's own work on that column. SQLite keeps bindings across a reset, so this
// holds only while the statement is rewound, never cleared, between runs.
#include "mobile/db/Statement.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mobile {

class BindingMemo {
public:
    explicit BindingMemo(int parameters) : bound_(static_cast<std::size_t>(parameters) + 1) {}

    void null(Statement& s, int position) {
        Bound& b = bound_[static_cast<std::size_t>(position)];
        if (b.as == As::Null) return;
        b.as = As::Unknown;  // until the bind has taken
        s.bindNull(position);
        b.as = As::Null;
    }
    void integer(Statement& s, int position, std::int64_t v) {
        Bound& b = bound_[static_cast<std::size_t>(position)];
        if (b.as == As::Integer && b.integer == v) return;
        b.as = As::Unknown;
        s.bindInt64(position, v);
        b.as = As::Integer;
        b.integer = v;
    }
    // A text that lives, unchanged, as long as the statement (a literal): bound without a copy, once.
    void constant(Statement& s, int position, std::string_view literal) {
        Bound& b = bound_[static_cast<std::size_t>(position)];
        if (b.as == As::Constant && b.constant == literal.data() && b.size == literal.size()) return;
        b.as = As::Unknown;
        s.bindStaticText(position, literal);
        b.as = As::Constant;
        b.constant = literal.data();
        b.size = literal.size();
    }
    // A text of this run only, bound without a copy: it must outlive the run.
    void text(Statement& s, int position, std::string_view t) {
        bound_[static_cast<std::size_t>(position)].as = As::Unknown;
        s.bindStaticText(position, t);
    }
    // As text, for a column whose text may repeat from run to run (a city, a channel, a flag): while it repeats
    // it stays bound from a copy of its own. A column that keeps changing is bound directly, and tried again
    // now and then, so a key or a name costs a copy only once in a while.
    void repeatable(Statement& s, int position, std::string_view t) {
        Bound& b = bound_[static_cast<std::size_t>(position)];
        if (b.as == As::Kept) {
            if (b.kept == t) {
                b.misses = 0;
                return;
            }
            if (++b.misses < kMissesToLetGo) return keep(s, position, b, t);
            b.untilRetry = kRetryAfter;
        } else if (b.untilRetry == 0) {
            b.misses = 0;
            return keep(s, position, b, t);
        } else {
            --b.untilRetry;
        }
        b.as = As::Unknown;
        s.bindStaticText(position, t);
    }
    // A text whose source may change or go before the run (an object's value, written later): bound from a copy
    // of its own, and left alone while the copy holds the same text.
    void owned(Statement& s, int position, std::string_view t) {
        Bound& b = bound_[static_cast<std::size_t>(position)];
        if (b.as == As::Kept && b.kept == t) {
            b.misses = 0;
            return;
        }
        keep(s, position, b, t);
    }
    // A value by its kind, as Statement::bindStatic binds it: integers and flags as integers, texts as repeatable,
    // and decimals, days, times and chars by their text form written into `room`. The value and the room must
    // outlive the run.
    void value(Statement& s, int position, const Value& v, ValueText& room) {
        switch (v.kind()) {
            case ValueKind::Null:
                return null(s, position);
            case ValueKind::Bool:
            case ValueKind::Int:
            case ValueKind::Long:
                return integer(s, position, v.integer());
            case ValueKind::String:
                return repeatable(s, position, v.string());
            default:
                return repeatable(s, position, v.textView(room));
        }
    }
    // As value, for a value that may change or go before the run: a text is bound from a copy of its own (owned).
    // Only `room` must outlive the run.
    void heldValue(Statement& s, int position, const Value& v, ValueText& room) {
        if (const auto text = v.textIf()) return owned(s, position, *text);
        value(s, position, v, room);
    }

private:
    static constexpr int kMissesToLetGo = 2;
    static constexpr int kRetryAfter = 32;

    enum class As : unsigned char { Unknown, Null, Integer, Constant, Kept };
    struct Bound {
        As as = As::Unknown;
        unsigned char misses = 0;  // changes in a row while kept
        int untilRetry = 0;        // direct binds left before keeping a copy is tried again
        std::int64_t integer = 0;
        const char* constant = nullptr;
        std::size_t size = 0;
        std::string kept;
    };

    static void keep(Statement& s, int position, Bound& b, std::string_view t) {
        b.as = As::Unknown;
        b.kept.assign(t);
        s.bindStaticText(position, b.kept);
        b.as = As::Kept;
    }

    std::vector<Bound> bound_;  // by position, from 1
};

}  // namespace mobile
