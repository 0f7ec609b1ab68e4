#pragma once
// The server's "now" (from the injectable clock) and its text forms.
#include "mobile/core/Clock.h"

#include <string>

namespace backend {

inline mobile::SystemTime serverNow() { return mobile::Clock::current().now(); }

// "YYYY-MM-DD HH:MM:SS" in the server's local time, as the back end writes date-times.
std::string formatServerTime(mobile::SystemTime t);
// The server's local day, "YYYY-MM-DD": the demo data's "today".
inline std::string serverToday() { return formatServerTime(serverNow()).substr(0, 10); }

}  // namespace backend
