#pragma once
// Binds a row's values without copying them: texts as they lie, values stored as their text form (decimals, days,
// times, chars) written into rooms of the binder's own. The binder and the values must outlive the statement's
// next run.
#include "mobile/db/Statement.h"

#include <array>
#include <cstddef>

namespace mobile {

class InPlaceBinder {
public:
    void bind(Statement& s, int position, const Value& v) {
        const ValueKind kind = v.kind();
        if ((kind == ValueKind::Char || kind >= ValueKind::Decimal) && used_ < rooms_.size())
            s.bindStaticText(position, v.textView(rooms_[used_++]));
        else
            s.bindStatic(position, v);  // past the rooms a text is copied
    }

private:
    std::array<ValueText, 8> rooms_;
    std::size_t used_ = 0;
};

}  // namespace mobile
