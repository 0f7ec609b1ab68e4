#pragma once
// A message's JSON read strictly: a member named twice (which of the two would count depends on the reader),
// an integer no signed 64-bit value holds (it would come back negative), nesting deeper than kMaxMessageDepth
// levels and a control character in a text or a name (but tab and line breaks) are refused with WireError,
// where a lenient reader would keep one meaning of several.
#include "mobile/sync/wire/WireError.h"

#include <nlohmann/json.hpp>

#include <string_view>

namespace mobile::wire {

constexpr int kMaxMessageDepth = 32;

// Any JSON value; WireError for text that is not JSON or breaks a rule above.
nlohmann::json parseStrict(std::string_view text, int maxDepth = kMaxMessageDepth);

}  // namespace mobile::wire
