#pragma once
// The text a screen shows from the rows the back end keeps a long text in (comments of points of sale,
// distributors, alerts, notices, tasks, activities and actions): a row gone on the device is left out, a text
// recorded with a row's pending operation comes before its stored one, and the rows go back together the way the
// back end cut them, so that the text saved again is the text that was typed.
#include "mobile/text/TextLines.h"

#include <QString>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace StoredText {

// Whether a row is deleted on the device or its deletion is recorded (rows that cannot change never are).
template <class Row>
bool gone(const Row& row) {
    if constexpr (requires {
                      row.isDeleted();
                      row.isPending();
                      row.pendingChange();
                  })
        return row.isDeleted() || (row.isPending() && row.pendingChange() == u'D');
    else
        return false;
}

// A row's text: the first of `texts` that is present, else the empty text.
inline std::string firstOf(std::initializer_list<std::optional<std::string>> texts) {
    for (const auto& t : texts)
        if (t) return *t;
    return {};
}

// The rows joined: the lines of one text as they were cut, `apart` between rows written on their own.
inline QString joined(const std::vector<std::string>& rows, std::string_view apart = {}) {
    return QString::fromStdString(mobile::text::joinLines(rows, mobile::text::kStoredLineLength, apart));
}

}  // namespace StoredText
